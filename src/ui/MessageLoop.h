// The UI thread's message loop.
#pragma once

namespace ui {

// Gets and dispatches messages until WM_QUIT; returns its exit code. Key preview needs
// nothing here: it is a hook that every loop of the thread passes through.
int RunMessageLoop();

// Dispatches the messages waiting in the queue and returns (tests, start-up).
void ProcessPendingMessages();

}  // namespace ui
