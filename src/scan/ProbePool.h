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

    std::atomic<bool> Dropped{false};  // give up: the result will not be shown
    // The row's result: its Name given with the job; its Detail (see BuildResultDetail),
    // Check (Ok or Failed) and Failure (TNetBasic's text) set by the pool under its lock,
    // and read by the scan loop after WaitDone said Done.
    TResultRow Result;
    bool Done = false;
};

struct TProbeSettings {
    TProbeOptions Probe;  // how each thread sets up its TNetBasic
    // Grow adds threads only when no probe has finished for this long (ms), every thread
    // probing: quick probes keep the pool small, probes that wait on silent hosts make it
    // grow. Longer than a quick probe takes even on a busy machine, where more threads
    // would only add to the load (each thread costs about a megabyte under Wine); far
    // shorter than the wait for a host that never answers, so a wide pool is reached
    // within a few hundred ms.
    int32_t GrowAfter = 50;
};

class TProbePool {
public:
    // Starts `startThreads` threads (at least one, at most `maxThreads`); more, up to
    // `maxThreads`, as Grow asks for them. Throws when not even one could be started.
    TProbePool(int maxThreads, const TProbeSettings& settings, int startThreads = 1);
    // Drops every job and waits for the threads to end. A probe in its connect wait ends
    // within one slice; a name lookup in progress cannot be interrupted and is waited for.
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
    // Doubles the threads (up to `maxThreads`) when jobs are waiting, every thread is
    // probing and no probe has finished for GrowAfter. The scan loop calls it while it
    // waits: quick probes (a list on a fast network) are then served by few threads, slow
    // ones (hosts that never answer) by the whole pool within a few steps.
    void Grow();
    // Threads started so far.
    int Threads();
    // True when every job given so far is done (or was dropped before it started).
    bool Idle();
    // Drops every job given so far except `keep` (may be null).
    void DropAllBut(const TProbeJob* keep);

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable work_;  // a job was queued, or the pool stops
    std::condition_variable done_;  // a job finished
    std::deque<std::shared_ptr<TProbeJob>> queue_;
    std::vector<std::shared_ptr<TProbeJob>> running_;
    bool stop_ = false;
    // When a probe last finished (at first: when the pool started).
    std::chrono::steady_clock::time_point lastDone_ = std::chrono::steady_clock::now();
    int maxThreads_ = 1;
    TProbeSettings settings_;
    std::vector<std::thread> threads_;
};

// The detail a probed entry's row shows under its name: host ":" port, and after a connect
// " / " address " / " resolved name " / " time " mSec".
std::string BuildResultDetail(const std::string& host, const std::string& port, bool connected,
                              const std::string& hostIp, const std::string& hostName,
                              uint32_t connectTime);
