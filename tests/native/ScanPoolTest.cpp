// The scan loop with probes running ahead: rows in entry order whatever order the probes
// finish in, Abort with probes in flight, and one probe at a time with Parallel 1.
// Listeners on 127.0.0.1 only; slow entries are held by a full accept queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "scan/ProbePool.h"
#include "support/net/VnNetBasic.h"
#include "testkit/HeldListener.h"
#include "testkit/ListScan.h"
#include "testkit/Loopback.h"
#include "testkit/PollUntil.h"
#include "testkit/TestFiles.h"

namespace {

class ScanPool : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(open_.Ok());
        ASSERT_TRUE(held_.Ok());
        path_ = dir_.File("wcx_ftp.ini");
    }
    // Entries named E1..En; `held` lists the entry numbers that go to the held listener.
    void WriteList(int n, const std::vector<int>& held) {
        std::vector<TListEntry> entries;
        for (int k = 1; k <= n; ++k) {
            const bool isHeld = std::find(held.begin(), held.end(), k) != held.end();
            entries.push_back(
                {"E" + std::to_string(k),
                 "127.0.0.1:" + std::to_string(isHeld ? held_.Port() : open_.Port())});
        }
        WriteFileBytes(path_, ListText(entries));
    }
    // Starts a scan on a thread of its own, as the program does; it has ended once the view
    // recorded its end (view_->Ended).
    void Start(int parallel, int32_t connectTimeout) {
        TScanRequest request;
        request.Parallel = parallel;
        request.Probe.ConnectTimeout = connectTimeout;
        ASSERT_TRUE(StartScan(path_, request, view_));
    }

    TTempDir dir_;
    TLoopbackListener open_;
    THeldListener held_;
    std::string path_;
    std::shared_ptr<TScanRecorder> view_ =
        std::make_shared<TScanRecorder>(TScanRecorder::TLine::NameOnly);
};

TEST_F(ScanPool, RowsShowInEntryOrderWhenLaterProbesFinishFirst) {
    WriteList(4, {1});
    Start(4, 0);
    // Entries 2 to 4 connect at once while entry 1 is held: nothing shows until it ends.
    ASSERT_TRUE(open_.WaitAccepted(3));
    ASSERT_TRUE(view_->WaitFor("status Scanning #1"));
    EXPECT_TRUE(view_->Rows().empty());
    held_.Release();
    ASSERT_TRUE(view_->WaitEnded(60000));
    EXPECT_EQ(view_->Rows(),
              (std::vector<std::string>{"0 good E1", "1 good E2", "2 good E3", "3 good E4"}));
    EXPECT_EQ(view_->Events().back(), "end");
}

TEST_F(ScanPool, AbortLetsTheNextEntryFinishAndDropsEveryOtherProbe) {
    // Entry 1 answers; entries 2 to 6 are held. Abort while waiting for entry 2.
    WriteList(8, {2, 3, 4, 5, 6});
    const int before = held_.WaitingConnects();
    ASSERT_GE(before, 0);
    Start(8, 60000);
    ASSERT_TRUE(view_->WaitFor("status Scanning #2"));
    ASSERT_TRUE(open_.WaitAccepted(3));  // entries 1, 7 and 8
    KeepScanning = false;
    // The probes of entries 3 to 6 give up now and close their sockets; entry 2 goes on.
    ASSERT_TRUE(PollUntil([&] { return held_.WaitingConnects() == before + 1; }));
    EXPECT_FALSE(view_->Ended()) << "the next entry finishes before the worker ends";
    held_.Release();
    ASSERT_TRUE(view_->WaitEnded())
        << "the worker ends once the next entry is done, long before the 60 s time-out";
    EXPECT_EQ(held_.WaitingConnects(), before);
    EXPECT_EQ(view_->Rows(), (std::vector<std::string>{"0 good E1", "1 good E2"}))
        << "entries 7 and 8 had finished but are not shown";
    EXPECT_EQ(view_->Events().back(), "end");
}

TEST_F(ScanPool, ConnectTimeoutFailsAHeldEntry) {
    WriteList(3, {2});
    Start(3, 300);
    ASSERT_TRUE(view_->WaitEnded());
    EXPECT_EQ(view_->Rows(), (std::vector<std::string>{"0 good E1", "1 bad E2", "2 good E3"}));
}

