// Real input for the window tests: mouse and keys through the system's input queue
// (SendInput), as a user's hand gives them, so they take the same way to the window.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace formtest {

// Moves the mouse to a screen point and clicks the right or left button `clicks` times in a
// row (two make a double-click).
void ClickAt(POINT screen, bool right, int clicks = 1);
// Moves the mouse to a screen point, without a click.
void MoveMouseTo(POINT screen);
// Right-clicks the middle of `rowRect`, given in the client coordinates of the list `list`.
void RightClickRow(HWND list, RECT rowRect);

// Types `text` (UTF-8) character by character as a keyboard's characters (each one a
// press and a release), without serving any message.
void TypeText(const std::string& text);

// Presses keys in order and releases them in reverse, without serving any message.
void SendKeys(const std::vector<WORD>& keys);
// As SendKeys, then serves this thread's messages until every release has arrived (at most
// 5 s) and once more.
void PressKeys(const std::vector<WORD>& keys);

}  // namespace formtest
