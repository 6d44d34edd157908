// The form's changes to its rows: each goes to the row records and then to the list, which
// shows what the records hold.
#include "app/FormSitelark.h"

int TFormSitelark::ShowRows(const std::vector<std::pair<int, TResultRow>>& rows) {
    const int before = rows_.Count();
    std::vector<int> changed;
    changed.reserve(rows.size());
    for (const auto& [row, result] : rows)
        if (rows_.SetChecked(row, result)) changed.push_back(row);
    const int selected = Res_ListBox.ShowChanged(changed);
    // A scan appends the entries the file has gained since the list was filled.
    if (rows_.Count() != before) ShowCount();
    return selected;
}

void TFormSitelark::DeleteRow(int row) {
    if (rows_.Erase(row)) Res_ListBox.DeleteRow(row);
}
