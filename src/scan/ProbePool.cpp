#include "scan/ProbePool.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <utility>

#include "connlist/RowLook.h"
#include "support/net/VnNetBasic.h"

namespace {

// Probe threads running in any pool (see TProbePool::LiveThreads).
std::atomic<int> g_liveThreads{0};

}  // namespace

int TProbePool::LiveThreads() { return g_liveThreads.load(); }

TProbePool::TState::TState(const TProbeSettings& probeSettings)
    : settings(probeSettings),
      growth(std::chrono::milliseconds(probeSettings.GrowAfter), std::chrono::steady_clock::now()) {
}

TProbePool::TProbePool(int maxThreads, const TProbeSettings& settings, int startThreads)
    : state_(std::make_shared<TState>(settings)), maxThreads_(std::max(1, maxThreads)) {
    StartThread();
    const int start = std::min(std::max(1, startThreads), maxThreads_);
    try {
        while (static_cast<int>(threads_.size()) < start) StartThread();
    } catch (...) {
        maxThreads_ = static_cast<int>(threads_.size());  // the threads there still probe
    }
}

void TProbePool::StartThread() {
    slots_.push_back(std::make_shared<TSlot>());
    try {
        ++g_liveThreads;
        threads_.emplace_back([state = state_, slot = slots_.back()] {
            Run(state, slot);
            --g_liveThreads;
        });
    } catch (...) {
        --g_liveThreads;
        slots_.pop_back();
        throw;
    }
}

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

bool TProbePool::WaitDone(const TProbeJob& job, std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(state_->mutex);
    return state_->done.wait_for(lock, limit, [&] { return job.Done; });
}

bool TProbePool::IsDone(const TProbeJob& job) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return job.Done;
}

bool TProbePool::Idle() {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->queue.empty() && state_->running.empty();
}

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

void TProbePool::Run(const std::shared_ptr<TState>& state, const std::shared_ptr<TSlot>& slot) {
    TState& s = *state;
    // Tells the pool, when it stops, that this thread waits in a lookup or has ended.
    auto mark = [&](bool TSlot::*what, bool value) {
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            (*slot).*what = value;
        }
        s.changed.notify_all();
    };
    struct TEnd {
        std::function<void()> done;
        ~TEnd() { done(); }
    } end{[&] { mark(&TSlot::ended, true); }};
    TNetBasic net(s.settings.Probe);
    net.LookupPhase = [&](bool inLookup) { mark(&TSlot::inLookup, inLookup); };
    for (bool first = true;; first = false) {
        std::shared_ptr<TProbeJob> job;
        {
            std::unique_lock<std::mutex> lock(s.mutex);
            s.work.wait(lock, [&] { return s.stop || !s.queue.empty(); });
            if (s.stop) return;
            job = std::move(s.queue.front());
            s.queue.pop_front();
            s.running.push_back(job);
        }
        const auto started = std::chrono::steady_clock::now();
        bool connected = false;
        bool good = false;
        std::string detail;
        std::string failure;
        TNetFailure failureKind = TNetFailure::None;
        std::string greeting;
        try {
            net.Cancel = &job->Dropped;
            net.TlsFromStart = job->TlsFromStart;
            connected = job->BadPort.empty() && net.Connect(job->Host, job->Port);
            // A connect whose greeting failed is a failed row, with the greeting's reason: its
            // detail is a failed row's, host and port only.
            const TGreetingOutcome& g = net.Greeting;
            good = connected && g.Verdict != TGreetingVerdict::Failed;
            const std::string port =
                job->BadPort.empty() ? std::to_string(job->Port) : job->BadPort;
            detail = connlist::ResultDetail(job->Host, port, good, net.HostIP, net.HostName,
                                            net.ConnectTime);
            if (!connected) {
                const TNetError error =
                    job->BadPort.empty() ? net.Failure : TNetError{TNetFailure::InvalidPort, 0};
                failure = NetFailureText(error);
                failureKind = error.Kind;
            } else if (!good)
                failure = g.Reason;
            else if (g.Verdict == TGreetingVerdict::Good)
                greeting = g.TipLine;
        } catch (...) {
            good = false;  // out of memory building the detail: shown as a failed probe
        }
        if (net.IsConnected) net.Disconnect();
        net.Cancel = nullptr;
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            // A pool that stopped no longer shows results: its jobs are left as they are.
            if (s.stop) return;
            s.running.erase(std::find(s.running.begin(), s.running.end(), job));
            job->Result.Check = good ? TRowCheck::Ok : TRowCheck::Failed;
            job->Result.Detail = std::move(detail);
            job->Result.Failure = std::move(failure);
            job->Result.FailureKind = failureKind;
            job->Result.Greeting = std::move(greeting);
            job->Result.GreetingNotRead =
                good && net.Greeting.Verdict == TGreetingVerdict::TlsNotRead;
            job->Done = true;
            s.growth.ProbeDone(started, std::chrono::steady_clock::now(), first);
        }
        s.done.notify_all();
    }
}
