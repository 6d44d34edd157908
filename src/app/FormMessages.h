// The messages the form posts to itself, every one in this list so no two share a number.
// The key preview posts them (it must not do real work inside its hook); the form's window
// procedure serves them.
#pragma once

#include <windows.h>

// Press the button with this id (wParam) if it is enabled; lParam is kPressedByEscape
// (ui/DialogKeys.h) when the Escape key asked for the press.
constexpr UINT kMsgPressButton = WM_APP + 1;
// Move the focus to the next (wParam 0) or previous control.
constexpr UINT kMsgFocusNext = WM_APP + 2;
// Open the list's menu for the selected row.
constexpr UINT kMsgListMenu = WM_APP + 20;
// Run the command (wParam: a TFormCommand) if the gate allows it then.
constexpr UINT kMsgRunCommand = WM_APP + 21;
