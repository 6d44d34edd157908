// Address helpers over getaddrinfo (its Unicode form on Windows) and getnameinfo, the same
// on Winsock and on POSIX sockets: included once, by the platform's socket file, after its
// socket headers. It defines the lookups that VnNetOs.h declares for names and IPv6
// addresses.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "support/net/VnNetOs.h"
#ifdef _WIN32
#include "support/base/VnWide.h"
#endif

namespace vnnet_os {

namespace {

#ifdef _WIN32
// Windows looks names up through the Unicode call: hosts are UTF-8 inside the program, and
// the wide lookup also takes internationalised names as the system does.
using TAddrInfo = ADDRINFOW;
int LookUp(const std::string& host, const TAddrInfo& hints, TAddrInfo** list) {
    return GetAddrInfoW(Wide(host).c_str(), nullptr, &hints, list);
}
void FreeList(TAddrInfo* a) { FreeAddrInfoW(a); }
std::string CanonName(const TAddrInfo& a) {
    return a.ai_canonname != nullptr ? Utf8(a.ai_canonname) : std::string();
}
#else
using TAddrInfo = addrinfo;
int LookUp(const std::string& host, const TAddrInfo& hints, TAddrInfo** list) {
    return getaddrinfo(host.c_str(), nullptr, &hints, list);
}
void FreeList(TAddrInfo* a) { freeaddrinfo(a); }
std::string CanonName(const TAddrInfo& a) {
    return a.ai_canonname != nullptr ? std::string(a.ai_canonname) : std::string();
}
#endif

struct TAddrInfoFree {
    void operator()(TAddrInfo* a) const { FreeList(a); }
};
using TAddrInfoList = std::unique_ptr<TAddrInfo, TAddrInfoFree>;

// The lookup's list; null on failure, with the lookup's result code in `rc` when given.
TAddrInfoList GetAddrInfo(const std::string& host, int family, int flags, int* rc = nullptr) {
    TAddrInfo hints{};
    hints.ai_family = family;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = flags;
    TAddrInfo* list = nullptr;
    const int result = LookUp(host, hints, &list);
    if (rc != nullptr) *rc = result;
    if (result != 0) return nullptr;
    return TAddrInfoList(list);
}

TFamily FamilyOf(const TAddrInfo* a) {
    if (a->ai_family == AF_INET && a->ai_addrlen >= sizeof(sockaddr_in)) return TFamily::V4;
    if (a->ai_family == AF_INET6 && a->ai_addrlen >= sizeof(sockaddr_in6)) return TFamily::V6;
    return TFamily::Other;
}

void TakeAddress(const TAddrInfo* a, TNetAddr& addr) {
    addr = TNetAddr{};
    if (FamilyOf(a) == TFamily::V4) {
        sockaddr_in sa{};
        std::memcpy(&sa, a->ai_addr, sizeof sa);
        addr.v4 = sa.sin_addr.s_addr;
    } else {
        sockaddr_in6 sa{};
        std::memcpy(&sa, a->ai_addr, sizeof sa);
        addr.v6 = true;
        std::memcpy(addr.v6Bytes, &sa.sin6_addr, sizeof addr.v6Bytes);
        addr.scopeId = sa.sin6_scope_id;
    }
}

// The socket address of `addr` and `port`; its length.
socklen_t SocketAddress(const TNetAddr& addr, uint16_t port, sockaddr_storage& out) {
    out = sockaddr_storage{};
    if (addr.v6) {
        sockaddr_in6 sa{};
        sa.sin6_family = AF_INET6;
        sa.sin6_port = htons(port);
        std::memcpy(&sa.sin6_addr, addr.v6Bytes, sizeof addr.v6Bytes);
        sa.sin6_scope_id = addr.scopeId;
        std::memcpy(&out, &sa, sizeof sa);
        return sizeof sa;
    }
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    sa.sin_addr.s_addr = addr.v4;
    std::memcpy(&out, &sa, sizeof sa);
    return sizeof sa;
}

}  // namespace

bool LookupName(const std::string& host, TNetAddr& addr, std::string& officialName,
                TNetError* why) {
    int rc = 0;
    const TAddrInfoList list = GetAddrInfo(host, AF_UNSPEC, AI_CANONNAME, &rc);
    if (!list) {
        if (why != nullptr) *why = LookupFailure(rc);
        return false;
    }
    std::vector<TFamily> families;
    std::vector<const TAddrInfo*> entries;
    for (const TAddrInfo* a = list.get(); a != nullptr; a = a->ai_next) {
        families.push_back(FamilyOf(a));
        entries.push_back(a);
    }
    const int chosen = PickAddress(families);
    if (chosen < 0) {
        // Only addresses of families that cannot be connected to.
        if (why != nullptr) *why = TNetError{TNetFailure::NameLookupFailed, 0};
        return false;
    }
    TakeAddress(entries[static_cast<size_t>(chosen)], addr);
    const std::string canon = CanonName(*list);
    officialName = canon.empty() ? host : canon;
    return true;
}

bool ParseIp6(const std::string& host, TNetAddr& addr) {
    const TAddrInfoList list = GetAddrInfo(host, AF_INET6, AI_NUMERICHOST);
    if (!list || FamilyOf(list.get()) != TFamily::V6) return false;
    TakeAddress(list.get(), addr);
    return true;
}

bool ReverseName6(const TNetAddr& addr, std::string& name) {
    sockaddr_storage sa{};
    const socklen_t len = SocketAddress(addr, 0, sa);
    char text[NI_MAXHOST] = {};
    if (getnameinfo(reinterpret_cast<const sockaddr*>(&sa), len, text, sizeof text, nullptr, 0,
                    NI_NAMEREQD) != 0) {
        return false;
    }
    name = text;
    return true;
}

std::string AddressText(const TNetAddr& addr) {
    if (!addr.v6) return DottedText(addr.v4);
    sockaddr_storage sa{};
    const socklen_t len = SocketAddress(addr, 0, sa);
    char text[NI_MAXHOST] = {};
    if (getnameinfo(reinterpret_cast<const sockaddr*>(&sa), len, text, sizeof text, nullptr, 0,
                    NI_NUMERICHOST) != 0) {
        return std::string();
    }
    return text;
}

}  // namespace vnnet_os
