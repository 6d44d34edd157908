#include "support/dialogs/VnKeepAboveWin.h"

// After <windows.h>, which it needs.
#include <commctrl.h>

namespace {

// How often the z-order is looked at for a rise that passed by WM_WINDOWPOSCHANGING.
const UINT kCheckMs = 100;

// True when a window placed after `insertAfter` would lie above `upper`.
bool WouldRiseAbove(HWND insertAfter, HWND upper) {
    if (insertAfter == HWND_TOP || insertAfter == HWND_NOTOPMOST) return true;
    if (insertAfter == HWND_BOTTOM || insertAfter == HWND_TOPMOST || insertAfter == upper) {
        return false;
    }
    for (HWND w = GetWindow(upper, GW_HWNDPREV); w != nullptr; w = GetWindow(w, GW_HWNDPREV)) {
        if (w == insertAfter) return true;
    }
    return false;
}

// Puts `upper` back just above `lower` when `lower` lies above it.
void RestoreOrder(HWND upper, HWND lower) {
    for (HWND w = GetWindow(upper, GW_HWNDPREV); w != nullptr; w = GetWindow(w, GW_HWNDPREV)) {
        if (w != lower) continue;
        const HWND before = GetWindow(lower, GW_HWNDPREV);
        SetWindowPos(upper, before != nullptr ? before : HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return;
    }
}

UINT_PTR IdOf(HWND upper) { return reinterpret_cast<UINT_PTR>(upper); }

}  // namespace

TKeepAbove::TKeepAbove(HWND upper, HWND lower) : upper_(upper), lower_(lower) {
    if (upper_ != nullptr && lower_ != nullptr && upper_ != lower_) {
        hooked_ = SetWindowSubclass(lower_, LowerProc, IdOf(upper_),
                                    reinterpret_cast<DWORD_PTR>(upper_)) != FALSE;
        // Wine raises a window that takes the focus in the X server's stacking and then
        // takes that order over, with no message to either window: a timer finds it.
        if (hooked_) SetTimer(lower_, IdOf(upper_), kCheckMs, nullptr);
    }
}

TKeepAbove::~TKeepAbove() {
    if (hooked_ && IsWindow(lower_)) {
        KillTimer(lower_, IdOf(upper_));
        RemoveWindowSubclass(lower_, LowerProc, IdOf(upper_));
    }
}

LRESULT CALLBACK TKeepAbove::LowerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR upperData) {
    const HWND upper = reinterpret_cast<HWND>(upperData);
    const bool shown = IsWindow(upper) && IsWindowVisible(upper);
    if (message == WM_WINDOWPOSCHANGING && shown) {
        // Every rise of the lower window, a click's activation included, stops just below
        // the upper one.
        auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
        if ((pos->flags & SWP_NOZORDER) == 0 && WouldRiseAbove(pos->hwndInsertAfter, upper)) {
            pos->hwndInsertAfter = upper;
        }
    } else if (message == WM_TIMER && wParam == id) {
        if (shown) RestoreOrder(upper, hwnd);
        return 0;
    } else if (message == WM_NCDESTROY) {
        KillTimer(hwnd, id);
        RemoveWindowSubclass(hwnd, LowerProc, id);
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}
