// The form's changes to its rows: each goes to the row records and then to the list, which
// shows what the records hold.
#include "app/FormSitelark.h"

int TFormSitelark::ShowRows(const std::vector<std::pair<int, TResultRow>>& rows) {
    std::vector<int> changed;
    changed.reserve(rows.size());
    for (const auto& [row, result] : rows)
        if (rows_.SetChecked(row, result)) changed.push_back(row);
    return Res_ListBox.ShowChanged(changed);
}

void TFormSitelark::DeleteRow(int row) {
    if (rows_.Erase(row)) Res_ListBox.DeleteRow(row);
}
