#include <arpa/inet.h>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "testkit/HeldListener.h"
#include "testkit/LoopbackOs.h"

namespace held_os {

intptr_t ListenSmall(const std::string& ip, uint16_t& port) {
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return loopback_os::kNoSocket;
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = 0;
    sa.sin_addr.s_addr = inet_addr(ip.c_str());
    socklen_t len = sizeof sa;
    if (bind(s, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || listen(s, 0) != 0 ||
        getsockname(s, reinterpret_cast<sockaddr*>(&sa), &len) != 0) {
        close(s);
        return loopback_os::kNoSocket;
    }
    port = ntohs(sa.sin_port);
    return s;
}

intptr_t StartConnect(const std::string& ip, uint16_t port) {
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (s < 0) return loopback_os::kNoSocket;
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    sa.sin_addr.s_addr = inet_addr(ip.c_str());
    if (connect(s, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 && errno != EINPROGRESS) {
        close(s);
        return loopback_os::kNoSocket;
    }
    return s;
}

int SynSentTo(uint16_t port) {
    // Asks the kernel over sock_diag for the sockets in SYN_SENT only: the few answers come
    // in one pass over its table. Reading /proc/net/tcp instead comes in page-sized pieces,
    // and while thousands of other sockets come and go between two pieces (a loaded
    // machine) a line can be skipped or shown twice.
    const int s = socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (s < 0) return -1;
    struct {
        nlmsghdr header;
        inet_diag_req_v2 request;
    } ask{};
    ask.header.nlmsg_len = sizeof ask;
    ask.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    ask.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    ask.request.sdiag_family = AF_INET;
    ask.request.sdiag_protocol = IPPROTO_TCP;
    ask.request.idiag_states = 1u << TCP_SYN_SENT;
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    if (sendto(s, &ask, sizeof ask, 0, reinterpret_cast<sockaddr*>(&kernel), sizeof kernel) !=
        static_cast<ssize_t>(sizeof ask)) {
        close(s);
        return -1;
    }
    std::vector<char> buf(64 * 1024);
    int n = 0;
    for (;;) {
        const ssize_t got = recv(s, buf.data(), buf.size(), 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        // The answers one after another, each a header and a socket, until the one saying done.
        size_t at = 0;
        while (at + sizeof(nlmsghdr) <= static_cast<size_t>(got)) {
            nlmsghdr header;
            std::memcpy(&header, buf.data() + at, sizeof header);
            if (header.nlmsg_len < sizeof header ||
                at + header.nlmsg_len > static_cast<size_t>(got))
                break;
            if (header.nlmsg_type == NLMSG_DONE) {
                close(s);
                return n;
            }
            if (header.nlmsg_type == NLMSG_ERROR) break;
            inet_diag_msg socketRow;
            if (header.nlmsg_len >= NLMSG_LENGTH(sizeof socketRow)) {
                std::memcpy(&socketRow, buf.data() + at + NLMSG_HDRLEN, sizeof socketRow);
                if (socketRow.idiag_state == TCP_SYN_SENT &&
                    ntohs(socketRow.id.idiag_dport) == port)
                    ++n;
            }
            at += NLMSG_ALIGN(header.nlmsg_len);
        }
        if (at == 0 || at < static_cast<size_t>(got)) break;
    }
    close(s);
    return -1;
}

}  // namespace held_os
