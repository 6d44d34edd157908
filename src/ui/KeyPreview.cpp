#include "ui/KeyPreview.h"

#include <algorithm>
#include <vector>

namespace {

// Every preview of this thread and the one hook that serves them all.
thread_local std::vector<TKeyPreview*> tPreviews;
thread_local HHOOK tHook = nullptr;

}  // namespace

TKeyPreview::TKeyPreview(HWND root, THandler handler) : root_(root), handler_(std::move(handler)) {
    if (!tHook)
        tHook =
            SetWindowsHookExA(WH_GETMESSAGE, &TKeyPreview::HookProc, nullptr, GetCurrentThreadId());
    tPreviews.push_back(this);
}

TKeyPreview::~TKeyPreview() {
    tPreviews.erase(std::remove(tPreviews.begin(), tPreviews.end(), this), tPreviews.end());
    if (tPreviews.empty() && tHook) {
        UnhookWindowsHookEx(tHook);
        tHook = nullptr;
    }
}

bool TKeyPreview::Offer(MSG& msg) {
    if (!root_ || !handler_) return false;
    if (msg.hwnd != root_ && !IsChild(root_, msg.hwnd)) return false;
    return handler_(msg);
}

LRESULT CALLBACK TKeyPreview::HookProc(int code, WPARAM wParam, LPARAM lParam) {
    // Only messages being removed from the queue count; a peek that leaves the message
    // there would otherwise show the same key twice.
    if (code == HC_ACTION && wParam == PM_REMOVE) {
        MSG* msg = reinterpret_cast<MSG*>(lParam);
        if (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) {
            try {
                // Copy: a handler may remove a preview from the list.
                std::vector<TKeyPreview*> previews = tPreviews;
                for (TKeyPreview* preview : previews) {
                    if (preview->Offer(*msg)) {
                        msg->message = WM_NULL;
                        break;
                    }
                }
            } catch (...) {
                // A failing handler must not take the message loop down with it.
            }
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
