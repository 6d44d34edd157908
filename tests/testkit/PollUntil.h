// Waiting for a state another thread or process brings about, where no message loop
// needs serving (the window tests' PumpUntil serves one while it waits).
#pragma once

#include <functional>

// Checks `done` every few milliseconds until it holds; false when the bound passes first.
// The bound only keeps a broken build from hanging the run.
bool PollUntil(const std::function<bool()>& done, int boundMs = 30000);
