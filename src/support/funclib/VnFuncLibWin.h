// The Windows-only helpers of VnFuncLib: the owner window of every box, the message box,
// the program's own path and the shell's default action.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// The application's own top-level window: owner of every message box and dialog.
// Zero until the start-up sequence sets it.
extern HWND AppHandle;

// Makes a box application-modal for as long as it lives: every other visible, enabled
// top-level window of this thread is disabled, so no mouse or keyboard input reaches the
// program's windows but the box's, and no command can start inside it. When it goes it
// enables them again and gives the activation and the focus back to where they were.
// Every message box opens inside one: they are a command's questions and reports, and a
// second command must not start while the first waits for its answer. The about box and
// the input box do not: they leave the main window usable.
class TModalScope {
public:
    TModalScope();
    ~TModalScope();
    TModalScope(const TModalScope&) = delete;
    TModalScope& operator=(const TModalScope&) = delete;

private:
    std::vector<HWND> disabled_;
    HWND active_;
    HWND focus_;
};

// Shows the UTF-8 `text` (each backslash-n pair turned into CR LF) under `caption` with the
// message box style `flags` plus MB_SETFOREGROUND, owned by AppHandle. Returns the id of
// the button pressed, or 0 when the box could not be shown. A line longer than 512
// characters shows its first 512 and "...".
int MsgBox(const std::string& text, const std::string& caption, uint32_t flags);

// MsgBox without the backslash-n replacement, for texts that hold file paths
// ("C:\new\wcx_ftp.ini" must not break its line at "\n").
int MsgBoxPlain(const std::string& text, const std::string& caption, uint32_t flags);

// Full path of the running program's file in UTF-8, however long: the buffer grows until
// the path fits, starting at `firstSize` characters. Empty when the system cannot tell.
std::string ExePath(size_t firstSize = MAX_PATH);
// The folder of ExePath() with its trailing backslash; empty when unknown.
std::string ExeDir();

// The shell's default action (no verb) on `document`, owned by AppHandle.
// Returns the shell's result, which callers ignore.
HINSTANCE ShellOpen(const std::string& document, const std::string& parameters,
                    const std::string& directory, int showCmd);
