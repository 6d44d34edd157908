// The scan loop against real loopback listeners, with a recording view in place of the
// window. The view is called on the worker thread here; the window marshals the same calls.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/net/VnNetBasic.h"
#include "testkit/ListScan.h"
#include "testkit/Loopback.h"
#include "testkit/PollUntil.h"
#include "testkit/SettingsText.h"
#include "testkit/TestFiles.h"

namespace {

class ScanWorker : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = dir_.File("wcx_ftp.ini");
        // Open, closed, no port (21 is not listened on here), and a value with a user part.
        WriteFileBytes(path_,
                       "[CONNECTIONS]\r\n1=Open\r\n2=Closed\r\n3=Plain\r\n4=User\r\n"
                       "[Open]\r\nhost=127.0.0.1:" +
                           std::to_string(open_.Port()) +
                           "\r\n"
                           "[Closed]\r\nhost=ftp://127.0.0.1:" +
                           std::to_string(closed_.Port()) +
                           "\r\n"
                           "[Plain]\r\nhost=no-such-host.invalid\r\n"
                           "[User]\r\nhost=ftp://bob:pw@127.0.0.1:" +
                           std::to_string(open_.Port()) + "\r\n");
    }

    std::vector<std::string> Run(int target, std::function<void(int)> onResult = nullptr,
                                 const TProbeOptions& probe = {}) {
        auto view = std::make_shared<TScanRecorder>();
        view->onResult = std::move(onResult);
        TScanRequest request;
        request.TargetIndex = target;
        request.Probe = probe;
        RunScan(path_, request, view);
        return view->Events();
    }

    std::string OpenLine(const std::string& name) const {
        return name + "\t127.0.0.1:" + std::to_string(open_.Port()) + " / 127.0.0.1 / ";
    }

    TTempDir dir_;
    TLoopbackListener open_;
    TClosedLoopbackPort closed_;
    std::string path_;
};

// "name\thost:port / ip / resolved name / N mSec"
::testing::AssertionResult IsGoodRow(const std::string& ev, const std::string& prefix) {
    if (ev.rfind(prefix, 0) != 0) return ::testing::AssertionFailure() << ev;
    static const std::regex tail(R"(.+ / [0-9]+ mSec$)");
    if (!std::regex_match(ev.substr(prefix.size()), tail)) {
        return ::testing::AssertionFailure() << ev;
    }
    return ::testing::AssertionSuccess();
}

TEST_F(ScanWorker, ScanAllReportsEveryEntryInOrder) {
    const auto ev = Run(-1);
    ASSERT_EQ(ev.size(), 11u) << ::testing::PrintToString(ev);
    EXPECT_EQ(ev[0], "begin");
    EXPECT_EQ(ev[1], "max 4");
    EXPECT_EQ(ev[2], "status Scanning #1");
    EXPECT_TRUE(IsGoodRow(ev[3], "row 0 good " + OpenLine("Open")));
    EXPECT_EQ(ev[4], "status Scanning #2");
    EXPECT_EQ(ev[5], "row 1 bad Closed\t127.0.0.1:" + std::to_string(closed_.Port()));
    EXPECT_EQ(ev[6], "status Scanning #3");
    EXPECT_EQ(ev[7], "row 2 bad Plain\tno-such-host.invalid:21");
    EXPECT_EQ(ev[8], "status Scanning #4");
    EXPECT_TRUE(IsGoodRow(ev[9], "row 3 good " + OpenLine("User")))
        << "user and password never reach the row";
    EXPECT_EQ(ev[10], "end");
}

TEST_F(ScanWorker, OneTargetRowProbesOnlyThatEntry) {
    const auto ev = Run(1);
    EXPECT_EQ(ev, (std::vector<std::string>{
                      "begin", "max 4", "status Scanning #2",
                      "row 1 bad Closed\t127.0.0.1:" + std::to_string(closed_.Port()), "end"}));
}

// After Execute the worker's fields tell the last row it handed over and the entries it
// counted.
TEST_F(ScanWorker, TheFieldsHoldTheLastRowHandedOverAndTheCount) {
    auto view = std::make_shared<TScanRecorder>();
    TScanRequest request;
    request.TargetIndex = 1;
    EXPECT_EQ(NewScan(path_, request, view)->CurrentIndex, 0);
    const auto w = RunScan(path_, request, view);
    EXPECT_EQ(w->EntryCount, 4);
    EXPECT_EQ(w->CurrentIndex, 1);
    EXPECT_FALSE(w->Connected);
    EXPECT_EQ(w->ResultLine, "Closed\t127.0.0.1:" + std::to_string(closed_.Port()));
}

TEST_F(ScanWorker, TargetBeyondTheFileProbesNothing) {
    EXPECT_EQ(Run(9), (std::vector<std::string>{"begin", "max 4", "end"}));
}

