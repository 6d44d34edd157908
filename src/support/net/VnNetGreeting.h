// The greeting check on a connected socket: reads the FTP server's first reply within a
// wait, then says goodbye with QUIT. What the bytes mean is VnGreeting.h's; the socket
// calls are the platform's (VnNetGreetingOs.h).
#pragma once

#include <atomic>
#include <cstdint>

#include "support/net/VnGreeting.h"

// The wait for a greeting when the connect has no bound of its own.
constexpr int32_t kGreetingWaitUnboundedMs = 10000;

// The wait for a greeting after a connect bounded by `connectTimeout` ms: the same wait, or
// kGreetingWaitUnboundedMs when the connect has no bound (0 or less).
inline int32_t GreetingWaitMs(int32_t connectTimeout) {
    return connectTimeout > 0 ? connectTimeout : kGreetingWaitUnboundedMs;
}

// Reads the greeting on the connected socket `handle`: every line of the first reply, at
// most kGreetingMaxBytes, within `waitMs` (kGreetingWaitUnboundedMs when 0 or less). Gives
// up soon after `cancel` (when given) turns true. Then sends "QUIT" CR LF, without waiting
// for its answer, and returns the outcome; the caller closes the socket at once. Nothing
// else is ever sent.
TGreetingOutcome CheckGreeting(uintptr_t handle, int32_t waitMs, const std::atomic<bool>* cancel);
