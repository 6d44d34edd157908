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

#include "support/VnNetAddrInfo.h"
#include "support/VnNetBasic.h"
#include "support/VnNetOs.h"
#include "support/VnSocketOwner.h"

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

bool OpenSocket(bool udp, bool v6, uintptr_t& handle) {
    const int family = v6 ? AF_INET6 : AF_INET;
    const SOCKET s =
        udp ? socket(family, SOCK_DGRAM, IPPROTO_UDP) : socket(family, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) return false;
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

// Waits for a non-blocking connect on `s` in slices, until it completes, the time-out
// passes (when not 0) or `cancel` turns true. A failed connect shows in the exception set.
bool WaitConnected(SOCKET s, int32_t timeoutMs, const std::atomic<bool>* cancel) {
    const uint32_t start = TickCountMs();
    for (;;) {
        if (cancel != nullptr && cancel->load()) return false;
        const int slice = NextSliceMs(start, TickCountMs(), timeoutMs);
        if (slice < 0) return false;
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
        if (rc == SOCKET_ERROR) return false;
        if (rc > 0) return FD_ISSET(s, &writable) && !FD_ISSET(s, &failed);
    }
}

}  // namespace

bool ConnectTo(uintptr_t handle, const TNetAddr& addr, uint16_t port, int32_t timeoutMs,
               const std::atomic<bool>* cancel) {
    sockaddr_storage sa{};
    const int len = SocketAddress(addr, port, sa);
    const SOCKET s = AsSocket(handle);
    const sockaddr* to = reinterpret_cast<const sockaddr*>(&sa);
    if (timeoutMs <= 0 && cancel == nullptr) return connect(s, to, len) == 0;

    u_long nonBlocking = 1;
    if (ioctlsocket(s, FIONBIO, &nonBlocking) != 0) return false;
    bool ok = connect(s, to, len) == 0;
    if (!ok && WSAGetLastError() == WSAEWOULDBLOCK) ok = WaitConnected(s, timeoutMs, cancel);
    u_long blocking = 0;
    (void)ioctlsocket(s, FIONBIO, &blocking);
    return ok;
}

void Shutdown(uintptr_t handle) { (void)shutdown(AsSocket(handle), SD_BOTH); }

}  // namespace vnnet_os

bool TSocketTraits::Close(Handle socket) noexcept {
    return closesocket(static_cast<SOCKET>(socket)) == 0;
}
