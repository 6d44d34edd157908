// TProbePool: a few threads, each with its own TNetBasic, that probe entries ahead of the
// scan's rows. Jobs start in the order they are given; results are collected by the scan
// loop in entry order. A job can be dropped at any time: a probe in its connect wait gives
// up within one wait slice and closes its socket; a job not yet started is never probed.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "scan/PoolGrowth.h"
#include "scan/ResultRow.h"
#include "support/net/VnProbeOptions.h"

// One entry to probe, and its result once Done.
struct TProbeJob {
    int Index = 0;  // row index
    std::string Host;
    uint16_t Port = 21;
    // A port written outside 1..65535, as written: the probe fails without a connect (its
    // low 16 bits would name another port) and the row shows this text.
    std::string BadPort;
    // The connection starts with TLS (HostStartsWithTls): a greeting check reads nothing.
    bool TlsFromStart = false;

    std::atomic<bool> Dropped{false};  // give up: the result will not be shown
    // The row's result: its Name given with the job; its Detail (see connlist::ResultDetail),
    // Check (Ok or Failed: the connect failed, or its greeting check did), Failure (TNetBasic's
    // text, or the greeting's reason) and Greeting set by the pool under its lock, and read
    // by the scan loop after WaitDone said Done.
    TResultRow Result;
    bool Done = false;
};

struct TProbeSettings {
    TProbeOptions Probe;  // how each thread sets up its TNetBasic
    // Grow doubles the threads, every thread probing, when no probe has finished for this
    // long (ms): probes waiting on silent hosts give no timings to grow by (see
    // TPoolGrowth). Far shorter than the wait for a host that never answers, so a wide pool
    // is reached within a few hundred ms.
    int32_t GrowAfter = 50;
};

class TProbePool {
public:
    // Starts `startThreads` threads (at least one, at most `maxThreads`); more, up to
    // `maxThreads`, as Grow asks for them. Throws when not even one could be started.
    TProbePool(int maxThreads, const TProbeSettings& settings, int startThreads = 1);
    // Drops every job and waits for the threads to end, all but those in a name lookup
    // (it cannot be interrupted): those are let go, and when their lookup returns they end
    // without a connect and without touching a job. A probe in its connect wait ends within
    // one slice, so no thread is left inside a socket call but a lookup.
    ~TProbePool();
    TProbePool(const TProbePool&) = delete;
    TProbePool& operator=(const TProbePool&) = delete;

    // Queues `job` behind every job given before it. A thread takes it and probes it (a
    // dropped job gives up in its connect wait), then sets its result and Done under the
    // pool's lock: read them after WaitDone or IsDone said so.
    void Submit(std::shared_ptr<TProbeJob> job);
    // Waits until `job` is done or `limit` has passed; true when done.
    bool WaitDone(const TProbeJob& job, std::chrono::milliseconds limit);
    // True when `job` is done (no wait).
    bool IsDone(const TProbeJob& job);
    // Adds threads (up to `maxThreads`) as TPoolGrowth asks, when jobs are waiting and every
    // thread is probing: the pool grows while growing gives more results per second, and
    // doubles when no probe has finished for GrowAfter. The scan loop calls it whenever it
    // waits (for its next row, and for the next hand-over): probes that wait on the network
    // are served by the whole pool within a few probe times, quick ones that share the
    // processors by no more threads than help.
    void Grow();
    // Threads started so far.
    int Threads();

    // Probe threads of every pool still running, those let go in a name lookup included:
    // the program's close waits (bounded) for none to be left, since a process ended while
    // threads are inside socket calls can hang in its own termination under Wine.
    static int LiveThreads();

    // True when every job given so far is done (or was dropped before it started).
    bool Idle();
    // Drops every job given so far except `keep` (may be null).
    void DropAllBut(const TProbeJob* keep);

private:
    // What the threads share with the pool; a thread let go in its lookup keeps it.
    struct TState {
        explicit TState(const TProbeSettings& settings);
        std::mutex mutex;
        std::condition_variable work;     // a job was queued, or the pool stops
        std::condition_variable done;     // a job finished
        std::condition_variable changed;  // a thread entered a lookup, or ended
        std::deque<std::shared_ptr<TProbeJob>> queue;
        std::vector<std::shared_ptr<TProbeJob>> running;
        bool stop = false;
        TProbeSettings settings;
        TPoolGrowth growth;  // the probes' timings, and when to grow
    };
    // One thread's place, under the state's lock.
    struct TSlot {
        bool inLookup = false;
        bool ended = false;
    };
    // A thread's body: takes jobs and probes them until the pool stops. A probe whose
    // set-up runs out of memory fails with the reason "out of memory" and the thread goes
    // on; nothing it allocates is left outside that guard.
    static void Run(const std::shared_ptr<TState>& state, const std::shared_ptr<TSlot>& slot);
    void StartThread();  // under the state's lock

    std::shared_ptr<TState> state_;
    int maxThreads_ = 1;
    std::vector<std::thread> threads_;
    std::vector<std::shared_ptr<TSlot>> slots_;  // threads_[i]'s
};
