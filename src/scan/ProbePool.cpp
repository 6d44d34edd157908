#include "scan/ProbePool.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "connlist/RowLook.h"
#include "support/net/VnNetBasic.h"

namespace {

// Probe threads running in any pool (see TProbePool::LiveThreads).
std::atomic<int> g_liveThreads{0};

}  // namespace

// Threads the destructor has let go still count until they end.
int TProbePool::LiveThreads() { return g_liveThreads.load(); }

TProbePool::TState::TState(const TProbeSettings& probeSettings)
    : settings(probeSettings),
      growth(std::chrono::milliseconds(probeSettings.GrowAfter), std::chrono::steady_clock::now()) {
}

TProbePool::TProbePool(int maxThreads, const TProbeSettings& settings, int startThreads)
    : state_(std::make_shared<TState>(settings)), maxThreads_(std::max(1, maxThreads)) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    StartThread();
    const int start = std::min(std::max(1, startThreads), maxThreads_);
    try {
        while (static_cast<int>(threads_.size()) < start) StartThread();
    } catch (...) {
        maxThreads_ = static_cast<int>(threads_.size());  // the threads there still probe
    }
}

void TProbePool::StartThread() {
    // A running job takes a place the thread never has to allocate (Run).
    state_->running.reserve(threads_.size() + 1);
    slots_.push_back(std::make_shared<TSlot>());
    try {
        ++g_liveThreads;
        threads_.emplace_back([state = state_, slot = slots_.back()] {
            // No exception leaves the thread: Run fails a probe whose set-up runs out of
            // memory, and this catches what is left (a failed lock) rather than end the
            // process.
            try {
                Run(state, slot);
            } catch (...) {
            }
            --g_liveThreads;
        });
    } catch (...) {
        --g_liveThreads;
        slots_.pop_back();
        throw;
    }
}

// Holds the mutex while it starts threads, so a new thread waits at its first lock until the
// growth is complete. The growth timings need the same lock, as Run feeds them.
void TProbePool::Grow() {
    TState& s = *state_;
    std::lock_guard<std::mutex> lock(s.mutex);
    const int threads = static_cast<int>(threads_.size());
    if (s.stop || s.queue.empty() || threads >= maxThreads_) return;
    const int step =
        s.growth.Step(std::chrono::steady_clock::now(), threads, maxThreads_,
                      static_cast<int>(s.running.size()), static_cast<int>(s.queue.size()));
    try {
        for (int i = 0; i < step; ++i) StartThread();
    } catch (...) {
        maxThreads_ = static_cast<int>(threads_.size());  // the threads there still probe
    }
}

int TProbePool::Threads() {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return static_cast<int>(threads_.size());
}

TProbePool::~TProbePool() {
    TState& s = *state_;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.stop = true;
        // Running probes see the flag through net.Cancel; queued jobs are discarded and never get
        // Done.
        for (auto& job : s.queue) job->Dropped = true;
        for (auto& job : s.running) job->Dropped = true;
        s.queue.clear();
    }
    s.work.notify_all();
    // Every thread ends soon (a connect gives up within one wait slice) but one in a name
    // lookup, which is let go: it keeps the state and ends by itself.
    for (size_t i = 0; i < threads_.size(); ++i) {
        bool ended = false;
        {
            std::unique_lock<std::mutex> lock(s.mutex);
            TSlot& slot = *slots_[i];
            // Waits for either flag, as a lookup may block for long. A thread that is merely
            // connecting sets ended soon and can be joined.
            s.changed.wait(lock, [&] { return slot.ended || slot.inLookup; });
            ended = slot.ended;
        }
        if (ended) {
            threads_[i].join();
        } else {
            threads_[i].detach();
        }
    }
}

void TProbePool::Submit(std::shared_ptr<TProbeJob> job) {
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->queue.push_back(std::move(job));
    }
    state_->work.notify_one();
}

// False when limit passes first. A job dropped while still queued never becomes done, so waiting
// for it takes the whole limit.
bool TProbePool::WaitDone(const TProbeJob& job, std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(state_->mutex);
    return state_->done.wait_for(lock, limit, [&] { return job.Done; });
}

bool TProbePool::IsDone(const TProbeJob& job) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return job.Done;
}

// A job moves from queue to running, and from running to Done, within one hold of the mutex, so no
// job is missed between the two lists.
bool TProbePool::Idle() {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->queue.empty() && state_->running.empty();
}

// With a null keep every job is dropped. Running ones stay listed until their thread has stored a
// result.
void TProbePool::DropAllBut(const TProbeJob* keep) {
    TState& s = *state_;
    std::lock_guard<std::mutex> lock(s.mutex);
    for (auto& job : s.running)
        if (job.get() != keep) job->Dropped = true;
    // Queued jobs that are dropped never start; `keep` stays in its place.
    std::deque<std::shared_ptr<TProbeJob>> kept;
    for (auto& job : s.queue) {
        if (job.get() == keep) {
            kept.push_back(job);
        } else {
            job->Dropped = true;
        }
    }
    s.queue.swap(kept);
}

