// TKeyPreview: lets a window see key presses (WM_KEYDOWN, WM_SYSKEYDOWN) meant for itself
// or any of its descendants before the focused control does.
//
// It is a WH_GETMESSAGE hook on the UI thread, so it works in every message loop of the
// thread: our own, and the modal loops of message boxes, dialogs and menus, which never
// run our loop's code. The handler runs inside the hook: it must decide quickly and leave
// real work to posted messages (a modal loop inside a hook is asking for trouble).
#pragma once

#include <windows.h>

#include <functional>

class TKeyPreview {
public:
    // Returns true to swallow the key: the message is then turned into WM_NULL.
    using THandler = std::function<bool(const MSG&)>;

    // Installs the hook for `root` on the calling thread.
    TKeyPreview(HWND root, THandler handler);
    ~TKeyPreview();
    TKeyPreview(const TKeyPreview&) = delete;
    TKeyPreview& operator=(const TKeyPreview&) = delete;

private:
    static LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam);
    bool Offer(MSG& msg);

    HWND root_;
    THandler handler_;
};
