/*
 * Implements the loopback socket calls with Winsock and select, passing SOCKET handles around as
 * intptr_t. NetInit must succeed before any other call here, and each success needs its own
 * NetCleanup. A call that fails halfway closes its own socket and returns kNoSocket, so the caller
 * has nothing to release.
 */
#include <winsock2.h>
#include <ws2tcpip.h>

#include "support/LoopbackOs.h"

namespace loopback_os {

bool NetInit() {
    WSADATA data;
    // Asks for Winsock 2.2; WSAStartup returns 0 on success.
    return WSAStartup(0x0202, &data) == 0;
}

void NetCleanup() { WSACleanup(); }

intptr_t Listen(const std::string& ip, uint16_t& port, int backlog) {
    const SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) return kNoSocket;
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    // Port 0 lets the system choose; getsockname below reads back the port, which is written only
    // on success.
    sa.sin_port = 0;
    sa.sin_addr.s_addr = inet_addr(ip.c_str());
    // inet_addr reports text it cannot parse as INADDR_NONE, so that is checked before the address
    // is used.
    if (sa.sin_addr.s_addr == INADDR_NONE ||
        bind(s, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || listen(s, backlog) != 0) {
        closesocket(s);
        return kNoSocket;
    }
    int len = sizeof sa;
    if (getsockname(s, reinterpret_cast<sockaddr*>(&sa), &len) != 0) {
        closesocket(s);
        return kNoSocket;
    }
    port = ntohs(sa.sin_port);
    return static_cast<intptr_t>(s);
}

intptr_t ConnectTo(const std::string& ip, uint16_t port) {
    const SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) return kNoSocket;
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    sa.sin_addr.s_addr = inet_addr(ip.c_str());
    if (sa.sin_addr.s_addr == INADDR_NONE ||
        connect(s, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
        closesocket(s);
        return kNoSocket;
    }
    return static_cast<intptr_t>(s);
}

bool WaitReadable(const std::vector<intptr_t>& socks, int timeoutMs, std::vector<bool>& ready) {
    fd_set set;
    FD_ZERO(&set);
    for (intptr_t s : socks) FD_SET(static_cast<SOCKET>(s), &set);
    timeval tv{};
    tv.tv_sec = timeoutMs / 1000;
    // Only the part below a second goes here: 1500 ms becomes 1 s and 500000 us.
    tv.tv_usec = (timeoutMs % 1000) * 1000;
    // Winsock ignores the first argument. On return the set holds only the readable sockets, which
    // FD_ISSET then looks up; on a timeout or error `ready` stays as it was.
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
    // 0 is an orderly close and a negative result an error such as a reset; a byte that was read
    // is dropped.
    return n <= 0;
}

void Close(intptr_t sock) { closesocket(static_cast<SOCKET>(sock)); }

}  // namespace loopback_os
