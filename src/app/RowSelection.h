// Which row the result list selects after its rows have changed: one rule for the refill
// and for both deletes.
#pragma once

#include <vector>

// The row to select for `row` in a list of `count` rows: `row` itself, lowered to the last
// row when it lies beyond it (-1 for an empty list, or when `row` is -1).
int RowWithin(int row, int count);

// `rows` (any order, a row given twice) ascending and each once: the order in which rows
// leave the list, taken from the last so that the numbers still to come stay valid.
std::vector<int> RowsInOrder(std::vector<int> rows);

// The row selected once `removed` (ascending, each once, as RowsInOrder gives them) have
// left a list of `countBefore` rows in which `selected` was selected (-1: none): the same
// row when it stays, else the row that takes its place, lowered to the last row left (-1
// when none is left or none was selected).
int SelectedAfterRemoving(int selected, const std::vector<int>& removed, int countBefore);
