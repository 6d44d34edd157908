// Real TCP listeners on the loopback range for the probe tests and the benchmark.
// Only addresses of 127.0.0.0/8 and the IPv6 loopback ::1 are ever bound.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// A TCP listener on `ip` (127.0.0.0/8 or ::1 only) with an ephemeral port. A background thread
// accepts connections; it closes each at once, or with `holdConnections` keeps it open
// until the peer closes it, counting those closes. With a `greeting`, it first sends that
// to each connection it accepts (as an FTP server greets). Stops and joins in its
// destructor.
class TLoopbackListener {
public:
    explicit TLoopbackListener(const std::string& ip = "127.0.0.1", bool holdConnections = false,
                               std::string greeting = std::string());
    // A gate: a listener that holds every connect to it until Open(). Its accept queue has
    // one place, taken by a connection of its own, so the system leaves each further
    // connect waiting (the peer retries it); Open() starts accepting, and a connect that was
    // waiting completes at the peer's next try, about a second later. The listener's own
    // connection is never counted.
    struct TGated {};
    explicit TLoopbackListener(TGated, const std::string& ip = "127.0.0.1");
    ~TLoopbackListener();
    TLoopbackListener(const TLoopbackListener&) = delete;
    TLoopbackListener& operator=(const TLoopbackListener&) = delete;

    bool Ok() const { return ok_; }  // listening (for a gate: and its queue is full)
    // Starts accepting (a gate only; a plain listener accepts from the start).
    void Open();
    uint16_t Port() const { return port_; }
    const std::string& Ip() const { return ip_; }
    int Accepted() const;
    int ClosedByPeer() const;
    // Wait until at least `n` connections were accepted / closed by their peer; false
    // when `timeoutMs` passes first (a bound against hanging, not a timing check).
    bool WaitAccepted(int n, int timeoutMs = 10000);
    bool WaitClosedByPeer(int n, int timeoutMs = 10000);

private:
    void Start(int backlog);
    void Run();
    bool WaitFor(const int& counter, int n, int timeoutMs);

    std::string ip_;
    bool hold_;
    std::string greeting_;   // sent to each accepted connection first, when not empty
    bool open_ = true;       // accepting; guarded by mutex_
    intptr_t ownConn_ = -1;  // a gate's own connection, filling its queue
    bool ok_ = false;
    uint16_t port_ = 0;
    intptr_t listenSock_ = -1;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int accepted_ = 0;
    int closedByPeer_ = 0;
    std::thread thread_;
    struct TNetInit;
    std::unique_ptr<TNetInit> init_;
};

// A port on `ip` (127.0.0.0/8 or ::1 only) that refuses every connect for as long as this
// object lives. A socket stays bound to it without listening: the system answers a connect
// with a reset, and gives the port to no other socket meanwhile, so neither another test
// process nor an outgoing connect (whose own port, were it this one, would connect the
// socket to itself) can make it answer. Hold it for as long as anything may connect to it.
class TClosedLoopbackPort {
public:
    explicit TClosedLoopbackPort(const std::string& ip = "127.0.0.1");
    ~TClosedLoopbackPort();
    TClosedLoopbackPort(const TClosedLoopbackPort&) = delete;
    TClosedLoopbackPort& operator=(const TClosedLoopbackPort&) = delete;

    bool Ok() const { return port_ != 0; }  // the port is held
    uint16_t Port() const { return port_; }

private:
    bool netUp_ = false;
    intptr_t sock_ = -1;
    uint16_t port_ = 0;
};

// True for a dotted address inside 127.0.0.0/8, and for "::1".
bool IsLoopbackIp(const std::string& ip);

// True when this machine has an IPv6 loopback: a listener on ::1 can be opened.
bool HasIpv6Loopback();
