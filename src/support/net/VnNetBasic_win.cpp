// Windows Sockets under TNetBasic. Names are looked up with getaddrinfo; Winsock keeps
// the host entry of gethostbyaddr per thread, so each probe copies it out at once.
// winsock2.h must come before windows.h.
// clang-format off
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
// clang-format on

#include <cstring>
#include <memory>
#include <vector>

#include "support/net/VnNetAddrInfo.h"
#include "support/net/VnNetBasic.h"
#include "support/net/VnNetOs.h"
#include "support/net/VnSocketOwner.h"

uint32_t TickCountMs() { return GetTickCount(); }

namespace vnnet_os {

namespace {

SOCKET AsSocket(uintptr_t h) { return static_cast<SOCKET>(h); }

}  // namespace

int32_t Startup(uint16_t versionWord) {
    WSADATA data;
    return WSAStartup(versionWord, &data);
}

void Cleanup() { WSACleanup(); }

TNetError LookupFailure(int rc) {
    // GetAddrInfoW answers with Winsock error codes.
    if (rc == WSAHOST_NOT_FOUND || rc == WSANO_DATA) return TNetError{TNetFailure::NameNotFound, 0};
    return TNetError{TNetFailure::NameLookupFailed, rc};
}

TNetError SocketFailure(int code) {
    switch (code) {
        case WSAECONNREFUSED:
            return TNetError{TNetFailure::Refused, code};
        case WSAETIMEDOUT:
            return TNetError{TNetFailure::TimedOut, code};
        case WSAENETUNREACH:
        case WSAENETDOWN:
            return TNetError{TNetFailure::NetworkUnreachable, code};
        case WSAEHOSTUNREACH:
        case WSAEHOSTDOWN:
            return TNetError{TNetFailure::HostUnreachable, code};
        default:
            return TNetError{TNetFailure::Other, code};
    }
}

bool ParseDotted(const std::string& host, uint32_t& addr) {
    const unsigned long a = inet_addr(host.c_str());
    if (a == INADDR_NONE) return false;
    addr = static_cast<uint32_t>(a);
    return true;
}

bool LookupAddress(uint32_t addr, uint32_t& firstAddr, std::string& officialName) {
    return TakeEntry(gethostbyaddr(reinterpret_cast<const char*>(&addr), 4, AF_INET), firstAddr,
                     officialName);
}

std::string DottedText(uint32_t addr) {
    in_addr a{};
    a.s_addr = addr;
    const char* text = inet_ntoa(a);
    return text ? std::string(text) : std::string();
}

bool OpenSocket(bool udp, bool v6, uintptr_t& handle, TNetError* why) {
    const int family = v6 ? AF_INET6 : AF_INET;
    const SOCKET s =
        udp ? socket(family, SOCK_DGRAM, IPPROTO_UDP) : socket(family, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) {
        if (why != nullptr) *why = SocketFailure(WSAGetLastError());
        return false;
    }
    handle = static_cast<uintptr_t>(s);
    return true;
}

void SetOptions(uintptr_t handle, int32_t timeoutMs) {
    // A linger record with its on/off half 0 and the time-out in its time half; read as a
    // BOOL by SO_DONTLINGER it is non-zero, so closing does not linger.
    linger dont{};
    dont.l_onoff = 0;
    dont.l_linger = static_cast<u_short>(timeoutMs & 0xFFFF);
    (void)setsockopt(AsSocket(handle), SOL_SOCKET, SO_DONTLINGER,
                     reinterpret_cast<const char*>(&dont), sizeof dont);
    const DWORD ms = static_cast<DWORD>(timeoutMs);
    (void)setsockopt(AsSocket(handle), SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&ms),
                     sizeof ms);
}

namespace {

// The error a failed non-blocking connect left on `s`.
TNetError PendingFailure(SOCKET s) {
    int err = 0;
    int len = sizeof err;
    if (getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&err), &len) != 0)
        err = WSAGetLastError();
    return SocketFailure(err);
}

// Waits for a non-blocking connect on `s` in slices, until it completes, the time-out
// passes (when not 0) or `cancel` turns true. A failed connect shows in the exception set.
bool WaitConnected(SOCKET s, int32_t timeoutMs, const std::atomic<bool>* cancel, TNetError& why) {
    const TNetError gaveUp{TNetFailure::TimedOut, 0};
    const uint32_t start = TickCountMs();
    for (;;) {
        if (cancel != nullptr && cancel->load()) {
            why = gaveUp;
            return false;
        }
        const int slice = NextSliceMs(start, TickCountMs(), timeoutMs);
        if (slice < 0) {
            why = gaveUp;
            return false;
        }
        fd_set writable;
        fd_set failed;
        FD_ZERO(&writable);
        FD_ZERO(&failed);
        FD_SET(s, &writable);
        FD_SET(s, &failed);
        timeval tv{};
        tv.tv_sec = slice / 1000;
        tv.tv_usec = (slice % 1000) * 1000;
        const int rc = select(0, nullptr, &writable, &failed, &tv);
        if (rc == SOCKET_ERROR) {
            why = SocketFailure(WSAGetLastError());
            return false;
        }
        if (rc > 0) {
            if (FD_ISSET(s, &writable) && !FD_ISSET(s, &failed)) return true;
            why = PendingFailure(s);
            return false;
        }
    }
}

}  // namespace

bool ConnectTo(uintptr_t handle, const TNetAddr& addr, uint16_t port, int32_t timeoutMs,
               const std::atomic<bool>* cancel, TNetError* why) {
    sockaddr_storage sa{};
    const int len = SocketAddress(addr, port, sa);
    const SOCKET s = AsSocket(handle);
    const sockaddr* to = reinterpret_cast<const sockaddr*>(&sa);
    TNetError failure;
    bool ok = false;
    if (timeoutMs <= 0 && cancel == nullptr) {
        ok = connect(s, to, len) == 0;
        if (!ok) failure = SocketFailure(WSAGetLastError());
    } else {
        u_long nonBlocking = 1;
        if (ioctlsocket(s, FIONBIO, &nonBlocking) != 0) {
            if (why != nullptr) *why = SocketFailure(WSAGetLastError());
            return false;
        }
        ok = connect(s, to, len) == 0;
        if (!ok) {
            const int err = WSAGetLastError();
            if (err == WSAEWOULDBLOCK)
                ok = WaitConnected(s, timeoutMs, cancel, failure);
            else
                failure = SocketFailure(err);
        }
        u_long blocking = 0;
        (void)ioctlsocket(s, FIONBIO, &blocking);
    }
    if (!ok && why != nullptr) *why = failure;
    return ok;
}

void Shutdown(uintptr_t handle) { (void)shutdown(AsSocket(handle), SD_BOTH); }

}  // namespace vnnet_os

bool TSocketTraits::Close(Handle socket) noexcept {
    return closesocket(static_cast<SOCKET>(socket)) == 0;
}
