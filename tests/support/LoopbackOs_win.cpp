#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstring>

#include "support/LoopbackOs.h"

namespace loopback_os {

bool NetInit() {
    WSADATA data;
    return WSAStartup(0x0202, &data) == 0;
}

void NetCleanup() { WSACleanup(); }

namespace {

// The socket address of `ip` (IPv4 dotted, or IPv6) and `port`; its length, 0 when `ip`
// is no numeric address.
int SocketAddress(const std::string& ip, uint16_t port, sockaddr_storage& out) {
    out = sockaddr_storage{};
    addrinfo hints{};
    hints.ai_family = ip.find(':') != std::string::npos ? AF_INET6 : AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICHOST;
    addrinfo* list = nullptr;
    if (getaddrinfo(ip.c_str(), nullptr, &hints, &list) != 0) return 0;
    int len = 0;
    if (list->ai_addrlen <= sizeof out) {
        len = static_cast<int>(list->ai_addrlen);
        std::memcpy(&out, list->ai_addr, list->ai_addrlen);
    }
    freeaddrinfo(list);
    if (out.ss_family == AF_INET6) {
        sockaddr_in6 a{};
        std::memcpy(&a, &out, sizeof a);
        a.sin6_port = htons(port);
        std::memcpy(&out, &a, sizeof a);
    } else {
        sockaddr_in a{};
        std::memcpy(&a, &out, sizeof a);
        a.sin_port = htons(port);
        std::memcpy(&out, &a, sizeof a);
    }
    return len;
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
    const int len = SocketAddress(ip, 0, sa);
    if (len == 0) return kNoSocket;
    const SOCKET s = socket(sa.ss_family, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) return kNoSocket;
    if (bind(s, reinterpret_cast<sockaddr*>(&sa), len) != 0 || listen(s, backlog) != 0) {
        closesocket(s);
        return kNoSocket;
    }
    int got = sizeof sa;
    if (getsockname(s, reinterpret_cast<sockaddr*>(&sa), &got) != 0) {
        closesocket(s);
        return kNoSocket;
    }
    port = PortOf(sa);
    return static_cast<intptr_t>(s);
}

intptr_t ConnectTo(const std::string& ip, uint16_t port) {
    sockaddr_storage sa{};
    const int len = SocketAddress(ip, port, sa);
    if (len == 0) return kNoSocket;
    const SOCKET s = socket(sa.ss_family, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) return kNoSocket;
    if (connect(s, reinterpret_cast<sockaddr*>(&sa), len) != 0) {
        closesocket(s);
        return kNoSocket;
    }
    return static_cast<intptr_t>(s);
}

bool WaitReadable(const std::vector<intptr_t>& socks, int timeoutMs, std::vector<bool>& ready) {
    fd_set set;
    FD_ZERO(&set);
    for (intptr_t s : socks) FD_SET(static_cast<SOCKET>(s), &set);
    timeval tv{};
    tv.tv_sec = timeoutMs / 1000;
    tv.tv_usec = (timeoutMs % 1000) * 1000;
    if (select(0, &set, nullptr, nullptr, &tv) <= 0) return false;
    ready.assign(socks.size(), false);
    for (size_t i = 0; i < socks.size(); ++i) {
        ready[i] = FD_ISSET(static_cast<SOCKET>(socks[i]), &set) != 0;
    }
    return true;
}

intptr_t Accept(intptr_t listenSock) {
    const SOCKET c = accept(static_cast<SOCKET>(listenSock), nullptr, nullptr);
    return c == INVALID_SOCKET ? kNoSocket : static_cast<intptr_t>(c);
}

bool PeerClosed(intptr_t sock) {
    // Only asked when select() reported the socket readable, so recv does not block.
    char b;
    const int n = recv(static_cast<SOCKET>(sock), &b, 1, 0);
    return n <= 0;
}

void Close(intptr_t sock) { closesocket(static_cast<SOCKET>(sock)); }

}  // namespace loopback_os
