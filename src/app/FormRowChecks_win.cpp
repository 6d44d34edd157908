// The check result of each row, kept beside the list's rows: set where a scan's result is
// shown, cleared when the list is filled, and removed with its row.
#include "app/FormSitelark.h"

TRowCheck TFormSitelark::RowCheck(int row) const {
    if (row < 0 || static_cast<size_t>(row) >= rowChecks_.size()) return TRowCheck::Unchecked;
    return rowChecks_[static_cast<size_t>(row)];
}

void TFormSitelark::SetRowCheck(int row, TRowCheck check) {
    if (row < 0) return;
    if (static_cast<size_t>(row) >= rowChecks_.size())
        rowChecks_.resize(static_cast<size_t>(row) + 1, TRowCheck::Unchecked);
    rowChecks_[static_cast<size_t>(row)] = check;
}

void TFormSitelark::ResetRowChecks() { rowChecks_.clear(); }

void TFormSitelark::EraseRowCheck(int row) {
    if (row < 0 || static_cast<size_t>(row) >= rowChecks_.size()) return;
    rowChecks_.erase(rowChecks_.begin() + row);
}
