// The rule of an Abort between the worker and a view, the very piece the window runs in its
// hand-over: which rows of a hand-over still show, that "Aborting..." is never overwritten,
// and what the worker is told about going on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "scan/AbortFilter.h"
#include "testkit/ScanRecorder.h"

namespace {

std::vector<TScanRow> Rows(const std::vector<int>& indexes) {
    std::vector<TScanRow> rows;
    for (int i : indexes)
        rows.push_back(TScanRow{
            i, TResultRow{"E" + std::to_string(i + 1), "h:21", TRowCheck::Failed, "refused"}, i});
    return rows;
}

struct TFilterCase {
    const char* name;
    bool keepScanning;              // KeepScanning when the hand-over runs
    std::vector<int> rows;          // row indexes handed over
    std::string nextStatus;         // the status handed over with them
    std::vector<std::string> seen;  // what the view records
    bool goOn;                      // what the worker is told
};

class AbortFilterTable : public ::testing::TestWithParam<TFilterCase> {
protected:
    void TearDown() override { KeepScanning = false; }
};

TEST_P(AbortFilterTable, ShowsWhatMayShowAndTellsTheWorker) {
    const TFilterCase& c = GetParam();
    auto view = std::make_shared<TScanRecorder>(TScanRecorder::TLine::NameOnly);
    TAbortFilter filter(view);
    KeepScanning = c.keepScanning;
    EXPECT_EQ(filter.ShowResults(Rows(c.rows), c.nextStatus), c.goOn);
    EXPECT_EQ(view->Events(), c.seen);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AbortFilterTable,
    ::testing::Values(
        TFilterCase{"ScanningEveryRowAndTheStatus",
                    true,
                    {0, 1, 2},
                    "Scanning #4",
                    {"row 0 bad E1", "row 1 bad E2", "row 2 bad E3", "status Scanning #4"},
                    true},
        TFilterCase{
            "ScanningTheFirstStatusAlone", true, {}, "Scanning #1", {"status Scanning #1"}, true},
        TFilterCase{"ScanningTheLastRowsNoStatus",
                    true,
                    {4, 5},
                    "",
                    {"row 4 bad E5", "row 5 bad E6"},
                    true},
        TFilterCase{"AbortedTheFirstRowOnlyNoStatus",
                    false,
                    {0, 1, 2},
                    "Scanning #4",
                    {"row 0 bad E1"},
                    false},
        TFilterCase{"AbortedOneRowStillShows", false, {3}, "Scanning #5", {"row 3 bad E4"}, false},
        TFilterCase{"AbortedBeforeTheFirstStatus", false, {}, "Scanning #1", {}, false}),
    [](const ::testing::TestParamInfo<TFilterCase>& info) { return std::string(info.param.name); });

TEST(AbortFilter, AStatusShowsOnlyWhileScanning) {
    auto view = std::make_shared<TScanRecorder>();
    TAbortFilter filter(view);
    KeepScanning = true;
    filter.SetStatus("Scanning #1");
    KeepScanning = false;  // Abort: "Aborting..." is on screen now
    filter.SetStatus("Scanning #2");
    filter.EndScan();  // the end of scan always passes ("Finished")
    EXPECT_EQ(view->Events(), (std::vector<std::string>{"status Scanning #1", "end"}));
}

// An Abort seen while the rows were shown (a view on the worker's thread) stops the scan and
// keeps the status back.
TEST(AbortFilter, AnAbortWhileTheRowsShowStopsTheScan) {
    auto view = std::make_shared<TScanRecorder>();
    view->onResult = [](int) { KeepScanning = false; };
    TAbortFilter filter(view);
    KeepScanning = true;
    EXPECT_FALSE(filter.ShowResults(Rows({0}), "Scanning #2"));
    EXPECT_EQ(view->Rows(), (std::vector<std::string>{"0 bad E1\th:21"}));
    EXPECT_EQ(view->Events().size(), 1u) << "no status after the Abort";
}

TEST(AbortFilter, RowsShownOfAHandOver) {
    KeepScanning = true;
    EXPECT_EQ(TAbortFilter::RowsShown(0), 0u);
    EXPECT_EQ(TAbortFilter::RowsShown(5), 5u);
    KeepScanning = false;
    EXPECT_EQ(TAbortFilter::RowsShown(0), 0u);
    EXPECT_EQ(TAbortFilter::RowsShown(1), 1u);
    EXPECT_EQ(TAbortFilter::RowsShown(5), 1u);
}

}  // namespace
