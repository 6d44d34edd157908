/*
 * Tests the condition before the clock, so even a bound of zero gives it one check before giving
 * up.
 */
#include "testkit/PollUntil.h"

#include <chrono>
#include <thread>

bool PollUntil(const std::function<bool()>& done, int boundMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}
