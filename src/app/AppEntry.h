// The program's run from its entry: the windows, the message loop, and the guard that
// turns a failure escaping them into one error box and a non-zero exit code.
#pragma once

#include <functional>

// Runs `body` and returns its result. An exception that escapes it is shown in one message
// box with the caption "Error": a std::exception's own message, or "Sitelark stopped after
// an unexpected failure." for one without a message or of any other type; the result is
// then 1. A quit request already queued is dropped first, so the box stays until answered.
int RunGuarded(const std::function<int()>& body);

// Takes the module handle for the boxes (VnDialogsInit), creates the application window
// and the main window (which runs its start-up sequence), shows it and runs the message
// loop until the main window is destroyed; returns the loop's exit code. Throws
// std::runtime_error when either window cannot be created.
int RunSitelark();