namespace {

// What one probe found, written into its job under the pool's lock.
struct TProbeOutcome {
    bool good = false;
    bool greetingNotRead = false;
    std::string detail;
    std::string failure;
    TNetFailure failureKind = TNetFailure::None;  // the kind behind `failure`, if any
    std::string greeting;
};

// Probes `job` with `net`, made here when the thread has none yet (its first job, or a
// job after one whose set-up ran out of memory) and given `lookupPhase` to call as it
// enters and leaves a lookup. Never throws: memory running out while the probe is set up
// or its texts are built fails the probe with the reason "out of memory", and the thread
// goes on with the next job.
template <typename TLookupPhase>
TProbeOutcome Probe(TProbeJob& job, const TProbeOptions& options, std::unique_ptr<TNetBasic>& net,
                    const TLookupPhase& lookupPhase) noexcept {
    TProbeOutcome out;
    try {
        if (options.SetUpFault) options.SetUpFault(job.Host);
        if (!net) {
            // Taken only once whole: a TNetBasic that does not tell its lookups would keep
            // the pool's end waiting for one.
            auto made = std::make_unique<TNetBasic>(options);
            made->LookupPhase = lookupPhase;
            net = std::move(made);
        }
        net->Cancel = &job.Dropped;
        net->TlsFromStart = job.TlsFromStart;
        const bool connected = job.BadPort.empty() && net->Connect(job.Host, job.Port);
        // A connect whose greeting failed is a failed row, with the greeting's reason: its
        // detail is a failed row's, host and port only.
        const TGreetingOutcome& g = net->Greeting;
        out.good = connected && g.Verdict != TGreetingVerdict::Failed;
        const std::string port = job.BadPort.empty() ? std::to_string(job.Port) : job.BadPort;
        out.detail = connlist::ResultDetail(job.Host, port, out.good, net->HostIP, net->HostName,
                                            net->ConnectTime);
        if (!connected) {
            const TNetError error =
                job.BadPort.empty() ? net->Failure : TNetError{TNetFailure::InvalidPort, 0};
            out.failure = NetFailureText(error);
            out.failureKind = error.Kind;
        } else if (!out.good)
            out.failure = g.Reason;
        else if (g.Verdict == TGreetingVerdict::Good)
            out.greeting = g.TipLine;
        out.greetingNotRead = out.good && g.Verdict == TGreetingVerdict::TlsNotRead;
    } catch (...) {
        out = TProbeOutcome{};
        out.failureKind = TNetFailure::OutOfMemory;
        try {
            out.failure = NetFailureText({TNetFailure::OutOfMemory, 0});
            out.detail = connlist::ResultDetail(
                job.Host, job.BadPort.empty() ? std::to_string(job.Port) : job.BadPort, false,
                std::string(), std::string(), 0);
        } catch (...) {
            // Not even the texts could be made: a failed row without them.
        }
    }
    if (net) {
        if (net->IsConnected) net->Disconnect();
        net->Cancel = nullptr;
    }
    return out;
}

}  // namespace

void TProbePool::Run(const std::shared_ptr<TState>& state, const std::shared_ptr<TSlot>& slot) {
    TState& s = *state;
    // Tells the pool, when it stops, that this thread waits in a lookup or has ended.
    const auto mark = [&s, &slot](bool TSlot::*what, bool value) {
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            (*slot).*what = value;
        }
        s.changed.notify_all();
    };
    // Marks the thread ended on every way out.
    struct TEnd {
        const decltype(mark)& done;
        ~TEnd() { done(&TSlot::ended, true); }
    } end{mark};
    const auto lookupPhase = [&mark](bool inLookup) { mark(&TSlot::inLookup, inLookup); };
    // Made with the first probe, inside its guard (Probe), so that no allocation of this
    // thread is left unguarded.
    std::unique_ptr<TNetBasic> net;
    for (bool first = true;; first = false) {
        std::shared_ptr<TProbeJob> job;
        {
            std::unique_lock<std::mutex> lock(s.mutex);
            s.work.wait(lock, [&] { return s.stop || !s.queue.empty(); });
            if (s.stop) return;
            job = std::move(s.queue.front());
            s.queue.pop_front();
            // Never allocates: StartThread reserved a place for every thread.
            s.running.push_back(job);
        }
        const auto started = std::chrono::steady_clock::now();
        TProbeOutcome out = Probe(*job, s.settings.Probe, net, lookupPhase);
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            // A pool that stopped no longer shows results: its jobs are left as they are.
            if (s.stop) return;
            s.running.erase(std::find(s.running.begin(), s.running.end(), job));
            job->Result.Check = out.good ? TRowCheck::Ok : TRowCheck::Failed;
            job->Result.Detail = std::move(out.detail);
            job->Result.Failure = std::move(out.failure);
            job->Result.FailureKind = out.failureKind;
            job->Result.Greeting = std::move(out.greeting);
            job->Result.GreetingNotRead = out.greetingNotRead;
            job->Done = true;
            s.growth.ProbeDone(started, std::chrono::steady_clock::now(), first);
        }
        s.done.notify_all();
    }
}
