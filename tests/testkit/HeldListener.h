// A loopback listener (127.0.0.0/8 only) that holds connects: its accept queue is full
// from the start, so the SYN of every new connect is dropped and the connect waits (as
// with a host behind a firewall that drops it). Release() accepts from then on, so a held
// connect completes at its next SYN retry. Also counts the connects still waiting for it.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

class THeldListener {
public:
    explicit THeldListener(const std::string& ip = "127.0.0.1");
    ~THeldListener();
    THeldListener(const THeldListener&) = delete;
    THeldListener& operator=(const THeldListener&) = delete;

    bool Ok() const { return ok_; }
    uint16_t Port() const { return port_; }
    // From now on every connection is accepted (and closed).
    void Release();
    // Connects of this process's machine still waiting for this port (sockets in SYN_SENT);
    // -1 when the table cannot be read.
    int WaitingConnects() const;

private:
    void AcceptLoop();

    bool ok_ = false;
    uint16_t port_ = 0;
    intptr_t listenSock_ = -1;
    std::vector<intptr_t> fillers_;
    std::atomic<bool> stop_{false};
    std::thread acceptor_;
    bool netStarted_ = false;
};

namespace held_os {
// A listening socket on `ip`:0 with the smallest accept queue; kNoSocket on failure.
intptr_t ListenSmall(const std::string& ip, uint16_t& port);
// Starts a connect to `ip`:`port` without waiting for it; kNoSocket on failure.
intptr_t StartConnect(const std::string& ip, uint16_t port);
// Sockets of this machine in SYN_SENT towards `port`; -1 when unknown.
int SynSentTo(uint16_t port);
}  // namespace held_os
