// Windows Sockets under TNetBasic. Winsock keeps the host entry of gethostbyname and
// gethostbyaddr per thread, so each probe copies it out at once.
// winsock2.h must come before windows.h.
// clang-format off
#include <winsock2.h>
#include <windows.h>
// clang-format on

#include <cstring>

#include "support/VnNetBasic.h"
#include "support/VnNetOs.h"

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

bool LookupName(const std::string& host, uint32_t& addr, std::string& officialName) {
    return TakeEntry(gethostbyname(host.c_str()), addr, officialName);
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

bool OpenSocket(bool udp, uintptr_t& handle) {
    const SOCKET s =
        udp ? socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP) : socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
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

bool ConnectTo(uintptr_t handle, uint32_t addr, uint16_t port) {
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    sa.sin_addr.s_addr = addr;
    return connect(AsSocket(handle), reinterpret_cast<const sockaddr*>(&sa), sizeof sa) == 0;
}

void ShutdownAndClose(uintptr_t handle) {
    (void)shutdown(AsSocket(handle), SD_BOTH);
    (void)closesocket(AsSocket(handle));
}

}  // namespace vnnet_os
