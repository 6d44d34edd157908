// The greeting read: slices of waiting until the reply is whole, the buffer is full, the
// server closes, the wait runs out or the probe is given up.
#include "support/net/VnNetGreeting.h"

#include <string>

#include "support/net/VnNetBasic.h"
#include "support/net/VnNetGreetingOs.h"
#include "support/net/VnNetOs.h"

namespace {
const char kQuit[] = "QUIT\r\n";
}  // namespace

TGreetingOutcome CheckGreeting(uintptr_t handle, int32_t waitMs, const std::atomic<bool>* cancel) {
    if (waitMs <= 0) waitMs = kGreetingWaitUnboundedMs;
    std::string got;
    char buf[kGreetingMaxBytes];
    TGreetingEnd end = TGreetingEnd::TimedOut;
    const uint32_t start = TickCountMs();
    for (;;) {
        if (cancel != nullptr && cancel->load()) {
            end = TGreetingEnd::GaveUp;
            break;
        }
        const int slice = vnnet_os::NextSliceMs(start, TickCountMs(), waitMs);
        if (slice < 0) {
            end = TGreetingEnd::TimedOut;
            break;
        }
        // Asking only for the room left keeps got within kGreetingMaxBytes. The size is never 0,
        // since a full buffer ends the loop below.
        const int n = vnnet_os::ReceiveSome(handle, buf, kGreetingMaxBytes - got.size(), slice);
        if (n == vnnet_os::kNothingYet) continue;
        if (n <= 0) {
            end = TGreetingEnd::Closed;
            break;
        }
        got.append(buf, static_cast<size_t>(n));
        // Tested before the size, so a reply that becomes whole exactly at the limit counts as
        // Complete, not Full.
        if (GreetingProgress(got) != TGreetingProgress::NeedMore) {
            end = TGreetingEnd::Complete;
            break;
        }
        if (got.size() >= kGreetingMaxBytes) {
            end = TGreetingEnd::Full;
            break;
        }
    }
    // Reached from every end of the loop, even after a cancel or a close by the server. The size
    // less 1 leaves out the terminating zero: 6 bytes go out.
    vnnet_os::SendAll(handle, std::string_view(kQuit, sizeof kQuit - 1));
    return JudgeGreeting(got, end, waitMs);
}
