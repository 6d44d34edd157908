#include "ui/DialogKeys.h"

TShiftState ShiftStateOf(const MSG& msg) {
    TShiftState s;
    s.shift = GetKeyState(VK_SHIFT) < 0;
    s.ctrl = GetKeyState(VK_CONTROL) < 0;
    // A WM_SYSKEYDOWN carries Alt in its context bit; Ctrl+Alt combinations come as
    // WM_KEYDOWN, for which the key state tells.
    s.alt = (msg.message == WM_SYSKEYDOWN && (msg.lParam & (1L << 29))) || GetKeyState(VK_MENU) < 0;
    return s;
}

WORD AccessKeyOf(const char* caption) {
    for (const char* c = caption; *c; ++c) {
        if (*c == '&' && c[1]) {
            const char key = c[1];
            // Letters and digits have virtual-key codes equal to their upper-case ASCII codes, so
            // "E&xit" gives 'X' (0x58), which Key can compare directly.
            return static_cast<WORD>(key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key);
        }
    }
    return 0;
}

bool TDialogKeys::Key(WORD key, TShiftState shift, const std::vector<TKeyButton>& buttons) const {
    const bool plain = !shift.shift && !shift.ctrl && !shift.alt;
    auto press = [this](const TKeyButton& b, LPARAM how = 0) {
        PostMessageA(window_, pressMsg_, static_cast<WPARAM>(b.id), how);
    };
    if (key == VK_RETURN && plain) {
        // The focused push button, else the default button.
        HWND focus = GetFocus();
        const TKeyButton* target = nullptr;
        for (const TKeyButton& b : buttons)
            if (b.hwnd == focus) target = &b;
        for (const TKeyButton& b : buttons)
            if (!target && b.isDefault) target = &b;
        if (target) press(*target);
        return true;
    }
    if (key == VK_ESCAPE && plain) {
        // The first enabled cancel button, wherever the focus is.
        const TKeyButton* first = nullptr;
        for (const TKeyButton& b : buttons) {
            if (b.cancelOrder > 0 && IsWindowEnabled(b.hwnd) &&
                (!first || b.cancelOrder < first->cancelOrder))
                first = &b;
        }
        if (first) press(*first, kPressedByEscape);
        return true;
    }
    if (key == VK_TAB && !shift.alt && !shift.ctrl) {
        PostMessageA(window_, focusMsg_, shift.shift ? 1 : 0, 0);
        return true;
    }
    if (shift.alt && !shift.ctrl) {
        for (const TKeyButton& b : buttons) {
            if (AccessKeyOf(b.caption) == key) {
                press(b);
                return true;
            }
        }
    }
    return false;
}

void TDialogKeys::FocusNext(const std::vector<HWND>& order, bool backward) {
    const int n = static_cast<int>(order.size());
    HWND focus = GetFocus();
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (order[static_cast<size_t>(i)] == focus) at = i;
    for (int step = 1; step <= n; ++step) {
        int i = at < 0 ? (backward ? n - step : step - 1)
                       : ((at + (backward ? -step : step)) % n + n) % n;
        HWND candidate = order[static_cast<size_t>(i)];
        // A control of a disabled window (a box holds it) takes no focus from the box.
        if (IsWindowEnabled(candidate) && IsWindowVisible(candidate) &&
            IsWindowEnabled(GetAncestor(candidate, GA_ROOT))) {
            SetFocus(candidate);
            return;
        }
    }
}

void TDialogKeys::Press(HWND window, int id, HWND button) {
    // The same notification a click sends, so the key and the mouse take one path; whether
    // the command runs then is the window's to decide. A disabled or hidden button takes no
    // press, as it takes no click.
    if (IsWindowEnabled(button) && IsWindowVisible(button))
        SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(button));
}
