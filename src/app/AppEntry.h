// The program's run from its entry: the windows, the message loop, and the guard that
// turns a failure escaping them into one error box and a non-zero exit code.
#pragma once

#include <functional>

// Runs `body` and returns its result. A failure that escapes it is shown in one box with
// the caption "Error" (its text: the failure's own message), and the result is then 1.
int RunGuarded(const std::function<int()>& body);

// Starts the units, creates the application window and the main window (which runs its
// start-up sequence), shows it and runs the message loop until it closes; returns the
// loop's exit code. Throws when a window cannot be created.
int RunSitelark();
