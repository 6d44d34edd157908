// The owner (VnOwner.h) of a POSIX file descriptor.
#pragma once

#include <unistd.h>

#include "support/base/VnOwner.h"

// A file descriptor, closed with close.
struct TFdTraits {
    using Handle = int;
    static Handle Invalid() noexcept { return -1; }
    static bool Close(Handle fd) noexcept { return ::close(fd) == 0; }
};
using TFdOwner = TOwner<TFdTraits>;
