// TPoolGrowth: how many threads the probe pool should add, from the probes' own timings.
// The pool doubles while doubling pays: after each step it waits until every thread has
// finished about one probe started at the new size (and kRateSpan has passed), and grows
// again only when those probes took at most kSlowerBy times as long as the ones before the
// step (twice the threads then give at least 8/7 of the results per second). Probes that wait on
// the network take as long at any size, so the pool reaches its limit within a few steps; quick
// probes that share the processors (loopback hosts, a busy machine) slow down as threads are added,
// and the pool stops there. Probes that never end give no timings: when no probe has
// finished for `stallAfter`, every thread waiting, the pool doubles all the same (threads
// waiting on silent hosts cost no processor time).
// The rows shown count too: a step whose rows shown per second did not grow by kFasterBy is
// the last (the window, not the probes, sets the pace; more threads would only slow it).
// It keeps no clock: every call is given the time, so the rule runs the same on any clock.
#pragma once

#include <chrono>

class TPoolGrowth {
public:
    using TClock = std::chrono::steady_clock;

    // `startedAt`: when the pool started (the first stall is counted from there).
    TPoolGrowth(std::chrono::milliseconds stallAfter, TClock::time_point startedAt);

    // A probe that started at `started` finished at `finished`. `firstOfThread`: the first
    // probe of its thread, slowed by the thread's own start (under Wine its first socket
    // calls set up more): it counts as a finished probe, but not its time.
    void ProbeDone(TClock::time_point started, TClock::time_point finished,
                   bool firstOfThread = false);

    // Threads to add now (0 when none) to a pool of `threads` (at most `maxThreads`), of
    // which `busy` are probing, with `queued` jobs waiting for a thread and `shown` results
    // shown so far. Adding them is taken as done: the next step is measured from `now`.
    int Step(TClock::time_point now, int threads, int maxThreads, int busy, int queued, int shown);

    // Probes at the new size may take this many times as long as before a step, and the
    // pool still grows.
    static constexpr double kSlowerBy = 1.75;
    // Rows shown per second after a step must be this many times those before it.
    static constexpr double kFasterBy = 1.15;
    // The least time a size is measured for by its rows shown (a few hand-overs).
    static constexpr std::chrono::milliseconds kRateSpan{100};

private:
    std::chrono::milliseconds stallAfter_;
    TClock::time_point lastDone_;   // when a probe last finished (at first: the start)
    TClock::time_point lastStep_;   // when the pool last grew (at first: the start)
    int doneSinceStep_ = 0;         // probes started since then and finished
    double sumSinceStep_ = 0;       // their time in seconds
    double meanBefore_ = -1;        // their mean time at the size before (< 0: none yet)
    TClock::time_point firstDone_;  // when the first probe finished, if anyDone_
    bool anyDone_ = false;
    int shownAtStep_ = 0;     // results shown when the pool last grew
    double rateBefore_ = -1;  // rows shown per second at the size before (< 0: none)
    bool stopped_ = false;    // a step stopped paying: the pool stays at its size
};
