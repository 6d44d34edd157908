// Memory running out on a probe thread as it sets up a probe (its TNetBasic, the row's
// texts), stood for by the probe's set-up hook throwing std::bad_alloc: that probe fails
// with the reason "out of memory", nothing leaves the thread, and the scan goes on with
// the next entries, the thread that failed included. Listeners on 127.0.0.1 only.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "testkit/ListScan.h"
#include "testkit/Loopback.h"

namespace {

struct TFaultCase {
    const char* name;
    int parallel;
    // The entries (of four, E1..E4) whose probe set-up runs out of memory. With one probe
    // at a time, a fault on E1 strikes before the thread has made its TNetBasic.
    std::vector<int> faulty;
};

void PrintTo(const TFaultCase& c, std::ostream* os) { *os << c.name; }

const TFaultCase kFaults[] = {
    {"TheThreadsFirstProbe", 1, {1}}, {"AProbeAfterAGoodOne", 1, {2}}, {"TwoInARow", 1, {2, 3}},
    {"EveryProbe", 1, {1, 2, 3, 4}},  {"ProbesAtOnce", 4, {1, 3}},
};

class ProbeFault : public ::testing::TestWithParam<TFaultCase> {};

TEST_P(ProbeFault, FailsThatProbeWithAReasonAndTheScanGoesOn) {
    const TFaultCase& c = GetParam();
    TLoopbackListener open;
    ASSERT_TRUE(open.Ok());
    // The faulty entries go to a host of their own, which the hook knows them by.
    const std::string faultHost = "localhost";
    std::vector<TListEntry> entries;
    std::vector<std::string> rows, details;
    for (int k = 1; k <= 4; ++k) {
        bool faulty = false;
        for (int f : c.faulty) faulty = faulty || f == k;
        const std::string host =
            (faulty ? faultHost : "127.0.0.1") + ":" + std::to_string(open.Port());
        entries.push_back({"E" + std::to_string(k), host});
        const std::string row = std::to_string(k - 1);
        rows.push_back(row + (faulty ? " bad E" : " good E") + std::to_string(k));
        if (faulty) details.push_back(row + " " + host + " (out of memory)");
    }
    auto faults = std::make_shared<std::atomic<int>>(0);
    TScanRequest request;
    request.Parallel = c.parallel;
    request.Probe.ConnectTimeout = 10000;  // a bound against hanging only
    request.Probe.SetUpFault = [faults, faultHost](const std::string& host) {
        if (host != faultHost) return;
        ++*faults;
        throw std::bad_alloc();
    };
    auto view = std::make_shared<TScanRecorder>(TScanRecorder::TLine::NameOnly);
    EXPECT_EQ(ScanRows(ListText(entries), request, view), rows);
    EXPECT_EQ(view->Events().back(), "end");
    EXPECT_EQ(faults->load(), static_cast<int>(c.faulty.size()));
    std::vector<std::string> failed;
    for (const TScanRow& r : view->ShownRows()) {
        if (r.Result.Check != TRowCheck::Failed) continue;
        failed.push_back(std::to_string(r.Index) + " " + r.Result.Detail + " (" + r.Result.Failure +
                         ")");
        EXPECT_EQ(r.Result.FailureKind, TNetFailure::OutOfMemory) << "row " << r.Index;
    }
    EXPECT_EQ(failed, details);
    // The good entries connected, the faulty ones never did.
    const int good = 4 - static_cast<int>(c.faulty.size());
    EXPECT_TRUE(open.WaitAccepted(good));
    EXPECT_EQ(open.Accepted(), good);
}

INSTANTIATE_TEST_SUITE_P(Table, ProbeFault, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<TFaultCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
