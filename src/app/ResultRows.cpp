#include "app/ResultRows.h"

#include <cstddef>
#include <utility>

connlist::TRowPalette RowPalette(const TSettings& settings) {
    return connlist::TRowPalette{settings.BackColor, settings.NormColor, settings.GoodColor,
                                 settings.BadColor};
}

const TResultRow& TResultRows::At(int row) const {
    // A static object, because the returned reference must outlive the call.
    static const TResultRow kNone;
    if (row < 0 || row >= Count()) return kNone;
    return rows_[static_cast<size_t>(row)];
}

std::string TResultRows::Text(int row) const {
    if (row < 0 || row >= Count()) return std::string();
    const TResultRow& r = rows_[static_cast<size_t>(row)];
    return connlist::RowText(r.Name, r.Detail);
}

std::string TResultRows::CopyAllText() const {
    std::string text;
    for (const TResultRow& r : rows_)
        text += connlist::CopyAllLine(r.Name, r.Detail, r.Check, r.Failure, r.Greeting);
    return text;
}

bool TResultRows::SetChecked(int row, TResultRow checked) {
    if (row < 0 || row > Count()) return false;
    if (checked.Check != TRowCheck::Failed) {
        checked.Failure.clear();
        checked.FailureKind = TNetFailure::None;
    }
    if (checked.Check != TRowCheck::Ok) {
        checked.Greeting.clear();
        checked.GreetingNotRead = false;
    }
    if (row == Count())
        rows_.push_back(std::move(checked));
    else
        rows_[static_cast<size_t>(row)] = std::move(checked);
    return true;
}

void TResultRows::Keep(int count) {
    // The upper bound matters too: without it resize would grow the list with empty rows.
    if (count >= 0 && count < Count()) rows_.resize(static_cast<size_t>(count));
}

bool TResultRows::Erase(int row) {
    if (row < 0 || row >= Count()) return false;
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(row));
    return true;
}

std::vector<int32_t> TResultRows::FailedRows() const {
    std::vector<int32_t> failed;
    for (int i = 0; i < Count(); ++i)
        if (rows_[static_cast<size_t>(i)].Check == TRowCheck::Failed) failed.push_back(i);
    return failed;
}

bool TResultRows::AnyReached() const {
    for (const TResultRow& r : rows_)
        if (r.Check == TRowCheck::Ok) return true;
    return false;
}
