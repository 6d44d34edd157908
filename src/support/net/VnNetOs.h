// The platform's socket services under TNetBasic (Windows Sockets or BSD sockets), IPv4
// and IPv6. Internal to the connection probe and its benchmark.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "support/net/VnNetFailure.h"

namespace vnnet_os {

// An address to connect to: IPv4, or IPv6 with its scope (zone) id.
struct TNetAddr {
    bool v6 = false;
    uint32_t v4 = 0;           // network byte order, when !v6
    uint8_t v6Bytes[16] = {};  // when v6
    uint32_t scopeId = 0;      // when v6
};

enum class TFamily { V4, V6, Other };

// Which of the addresses a name lookup gave (their families, in order) is connected to:
// the first IPv4 one; only when there is none, the first IPv6 one; -1 when neither.
inline int PickAddress(const std::vector<TFamily>& families) {
    for (TFamily wanted : {TFamily::V4, TFamily::V6}) {
        for (size_t i = 0; i < families.size(); ++i) {
            if (families[i] == wanted) return static_cast<int>(i);
        }
    }
    return -1;
}

// The official name and first IPv4 address of a host entry (the platform's `hostent`,
// whose field types differ between Winsock and BSD sockets); false when it has none.
template <typename THostEntry>
bool TakeEntry(const THostEntry* h, uint32_t& addr, std::string& name) {
    constexpr int kAfInet = 2;  // AF_INET: the same value in Winsock and BSD sockets
    if (h == nullptr || h->h_addrtype != kAfInet || h->h_length != 4 || h->h_addr_list == nullptr ||
        h->h_addr_list[0] == nullptr) {
        return false;
    }
    std::memcpy(&addr, h->h_addr_list[0], 4);
    name = h->h_name ? h->h_name : "";
    return true;
}

// The socket library start-up with a version word (major version in the low byte):
// 0 on success, else an error code. Cleanup pairs with a successful Startup only.
int32_t Startup(uint16_t versionWord);
void Cleanup();

// The host text as a dotted IPv4 address (inet_addr rules), in network byte order.
// False when it is none (the all-ones address included, as with inet_addr).
bool ParseDotted(const std::string& host, uint32_t& addr);
// Forward lookup by name (getaddrinfo): the address PickAddress chooses and the name's
// canonical name (the host text itself when the platform gives none). A failure is told
// in `why` when given.
bool LookupName(const std::string& host, TNetAddr& addr, std::string& officialName,
                TNetError* why = nullptr);
// The failure a lookup's result code (getaddrinfo's) stands for: the name does not
// exist, or the lookup itself failed.
TNetError LookupFailure(int rc);
// The failure a socket error number (errno, WSAGetLastError, SO_ERROR) stands for.
TNetError SocketFailure(int code);
// Reverse lookup of `addr`: the official name and the entry's first address.
bool LookupAddress(uint32_t addr, uint32_t& firstAddr, std::string& officialName);
// Dotted-decimal text of an address in network byte order.
std::string DottedText(uint32_t addr);
// The host text as a numeric IPv6 address, with an optional "%" and zone; false when it
// is none.
bool ParseIp6(const std::string& host, TNetAddr& addr);
// Reverse lookup of an IPv6 address (getnameinfo); false when it has no name.
bool ReverseName6(const TNetAddr& addr, std::string& name);
// The address in its standard text form: dotted decimal, or IPv6 as "2001:db8::1".
std::string AddressText(const TNetAddr& addr);

// A new TCP (or UDP) socket of the address's family; false on failure, told in `why` when
// given.
bool OpenSocket(bool udp, bool v6, uintptr_t& handle, TNetError* why = nullptr);
// Close without lingering and the receive time-out, both from `timeoutMs`; results ignored.
void SetOptions(uintptr_t handle, int32_t timeoutMs);
// Connect to `addr` and `port` (host byte order). Without a time-out (`timeoutMs` 0) and
// without `cancel` it is the platform's blocking connect. Otherwise the connect runs
// non-blocking and is waited for in short slices: it fails once `timeoutMs` (when not 0)
// has passed or `cancel` turns true (both told as TimedOut). The socket is blocking again
// afterwards. A failure is told in `why` when given.
bool ConnectTo(uintptr_t handle, const TNetAddr& addr, uint16_t port, int32_t timeoutMs,
               const std::atomic<bool>* cancel, TNetError* why = nullptr);

// Length of one wait slice of a bounded or cancellable connect, in ms.
constexpr int kConnectSliceMs = 20;

// Milliseconds still left of a wait of `timeoutMs` begun at tick `start` (0 = unbounded:
// always a full slice), capped at one slice; -1 when the wait is over.
inline int NextSliceMs(uint32_t start, uint32_t now, int32_t timeoutMs) {
    if (timeoutMs <= 0) return kConnectSliceMs;
    const uint32_t spent = now - start;
    if (spent >= static_cast<uint32_t>(timeoutMs)) return -1;
    const uint32_t left = static_cast<uint32_t>(timeoutMs) - spent;
    return left < static_cast<uint32_t>(kConnectSliceMs) ? static_cast<int>(left) : kConnectSliceMs;
}
// Shuts the socket down both ways (the owner, VnSocketOwner.h, closes it); result ignored.
void Shutdown(uintptr_t handle);

}  // namespace vnnet_os
