// TResultRows: what the result list shows, one record a row, in row order. A row holds the
// entry name it stands for (the deletes check it against the file), the detail shown under
// it, and what its latest check found; its text and its colours (connlist::RowColors, with
// RowPalette) are derived from those. The list control holds no copy: it asks these records
// for every text it draws or answers.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/Settings.h"
#include "scan/ResultRow.h"

// The row colours the settings give.
connlist::TRowPalette RowPalette(const TSettings& settings);

class TResultRows {
public:
    int Count() const { return static_cast<int>(rows_.size()); }
    // Row `row`, or an empty unchecked row when it lies out of range.
    const TResultRow& At(int row) const;
    // The row's text: name, TAB, detail ("" out of range).
    std::string Text(int row) const;
    // What Copy all puts on the clipboard: each row's Copy all line, in row order.
    std::string CopyAllText() const;

    // Replaces every row.
    void Assign(std::vector<TResultRow> rows) { rows_ = std::move(rows); }
    // Gives row `row` a check's result (appends it when `row` equals Count(); a row further
    // out is left alone). A failure reason and its kind are kept for a failed check only, a
    // greeting for a good one. False when nothing was set.
    bool SetChecked(int row, TResultRow checked);
    // Keeps the first `count` rows (fewer rows: all of them).
    void Keep(int count);
    // Removes row `row`; false when it lies out of range.
    bool Erase(int row);

    // The rows whose latest check failed, in list order; whether any check reached its host.
    std::vector<int32_t> FailedRows() const;
    bool AnyReached() const;

private:
    std::vector<TResultRow> rows_;
};
