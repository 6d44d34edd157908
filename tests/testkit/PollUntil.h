// Waiting on a condition no one signals: a counter of another process's or the platform's
// making (connects waiting at a listener, a shared pointer let go by a thread).
#pragma once

#include <chrono>
#include <functional>
#include <thread>

// Checks `done` every few milliseconds until it holds; false when the bound (against a
// broken build hanging the run) passes first.
inline bool PollUntil(const std::function<bool()>& done, int boundMs = 30000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}
