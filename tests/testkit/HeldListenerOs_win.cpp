// clang-format off
#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>
// clang-format on

#include <vector>

#include "testkit/HeldListener.h"
#include "testkit/LoopbackOs.h"

namespace held_os {

intptr_t ListenSmall(const std::string& ip, uint16_t& port) {
    const SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) return loopback_os::kNoSocket;
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = 0;
    sa.sin_addr.s_addr = inet_addr(ip.c_str());
    int len = sizeof sa;
    if (bind(s, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || listen(s, 0) != 0 ||
        getsockname(s, reinterpret_cast<sockaddr*>(&sa), &len) != 0) {
        closesocket(s);
        return loopback_os::kNoSocket;
    }
    port = ntohs(sa.sin_port);
    return static_cast<intptr_t>(s);
}

intptr_t StartConnect(const std::string& ip, uint16_t port) {
    const SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) return loopback_os::kNoSocket;
    u_long nonBlocking = 1;
    ioctlsocket(s, FIONBIO, &nonBlocking);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    sa.sin_addr.s_addr = inet_addr(ip.c_str());
    if (connect(s, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 &&
        WSAGetLastError() != WSAEWOULDBLOCK) {
        closesocket(s);
        return loopback_os::kNoSocket;
    }
    return static_cast<intptr_t>(s);
}

int SynSentTo(uint16_t port) {
    // Other processes open and close sockets all the time, so the table can outgrow the
    // size asked for just before: ask again with the size the failed call reports, until
    // the call fits the table it reads. (Wine reports a table that kept changing while it
    // was read as ERROR_MORE_DATA; that is read again the same way.)
    std::vector<char> buf;
    ULONG size = 0;
    DWORD err = GetTcpTable(nullptr, &size, FALSE);
    while (err == ERROR_INSUFFICIENT_BUFFER || err == ERROR_MORE_DATA) {
        // Room for the rows that appear before the next call.
        buf.assign(size + 4096, 0);
        size = static_cast<ULONG>(buf.size());
        err = GetTcpTable(reinterpret_cast<MIB_TCPTABLE*>(buf.data()), &size, FALSE);
    }
    if (err != NO_ERROR || buf.empty()) return -1;
    const auto* table = reinterpret_cast<const MIB_TCPTABLE*>(buf.data());
    int n = 0;
    for (DWORD i = 0; i < table->dwNumEntries; ++i) {
        const MIB_TCPROW& row = table->table[i];
        if (row.dwState == MIB_TCP_STATE_SYN_SENT &&
            ntohs(static_cast<u_short>(row.dwRemotePort)) == port)
            ++n;
    }
    return n;
}

}  // namespace held_os
