// Probes dropped while their name lookup cannot return: the pool and the scan let them go
// instead of waiting, and when their lookup returns at last they end without a connect and
// without touching their job. Lookups are held by the probe's lookup hook (no name server
// is asked while held); listeners on 127.0.0.1 only.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "scan/ProbePool.h"
#include "testkit/HeldListener.h"
#include "testkit/ListScan.h"
#include "testkit/Loopback.h"
#include "testkit/PollUntil.h"
#include "testkit/TestFiles.h"

namespace {

// Holds every lookup of `host` until Release; counts the lookups held and those let go.
class TLookupGate {
public:
    explicit TLookupGate(std::string host) : host_(std::move(host)) {}

    void Hold(const std::string& host) {
        if (host != host_) return;
        std::unique_lock<std::mutex> lock(mutex_);
        ++held_;
        changed_.notify_all();
        changed_.wait(lock, [&] { return released_; });
        ++left_;
        changed_.notify_all();
    }
    // Waits until `n` lookups are held / have been let go; false when the bound (against a
    // broken build hanging the run) passes first.
    bool WaitHeld(int n) { return Wait(held_, n); }
    bool WaitLeft(int n) { return Wait(left_, n); }
    int Held() {
        std::lock_guard<std::mutex> lock(mutex_);
        return held_;
    }
    void Release() {
        std::lock_guard<std::mutex> lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    std::function<void(const std::string&)> Hook() {
        return [this](const std::string& host) { Hold(host); };
    }

private:
    bool Wait(const int& counter, int n) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(30), [&] { return counter >= n; });
    }

    std::string host_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int held_ = 0;
    int left_ = 0;
    bool released_ = false;
};

// The gate outlives every probe thread it may hold: threads let go by a pool still call it.
std::shared_ptr<TLookupGate> NewGate() { return std::make_shared<TLookupGate>("localhost"); }

TEST(ProbePoolHeldLookup, FreeingThePoolLetsGoOfProbesInALookup) {
    auto gate = NewGate();
    TLoopbackListener late;  // where the held lookups would connect
    ASSERT_TRUE(late.Ok());
    TProbeSettings settings;
    settings.Probe.ConnectTimeout = 60000;
    settings.Probe.HoldLookup = [gate](const std::string& host) { gate->Hold(host); };
    std::vector<std::shared_ptr<TProbeJob>> jobs;
    auto pool = std::make_unique<TProbePool>(3, settings, 3);
    for (int i = 0; i < 3; ++i) {
        auto job = std::make_shared<TProbeJob>();
        job->Index = i;
        job->Host = "localhost";
        job->Port = late.Port();
        pool->Submit(job);
        jobs.push_back(job);
    }
    ASSERT_TRUE(gate->WaitHeld(3));
    // Freed on a thread of its own, so that a pool that waits cannot hang the run.
    auto freed = std::async(std::launch::async, [&] { pool.reset(); });
    struct TLetGo {  // on a failure below, before `freed` waits for the pool
        TLookupGate& gate;
        ~TLetGo() { gate.Release(); }
    } letGo{*gate};
    ASSERT_EQ(freed.wait_for(std::chrono::seconds(30)), std::future_status::ready)
        << "freeing the pool waited for lookups that never return";
    EXPECT_EQ(gate->Held(), 3);
    for (const auto& job : jobs) EXPECT_TRUE(job->Dropped.load());
    // The threads let go still count as live, so that the program's close waits for them.
    EXPECT_GE(TProbePool::LiveThreads(), 3);
    gate->Release();
    ASSERT_TRUE(gate->WaitLeft(3));
    // Each thread lets go of its job as it ends.
    for (const auto& job : jobs) ASSERT_TRUE(PollUntil([&] { return job.use_count() == 1; }));
    EXPECT_TRUE(PollUntil([] { return TProbePool::LiveThreads() == 0; }));
    for (const auto& job : jobs) {
        EXPECT_FALSE(job->Done) << "a job of a freed pool was written";
        EXPECT_TRUE(job->Result.Detail.empty());
        EXPECT_EQ(job->Result.Check, TRowCheck::Unchecked);
    }
    EXPECT_EQ(late.Accepted(), 0) << "a probe given up in its lookup connected after it";
}

