// The socket calls of the loopback listeners that read alike on Winsock and on POSIX
// sockets: socket addresses, listening and connecting. Included once, by the platform's
// file (LoopbackOs_win.cpp, LoopbackOs_posix.cpp) after its socket headers; that file
// first defines TNativeSocket (the platform's socket type) and NewStreamSocket.
#pragma once

#include <cstring>
#include <string>

#include "support/net/VnSocketOwner.h"
#include "testkit/LoopbackOs.h"

namespace loopback_os {

namespace {

// A new TCP socket of `family`, or TSocketTraits::Invalid().
uintptr_t NewStreamSocket(int family);
// Before its bind: lets no other socket share the port of `s`, even one asking to reuse
// the address. False when the system refuses.
bool UsePortAlone(TNativeSocket s);

TNativeSocket Native(const TSocketOwner& s) { return static_cast<TNativeSocket>(s.Get()); }

// The socket address of `ip` (IPv4 dotted, or IPv6 when it holds a ":") and `port`; its
// length, 0 when `ip` is no numeric address.
socklen_t SocketAddress(const std::string& ip, uint16_t port, sockaddr_storage& out) {
    out = sockaddr_storage{};
    if (ip.find(':') != std::string::npos) {
        sockaddr_in6 sa{};
        sa.sin6_family = AF_INET6;
        sa.sin6_port = htons(port);
        if (inet_pton(AF_INET6, ip.c_str(), &sa.sin6_addr) != 1) return 0;
        std::memcpy(&out, &sa, sizeof sa);
        return sizeof sa;
    }
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    if (inet_pton(AF_INET, ip.c_str(), &sa.sin_addr) != 1) return 0;
    std::memcpy(&out, &sa, sizeof sa);
    return sizeof sa;
}

uint16_t PortOf(const sockaddr_storage& sa) {
    if (sa.ss_family == AF_INET6) {
        sockaddr_in6 a{};
        std::memcpy(&a, &sa, sizeof a);
        return ntohs(a.sin6_port);
    }
    sockaddr_in a{};
    std::memcpy(&a, &sa, sizeof a);
    return ntohs(a.sin_port);
}

}  // namespace

intptr_t Listen(const std::string& ip, uint16_t& port, int backlog) {
    sockaddr_storage sa{};
    const socklen_t len = SocketAddress(ip, 0, sa);
    if (len == 0) return kNoSocket;
    TSocketOwner s(NewStreamSocket(sa.ss_family));
    if (!s) return kNoSocket;
    socklen_t got = sizeof sa;
    if (bind(Native(s), reinterpret_cast<sockaddr*>(&sa), len) != 0 ||
        listen(Native(s), backlog) != 0 ||
        getsockname(Native(s), reinterpret_cast<sockaddr*>(&sa), &got) != 0) {
        return kNoSocket;
    }
    port = PortOf(sa);
    return static_cast<intptr_t>(s.Release());
}

intptr_t BindOnly(const std::string& ip, uint16_t& port, bool reuseAddress) {
    sockaddr_storage sa{};
    const socklen_t len = SocketAddress(ip, port, sa);
    if (len == 0) return kNoSocket;
    TSocketOwner s(NewStreamSocket(sa.ss_family));
    if (!s) return kNoSocket;
    const int on = 1;
    if (reuseAddress ? setsockopt(Native(s), SOL_SOCKET, SO_REUSEADDR,
                                  reinterpret_cast<const char*>(&on), sizeof on) != 0
                     : !UsePortAlone(Native(s))) {
        return kNoSocket;
    }
    socklen_t got = sizeof sa;
    if (bind(Native(s), reinterpret_cast<sockaddr*>(&sa), len) != 0 ||
        getsockname(Native(s), reinterpret_cast<sockaddr*>(&sa), &got) != 0) {
        return kNoSocket;
    }
    port = PortOf(sa);
    return static_cast<intptr_t>(s.Release());
}

intptr_t ConnectTo(const std::string& ip, uint16_t port) {
    sockaddr_storage sa{};
    const socklen_t len = SocketAddress(ip, port, sa);
    if (len == 0) return kNoSocket;
    TSocketOwner s(NewStreamSocket(sa.ss_family));
    if (!s) return kNoSocket;
    if (connect(Native(s), reinterpret_cast<sockaddr*>(&sa), len) != 0) return kNoSocket;
    return static_cast<intptr_t>(s.Release());
}

}  // namespace loopback_os
