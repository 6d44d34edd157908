// Keeps one top-level window above another that it does not belong to, while both are
// open: the about box, owned by the application window, above the main window. Windows
// only.
#pragma once

#include <windows.h>

// While it lives, `lower` never rises above `upper` in the z-order: a click on `lower`
// activates it and leaves `upper` in front, as an owned window stays in front of its
// owner. Neither window is disabled. A rise that passes by WM_WINDOWPOSCHANGING (under Wine,
// whose window order follows the X server's, which raises a window as it takes the focus)
// is undone by a check every 0.1 s. Undone when the object goes, or for good when either
// window is destroyed.
class TKeepAbove {
public:
    TKeepAbove(HWND upper, HWND lower);
    ~TKeepAbove();
    TKeepAbove(const TKeepAbove&) = delete;
    TKeepAbove& operator=(const TKeepAbove&) = delete;

private:
    static LRESULT CALLBACK LowerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR id, DWORD_PTR upper);
    HWND upper_;
    HWND lower_;
    bool hooked_ = false;
};
