// The owner (VnOwner.h) of a socket, portable: the handle is kept as an integer wide enough
// for a Windows SOCKET and a POSIX descriptor alike.
#pragma once

#include <cstdint>

#include "support/base/VnOwner.h"

// A socket, closed with closesocket (Windows) or close. The platform's invalid socket
// (INVALID_SOCKET, or the descriptor -1) is all ones in this form on both.
struct TSocketTraits {
    using Handle = uintptr_t;
    static Handle Invalid() noexcept { return ~uintptr_t{0}; }
    // Defined beside the platform's socket services (VnNetBasic_win.cpp, _posix.cpp).
    static bool Close(Handle socket) noexcept;
};
using TSocketOwner = TOwner<TSocketTraits>;
