// The pool's growth rule on a simulated machine with a clock of its own: probes of fixed
// durations, each also taking processor time shared by the threads at once, and the scan
// loop asking the rule every 20 ms. The thread count it reaches is checked per duration.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "scan/PoolGrowth.h"

namespace {

using TClock = TPoolGrowth::TClock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

constexpr microseconds kNever = microseconds::max();

// A machine of `cores` processors on which every probe waits `wait` and takes `cpu` of
// processor time, shared: with more threads probing than processors it takes longer.
struct TMachine {
    int cores = 2;
    microseconds cpu{1000};
    microseconds wait{0};
    int windowPerSec = 0;  // rows the window can show per second; 0: as fast as they come

    microseconds ProbeTime(int busy) const {
        if (wait == kNever) return kNever;
        return wait + cpu * std::max(cores, busy) / cores;
    }
};

// Runs a pool of `start` threads (at most `maxThreads`) over `jobs` probes for `runFor` and
// returns the threads it has then. Time moves in steps of 100 us.
int ThreadsReached(const TMachine& machine, int maxThreads, int start, int jobs,
                   milliseconds runFor) {
    const TClock::time_point t0{};  // the simulated clock's own start
    TPoolGrowth growth(milliseconds(50), t0);
    struct TThread {
        bool busy = false;
        TClock::time_point started, ends;
    };
    std::vector<TThread> threads(static_cast<size_t>(start));
    int queued = jobs;
    int done = 0;
    double shown = 0;
    const microseconds tick(100);
    const milliseconds askEvery(20);
    TClock::time_point nextAsk = t0 + askEvery;
    for (TClock::time_point now = t0; now < t0 + runFor; now += tick) {
        for (auto& t : threads) {
            if (t.busy && now >= t.ends) {
                t.busy = false;
                ++done;
                growth.ProbeDone(t.started, now);
            }
        }
        int busy = 0;
        for (const auto& t : threads) busy += t.busy ? 1 : 0;
        for (auto& t : threads) {
            if (t.busy || queued == 0) continue;
            --queued;
            ++busy;
            t.busy = true;
            t.started = now;
            const microseconds took = machine.ProbeTime(busy);
            t.ends = took == kNever ? TClock::time_point::max() : now + took;
        }
        shown = machine.windowPerSec == 0
                    ? done
                    : std::min<double>(done, shown + machine.windowPerSec * 0.0001);
        if (now >= nextAsk) {
            nextAsk += askEvery;
            const int add = growth.Step(now, static_cast<int>(threads.size()), maxThreads, busy,
                                        queued, static_cast<int>(shown));
            EXPECT_GE(add, 0);
            threads.resize(threads.size() + static_cast<size_t>(add));
        }
    }
    return static_cast<int>(threads.size());
}

struct TGrowCase {
    const char* name;
    int64_t waitMs;  // each probe's own wait (kNever: it never ends)
    int windowPerSec;
    int maxThreads;
    int expected;  // threads reached
};

class PoolGrowth : public ::testing::TestWithParam<TGrowCase> {};

TEST_P(PoolGrowth, ReachesTheThreadsThatPay) {
    TMachine machine;
    machine.wait = GetParam().waitMs < 0 ? kNever : microseconds(GetParam().waitMs * 1000);
    machine.windowPerSec = GetParam().windowPerSec;
    EXPECT_EQ(ThreadsReached(machine, GetParam().maxThreads, 3, 5000, milliseconds(2000)),
              GetParam().expected);
}

// On two processors, 1 ms of processor time per probe: quick probes slow down as soon as
// more than two probe at once, so one step from three threads to six is the last (probes
// took twice as long at six); probes that wait 10 ms or more, or never end, take the pool
// to its limit; a window that shows only 100 rows a second stops it at the first step
// that shows no more of them.
INSTANTIATE_TEST_SUITE_P(
    Table, PoolGrowth,
    ::testing::Values(TGrowCase{"Quick", 0, 0, 16, 6}, TGrowCase{"Wait10ms", 10, 0, 16, 16},
                      TGrowCase{"Wait30ms", 30, 0, 16, 16}, TGrowCase{"Wait100ms", 100, 0, 16, 16},
                      TGrowCase{"NeverEnd", -1, 0, 16, 16},
                      TGrowCase{"NeverEndUpTo64", -1, 0, 64, 64},
                      TGrowCase{"Wait100msUpTo64", 100, 0, 64, 64},
                      TGrowCase{"Wait10msBehindASlowWindow", 10, 100, 16, 6}),
    [](const ::testing::TestParamInfo<TGrowCase>& info) { return std::string(info.param.name); });

TEST(PoolGrowthRule, NeverGrowsWithoutWaitingJobsOrWithAnIdleThread) {
    const TClock::time_point t0{};
    TPoolGrowth growth(milliseconds(0), t0);  // every call may grow
    const auto later = t0 + milliseconds(100);
    EXPECT_EQ(growth.Step(later, 3, 16, 3, 0, 0), 0) << "no job waits";
    EXPECT_EQ(growth.Step(later, 3, 16, 2, 5, 0), 0) << "a thread is about to take one";
    EXPECT_EQ(growth.Step(later, 16, 16, 16, 5, 0), 0) << "at the limit";
    EXPECT_EQ(growth.Step(later, 3, 16, 3, 2, 0), 2) << "no more threads than jobs waiting";
    EXPECT_EQ(growth.Step(later, 12, 16, 12, 50, 0), 4) << "up to the limit";
}

TEST(PoolGrowthRule, WaitsForATimingPerThreadAtTheNewSize) {
    const TClock::time_point t0{};
    TPoolGrowth growth(milliseconds(50), t0);
    const milliseconds probe(100);
    // Two of three threads finish a probe: not yet a timing per thread.
    growth.ProbeDone(t0, t0 + probe);
    growth.ProbeDone(t0, t0 + probe);
    EXPECT_EQ(growth.Step(t0 + probe, 3, 16, 3, 10, 2), 0);
    growth.ProbeDone(t0, t0 + probe);
    EXPECT_EQ(growth.Step(t0 + probe, 3, 16, 3, 10, 3), 3);
    // Probes started before the step do not count for the new size.
    const auto step = t0 + probe;
    for (int i = 0; i < 6; ++i) growth.ProbeDone(step - milliseconds(1), step + probe);
    EXPECT_EQ(growth.Step(step + probe, 6, 16, 6, 10, 9), 0);
    // Six at the new size, 1.5 times as long as before, and more rows a second: pays.
    for (int i = 0; i < 6; ++i) growth.ProbeDone(step, step + milliseconds(150));
    EXPECT_EQ(growth.Step(step + milliseconds(150), 6, 16, 6, 10, 15), 6);
    // Twelve more, twice as long as at six: the pool stays at twelve from now on, until
    // no probe finishes for the stall time.
    const auto second = step + milliseconds(150);
    for (int i = 0; i < 12; ++i) growth.ProbeDone(second, second + milliseconds(310));
    EXPECT_EQ(growth.Step(second + milliseconds(310), 12, 16, 12, 10, 27), 0);
    for (int i = 0; i < 12; ++i) growth.ProbeDone(second, second + milliseconds(400));
    EXPECT_EQ(growth.Step(second + milliseconds(400), 12, 16, 12, 10, 39), 0);
    EXPECT_EQ(growth.Step(second + milliseconds(460), 12, 16, 12, 10, 39), 4);
}

TEST(PoolGrowthRule, AStepThatShowsNoMoreRowsIsTheLast) {
    const TClock::time_point t0{};
    TPoolGrowth growth(milliseconds(1000), t0);
    const milliseconds probe(100);
    // Three rows shown within 50 ms of the first result: 60 rows a second.
    for (int i = 0; i < 3; ++i) growth.ProbeDone(t0, t0 + milliseconds(50));
    EXPECT_EQ(growth.Step(t0 + probe, 3, 16, 3, 10, 3), 3);
    // At six the probes take no longer, but the window shows only 30 rows a second.
    const auto step = t0 + probe;
    for (int i = 0; i < 6; ++i) growth.ProbeDone(step, step + milliseconds(50));
    EXPECT_EQ(growth.Step(step + probe, 6, 16, 6, 10, 6), 0);
    for (int i = 0; i < 6; ++i) growth.ProbeDone(step + probe, step + 2 * probe);
    EXPECT_EQ(growth.Step(step + 2 * probe, 6, 16, 6, 10, 30), 0) << "it stays stopped";
}

TEST(PoolGrowthRule, AThreadsFirstProbeGivesNoTiming) {
    const TClock::time_point t0{};
    TPoolGrowth growth(milliseconds(1000), t0);
    // Three first probes, slowed by their threads' start: they count as finished (no
    // stall) but give no timing to grow by.
    for (int i = 0; i < 3; ++i) growth.ProbeDone(t0, t0 + milliseconds(40), true);
    EXPECT_EQ(growth.Step(t0 + milliseconds(120), 3, 16, 3, 10, 3), 0);
    for (int i = 0; i < 3; ++i) growth.ProbeDone(t0 + milliseconds(40), t0 + milliseconds(100));
    EXPECT_EQ(growth.Step(t0 + milliseconds(120), 3, 16, 3, 10, 6), 3);
}

}  // namespace
