// BSD sockets under TNetBasic. The lookups use getaddrinfo, getnameinfo and the reentrant
// gethostbyaddr_r, since each scan worker probes on its own thread.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include "support/net/VnNetAddrInfo.h"
#include "support/net/VnNetBasic.h"
#include "support/net/VnNetOs.h"
#include "support/net/VnSocketOwner.h"

// The monotonic clock keeps waits right when the system time is set. The cut to 32 bits wraps
// after about 49.7 days, so callers may use only unsigned differences of two readings: a start of
// 4294967290 and an end of 4 give 10 ms.
uint32_t TickCountMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const uint64_t ms =
        static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
    return static_cast<uint32_t>(ms);
}

namespace vnnet_os {

namespace {

// Runs one of the *_r lookups, growing its work buffer while it reports ERANGE.
template <typename Lookup>
bool RunLookup(Lookup lookup, uint32_t& addr, std::string& name) {
    std::vector<char> buf(1024);
    // The eight tries use 1 KiB, 4 KiB and so on up to 16 MiB; a lookup that still reports ERANGE
    // then counts as failed. The entry is declared afresh in each round because growing the buffer
    // may move it, leaving old pointers into it dangling.
    for (int attempt = 0; attempt < 8; ++attempt) {
        hostent entry{};
        hostent* result = nullptr;
        int herr = 0;
        const int rc = lookup(&entry, buf.data(), buf.size(), &result, &herr);
        if (rc == ERANGE) {
            buf.resize(buf.size() * 4);
            continue;
        }
        // The entry's name and address pointers lead into buf, so TakeEntry has to run before this
        // return frees it.
        return rc == 0 && TakeEntry(result, addr, name);
    }
    return false;
}

}  // namespace

int32_t Startup(uint16_t versionWord) {
    // Only version 2 and later of the socket interface is offered, as with WSAStartup.
    const unsigned major = versionWord & 0xFFu;
    // The low byte holds the major version: 0x0202 gives 2 and succeeds, 0x0001 gives 1 and is
    // refused with EINVAL.
    return major < 2 ? EINVAL : 0;
}

void Cleanup() {}

TNetError LookupFailure(int rc) {
    if (rc == EAI_NONAME) return TNetError{TNetFailure::NameNotFound, 0};
#ifdef EAI_NODATA
    // Not every platform defines this code, hence the guard. It means that the name has no
    // address, which counts as not found.
    if (rc == EAI_NODATA) return TNetError{TNetFailure::NameNotFound, 0};
#endif
    return TNetError{TNetFailure::NameLookupFailed, rc};
}

TNetError SocketFailure(int code) {
    switch (code) {
        case ECONNREFUSED:
            return TNetError{TNetFailure::Refused, code};
        case ETIMEDOUT:
            return TNetError{TNetFailure::TimedOut, code};
        case ENETUNREACH:
        case ENETDOWN:
            return TNetError{TNetFailure::NetworkUnreachable, code};
        case EHOSTUNREACH:
        case EHOSTDOWN:
            return TNetError{TNetFailure::HostUnreachable, code};
        default:
            return TNetError{TNetFailure::Other, code};
    }
}

bool ParseDotted(const std::string& host, uint32_t& addr) {
    const in_addr_t a = inet_addr(host.c_str());
    // inet_addr also takes short forms, so "127.1" becomes 127.0.0.1. The result is in network
    // byte order, as gethostbyaddr_r and DottedText need it.
    if (a == INADDR_NONE) return false;
    addr = a;
    return true;
}

bool LookupAddress(uint32_t addr, uint32_t& firstAddr, std::string& officialName) {
    return RunLookup(
        [&](hostent* e, char* b, size_t n, hostent** r, int* herr) {
            return gethostbyaddr_r(&addr, 4, AF_INET, e, b, n, r, herr);
        },
        firstAddr, officialName);
}

std::string DottedText(uint32_t addr) {
    char text[INET_ADDRSTRLEN] = {};
    in_addr a{};
    a.s_addr = addr;
    return inet_ntop(AF_INET, &a, text, sizeof text) ? std::string(text) : std::string();
}

bool OpenSocket(bool udp, bool v6, uintptr_t& handle, TNetError* why) {
    const int family = v6 ? AF_INET6 : AF_INET;
    int fd = udp ? socket(family, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP)
                 : socket(family, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd < 0) {
        if (why != nullptr) *why = SocketFailure(errno);
        return false;
    }
    if (fd == 0) {
        // Handle 0 means "no socket" to the probe's callers: move it off descriptor 0.
        const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 1);
        // Saved before close, which may overwrite errno; the failure reported below is that of
        // fcntl.
        const int err = errno;
        close(fd);
        if (moved < 0) {
            if (why != nullptr) *why = SocketFailure(err);
            return false;
        }
        fd = moved;
    }
    handle = static_cast<uintptr_t>(fd);
    return true;
}

