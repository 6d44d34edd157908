#include "testkit/Loopback.h"

#include <chrono>
#include <cstdlib>
#include <utility>
#include <vector>

#include "testkit/LoopbackOs.h"

struct TLoopbackListener::TNetInit {
    bool ok = loopback_os::NetInit();
    ~TNetInit() {
        if (ok) loopback_os::NetCleanup();
    }
};

bool IsLoopbackIp(const std::string& ip) {
    if (ip == "::1") return true;
    int parts[4];
    size_t pos = 0;
    for (int i = 0; i < 4; ++i) {
        if (pos >= ip.size() || ip[pos] < '0' || ip[pos] > '9') return false;
        int v = 0;
        size_t digits = 0;
        while (pos < ip.size() && ip[pos] >= '0' && ip[pos] <= '9' && digits < 4) {
            v = v * 10 + (ip[pos++] - '0');
            ++digits;
        }
        if (v > 255) return false;
        parts[i] = v;
        if (i < 3) {
            if (pos >= ip.size() || ip[pos] != '.') return false;
            ++pos;
        }
    }
    return pos == ip.size() && parts[0] == 127;
}

TLoopbackListener::TLoopbackListener(const std::string& ip, bool holdConnections,
                                     std::string greeting)
    : ip_(ip),
      hold_(holdConnections),
      greeting_(std::move(greeting)),
      init_(std::make_unique<TNetInit>()) {
    // A deep accept queue: on a loaded machine the accepting thread may fall behind a burst
    // of connects, and a connect the queue drops is retried only a second later.
    Start(1024);
}

TLoopbackListener::TLoopbackListener(TGated, const std::string& ip)
    : ip_(ip), hold_(false), open_(false), init_(std::make_unique<TNetInit>()) {
    // An accept queue of one place, which the gate's own connection takes.
    Start(0);
}

void TLoopbackListener::Start(int backlog) {
    // Never listen anywhere but on the loopback range.
    if (!init_->ok || !IsLoopbackIp(ip_)) return;
    listenSock_ = loopback_os::Listen(ip_, port_, backlog);
    if (listenSock_ == loopback_os::kNoSocket) return;
    if (!open_) {
        ownConn_ = loopback_os::ConnectTo(ip_, port_);
        if (ownConn_ == loopback_os::kNoSocket) return;
        // The connect returns on this side before the listener has queued it: the queue is
        // full only once the listening socket turns readable.
        std::vector<bool> ready;
        if (!loopback_os::WaitReadable({listenSock_}, 10000, ready) || !ready[0]) return;
    }
    ok_ = true;
    thread_ = std::thread(&TLoopbackListener::Run, this);
}

TLoopbackListener::~TLoopbackListener() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        changed_.notify_all();
    }
    if (thread_.joinable()) thread_.join();
    if (ownConn_ != loopback_os::kNoSocket) loopback_os::Close(ownConn_);
    if (listenSock_ != loopback_os::kNoSocket) loopback_os::Close(listenSock_);
}

void TLoopbackListener::Open() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    changed_.notify_all();
}

int TLoopbackListener::Accepted() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return accepted_;
}

int TLoopbackListener::ClosedByPeer() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return closedByPeer_;
}

bool TLoopbackListener::WaitFor(const int& counter, int n, int timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [&] { return counter >= n; });
}

bool TLoopbackListener::WaitAccepted(int n, int timeoutMs) {
    return WaitFor(accepted_, n, timeoutMs);
}

bool TLoopbackListener::WaitClosedByPeer(int n, int timeoutMs) {
    return WaitFor(closedByPeer_, n, timeoutMs);
}

void TLoopbackListener::Run() {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return open_ || stop_.load(); });
    }
    if (ownConn_ != loopback_os::kNoSocket && !stop_) {
        // A gate's own connection is first in the queue: take it out uncounted.
        const intptr_t own = loopback_os::Accept(listenSock_);
        if (own != loopback_os::kNoSocket) loopback_os::Close(own);
    }
    // The listening socket first, then the connections held open.
    std::vector<intptr_t> socks{listenSock_};
    std::vector<bool> ready;
    while (!stop_) {
        // A short wait, so that the destructor's stop request is seen soon.
        if (!loopback_os::WaitReadable(socks, 20, ready)) continue;
        for (size_t i = socks.size(); i-- > 1;) {
            if (!ready[i] || !loopback_os::PeerClosed(socks[i])) continue;
            loopback_os::Close(socks[i]);
            socks.erase(socks.begin() + static_cast<std::ptrdiff_t>(i));
            std::lock_guard<std::mutex> lock(mutex_);
            ++closedByPeer_;
            changed_.notify_all();
        }
        if (!ready[0]) continue;
        const intptr_t conn = loopback_os::Accept(listenSock_);
        if (conn == loopback_os::kNoSocket) continue;
        if (!greeting_.empty()) loopback_os::Send(conn, greeting_);
        // select() watches at most 64 sockets on Windows: beyond that, close at once.
        if (hold_ && socks.size() < 60) {
            socks.push_back(conn);
        } else {
            loopback_os::Close(conn);
        }
        std::lock_guard<std::mutex> lock(mutex_);
        ++accepted_;
        changed_.notify_all();
    }
    for (size_t i = 1; i < socks.size(); ++i) loopback_os::Close(socks[i]);
}

TClosedLoopbackPort::TClosedLoopbackPort(const std::string& ip) {
    // Never bind anywhere but on the loopback range.
    if (!IsLoopbackIp(ip)) return;
    netUp_ = loopback_os::NetInit();
    if (!netUp_) return;
    uint16_t port = 0;
    sock_ = loopback_os::BindOnly(ip, port);
    if (sock_ != loopback_os::kNoSocket) port_ = port;
}

TClosedLoopbackPort::~TClosedLoopbackPort() {
    if (sock_ != loopback_os::kNoSocket) loopback_os::Close(sock_);
    if (netUp_) loopback_os::NetCleanup();
}

bool HasIpv6Loopback() {
    TLoopbackListener probe("::1");
    return probe.Ok();
}
