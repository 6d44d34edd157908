/*
 * Implements the loopback socket calls with POSIX sockets and poll, passing descriptors around as
 * intptr_t. A call that fails halfway closes its own descriptor and returns kNoSocket, so the
 * caller has nothing to release. Sockets are made close-on-exec, so a program started by the test
 * does not keep them open.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "support/LoopbackOs.h"

namespace loopback_os {

// POSIX sockets need no start-up, so this pair does nothing.
bool NetInit() { return true; }
void NetCleanup() {}

intptr_t Listen(const std::string& ip, uint16_t& port, int backlog) {
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (s < 0) return kNoSocket;
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    // Port 0 lets the system choose a free port; getsockname below reads back which one, and
    // `port` is written only on success.
    sa.sin_port = 0;
    if (inet_pton(AF_INET, ip.c_str(), &sa.sin_addr) != 1 ||
        bind(s, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || listen(s, backlog) != 0) {
        close(s);
        return kNoSocket;
    }
    socklen_t len = sizeof sa;
    if (getsockname(s, reinterpret_cast<sockaddr*>(&sa), &len) != 0) {
        close(s);
        return kNoSocket;
    }
    port = ntohs(sa.sin_port);
    return s;
}

intptr_t ConnectTo(const std::string& ip, uint16_t port) {
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (s < 0) return kNoSocket;
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    if (inet_pton(AF_INET, ip.c_str(), &sa.sin_addr) != 1 ||
        connect(s, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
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
    // A timeout and an error, an interrupting signal included, both end here, with `ready` left as
    // it was.
    if (rc <= 0) return false;
    ready.assign(socks.size(), false);
    for (size_t i = 0; i < socks.size(); ++i) {
        // poll reports POLLHUP and POLLERR without being asked; counting them as ready lets
        // PeerClosed see a reset.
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
    // Takes one byte off the stream if there is one. 0 is an orderly close; an error other than
    // "nothing yet" or an interruption also counts as closed.
    const ssize_t n = recv(static_cast<int>(sock), &b, 1, MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
}

void Close(intptr_t sock) { close(static_cast<int>(sock)); }

}  // namespace loopback_os
