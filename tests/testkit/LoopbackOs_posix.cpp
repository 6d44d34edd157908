#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "testkit/LoopbackOs.h"

namespace loopback_os {
namespace {
using TNativeSocket = int;
}  // namespace
}  // namespace loopback_os

#include "testkit/LoopbackSockets.h"

namespace loopback_os {

namespace {

uintptr_t NewStreamSocket(int family) {
    // Close-on-exec from the start, so a program the test launches cannot inherit the descriptor
    // and keep the connection open after Close.
    return static_cast<uintptr_t>(socket(family, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP));
}

// A socket without SO_REUSEADDR or SO_REUSEPORT already shares its port with no other.
bool UsePortAlone(TNativeSocket) { return true; }

}  // namespace

bool NetInit() { return true; }
void NetCleanup() {}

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
        // poll reports a hang-up or an error unasked; both count as ready, so that the next read
        // finds the end.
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
    // No data yet and an interrupted call mean still open. A pending byte does too, but this read
    // takes it out of the stream.
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
}

void Close(intptr_t sock) { close(static_cast<int>(sock)); }

bool Send(intptr_t sock, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n =
            send(static_cast<int>(sock), data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

void SetNoDelay(intptr_t sock) {
    const int on = 1;
    (void)setsockopt(static_cast<int>(sock), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

void ShutdownSend(intptr_t sock) { (void)shutdown(static_cast<int>(sock), SHUT_WR); }

int Receive(intptr_t sock, char* buf, int size) {
    for (;;) {
        const ssize_t n = recv(static_cast<int>(sock), buf, static_cast<size_t>(size), 0);
        if (n < 0 && errno == EINTR) continue;
        return static_cast<int>(n);
    }
}

int ReceiveTimeoutMs(intptr_t sock) {
    timeval tv{};
    socklen_t len = sizeof tv;
    if (getsockopt(static_cast<int>(sock), SOL_SOCKET, SO_RCVTIMEO, &tv, &len) != 0) return -1;
    // 2 s and 500000 us give 2500; zero means that no time-out is set.
    return static_cast<int>(tv.tv_sec * 1000 + tv.tv_usec / 1000);
}

}  // namespace loopback_os