TEST_F(ScanWorker, MissingFileCountsNoEntries) {
    path_ = dir_.File("missing.ini");
    EXPECT_EQ(Run(-1), (std::vector<std::string>{"begin", "max 0", "end"}));
}

TEST_F(ScanWorker, AbortBetweenEntriesFinishesTheCurrentOneOnly) {
    const auto ev = Run(-1, [](int) { KeepScanning = false; });
    ASSERT_EQ(ev.size(), 5u) << ::testing::PrintToString(ev);
    EXPECT_EQ(ev[2], "status Scanning #1");
    EXPECT_EQ(ev[4], "end");
}

// Abort just after the status named entry 2, before the worker went on to it: the status
// said that entry is being checked, so it still finishes and shows; nothing after it.
TEST_F(ScanWorker, AbortRightAfterTheStatusNamedAnEntryStillFinishesThatEntry) {
    class TAbortAfterStatus : public TScanRecorder {
    public:
        void SetStatus(const std::string& text) override {
            TScanRecorder::SetStatus(text);
            if (text == "Scanning #2") KeepScanning = false;
        }
    };
    auto view = std::make_shared<TAbortAfterStatus>();
    RunScan(path_, TScanRequest{}, view);
    const auto ev = view->Events();
    ASSERT_EQ(ev.size(), 7u) << ::testing::PrintToString(ev);
    EXPECT_EQ(ev[4], "status Scanning #2");
    EXPECT_EQ(ev[5], "row 1 bad Closed\t127.0.0.1:" + std::to_string(closed_.Port()));
    EXPECT_EQ(ev[6], "end");
}

TEST_F(ScanWorker, AFailureInAHandOverEndsTheLoopButNotTheEndOfScan) {
    const auto ev = Run(-1, [](int) { throw std::runtime_error("the row is gone"); });
    ASSERT_EQ(ev.size(), 5u) << ::testing::PrintToString(ev);
    EXPECT_EQ(ev.back(), "end");
}

// A worker left as created probes as a scan always has: the socket library started, 1500 ms
// as every socket's time-out, and the connect bounded by the scan's wait of 10 s, the one
// that a Sitelark.ini without [Scan] ConnectTimeout gives; a TNetBasic made without
// options keeps its own time-out and an unbounded connect. One probe at a time.
TEST(ScanWorkerDefaults, ProbesWithTheScanTimeoutAndTheScansConnectWait) {
    const auto w = NewScan("unused.ini", TScanRequest{}, std::make_shared<TScanRecorder>());
    const TNetBasic plain;
    const TNetBasic probe(w->Request.Probe);
    EXPECT_EQ(probe.StartupError, 0);
    EXPECT_EQ(probe.Timeout, 1500);
    EXPECT_EQ(probe.ConnectTimeout, 10000);
    EXPECT_EQ(probe.ConnectTimeout, FirstRunSettings().s.ConnectTimeout);
    EXPECT_EQ(plain.Timeout, 5000);
    EXPECT_EQ(plain.ConnectTimeout, 0);
    EXPECT_EQ(w->Request.Parallel, 1);
}

TEST_F(ScanWorker, SocketLibraryThatCannotStartFailsEveryEntry) {
    TProbeOptions badVersion;
    badVersion.VersionWord = 0x0000;
    const auto ev = Run(-1, nullptr, badVersion);
    ASSERT_EQ(ev.size(), 11u);
    EXPECT_EQ(ev[3], "row 0 bad Open\t127.0.0.1:" + std::to_string(open_.Port()));
    EXPECT_EQ(ev[9], "row 3 bad User\t127.0.0.1:" + std::to_string(open_.Port()));
}

class TRefusingView : public TScanRecorder {
public:
    void BeginScan() override { throw std::runtime_error("window closed"); }
};

TEST_F(ScanWorker, RefusedFirstHandOverTouchesNothingElse) {
    auto view = std::make_shared<TRefusingView>();
    RunScan(path_, TScanRequest{}, view);
    EXPECT_TRUE(view->Events().empty());
}

TEST_F(ScanWorker, StartedWorkerRunsOnItsOwnThreadAndFreesItself) {
    struct TOnThread : TScanRecorder {
        std::thread::id worker;
        void BeginScan() override {
            worker = std::this_thread::get_id();
            TScanRecorder::BeginScan();
        }
    };
    auto view = std::make_shared<TOnThread>();
    TScanRequest request;
    request.TargetIndex = 0;
    ASSERT_TRUE(StartScan(path_, request, view));
    ASSERT_TRUE(view->WaitEnded());
    EXPECT_EQ(view->Events().size(), 5u) << ::testing::PrintToString(view->Events());
    EXPECT_NE(view->worker, std::this_thread::get_id());
    // The worker freed itself, and with it its hold on the view.
    EXPECT_TRUE(PollUntil([&] { return view.use_count() == 1; }));
}

}  // namespace