void SetOptions(uintptr_t handle, int32_t timeoutMs) {
    const int fd = static_cast<int>(handle);
    linger off{};
    // With lingering off, close returns at once and the time in l_linger has no effect.
    off.l_onoff = 0;
    off.l_linger = timeoutMs & 0xFFFF;
    (void)setsockopt(fd, SOL_SOCKET, SO_LINGER, &off, sizeof off);
    // A negative time-out becomes 0, and a zero timeval means that receives wait without limit.
    // 1500 ms becomes 1 s and 500000 us.
    const int32_t ms = timeoutMs < 0 ? 0 : timeoutMs;
    timeval tv{};
    tv.tv_sec = ms / 1000;
    tv.tv_usec = (ms % 1000) * 1000;
    (void)setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
}

namespace {

bool ConnectResult(int fd, TNetError& why) {
    int err = 0;
    socklen_t len = sizeof err;
    // poll tells only that the connect has ended; SO_ERROR tells how, with 0 for success. If the
    // query itself fails, its own errno serves as the reason.
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
    if (err == 0) return true;
    why = SocketFailure(err);
    return false;
}

// Waits for a connect in progress on `fd`: in slices, until it completes, the time-out
// passes or `cancel` turns true. Without a time-out and without `cancel`, one unbounded
// wait.
bool WaitConnected(int fd, int32_t timeoutMs, const std::atomic<bool>* cancel, TNetError& why) {
    const TNetError gaveUp{TNetFailure::TimedOut, 0};
    const bool sliced = timeoutMs > 0 || cancel != nullptr;
    const uint32_t start = TickCountMs();
    for (;;) {
        if (cancel != nullptr && cancel->load()) {
            why = gaveUp;
            return false;
        }
        // A negative slice has two meanings, kept apart by sliced: from NextSliceMs it says that
        // the time is used up, while the -1 set here makes poll wait without end.
        const int slice = sliced ? NextSliceMs(start, TickCountMs(), timeoutMs) : -1;
        if (sliced && slice < 0) {
            why = gaveUp;
            return false;
        }
        pollfd p{};
        p.fd = fd;
        p.events = POLLOUT;
        const int rc = poll(&p, 1, slice);
        // A signal (EINTR) or an empty slice (rc 0) is no failure: the loop goes round and checks
        // cancel and the remaining time again, still measured from the first start.
        if (rc < 0 && errno != EINTR) {
            why = SocketFailure(errno);
            return false;
        }
        if (rc > 0) return ConnectResult(fd, why);
    }
}

}  // namespace

bool ConnectTo(uintptr_t handle, const TNetAddr& addr, uint16_t port, int32_t timeoutMs,
               const std::atomic<bool>* cancel, TNetError* why) {
    const int fd = static_cast<int>(handle);
    sockaddr_storage sa{};
    const socklen_t len = SocketAddress(addr, port, sa);
    // A blocking connect could heed neither the time-out nor cancel, so either one calls for
    // non-blocking mode. With neither, the socket's mode stays as it is and a failed F_GETFL does
    // not matter.
    const bool bounded = timeoutMs > 0 || cancel != nullptr;
    const int flags = fcntl(fd, F_GETFL, 0);
    if (bounded && (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0)) {
        if (why != nullptr) *why = SocketFailure(errno);
        return false;
    }
    TNetError failure;
    bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&sa), len) == 0;
    if (!ok) {
        // EINPROGRESS: a non-blocking connect has begun. EINTR: a blocking connect
        // interrupted by a signal goes on in the background. Either way, wait for its end.
        const int err = errno;
        if (err == EINPROGRESS || err == EINTR)
            ok = WaitConnected(fd, timeoutMs, cancel, failure);
        else
            failure = SocketFailure(err);
    }
    // Puts the original mode back whether or not the connect succeeded, so later calls on the
    // socket block again as SO_RCVTIMEO expects. The connect's error is already in failure, so an
    // errno changed here does no harm.
    if (bounded) (void)fcntl(fd, F_SETFL, flags);
    if (!ok && why != nullptr) *why = failure;
    return ok;
}

// Ends both directions. The result is dropped because a socket whose connect failed is shut down
// too, and that reports an error.
void Shutdown(uintptr_t handle) { (void)shutdown(static_cast<int>(handle), SHUT_RDWR); }

}  // namespace vnnet_os

bool TSocketTraits::Close(Handle socket) noexcept { return close(static_cast<int>(socket)) == 0; }
