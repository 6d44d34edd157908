// The keyboard of a window with push buttons, answered as a dialog box answers it: Enter
// presses the focused push button, else the default one; Escape presses the enabled cancel
// button with the lowest cancel order; Tab and Shift+Tab move the focus through the enabled,
// visible controls in tab order; Alt with a letter presses the button whose caption marks
// that letter with "&". Presses and focus moves are posted to the window, so they run
// after the key's own message has been served.
#pragma once

#include <windows.h>

#include <vector>

// The LPARAM of a press that the Escape key posted (other presses post 0), so that a command
// it runs can tell: a question Escape opens must not default to the answer that acts.
constexpr LPARAM kPressedByEscape = 1;

// Modifier keys held with a key press.
struct TShiftState {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// The modifiers held with the key message `msg`.
TShiftState ShiftStateOf(const MSG& msg);

// The access key of a caption: the letter after its "&", upper case as its virtual-key
// code; 0 when it has none.
WORD AccessKeyOf(const char* caption);

// A push button as the keys see it.
struct TKeyButton {
    int id;
    HWND hwnd;
    const char* caption;  // "&" marks the access key
    bool isDefault;
    int cancelOrder;  // 0: not a cancel button
};

class TDialogKeys {
public:
    // `window` receives `pressMsg` (WPARAM: the button's id; LPARAM: kPressedByEscape when
    // Escape pressed it, else 0) and `focusMsg` (WPARAM: 1 for backward), and serves them
    // with Press and FocusNext.
    TDialogKeys(HWND window, UINT pressMsg, UINT focusMsg)
        : window_(window), pressMsg_(pressMsg), focusMsg_(focusMsg) {}

    // Answers `key` for `buttons` (in tab order): true when it is a dialog key, which is
    // then swallowed (Enter and Escape are, even with nothing to press).
    bool Key(WORD key, TShiftState shift, const std::vector<TKeyButton>& buttons) const;

    // Moves the focus to the next (or previous) enabled and visible window of `order`,
    // from the one holding it; from the first (or last) when none of them holds it. Nothing
    // moves while their window is disabled.
    static void FocusNext(const std::vector<HWND>& order, bool backward);

    // Sends `window` the click of `button` (WM_COMMAND, BN_CLICKED) when the button is
    // enabled and visible; `window` decides whether its command runs then (a key pressed
    // before a message box opened may arrive while the box holds the window disabled).
    static void Press(HWND window, int id, HWND button);

private:
    HWND window_;
    UINT pressMsg_;
    UINT focusMsg_;
};
