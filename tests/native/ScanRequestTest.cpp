// The one form of the rows a scan checks, as the worker reads it from its request: which
// rows, in which order, and where the progress stands after each.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "scan/ScanRequest.h"

namespace {

struct TRowsCase {
    const char* name;
    int32_t targetIndex;
    std::vector<int32_t> targetRows;
    int32_t entryCount;
    int32_t progressMax;
    std::vector<std::pair<int32_t, int32_t>> steps;  // row, progress once shown
};

void PrintTo(const TRowsCase& c, std::ostream* os) { *os << c.name; }

const TRowsCase kRowsCases[] = {
    {"EveryRowEachAtItsIndex", -1, {}, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
    {"EveryRowOfAnEmptyList", -1, {}, 0, 0, {}},
    {"OneRowOverEveryEntry", 1, {}, 3, 3, {{1, 1}}},
    {"TheFirstRow", 0, {}, 3, 3, {{0, 0}}},
    {"OneRowPastTheEntries", 3, {}, 3, 3, {}},
    {"ARowBelowEveryRow", -2, {}, 3, 3, {}},
    {"ChosenRowsCountedOneByOne", -1, {1, 2, 3, 9}, 4, 3, {{1, 1}, {2, 2}, {3, 3}}},
    {"ChosenRowsInTheOrderGiven", -1, {2, 0}, 3, 2, {{2, 1}, {0, 2}}},
    {"ChosenRowsNoneInTheList", -1, {-1, 5}, 3, 0, {}},
    {"ChosenRowsBeforeTheTargetIndex", 0, {2}, 3, 1, {{2, 1}}},
};

class ScanRequestRows : public ::testing::TestWithParam<TRowsCase> {};

TEST_P(ScanRequestRows, OneFormForEveryKindOfScan) {
    const TRowsCase& c = GetParam();
    TScanRequest request;
    request.TargetIndex = c.targetIndex;
    request.TargetRows = c.targetRows;
    const TScanRows rows = request.RowsToScan(c.entryCount);
    EXPECT_EQ(rows.ProgressMax, c.progressMax);
    std::vector<std::pair<int32_t, int32_t>> steps;
    for (const TScanStep& s : rows.Steps) steps.emplace_back(s.Row, s.Progress);
    EXPECT_EQ(steps, c.steps);
}

INSTANTIATE_TEST_SUITE_P(Table, ScanRequestRows, ::testing::ValuesIn(kRowsCases),
                         [](const ::testing::TestParamInfo<TRowsCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
