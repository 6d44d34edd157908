// The few socket calls the loopback listener needs, per platform.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace loopback_os {

constexpr intptr_t kNoSocket = -1;

// Socket library start-up and clean-up (nothing on POSIX).
bool NetInit();
void NetCleanup();
// A listening TCP socket bound to `ip`:0 with an accept queue of `backlog` places; `port`
// receives the port. kNoSocket on failure.
intptr_t Listen(const std::string& ip, uint16_t& port, int backlog = 64);
// A TCP connection to `ip`:`port`, made with a blocking connect. kNoSocket on failure.
intptr_t ConnectTo(const std::string& ip, uint16_t port);
// Waits at most `timeoutMs` for any of `socks` to become readable; `ready` gets a flag per
// socket. False on time-out or error.
bool WaitReadable(const std::vector<intptr_t>& socks, int timeoutMs, std::vector<bool>& ready);
intptr_t Accept(intptr_t listenSock);
// True when the peer has closed the connection (a read gives end of stream or an error).
bool PeerClosed(intptr_t sock);
void Close(intptr_t sock);
// The receive time-out of `sock` in milliseconds, as the platform reports it; -1 when it
// cannot be read.
int ReceiveTimeoutMs(intptr_t sock);

}  // namespace loopback_os
