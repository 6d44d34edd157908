// A scan of chosen rows only (Check failed entries): those rows in the order given, rows
// past the entries left out, the progress over those rows, the usual status texts, and
// each failed row's reason carried to the view.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "testkit/ListScan.h"
#include "testkit/Loopback.h"

namespace {

// Each row's index, reason and progress position, as handed over.
std::vector<std::string> Reasons(const TScanRecorder& view) {
    std::vector<std::string> reasons;
    for (const TScanRow& r : view.ShownRows())
        reasons.push_back(std::to_string(r.Index) + " " + r.Result.Failure + " @" +
                          std::to_string(r.Progress));
    return reasons;
}

TEST(ScanChosenRows, OnlyThoseRowsWithTheirOwnProgressAndReasons) {
    TLoopbackListener open;
    ASSERT_TRUE(open.Ok());
    const TClosedLoopbackPort closed;
    ASSERT_TRUE(closed.Ok());
    const std::string up = "127.0.0.1:" + std::to_string(open.Port());
    const std::string down = "127.0.0.1:" + std::to_string(closed.Port());
    const std::string list =
        ListText({{"E1", up}, {"E2", down}, {"E3", up}, {"E4", "127.0.0.1:0"}});
    for (int parallel : {1, 4}) {
        SCOPED_TRACE(parallel);
        auto view = std::make_shared<TScanRecorder>(TScanRecorder::TLine::NameOnly);
        TScanRequest request;
        request.Parallel = parallel;
        request.TargetRows = {1, 2, 3, 9};  // row 9 has no entry
        EXPECT_EQ(ScanRows(list, request, view),
                  (std::vector<std::string>{"1 bad E2", "2 good E3", "3 bad E4"}));
        EXPECT_EQ(Reasons(*view), (std::vector<std::string>{"1 connection refused @1", "2  @2",
                                                            "3 invalid port @3"}));
        const std::vector<std::string> events = view->Events();
        ASSERT_GE(events.size(), 3u);
        EXPECT_EQ(events[1], "max 3");
        EXPECT_EQ(events[2], "status Scanning #2");
        if (parallel == 1) {
            EXPECT_EQ(events, (std::vector<std::string>{"begin", "max 3", "status Scanning #2",
                                                        "row 1 bad E2", "status Scanning #3",
                                                        "row 2 good E3", "status Scanning #4",
                                                        "row 3 bad E4", "end"}));
        }
    }
}

}  // namespace
