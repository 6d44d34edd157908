#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstring>

#include "testkit/LoopbackOs.h"

namespace loopback_os {
namespace {
using TNativeSocket = SOCKET;
}  // namespace
}  // namespace loopback_os

#include "testkit/LoopbackSockets.h"

namespace loopback_os {

bool NetInit() {
    WSADATA data;
    return WSAStartup(0x0202, &data) == 0;
}

void NetCleanup() { WSACleanup(); }

namespace {

uintptr_t NewStreamSocket(int family) {
    return static_cast<uintptr_t>(socket(family, SOCK_STREAM, IPPROTO_TCP));
}

// Without it, Windows lets a socket that asks to reuse the address bind a port in use.
bool UsePortAlone(TNativeSocket s) {
    const BOOL on = TRUE;
    return setsockopt(s, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&on),
                      sizeof on) == 0;
}

}  // namespace

bool WaitReadable(const std::vector<intptr_t>& socks, int timeoutMs, std::vector<bool>& ready) {
    fd_set set;
    FD_ZERO(&set);
    for (intptr_t s : socks) FD_SET(static_cast<SOCKET>(s), &set);
    timeval tv{};
    // 1500 ms becomes 1 s and 500000 us.
    tv.tv_sec = timeoutMs / 1000;
    tv.tv_usec = (timeoutMs % 1000) * 1000;
    // select leaves in the set only the sockets that are readable, and the flags below are read
    // from that; Winsock ignores the first argument.
    if (select(0, &set, nullptr, nullptr, &tv) <= 0) return false;
    ready.assign(socks.size(), false);
    for (size_t i = 0; i < socks.size(); ++i) {
        ready[i] = FD_ISSET(static_cast<SOCKET>(socks[i]), &set) != 0;
    }
    return true;
}

intptr_t Accept(intptr_t listenSock) {
    const SOCKET c = accept(static_cast<SOCKET>(listenSock), nullptr, nullptr);
    return c == INVALID_SOCKET ? kNoSocket : static_cast<intptr_t>(c);
}

bool PeerClosed(intptr_t sock) {
    // Only asked when select() reported the socket readable, so recv does not block.
    char b;
    const int n = recv(static_cast<SOCKET>(sock), &b, 1, 0);
    // Zero is an orderly close, negative an error such as a reset; a received byte means still
    // open and is consumed.
    return n <= 0;
}

void Close(intptr_t sock) { closesocket(static_cast<SOCKET>(sock)); }

bool Send(intptr_t sock, const std::string& data) {
    size_t sent = 0;
    // One send may take only part of the data, so the loop goes on after what was taken.
    while (sent < data.size()) {
        const int n = send(static_cast<SOCKET>(sock), data.data() + sent,
                           static_cast<int>(data.size() - sent), 0);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

void SetNoDelay(intptr_t sock) {
    const BOOL on = TRUE;
    (void)setsockopt(static_cast<SOCKET>(sock), IPPROTO_TCP, TCP_NODELAY,
                     reinterpret_cast<const char*>(&on), sizeof on);
}

void ShutdownSend(intptr_t sock) { (void)shutdown(static_cast<SOCKET>(sock), SD_SEND); }

int Receive(intptr_t sock, char* buf, int size) {
    return recv(static_cast<SOCKET>(sock), buf, size, 0);
}

int ReceiveTimeoutMs(intptr_t sock) {
    // Winsock keeps this option as a DWORD of milliseconds, so no conversion from seconds is
    // needed.
    DWORD ms = 0;
    int len = sizeof ms;
    if (getsockopt(static_cast<SOCKET>(sock), SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<char*>(&ms),
                   &len) != 0)
        return -1;
    return static_cast<int>(ms);
}

}  // namespace loopback_os
