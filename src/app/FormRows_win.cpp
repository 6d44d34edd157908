// The record kept beside each row of the result list: the entry name the row stands for
// and the result of its latest check. Set where the list is filled and where a scan's
// result is shown, removed with its row.
#include <cstddef>

#include "app/FormSitelark.h"
#include "connlist/ConnList.h"

std::string TFormSitelark::RowNameOf(int row) const {
    if (row < 0) return std::string();
    if (static_cast<size_t>(row) < rows_.size()) return rows_[static_cast<size_t>(row)].Name;
    return connlist::RowName(Res_ListBox.Text(row));
}

TRowCheck TFormSitelark::RowCheck(int row) const {
    if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return TRowCheck::Unchecked;
    return rows_[static_cast<size_t>(row)].Check;
}

std::string TFormSitelark::RowFailure(int row) const {
    if (RowCheck(row) != TRowCheck::Failed) return std::string();
    return rows_[static_cast<size_t>(row)].Failure;
}

void TFormSitelark::RecordCheck(int row, TRowCheck check, const std::string& failure) {
    if (row < 0 || row >= Res_ListBox.Count()) return;
    const size_t at = static_cast<size_t>(row);
    // Rows beyond the records (the file has gained entries since the list was filled, and
    // the scan appended them) get the name their text starts with, as the fill gives it.
    while (rows_.size() <= at)
        rows_.push_back(
            TRowRecord{connlist::RowName(Res_ListBox.Text(static_cast<int>(rows_.size()))),
                       TRowCheck::Unchecked, std::string()});
    rows_[at].Check = check;
    rows_[at].Failure = check == TRowCheck::Failed ? failure : std::string();
}

void TFormSitelark::DeleteRow(int row) {
    Res_ListBox.DeleteRow(row);
    if (row >= 0 && static_cast<size_t>(row) < rows_.size())
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(row));
}