TEST(ProbePoolHeldLookup, FreeingThePoolStillWaitsForAProbeInItsConnect) {
    THeldListener held;
    ASSERT_TRUE(held.Ok());
    const int before = held.WaitingConnects();
    ASSERT_GE(before, 0);
    TProbeSettings settings;
    settings.Probe.ConnectTimeout = 60000;
    auto pool = std::make_unique<TProbePool>(1, settings, 1);
    auto job = std::make_shared<TProbeJob>();
    job->Host = "127.0.0.1";
    job->Port = held.Port();
    pool->Submit(job);
    ASSERT_TRUE(PollUntil([&] { return held.WaitingConnects() == before + 1; }));
    pool.reset();
    // The thread gave up its connect and closed its socket before the pool was gone.
    EXPECT_EQ(held.WaitingConnects(), before);
    EXPECT_EQ(job.use_count(), 1);
}

class ScanHeldLookup : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(open_.Ok());
        ASSERT_TRUE(held_.Ok());
        path_ = dir_.File("wcx_ftp.ini");
    }
    void TearDown() override { gate_->Release(); }

    TTempDir dir_;
    TLoopbackListener open_;
    THeldListener held_;
    std::shared_ptr<TLookupGate> gate_ = NewGate();
    std::string path_;
    std::shared_ptr<TScanRecorder> view_ =
        std::make_shared<TScanRecorder>(TScanRecorder::TLine::NameOnly);
};

TEST_F(ScanHeldLookup, AbortFinishesOnceTheNextEntryShowsWhileDroppedLookupsHang) {
    // Entry 1 answers, entry 2's connect is held (it is in progress at the Abort), entries
    // 3 to 6 hang in their lookups.
    std::vector<TListEntry> entries;
    for (int k = 1; k <= 6; ++k) {
        const std::string host = k == 1   ? "127.0.0.1:" + std::to_string(open_.Port())
                                 : k == 2 ? "127.0.0.1:" + std::to_string(held_.Port())
                                          : "localhost:" + std::to_string(open_.Port());
        entries.push_back({"E" + std::to_string(k), host});
    }
    WriteFileBytes(path_, ListText(entries));
    const int before = held_.WaitingConnects();
    ASSERT_GE(before, 0);
    TScanRequest request;
    request.Parallel = 6;
    request.Probe.ConnectTimeout = 60000;
    auto gate = gate_;
    request.Probe.HoldLookup = [gate](const std::string& host) { gate->Hold(host); };
    ASSERT_TRUE(StartScan(path_, request, view_));

    ASSERT_TRUE(view_->WaitFor("status Scanning #2"));
    // Three probes from the start: entries 1 to 3, then 4 as entry 1 ends.
    ASSERT_TRUE(gate_->WaitHeld(2));
    ASSERT_TRUE(PollUntil([&] { return held_.WaitingConnects() == before + 1; }));
    KeepScanning = false;
    held_.Release();
    ASSERT_TRUE(view_->WaitEnded()) << "the scan waited for lookups of probes it had dropped";
    EXPECT_GE(gate_->Held(), 2) << "the dropped lookups still hang";
    EXPECT_EQ(view_->Rows(), (std::vector<std::string>{"0 good E1", "1 good E2"}));
    EXPECT_EQ(view_->Events().back(), "end");
    const std::vector<std::string> events = view_->Events();
    const int held = gate_->Held();
    gate_->Release();
    ASSERT_TRUE(gate_->WaitLeft(held));
    EXPECT_EQ(view_->Events(), events) << "a dropped probe reached the view when it ended";
}

}  // namespace
