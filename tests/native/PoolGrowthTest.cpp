// The pool's growth rule on a simulated machine with a clock of its own: probes of fixed
// durations, each also taking processor time shared by the threads at once, and the scan
// loop asking the rule every 20 ms. The thread count it reaches, and how soon, is checked per
// duration.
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

    microseconds ProbeTime(int busy) const {
        if (wait == kNever) return kNever;
        return wait + cpu * std::max(cores, busy) / cores;
    }
};

// Runs a pool of `start` threads (at most `maxThreads`) over `jobs` probes for `runFor` and
// returns the threads it has then; `widest`, when given, is set to when it last grew. Time
// moves in steps of 100 us.
int ThreadsReached(const TMachine& machine, int maxThreads, int start, int jobs,
                   milliseconds runFor, milliseconds* widest = nullptr) {
    const TClock::time_point t0{};  // the simulated clock's own start
    TPoolGrowth growth(milliseconds(50), t0);
    struct TThread {
        bool busy = false;
        TClock::time_point started, ends;
    };
    std::vector<TThread> threads(static_cast<size_t>(start));
    int queued = jobs;
    const microseconds tick(100);
    const milliseconds askEvery(20);
    TClock::time_point nextAsk = t0 + askEvery;
    for (TClock::time_point now = t0; now < t0 + runFor; now += tick) {
        for (auto& t : threads) {
            if (t.busy && now >= t.ends) {
                t.busy = false;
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
        if (now >= nextAsk) {
            nextAsk += askEvery;
            const int add =
                growth.Step(now, static_cast<int>(threads.size()), maxThreads, busy, queued);
            EXPECT_GE(add, 0);
            threads.resize(threads.size() + static_cast<size_t>(add));
            if (add > 0 && widest != nullptr)
                *widest = std::chrono::duration_cast<milliseconds>(now - t0);
        }
    }
    return static_cast<int>(threads.size());
}

struct TGrowCase {
    const char* name;
    int64_t waitMs;  // each probe's own wait (kNever: it never ends)
    int maxThreads;
    int expected;         // threads reached
    int64_t reachedByMs;  // the pool has its last thread by then
};

class PoolGrowth : public ::testing::TestWithParam<TGrowCase> {};

TEST_P(PoolGrowth, ReachesTheThreadsThatPay) {
    TMachine machine;
    machine.wait = GetParam().waitMs < 0 ? kNever : microseconds(GetParam().waitMs * 1000);
    milliseconds widest(0);
    EXPECT_EQ(ThreadsReached(machine, GetParam().maxThreads, 3, 5000, milliseconds(2000), &widest),
              GetParam().expected);
    EXPECT_LE(widest.count(), GetParam().reachedByMs);
}

// On two processors, 1 ms of processor time per probe: probes quicker than kWaitingProbe
// (none or 5 ms of waiting) leave the pool at its three threads; probes that wait 10 or 30 ms take
// the pool to its limit within about three probe times (the step from three to six cost them almost
// nothing, so the next one is four times as wide); probes of 100 ms, and probes that never end,
// take it there by doubling when none has finished for the stall time.
INSTANTIATE_TEST_SUITE_P(
    Table, PoolGrowth,
    ::testing::Values(TGrowCase{"Quick", 0, 16, 3, 0}, TGrowCase{"Wait5ms", 5, 16, 3, 0},
                      TGrowCase{"Wait10ms", 10, 16, 16, 60}, TGrowCase{"Wait30ms", 30, 16, 16, 100},
                      TGrowCase{"Wait100ms", 100, 16, 16, 120},
                      TGrowCase{"NeverEnd", -1, 16, 16, 120},
                      TGrowCase{"NeverEndUpTo64", -1, 64, 64, 160},
                      TGrowCase{"Wait100msUpTo64", 100, 64, 64, 320}),
    [](const ::testing::TestParamInfo<TGrowCase>& info) { return std::string(info.param.name); });

TEST(PoolGrowthRule, NeverGrowsWithoutWaitingJobsOrWithAnIdleThread) {
    const TClock::time_point t0{};
    TPoolGrowth growth(milliseconds(0), t0);  // every call may grow
    const auto later = t0 + milliseconds(100);
    EXPECT_EQ(growth.Step(later, 3, 16, 3, 0), 0) << "no job waits";
    EXPECT_EQ(growth.Step(later, 3, 16, 2, 5), 0) << "a thread is about to take one";
    EXPECT_EQ(growth.Step(later, 16, 16, 16, 5), 0) << "at the limit";
    EXPECT_EQ(growth.Step(later, 3, 16, 3, 2), 2) << "no more threads than jobs waiting";
    EXPECT_EQ(growth.Step(later, 12, 16, 12, 50), 4) << "up to the limit";
}

TEST(PoolGrowthRule, WaitsForTimingsOfHalfTheThreadsAtTheNewSize) {
    const TClock::time_point t0{};
    TPoolGrowth growth(milliseconds(50), t0);
    const milliseconds probe(100);
    // One of three threads finishes a probe: not yet timings enough (two).
    growth.ProbeDone(t0, t0 + probe);
    EXPECT_EQ(growth.Step(t0 + probe, 3, 16, 3, 10), 0);
    growth.ProbeDone(t0, t0 + probe);
    EXPECT_EQ(growth.Step(t0 + probe, 3, 16, 3, 10), 3);
    // Probes started before the step do not count for the new size.
    const auto step = t0 + probe;
    for (int i = 0; i < 6; ++i) growth.ProbeDone(step - milliseconds(1), step + probe);
    EXPECT_EQ(growth.Step(step + probe, 6, 16, 6, 10), 0);
    // Two of six at the new size, 1.6 times as long as before: not yet three.
    for (int i = 0; i < 2; ++i) growth.ProbeDone(step, step + milliseconds(160));
    EXPECT_EQ(growth.Step(step + milliseconds(160), 6, 16, 6, 10), 0);
    // The third: twice the threads at 1.6 times the time pay, but not nearly for free.
    growth.ProbeDone(step, step + milliseconds(160));
    EXPECT_EQ(growth.Step(step + milliseconds(160), 6, 16, 6, 10), 6);
    // Six of twelve, twice as long as at six: the pool stays at twelve from now on, until
    // no probe finishes for the stall time.
    const auto second = step + milliseconds(160);
    for (int i = 0; i < 6; ++i) growth.ProbeDone(second, second + milliseconds(330));
    EXPECT_EQ(growth.Step(second + milliseconds(330), 12, 16, 12, 10), 0);
    for (int i = 0; i < 12; ++i) growth.ProbeDone(second, second + milliseconds(400));
    EXPECT_EQ(growth.Step(second + milliseconds(400), 12, 16, 12, 10), 0);
    EXPECT_EQ(growth.Step(second + milliseconds(460), 12, 16, 12, 10), 4);
}

TEST(PoolGrowthRule, ANearlyFreeStepIsFollowedByAWiderOne) {
    const TClock::time_point t0{};
    TPoolGrowth growth(milliseconds(1000), t0);
    const milliseconds probe(30);
    for (int i = 0; i < 2; ++i) growth.ProbeDone(t0, t0 + probe);
    EXPECT_EQ(growth.Step(t0 + probe, 3, 64, 3, 100), 3) << "the first step doubles";
    // At six the probes took 1.2 times as long: six become twenty-four.
    const auto step = t0 + probe;
    for (int i = 0; i < 3; ++i) growth.ProbeDone(step, step + milliseconds(36));
    EXPECT_EQ(growth.Step(step + milliseconds(10), 6, 64, 6, 100), 0)
        << "a size is measured for kLeastSpan at least";
    EXPECT_EQ(growth.Step(step + milliseconds(36), 6, 64, 6, 100), 18);
    // At twenty-four 1.6 times as long as at six: a plain doubling, up to the limit.
    const auto second = step + milliseconds(36);
    for (int i = 0; i < 12; ++i) growth.ProbeDone(second, second + milliseconds(58));
    EXPECT_EQ(growth.Step(second + milliseconds(58), 24, 64, 24, 100), 24);
    const auto third = second + milliseconds(58);
    for (int i = 0; i < 24; ++i) growth.ProbeDone(third, third + milliseconds(64));
    EXPECT_EQ(growth.Step(third + milliseconds(64), 48, 64, 48, 100), 16);
}

TEST(PoolGrowthRule, AThreadsFirstProbeGivesNoTiming) {
    const TClock::time_point t0{};
    TPoolGrowth growth(milliseconds(1000), t0);
    // Three first probes, slowed by their threads' start: they count as finished (no
    // stall) but give no timing to grow by.
    for (int i = 0; i < 3; ++i) growth.ProbeDone(t0, t0 + milliseconds(40), true);
    EXPECT_EQ(growth.Step(t0 + milliseconds(120), 3, 16, 3, 10), 0);
    for (int i = 0; i < 2; ++i) growth.ProbeDone(t0 + milliseconds(40), t0 + milliseconds(100));
    EXPECT_EQ(growth.Step(t0 + milliseconds(120), 3, 16, 3, 10), 3);
}

}  // namespace
