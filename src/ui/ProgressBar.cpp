/*
 * Wraps the system progress bar, which itself holds the range and position, so every getter asks
 * the control.
 */
#include "ui/ProgressBar.h"

#include <commctrl.h>

bool TProgressBar::Create(HWND parent, int id) {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_PROGRESS_CLASS};
    // Registers the progress bar's window class, which must exist before the control is created.
    InitCommonControlsEx(&icc);
    hwnd_ = CreateChildControl(PROGRESS_CLASSA, "", WS_VISIBLE | PBS_SMOOTH, 0, parent, id);
    if (!hwnd_) return false;
    SendMessageA(hwnd_, PBM_SETRANGE32, 0, 100);
    SendMessageA(hwnd_, PBM_SETPOS, 0, 0);
    SendMessageA(hwnd_, PBM_SETSTEP, 1, 0);
    return true;
}

void TProgressBar::SetMax(int max) { SendMessageA(hwnd_, PBM_SETRANGE32, 0, max); }

int TProgressBar::Max() const {
    // FALSE asks for the upper limit; TRUE would return the lower.
    return static_cast<int>(SendMessageA(hwnd_, PBM_GETRANGE, FALSE, 0));
}

void TProgressBar::SetPosition(int position) { SendMessageA(hwnd_, PBM_SETPOS, position, 0); }

int TProgressBar::Position() const {
    return static_cast<int>(SendMessageA(hwnd_, PBM_GETPOS, 0, 0));
}
