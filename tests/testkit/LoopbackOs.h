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
// A TCP socket bound to `ip`:`port` (0: a free port) that does not listen; `port` receives
// the port. A connect to it is refused, and while it is open the system gives that port to
// no other socket: no other bind, and no outgoing connect as its own port. It is bound for
// its own use alone (on Windows, exclusively; on POSIX, without address reuse). With
// `reuseAddress` it asks to share the address instead (SO_REUSEADDR), as a socket that
// would take a port in use does. kNoSocket on failure.
intptr_t BindOnly(const std::string& ip, uint16_t& port, bool reuseAddress = false);
// A TCP connection to `ip`:`port`, made with a blocking connect. kNoSocket on failure.
intptr_t ConnectTo(const std::string& ip, uint16_t port);
// Waits at most `timeoutMs` for any of `socks` to become readable; `ready` gets a flag per
// socket. False on time-out or error.
bool WaitReadable(const std::vector<intptr_t>& socks, int timeoutMs, std::vector<bool>& ready);
intptr_t Accept(intptr_t listenSock);
// True when the peer has closed the connection (a read gives end of stream or an error).
bool PeerClosed(intptr_t sock);
void Close(intptr_t sock);
// Sends all of `data` (without a signal when the peer has gone); false when the
// connection took not all of it.
bool Send(intptr_t sock, const std::string& data);
// Sends each segment at once, small ones too (TCP_NODELAY).
void SetNoDelay(intptr_t sock);
// Closes the sending half: the peer reads end of stream, this side can still read.
void ShutdownSend(intptr_t sock);
// Reads what is there (ask when readable, so it does not block): the count of bytes read
// into `buf`; 0 at end of stream; negative on an error (a reset connection).
int Receive(intptr_t sock, char* buf, int size);
// The receive time-out of `sock` in milliseconds, as the platform reports it; -1 when it
// cannot be read.
int ReceiveTimeoutMs(intptr_t sock);

}  // namespace loopback_os
