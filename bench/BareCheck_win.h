// The bare check of the probe benchmarks on Windows: the platform calls TNetBasic makes for
// one check of a dotted loopback address (reverse lookup, address text, socket, the two
// options, tick readings, blocking connect, shutdown, close), with nothing around them.
#pragma once

// winsock2.h must come before windows.h.
// clang-format off
#include <winsock2.h>
#include <windows.h>
// clang-format on

#include <cstdint>
#include <cstring>
#include <string>

namespace bench {

const char* const kBareHost = "127.0.0.1";

inline bool BareCheck(uint16_t port, int32_t timeoutMs, std::string& ip, std::string& name) {
    const unsigned long addr = inet_addr(kBareHost);
    hostent* h = gethostbyaddr(reinterpret_cast<const char*>(&addr), 4, AF_INET);
    uint32_t first = static_cast<uint32_t>(addr);
    if (h && h->h_addr_list && h->h_addr_list[0]) {
        std::memcpy(&first, h->h_addr_list[0], 4);
        name = h->h_name;
    } else {
        name = kBareHost;
    }
    in_addr a{};
    a.s_addr = first;
    ip = inet_ntoa(a);
    const SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) return false;
    linger dont{0, static_cast<u_short>(timeoutMs & 0xFFFF)};
    setsockopt(s, SOL_SOCKET, SO_DONTLINGER, reinterpret_cast<const char*>(&dont), sizeof dont);
    const DWORD ms = static_cast<DWORD>(timeoutMs);
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&ms), sizeof ms);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    sa.sin_addr.s_addr = first;
    const DWORD start = GetTickCount();
    const bool ok = connect(s, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) == 0;
    volatile DWORD took = GetTickCount() - start;
    (void)took;
    shutdown(s, SD_BOTH);
    closesocket(s);
    return ok;
}

}  // namespace bench
