// BSD sockets under the greeting check.
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>

#include "support/net/VnNetGreetingOs.h"

namespace vnnet_os {

int ReceiveSome(uintptr_t handle, char* buf, size_t size, int waitMs) {
    const int fd = static_cast<int>(handle);
    pollfd p{};
    p.fd = fd;
    p.events = POLLIN;
    const int rc = poll(&p, 1, waitMs);
    // A signal that cuts the wait short counts as nothing yet, not as the end.
    if (rc == 0 || (rc < 0 && errno == EINTR)) return kNothingYet;
    if (rc < 0) return 0;
    // MSG_DONTWAIT keeps this from blocking when poll reported the socket ready but no data is
    // there any more.
    const ssize_t n = recv(fd, buf, size, MSG_DONTWAIT);
    if (n > 0) return static_cast<int>(n);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return kNothingYet;
    return 0;
}

void SendAll(uintptr_t handle, std::string_view data) {
    const int fd = static_cast<int>(handle);
    while (!data.empty()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a
        // SIGPIPE.
        const ssize_t n = send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data.remove_prefix(static_cast<size_t>(n));
    }
}

}  // namespace vnnet_os
