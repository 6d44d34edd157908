// The platform's socket calls under the greeting check (Windows Sockets or BSD sockets).
// Internal to VnNetGreeting.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vnnet_os {

// What ReceiveSome found.
constexpr int kNothingYet = -1;

// Waits at most `waitMs` for bytes on `handle`, then reads at most `size` of them into
// `buf`: their count; 0 when the peer closed the connection or it failed; kNothingYet when
// nothing arrived in time.
int ReceiveSome(uintptr_t handle, char* buf, size_t size, int waitMs);

// Sends `data` on `handle` as far as the connection takes it; never raises a signal on a
// connection the peer has closed. The result is not needed.
void SendAll(uintptr_t handle, std::string_view data);

}  // namespace vnnet_os
