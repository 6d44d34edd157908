// Windows Sockets under the greeting check. winsock2.h must come before windows.h.
// clang-format off
#include <winsock2.h>
#include <windows.h>
// clang-format on

#include <climits>

#include "support/net/VnNetGreetingOs.h"

namespace vnnet_os {

int ReceiveSome(uintptr_t handle, char* buf, size_t size, int waitMs) {
    const SOCKET s = static_cast<SOCKET>(handle);
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(s, &readable);
    timeval tv{};
    tv.tv_sec = waitMs / 1000;
    // The wait is split into whole seconds and the rest in microseconds: 1500 ms becomes 1 s and
    // 500000 us.
    tv.tv_usec = (waitMs % 1000) * 1000;
    const int rc = select(0, &readable, nullptr, nullptr, &tv);
    if (rc == 0) return kNothingYet;
    if (rc == SOCKET_ERROR) return 0;
    const int want = size > INT_MAX ? INT_MAX : static_cast<int>(size);
    const int n = recv(s, buf, want, 0);
    if (n > 0) return n;
    // A non-blocking socket can have nothing to read even after select called it readable; that
    // one error means nothing yet, while a close or another error gives 0.
    if (n == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK) return kNothingYet;
    return 0;
}

void SendAll(uintptr_t handle, std::string_view data) {
    const SOCKET s = static_cast<SOCKET>(handle);
    while (!data.empty()) {
        // send takes an int length, so longer data goes out in pieces; if 4 of 10 bytes are taken,
        // 6 are left for the next turn.
        const int chunk = data.size() > INT_MAX ? INT_MAX : static_cast<int>(data.size());
        const int n = send(s, data.data(), chunk, 0);
        if (n <= 0) return;
        data.remove_prefix(static_cast<size_t>(n));
    }
}

}  // namespace vnnet_os
