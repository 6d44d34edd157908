// A loopback listener (127.0.0.1 only) that speaks as an FTP server does when a client
// connects: it sends a greeting of its own choosing, in one piece or one byte at a time,
// or closes its sending half first, or stays silent. It serves one connection and records
// every byte the client sends until the client closes, so a test sees exactly what was
// sent. Stops and joins in its destructor.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class TFtpGreeter {
public:
    enum class TMode {
        Whole,        // the greeting in one send
        ByteAtATime,  // a send per byte, each sent at once
        CloseFirst,   // end of stream before anything (the greeting is not sent)
        Silent,       // nothing: the connection stays open and quiet until the client closes
    };
    explicit TFtpGreeter(std::string greeting, TMode mode = TMode::Whole);
    ~TFtpGreeter();
    TFtpGreeter(const TFtpGreeter&) = delete;
    TFtpGreeter& operator=(const TFtpGreeter&) = delete;

    bool Ok() const { return ok_; }
    uint16_t Port() const { return port_; }
    // Waits until the client's connection was accepted; false when `timeoutMs` passes first.
    bool WaitAccepted(int timeoutMs = 10000);
    // Waits until the client has closed the connection (end of stream or a reset); false
    // when `timeoutMs` passes first (a bound against hanging, not a timing check).
    bool WaitClientClosed(int timeoutMs = 10000);
    // Every byte the client sent so far.
    std::string Received() const;

private:
    void Run();

    std::string greeting_;
    TMode mode_;
    bool ok_ = false;
    uint16_t port_ = 0;
    intptr_t listenSock_ = -1;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::string received_;
    bool accepted_ = false;
    bool clientClosed_ = false;
    std::thread thread_;
    bool netStarted_ = false;
};
