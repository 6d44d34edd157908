/*
 * Works out row numbers after rows have left a list, by counting alone.
 */
#include "app/RowSelection.h"

#include <algorithm>

int RowWithin(int row, int count) { return row < count ? row : count - 1; }

std::vector<int> RowsInOrder(std::vector<int> rows) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

int SelectedAfterRemoving(int selected, const std::vector<int>& removed, int countBefore) {
    if (selected < 0) return -1;
    int gone = 0;    // removed rows of the list
    int before = 0;  // of them, rows above the selected one
    for (int r : removed) {
        if (r < 0 || r >= countBefore) continue;
        ++gone;
        if (r < selected) ++before;
    }
    // With 5 rows, row 4 selected and rows 1 and 4 removed, before is 1 and gone is 2: row 3 of 3
    // is lowered to 2.
    return RowWithin(selected - before, countBefore - gone);
}
