/*
 * Plays the server's side of one connection on a background thread: accept, greet as mode_ says,
 * then record what arrives until the client closes or the destructor asks to stop. The thread
 * shares accepted_, clientClosed_ and received_ with the test under mutex_, and changed_ wakes the
 * waiting calls when one of the two flags is set.
 */
#include "testkit/FtpGreeter.h"

#include <chrono>
#include <vector>

#include "testkit/LoopbackOs.h"

namespace {
const char kIp[] = "127.0.0.1";
constexpr int kSliceMs = 20;  // how soon the destructor's stop request is seen
}  // namespace

TFtpGreeter::TFtpGreeter(std::string greeting, TMode mode)
    : greeting_(std::move(greeting)), mode_(mode) {
    // Each early return leaves ok_ false and no thread running; netStarted_ and listenSock_ tell
    // the destructor what there is to undo.
    netStarted_ = loopback_os::NetInit();
    if (!netStarted_) return;
    listenSock_ = loopback_os::Listen(kIp, port_, 4);
    if (listenSock_ == loopback_os::kNoSocket) return;
    ok_ = true;
    thread_ = std::thread(&TFtpGreeter::Run, this);
}

TFtpGreeter::~TFtpGreeter() {
    // The order matters: the thread uses the sockets until it is joined, and the network cleanup
    // comes after the last close.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listenSock_ != loopback_os::kNoSocket) loopback_os::Close(listenSock_);
    if (netStarted_) loopback_os::NetCleanup();
}

bool TFtpGreeter::WaitAccepted(int timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return accepted_; });
}

bool TFtpGreeter::WaitClientClosed(int timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [&] { return clientClosed_; });
}

std::string TFtpGreeter::Received() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

void TFtpGreeter::Run() {
    std::vector<bool> ready;
    intptr_t conn = loopback_os::kNoSocket;
    while (!stop_ && conn == loopback_os::kNoSocket) {
        if (loopback_os::WaitReadable({listenSock_}, kSliceMs, ready) && ready[0])
            conn = loopback_os::Accept(listenSock_);
    }
    // Stopped before any client came.
    if (conn == loopback_os::kNoSocket) return;
    {
        // The lock ends with this block, so Received and the waits are not blocked while the
        // greeting is sent.
        std::lock_guard<std::mutex> lock(mutex_);
        accepted_ = true;
        changed_.notify_all();
    }
    switch (mode_) {
        case TMode::Whole:
            loopback_os::Send(conn, greeting_);
            break;
        case TMode::ByteAtATime:
            // Without this, Nagle's algorithm could join the single bytes into larger segments.
            loopback_os::SetNoDelay(conn);
            for (char c : greeting_) {
                // A failed send only ends the greeting; the loop below still runs and notices a
                // closed connection.
                if (!loopback_os::Send(conn, std::string(1, c))) break;
            }
            break;
        case TMode::CloseFirst:
            // Closes the sending half only, so what the client sends can still be recorded.
            loopback_os::ShutdownSend(conn);
            break;
        case TMode::Silent:
            break;
    }
    char buf[512];
    while (!stop_) {
        if (!loopback_os::WaitReadable({conn}, kSliceMs, ready) || !ready[0]) continue;
        const int n = loopback_os::Receive(conn, buf, sizeof buf);
        std::lock_guard<std::mutex> lock(mutex_);
        if (n > 0) {
            received_.append(buf, static_cast<size_t>(n));
            continue;
        }
        // Set after the last bytes were appended, so once WaitClientClosed returns true, Received
        // gives the whole record. A stop request leaves it false.
        clientClosed_ = true;
        changed_.notify_all();
        break;
    }
    loopback_os::Close(conn);
}
