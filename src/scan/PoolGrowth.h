// TPoolGrowth: how many threads the probe pool should add, from the probes' own timings.
// By Little's law the pool finishes about threads / (mean probe time) probes a second. It
// doubles, and after each step waits until probes started at the new size have finished,
// as many as half its threads (at least two), and kLeastSpan has passed; it grows again
// only when those probes took at most kSlowerBy times as long as the ones before the step
// (twice the threads then give at least 8/7 of the results per second). Probes that wait on the
// network take as long at any size: a step that cost them at most kFreeBy is followed by a
// wider one (kWideStep times the threads), so the pool reaches its limit within two or
// three probe times. Quick probes that share the processors (loopback hosts, a busy
// machine) slow down as threads are added, and the pool stops there for good; probes
// quicker than kWaitingProbe never make it grow (a busy machine hides their slowing).
// Probes that never end give no timings: when no probe has finished for `stallAfter`,
// every thread waiting, the pool doubles all the same (threads waiting on silent hosts cost
// no processor time).
// A window that cannot keep up stops the growth by itself: the scan gives the pool no more
// jobs than a few per thread past the row it shows next, so no job waits for a thread.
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
    // which `busy` are probing, with `queued` jobs waiting for a thread. Adding them is
    // taken as done: the next step is measured from `now`.
    int Step(TClock::time_point now, int threads, int maxThreads, int busy, int queued);

    // Probes at the new size may take this many times as long as before a step, and the
    // pool still grows.
    static constexpr double kSlowerBy = 1.75;
    // A step whose probes took at most this many times as long as before was nearly free:
    // the next one multiplies the threads by kWideStep.
    static constexpr double kFreeBy = 1.5;
    static constexpr int kWideStep = 4;
    // Probes quicker than this (in seconds) wait on no network: they share the processors
    // with the window (under Wine, its server too), and more threads only add load; the
    // pool stays at its size. A lookup or connect across a network takes longer.
    static constexpr double kWaitingProbe = 0.008;
    // The least time a size is measured for (a few scheduler slices).
    static constexpr std::chrono::milliseconds kLeastSpan{20};

private:
    std::chrono::milliseconds stallAfter_;
    TClock::time_point lastDone_;  // when a probe last finished (at first: the start)
    TClock::time_point lastStep_;  // when the pool last grew (at first: the start)
    int doneSinceStep_ = 0;        // probes started since then and finished
    double sumSinceStep_ = 0;      // their time in seconds
    double meanBefore_ = -1;       // their mean time at the size before (< 0: none yet)
    bool stopped_ = false;         // a step stopped paying: the pool stays at its size
};
