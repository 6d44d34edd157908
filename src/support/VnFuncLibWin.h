// The Windows-only helpers of VnFuncLib: the owner window of every box, the message box
// and the shell's default action.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// The application's own top-level window: owner of every message box and dialog.
// Zero until the start-up sequence sets it.
extern HWND AppHandle;

// Shows `text` (each backslash-n pair turned into CR LF) under `caption` with the
// message box style `flags` plus MB_SETFOREGROUND, owned by AppHandle. Returns the id of
// the button pressed, or 0 when the box could not be shown. A line longer than 512
// characters shows its first 512 and "...".
int MsgBox(const std::string& text, const std::string& caption, uint32_t flags);

// MsgBox without the backslash-n replacement, for texts that hold file paths
// ("C:\new\wcx_ftp.ini" must not break its line at "\n").
int MsgBoxPlain(const std::string& text, const std::string& caption, uint32_t flags);

// The shell's default action (no verb) on `document`, owned by AppHandle.
// Returns the shell's result, which callers ignore.
HINSTANCE ShellOpen(const std::string& document, const std::string& parameters,
                    const std::string& directory, int showCmd);
