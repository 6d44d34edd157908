/*
 * Accepts connections on a loopback address from a background thread and counts how many came in
 * and how many held ones the peer closed, so that a test can wait for either count. The
 * constructor starts the thread only once the socket listens; from then until the destructor's
 * join, Run alone handles the connections. The counts are shared under mutex_, and each change
 * notifies changed_, on which WaitFor sleeps.
 */
#include "support/Loopback.h"

#include <chrono>
#include <cstdlib>
#include <vector>

#include "support/LoopbackOs.h"

// Held as a member, so the cleanup runs after the destructor's body has closed the listening
// socket.
struct TLoopbackListener::TNetInit {
    bool ok = loopback_os::NetInit();
    ~TNetInit() {
        if (ok) loopback_os::NetCleanup();
    }
};

bool IsLoopbackIp(const std::string& ip) {
    int parts[4];
    size_t pos = 0;
    for (int i = 0; i < 4; ++i) {
        if (pos >= ip.size() || ip[pos] < '0' || ip[pos] > '9') return false;
        int v = 0;
        size_t digits = 0;
        // Stopping after four digits keeps v at 9999 or less, so it cannot overflow before the
        // range check.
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

TLoopbackListener::TLoopbackListener(const std::string& ip, bool holdConnections)
    : ip_(ip), hold_(holdConnections), init_(std::make_unique<TNetInit>()) {
    // Never listen anywhere but on the loopback range.
    if (!init_->ok || !IsLoopbackIp(ip)) return;
    listenSock_ = loopback_os::Listen(ip, port_);
    if (listenSock_ == loopback_os::kNoSocket) return;
    ok_ = true;
    thread_ = std::thread(&TLoopbackListener::Run, this);
}

TLoopbackListener::~TLoopbackListener() {
    // Run still uses the listening socket, so the thread must be joined before that socket is
    // closed.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listenSock_ != loopback_os::kNoSocket) loopback_os::Close(listenSock_);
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
    // `counter` is one of the guarded members and is read under the lock; a count reached before
    // the call returns at once.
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
    // The listening socket first, then the connections held open.
    std::vector<intptr_t> socks{listenSock_};
    std::vector<bool> ready;
    while (!stop_) {
        // A short wait, so that the destructor's stop request is seen soon.
        if (!loopback_os::WaitReadable(socks, 20, ready)) continue;
        // Backwards, so that an erase moves only entries already visited and `ready` still matches
        // the rest: with three sockets i is 2, then 1, and never the listener at 0.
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
        // select() watches at most 64 sockets on Windows: beyond that, close at once.
        if (hold_ && socks.size() < 60) {
            // The listener counts towards the 60, so at most 59 connections are held.
            socks.push_back(conn);
        } else {
            loopback_os::Close(conn);
        }
        std::lock_guard<std::mutex> lock(mutex_);
        ++accepted_;
        changed_.notify_all();
    }
    // Starts at 1 because the destructor closes the listening socket.
    for (size_t i = 1; i < socks.size(); ++i) loopback_os::Close(socks[i]);
}

// Binds a port the system picks and releases it again, so a connect there finds no listener of
// ours. Gives 0 when the address is not loopback or listening fails.
uint16_t ClosedLoopbackPort(const std::string& ip) {
    if (!IsLoopbackIp(ip) || !loopback_os::NetInit()) return 0;
    uint16_t port = 0;
    const intptr_t s = loopback_os::Listen(ip, port);
    if (s != loopback_os::kNoSocket) loopback_os::Close(s);
    loopback_os::NetCleanup();
    return port;
}
