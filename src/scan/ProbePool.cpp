#include "scan/ProbePool.h"

#include <algorithm>
#include <utility>

#include "support/net/VnNetBasic.h"

std::string BuildResultDetail(const std::string& host, const std::string& port, bool connected,
                              const std::string& hostIp, const std::string& hostName,
                              uint32_t connectTime) {
    // A host holding a ":" (an IPv6 address) is shown in brackets before the port.
    const bool bracketed = host.find(':') != std::string::npos;
    std::string detail = (bracketed ? '[' + host + ']' : host) + ':' + port;
    if (connected) {
        detail += " / " + hostIp + " / " + hostName + " / " + std::to_string(connectTime) + " mSec";
    }
    return detail;
}

TProbePool::TProbePool(int maxThreads, const TProbeSettings& settings, int startThreads)
    : maxThreads_(std::max(1, maxThreads)), settings_(settings) {
    threads_.emplace_back([this] { Run(); });
    const int start = std::min(std::max(1, startThreads), maxThreads_);
    try {
        while (static_cast<int>(threads_.size()) < start) threads_.emplace_back([this] { Run(); });
    } catch (...) {
        maxThreads_ = static_cast<int>(threads_.size());  // the threads there still probe
    }
}

void TProbePool::Grow() {
    std::lock_guard<std::mutex> lock(mutex_);
    const int threads = static_cast<int>(threads_.size());
    if (stop_ || queue_.empty() || threads >= maxThreads_) return;
    if (static_cast<int>(running_.size()) < threads) return;  // a thread is about to take one
    if (std::chrono::steady_clock::now() - lastDone_ <
        std::chrono::milliseconds(settings_.GrowAfter))
        return;
    const int step = std::min({threads, maxThreads_ - threads, static_cast<int>(queue_.size())});
    try {
        for (int i = 0; i < step; ++i) threads_.emplace_back([this] { Run(); });
    } catch (...) {
        maxThreads_ = static_cast<int>(threads_.size());  // the threads there still probe
    }
}

int TProbePool::Threads() {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(threads_.size());
}

TProbePool::~TProbePool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        for (auto& job : queue_) job->Dropped = true;
        for (auto& job : running_) job->Dropped = true;
        queue_.clear();
    }
    work_.notify_all();
    for (auto& t : threads_) t.join();
}

void TProbePool::Submit(std::shared_ptr<TProbeJob> job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(job));
    }
    work_.notify_one();
}

bool TProbePool::WaitDone(const TProbeJob& job, std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(mutex_);
    return done_.wait_for(lock, limit, [&] { return job.Done; });
}

bool TProbePool::IsDone(const TProbeJob& job) {
    std::lock_guard<std::mutex> lock(mutex_);
    return job.Done;
}

bool TProbePool::Idle() {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.empty() && running_.empty();
}

void TProbePool::DropAllBut(const TProbeJob* keep) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& job : running_)
        if (job.get() != keep) job->Dropped = true;
    // Queued jobs that are dropped never start; `keep` stays in its place.
    std::deque<std::shared_ptr<TProbeJob>> kept;
    for (auto& job : queue_) {
        if (job.get() == keep) {
            kept.push_back(job);
        } else {
            job->Dropped = true;
        }
    }
    queue_.swap(kept);
}

void TProbePool::Run() {
    TNetBasic net(settings_.Probe);
    for (;;) {
        std::shared_ptr<TProbeJob> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            work_.wait(lock, [&] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
            running_.push_back(job);
        }
        bool connected = false;
        std::string detail;
        std::string failure;
        try {
            net.Cancel = &job->Dropped;
            connected = job->BadPort.empty() && net.Connect(job->Host, job->Port);
            const std::string port =
                job->BadPort.empty() ? std::to_string(job->Port) : job->BadPort;
            detail = BuildResultDetail(job->Host, port, connected, net.HostIP, net.HostName,
                                       net.ConnectTime);
            if (!connected)
                failure = job->BadPort.empty() ? net.FailureText()
                                               : NetFailureText({TNetFailure::InvalidPort, 0});
        } catch (...) {
            connected = false;  // out of memory building the detail: shown as a failed probe
        }
        if (net.IsConnected) net.Disconnect();
        net.Cancel = nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            running_.erase(std::find(running_.begin(), running_.end(), job));
            job->Result.Check = connected ? TRowCheck::Ok : TRowCheck::Failed;
            job->Result.Detail = std::move(detail);
            job->Result.Failure = std::move(failure);
            job->Done = true;
            lastDone_ = std::chrono::steady_clock::now();
        }
        done_.notify_all();
    }
}
