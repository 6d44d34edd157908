// TNetBasic: resolves a host (IPv4, or IPv6 where it has no IPv4 address) and times a
// TCP connect.
// Windows Sockets 2.2 on Windows, BSD sockets elsewhere; the socket library start-up and
// the socket are owned by the object.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "support/net/VnGreeting.h"
#include "support/net/VnNetFailure.h"
#include "support/net/VnProbeOptions.h"
#include "support/net/VnSocketOwner.h"

class TNetBasic {
public:
    // Starts the socket library with `versionWord` (by default version 2.2, see
    // TProbeOptions); a failure shows only in StartupError.
    explicit TNetBasic(uint16_t versionWord = TProbeOptions{}.VersionWord);
    // Starts the socket library with the options' version word and takes their Timeout and
    // ConnectTimeout and Greeting switch: a probe set up as a scan sets it up.
    explicit TNetBasic(const TProbeOptions& options);
    // Disconnects, then cleans up the socket library if it was started.
    ~TNetBasic();
    TNetBasic(const TNetBasic&) = delete;
    TNetBasic& operator=(const TNetBasic&) = delete;

    // The longest text that can be a host name.
    static constexpr size_t kMaxHostName = 255;

    // Looks the host up (by name, or by reverse lookup for a dotted or IPv6 address) and
    // connects to it; disconnects first when connected. True when connected. A name is
    // connected to at its first IPv4 address, or when it has none its first IPv6 address;
    // HostIP shows the address in its standard text form ("127.0.0.1", "::1").
    // An empty host, or one of spaces only, fails as NoHost; one longer than kMaxHostName
    // as NameNotFound (no name is that long); in both cases nothing is looked up and
    // HostIP and HostName stay as they were.
    // A dotted or IPv6 address without a reverse name is still connected to, and then
    // serves as its own HostName. A failed lookup leaves HostIP and HostName as they were.
    // A failed start-up leaves every field as it was but Failure. Every call sets Failure
    // (see there); a Cancel seen after the lookup fails as timed out with HostIP and
    // HostName already set.
    // With ReadGreeting set, a successful connect goes on to the greeting check (unless
    // TlsFromStart): the server's first reply is read within the connect wait, "QUIT" CR LF
    // is sent and the connection is closed at once (IsConnected is false again). Connect
    // still returns true; Greeting tells what the greeting decided.
    bool Connect(const std::string& host, uint16_t port);
    // Shuts down and closes the socket, if any; IsConnected false, Socket 0.
    void Disconnect();

    std::string Host;
    std::string HostName;
    std::string HostIP;
    uint16_t Port = 21;
    bool IsConnected = false;
    bool UseUdp = false;
    // The platform's handle of the current socket; 0 when none. A mirror of the owner's
    // handle kept for callers; the program itself does not read it.
    uintptr_t Socket = 0;
    // ms: receive time-out and linger value of every new socket. 5000 is this class's own
    // default; a probe made from TProbeOptions takes the scan's 1500 instead.
    int32_t Timeout = 5000;
    // ms the connect may take before the probe gives up (a failed probe); 0: no bound of
    // our own, the platform's own wait. 0 is this class's own default; a probe made from
    // TProbeOptions takes the scan's wait instead.
    int32_t ConnectTimeout = 0;
    // When set, a connect in progress gives up (a failed probe) soon after the flag turns
    // true; not owned, must outlive the Connect call.
    const std::atomic<bool>* Cancel = nullptr;
    // Read the server's greeting after a successful connect (see Connect).
    bool ReadGreeting = false;
    // The connection starts with TLS (HostStartsWithTls): no greeting is read, the
    // connect's verdict stands; set by the caller before each Connect.
    bool TlsFromStart = false;
    // What the greeting check of the last Connect decided; NotChecked when it read none
    // (the check off, or the connect failed).
    TGreetingOutcome Greeting;
    // When set, called with true as the host's lookup starts and with false as it ends, on
    // the probing thread: Cancel cannot end a lookup, so its owner knows what it waits for.
    std::function<void(bool inLookup)> LookupPhase;
    // See TProbeOptions::HoldLookup.
    std::function<void(const std::string& host)> HoldLookup;
    int32_t StartupError = 0;
    uint32_t ConnectTime = 0;  // ms the last successful connect took
    // Why the last Connect failed, set by every Connect (kind None after a successful one):
    // read from the platform's error codes. A failed start-up gives NetworkUnavailable with
    // StartupError as the code; an empty or blank host NoHost, one longer than kMaxHostName
    // NameNotFound, both without a lookup; a port of 0 InvalidPort after the lookup; a
    // Cancel or the ConnectTimeout bound TimedOut.
    TNetError Failure;
    // The text of Failure, e.g. "connection refused"; empty after a successful Connect.
    std::string FailureText() const { return NetFailureText(Failure); }

private:
    bool started_ = false;  // the library start-up succeeded and needs its clean-up
    TSocketOwner socket_;   // the socket of the current attempt
};

// Milliseconds since an arbitrary start, 32 bits, wrapping (GetTickCount on Windows).
uint32_t TickCountMs();
