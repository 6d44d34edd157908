// TNetBasic: resolves a host (IPv4, first address) and times a blocking TCP connect.
// Windows Sockets 2.2 on Windows, BSD sockets elsewhere; the socket library start-up and
// the socket are owned by the object.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

class TNetBasic {
public:
    // Starts the socket library with `versionWord` (0x0202: version 2.2, major version in
    // the low byte); a failure shows only in StartupError.
    explicit TNetBasic(uint16_t versionWord = 0x0202);
    // Disconnects, then cleans up the socket library if it was started.
    ~TNetBasic();
    TNetBasic(const TNetBasic&) = delete;
    TNetBasic& operator=(const TNetBasic&) = delete;

    // The longest text that can be a host name.
    static constexpr size_t kMaxHostName = 255;

    // Looks the host up (by name, or by reverse lookup for a dotted address) and connects
    // to its first address; disconnects first when connected. True when connected.
    // An empty or blank host, or one longer than kMaxHostName, fails as a failed lookup
    // does, and nothing is looked up.
    // A dotted address without a reverse name is still connected to, and then serves as
    // its own HostName. A failed lookup leaves HostIP and HostName as they were; a failed
    // start-up leaves every field as it was.
    bool Connect(const std::string& host, uint16_t port);
    // Shuts down and closes the socket, if any; IsConnected false, Socket 0.
    void Disconnect();

    std::string Host;
    std::string HostName;
    std::string HostIP;
    uint16_t Port = 21;
    bool IsConnected = false;
    bool UseUdp = false;
    uintptr_t Socket = 0;    // the platform's handle of the current socket; 0 when none
    int32_t Timeout = 5000;  // ms: receive time-out and linger value of every new socket
    // ms the connect may take before the probe gives up (a failed probe); 0: no bound of
    // our own, the platform's own wait.
    int32_t ConnectTimeout = 0;
    // When set, a connect in progress gives up (a failed probe) soon after the flag turns
    // true; not owned, must outlive the Connect call.
    const std::atomic<bool>* Cancel = nullptr;
    int32_t StartupError = 0;
    uint32_t ConnectTime = 0;  // ms the last successful connect took

private:
    // Owns the socket of the current attempt; `Socket` shows its handle.
    class TOwnedSocket {
    public:
        TOwnedSocket() = default;
        ~TOwnedSocket() { Close(); }
        TOwnedSocket(const TOwnedSocket&) = delete;
        TOwnedSocket& operator=(const TOwnedSocket&) = delete;
        bool Valid() const { return valid_; }
        uintptr_t Get() const { return handle_; }
        void Reset(uintptr_t handle) {
            Close();
            handle_ = handle;
            valid_ = true;
        }
        // Shuts the socket down both ways and closes it, if one is held.
        void Close();

    private:
        uintptr_t handle_ = 0;
        bool valid_ = false;
    };

    bool started_ = false;  // the library start-up succeeded and needs its clean-up
    TOwnedSocket socket_;
};

// Milliseconds since an arbitrary start, 32 bits, wrapping (GetTickCount on Windows).
uint32_t TickCountMs();
