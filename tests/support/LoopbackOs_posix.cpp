#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "support/LoopbackOs.h"

namespace loopback_os {

bool NetInit() { return true; }
void NetCleanup() {}

namespace {

// The socket address of `ip` (IPv4 dotted, or IPv6 when it holds a ":") and `port`; its
// length, 0 when `ip` is no address.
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
    const int s = socket(sa.ss_family, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (s < 0) return kNoSocket;
    if (bind(s, reinterpret_cast<sockaddr*>(&sa), len) != 0 || listen(s, backlog) != 0) {
        close(s);
        return kNoSocket;
    }
    socklen_t got = sizeof sa;
    if (getsockname(s, reinterpret_cast<sockaddr*>(&sa), &got) != 0) {
        close(s);
        return kNoSocket;
    }
    port = PortOf(sa);
    return s;
}

intptr_t ConnectTo(const std::string& ip, uint16_t port) {
    sockaddr_storage sa{};
    const socklen_t len = SocketAddress(ip, port, sa);
    if (len == 0) return kNoSocket;
    const int s = socket(sa.ss_family, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (s < 0) return kNoSocket;
    if (connect(s, reinterpret_cast<sockaddr*>(&sa), len) != 0) {
        close(s);
        return kNoSocket;
    }
    return s;
}

bool WaitReadable(const std::vector<intptr_t>& socks, int timeoutMs, std::vector<bool>& ready) {
    std::vector<pollfd> fds(socks.size());
    for (size_t i = 0; i < socks.size(); ++i) {
        fds[i].fd = static_cast<int>(socks[i]);
        fds[i].events = POLLIN;
    }
    const int rc = poll(fds.data(), fds.size(), timeoutMs);
    if (rc <= 0) return false;
    ready.assign(socks.size(), false);
    for (size_t i = 0; i < socks.size(); ++i) {
        ready[i] = (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
    }
    return true;
}

intptr_t Accept(intptr_t listenSock) {
    const int c = accept4(static_cast<int>(listenSock), nullptr, nullptr, SOCK_CLOEXEC);
    return c < 0 ? kNoSocket : c;
}

bool PeerClosed(intptr_t sock) {
    char b;
    const ssize_t n = recv(static_cast<int>(sock), &b, 1, MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
}

void Close(intptr_t sock) { close(static_cast<int>(sock)); }

}  // namespace loopback_os
