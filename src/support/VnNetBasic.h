// TNetBasic: resolves a host (IPv4, first address) and times a blocking TCP connect.
// Windows Sockets 2.2 on Windows, BSD sockets elsewhere; the socket library start-up and
// the socket are owned by the object.
#pragma once

#include <cstdint>
#include <string>

class TNetBasic {
public:
    // Starts the socket library with `versionWord` (0x0202: version 2.2); a failure shows
    // only in StartupError.
    explicit TNetBasic(uint16_t versionWord = 0x0202);
    ~TNetBasic();
    TNetBasic(const TNetBasic&) = delete;
    TNetBasic& operator=(const TNetBasic&) = delete;

    // Looks the host up and connects to its first address. True when connected.
    bool Connect(const std::string& host, uint16_t port);
    void Disconnect();

    std::string Host;
    std::string HostName;
    std::string HostIP;
    uint16_t Port = 21;
    bool IsConnected = false;
    bool UseUdp = false;
    uintptr_t Socket = 0;
    int32_t Timeout = 5000;
    int32_t StartupError = 0;
    uint32_t ConnectTime = 0;
};

// Milliseconds since an arbitrary start, 32 bits, wrapping (GetTickCount on Windows).
uint32_t TickCountMs();
