/*
 * Fills a listener's accept queue with one connection of its own, so that later connects have to
 * wait until Release starts a thread that empties it. The constructor reports success through ok_
 * only after the filler is seen in the queue. The destructor joins that thread before it closes
 * any socket.
 */
#include "testkit/HeldListener.h"

#include "testkit/Loopback.h"
#include "testkit/LoopbackOs.h"

THeldListener::THeldListener(const std::string& ip) {
    if (!IsLoopbackIp(ip)) return;
    netStarted_ = loopback_os::NetInit();
    if (!netStarted_) return;
    listenSock_ = held_os::ListenSmall(ip, port_);
    if (listenSock_ == loopback_os::kNoSocket) return;
    // One connect fills the smallest queue; it is never accepted until Release.
    const intptr_t filler = held_os::StartConnect(ip, port_);
    if (filler != loopback_os::kNoSocket) fillers_.push_back(filler);
    // Wait until the queue holds a connection: the listening socket turns readable.
    std::vector<bool> ready;
    // StartConnect does not wait, so without this a test's connect could reach the queue before
    // the filler.
    ok_ = !fillers_.empty() && loopback_os::WaitReadable({listenSock_}, 10000, ready);
}

THeldListener::~THeldListener() {
    stop_ = true;
    if (acceptor_.joinable()) acceptor_.join();
    for (intptr_t s : fillers_) loopback_os::Close(s);
    if (listenSock_ != loopback_os::kNoSocket) loopback_os::Close(listenSock_);
    if (netStarted_) loopback_os::NetCleanup();
}

void THeldListener::Release() {
    // Only the first call starts the thread; assigning to one that is still joinable would end the
    // program.
    if (ok_ && !acceptor_.joinable()) acceptor_ = std::thread(&THeldListener::AcceptLoop, this);
}

void THeldListener::AcceptLoop() {
    std::vector<bool> ready;
    while (!stop_) {
        if (!loopback_os::WaitReadable({listenSock_}, 20, ready)) continue;
        // The filler's connection is in the queue too, so it is accepted and closed like the
        // others.
        const intptr_t conn = loopback_os::Accept(listenSock_);
        if (conn != loopback_os::kNoSocket) loopback_os::Close(conn);
    }
}

// Matches on the port alone, so connects from other processes to the same port number count too.
int THeldListener::WaitingConnects() const { return held_os::SynSentTo(port_); }
