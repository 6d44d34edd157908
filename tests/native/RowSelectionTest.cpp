// Which row the result list selects after a refill or a delete.
#include <gtest/gtest.h>

#include <vector>

#include "app/RowSelection.h"

namespace {

TEST(RowSelection, RowWithinLowersToTheLastRow) {
    const struct {
        int row, count, selected;
    } cases[] = {{0, 3, 0}, {2, 3, 2}, {3, 3, 2}, {7, 3, 2}, {0, 0, -1}, {4, 0, -1}, {-1, 3, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(RowWithin(c.row, c.count), c.selected) << c.row << " of " << c.count;
}

TEST(RowSelection, RowsLeaveInOrderEachOnce) {
    EXPECT_EQ(RowsInOrder({9, 4, 1, 5, 4}), (std::vector<int>{1, 4, 5, 9}));
    EXPECT_EQ(RowsInOrder({}), std::vector<int>{});
}

struct TAfterCase {
    const char* title;
    int selected;
    std::vector<int> removed;
    int countBefore;
    int after;
};

TEST(RowSelection, AfterRemovingTheSelectionStaysOnItsRowOrTheOneTakingItsPlace) {
    const TAfterCase cases[] = {
        // One row: the selected one goes, the next takes its place.
        {"the selected row of four", 1, {1}, 4, 1},
        {"the last row: the new last row", 3, {3}, 4, 2},
        {"the only row: nothing left", 0, {0}, 1, -1},
        // Several rows.
        {"rows above move the selected row up", 7, {1, 4, 5, 9}, 10, 4},
        {"rows below leave it", 0, {1, 4, 5, 9}, 10, 0},
        {"the selected row goes with rows above it", 5, {1, 4, 5, 9}, 10, 3},
        {"the selected row and every row after it", 8, {8, 9}, 10, 7},
        {"every row", 2, {0, 1, 2, 3}, 4, -1},
        {"no row selected", -1, {1, 2}, 4, -1},
        {"rows beyond the list count for nothing", 2, {1, 12}, 4, 1},
    };
    for (const TAfterCase& c : cases)
        EXPECT_EQ(SelectedAfterRemoving(c.selected, c.removed, c.countBefore), c.after) << c.title;
}

}  // namespace