TEST_F(ScanPool, ParallelOneProbesOneEntryAtATimeWithoutABound) {
    // Entry 1 held with no connect time-out: entry 2 is not probed before entry 1 shows.
    WriteList(2, {1});
    Start(1, 0);
    ASSERT_TRUE(view_->WaitFor("status Scanning #1"));
    // However long the wait, nothing else happens; wait for the held connect to be retried
    // (the platform's own wait goes on) and check that entry 2 was never tried.
    ASSERT_TRUE(PollUntil([&] { return held_.WaitingConnects() >= 1; }));
    EXPECT_EQ(open_.Accepted(), 0);
    held_.Release();
    ASSERT_TRUE(view_->WaitEnded(60000));
    // The probe's connect completes before the listener's thread takes it from the queue.
    EXPECT_TRUE(open_.WaitAccepted(1));
    EXPECT_EQ(open_.Accepted(), 1);
    EXPECT_EQ(view_->Events(),
              (std::vector<std::string>{"begin", "max 2", "status Scanning #1", "row 0 good E1",
                                        "status Scanning #2", "row 1 good E2", "end"}));
}

// The pool itself: threads at the start, and when it has nothing left to do.
std::shared_ptr<TProbeJob> HeldJob(const THeldListener& held, int index) {
    auto job = std::make_shared<TProbeJob>();
    job->Index = index;
    job->Result.Name = "E" + std::to_string(index + 1);
    job->Host = "127.0.0.1";
    job->Port = held.Port();
    return job;
}

// A pool whose jobs go to a listener that holds every connect: each probe waits there
// until it is dropped (the connect time-out is far beyond any test).
class ProbePoolHeld : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(held.Ok());
        before = held.WaitingConnects();
        ASSERT_GE(before, 0);
        settings.Probe.ConnectTimeout = 60000;
    }

    THeldListener held;
    int before = 0;  // connects waiting at the listener before the test's
    TProbeSettings settings;
};

TEST_F(ProbePoolHeld, StartsTheThreadsAskedForWithoutWaitingToGrow) {
    TProbePool pool(4, settings, 2);
    auto first = HeldJob(held, 0);
    auto second = HeldJob(held, 1);
    pool.Submit(first);
    pool.Submit(second);
    // Both held connects wait at once, though Grow was never called.
    ASSERT_TRUE(PollUntil([&] { return held.WaitingConnects() == before + 2; }));
    EXPECT_FALSE(pool.Idle());
    pool.DropAllBut(nullptr);
    ASSERT_TRUE(PollUntil([&] { return pool.Idle(); }));
    EXPECT_EQ(first->Result.Check, TRowCheck::Failed);
    EXPECT_EQ(second->Result.Check, TRowCheck::Failed);
    EXPECT_EQ(held.WaitingConnects(), before);
}

TEST_F(ProbePoolHeld, DoublesItsThreadsWhileEveryThreadWaitsUpToItsLimit) {
    settings.GrowAfter = 0;  // every call may grow: the test says when
    TProbePool pool(12, settings, 2);
    for (int i = 0; i < 20; ++i) pool.Submit(HeldJob(held, i));
    ASSERT_TRUE(PollUntil([&] { return held.WaitingConnects() == before + 2; }));
    EXPECT_EQ(pool.Threads(), 2);
    // Each step doubles the threads once every thread waits, the last one up to the limit.
    for (int threads : {4, 8, 12}) {
        pool.Grow();
        EXPECT_EQ(pool.Threads(), threads);
        ASSERT_TRUE(PollUntil([&] { return held.WaitingConnects() == before + threads; }));
    }
    pool.Grow();
    EXPECT_EQ(pool.Threads(), 12);
    pool.DropAllBut(nullptr);
    ASSERT_TRUE(PollUntil([&] { return pool.Idle(); }));
    EXPECT_EQ(held.WaitingConnects(), before);
}

struct TNoGrowCase {
    const char* name;
    int jobs;           // held jobs given to a pool of 2 threads (of 8)
    int32_t growAfter;  // ms no probe may finish before the pool grows
};

class ProbePoolNoGrow : public ProbePoolHeld, public ::testing::WithParamInterface<TNoGrowCase> {};

TEST_P(ProbePoolNoGrow, StaysAtItsThreads) {
    settings.GrowAfter = GetParam().growAfter;
    TProbePool pool(8, settings, 2);
    const int jobs = GetParam().jobs;
    for (int i = 0; i < jobs; ++i) pool.Submit(HeldJob(held, i));
    ASSERT_TRUE(PollUntil([&] { return held.WaitingConnects() == before + std::min(jobs, 2); }));
    pool.Grow();
    EXPECT_EQ(pool.Threads(), 2);
    pool.DropAllBut(nullptr);
    ASSERT_TRUE(PollUntil([&] { return pool.Idle(); }));
}

INSTANTIATE_TEST_SUITE_P(Table, ProbePoolNoGrow,
                         ::testing::Values(TNoGrowCase{"NoJobWaitsForAThread", 2, 0},
                                           TNoGrowCase{"TooSoonAfterTheLastProbe", 6, 600000}),
                         [](const ::testing::TestParamInfo<TNoGrowCase>& info) {
                             return std::string(info.param.name);
                         });

