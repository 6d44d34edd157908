// TButton: a push button (the system's BUTTON class). Clicks arrive at the form as
// WM_COMMAND with BN_CLICKED.
#pragma once

#include <windows.h>

#include <string>

#include "ui/Window.h"

class TButton : public TWindow {
public:
    // A visible push button with a tab stop; `isDefault` gives it the default-button frame.
    bool Create(HWND parent, int id, const std::string& text, bool isDefault);
    bool IsDefault() const {
        return (GetWindowLongA(hwnd_, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    }
    // Presses the button as a mouse click would (BM_CLICK).
    void Click() { SendMessageA(hwnd_, BM_CLICK, 0, 0); }
};
