// The platform's socket services under TNetBasic (Windows Sockets or BSD sockets), IPv4
// only. Internal to the connection probe and its benchmark.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>

namespace vnnet_os {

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
// Forward lookup: the official name and the first IPv4 address of `host`.
bool LookupName(const std::string& host, uint32_t& addr, std::string& officialName);
// Reverse lookup of `addr`: the official name and the entry's first address.
bool LookupAddress(uint32_t addr, uint32_t& firstAddr, std::string& officialName);
// Dotted-decimal text of an address in network byte order.
std::string DottedText(uint32_t addr);

// A new TCP (or UDP) IPv4 socket; false on failure.
bool OpenSocket(bool udp, uintptr_t& handle);
// Close without lingering and the receive time-out, both from `timeoutMs`; results ignored.
void SetOptions(uintptr_t handle, int32_t timeoutMs);
// Connect to `addr` (network byte order) and `port` (host byte order). Without a time-out
// (`timeoutMs` 0) and without `cancel` it is the platform's blocking connect. Otherwise the
// connect runs non-blocking and is waited for in short slices: it fails once `timeoutMs`
// (when not 0) has passed or `cancel` turns true. The socket is blocking again afterwards.
bool ConnectTo(uintptr_t handle, uint32_t addr, uint16_t port, int32_t timeoutMs,
               const std::atomic<bool>* cancel);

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
// Shuts the socket down both ways and closes it; results ignored.
void ShutdownAndClose(uintptr_t handle);

}  // namespace vnnet_os