// A view whose window goes when the test says so.
class TClosingRecorder : public TScanRecorder {
public:
    TClosingRecorder() : TScanRecorder(TLine::NameOnly) {}
    bool Closed() const override { return closed.load(); }
    std::atomic<bool> closed{false};
};

TEST_F(ScanPool, AClosedViewEndsTheScanWithEveryProbeGivenUp) {
    WriteList(8, {1, 2, 3, 4, 5, 6, 7, 8});
    auto closing = std::make_shared<TClosingRecorder>();
    view_ = closing;
    const int before = held_.WaitingConnects();
    ASSERT_GE(before, 0);
    Start(8, 60000);
    ASSERT_TRUE(PollUntil([&] { return held_.WaitingConnects() >= before + 2; }));
    // As the window does when it goes; the held listener is never released.
    KeepScanning = false;
    closing->closed = true;
    ASSERT_TRUE(view_->WaitEnded()) << "the next entry's probe was waited for";
    EXPECT_EQ(held_.WaitingConnects(), before) << "a probe outlived the worker";
    EXPECT_TRUE(view_->Rows().empty());
}

TEST_F(ScanPool, SilentHostsBringThePoolToParallel) {
    // Every entry is held: the scan waits on its first entry while the pool grows until
    // all sixteen probes wait at once.
    std::vector<int> all;
    for (int k = 1; k <= 40; ++k) all.push_back(k);
    WriteList(40, all);
    const int before = held_.WaitingConnects();
    ASSERT_GE(before, 0);
    Start(16, 60000);
    ASSERT_TRUE(PollUntil([&] { return held_.WaitingConnects() == before + 16; }));
    KeepScanning = false;
    ASSERT_TRUE(PollUntil([&] { return held_.WaitingConnects() == before + 1; }))
        << "Abort leaves only the next entry's probe";
    held_.Release();
    ASSERT_TRUE(view_->WaitEnded());
    EXPECT_EQ(view_->Rows(), (std::vector<std::string>{"0 good E1"}));
}

TEST(ProbePool, IdleOnceEveryJobIsDone) {
    TLoopbackListener open;
    ASSERT_TRUE(open.Ok());
    TProbePool pool(2, TProbeSettings{}, 2);
    EXPECT_TRUE(pool.Idle());
    std::vector<std::shared_ptr<TProbeJob>> jobs;
    for (int i = 0; i < 3; ++i) {
        auto job = std::make_shared<TProbeJob>();
        job->Index = i;
        job->Host = "127.0.0.1";
        job->Port = open.Port();
        pool.Submit(job);
        jobs.push_back(job);
    }
    for (const auto& job : jobs) ASSERT_TRUE(pool.WaitDone(*job, std::chrono::seconds(30)));
    EXPECT_TRUE(pool.Idle());
    for (const auto& job : jobs) EXPECT_EQ(job->Result.Check, TRowCheck::Ok);
}

// The bounded connect of the probe itself.
TEST(NetBasicConnectTimeout, HeldConnectFailsAfterTheBoundAndClosesItsSocket) {
    THeldListener held;
    ASSERT_TRUE(held.Ok());
    const int before = held.WaitingConnects();
    TNetBasic net;
    net.ConnectTimeout = 200;
    const uint32_t start = TickCountMs();
    EXPECT_FALSE(net.Connect("127.0.0.1", held.Port()));
    EXPECT_GE(TickCountMs() - start, 200u);
    EXPECT_EQ(net.Socket, 0u);
    EXPECT_EQ(net.ConnectTime, 0u);
    EXPECT_EQ(held.WaitingConnects(), before);
}

TEST(NetBasicConnectTimeout, CancelEndsAHeldConnect) {
    THeldListener held;
    ASSERT_TRUE(held.Ok());
    std::atomic<bool> cancel{false};
    TNetBasic net;
    net.Cancel = &cancel;
    const int before = held.WaitingConnects();
    auto done =
        std::async(std::launch::async, [&] { return net.Connect("127.0.0.1", held.Port()); });
    ASSERT_TRUE(PollUntil([&] { return held.WaitingConnects() == before + 1; }));
    cancel = true;
    ASSERT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_FALSE(done.get());
    EXPECT_EQ(net.Socket, 0u);
    EXPECT_EQ(held.WaitingConnects(), before);
}

TEST(NetBasicConnectTimeout, BoundedConnectStillReachesAnOpenPort) {
    TLoopbackListener open;
    ASSERT_TRUE(open.Ok());
    const TClosedLoopbackPort closed;
    ASSERT_TRUE(closed.Ok());
    TNetBasic net;
    net.ConnectTimeout = 5000;
    ASSERT_TRUE(net.Connect("127.0.0.1", open.Port()));
    EXPECT_TRUE(net.IsConnected);
    EXPECT_FALSE(net.Connect("127.0.0.1", closed.Port()));
}

}  // namespace
