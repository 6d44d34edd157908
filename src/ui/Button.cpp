/*
 * Makes a system push button as a child control and reports whether its window exists.
 */
#include "ui/Button.h"

bool TButton::Create(HWND parent, int id, const std::string& text, bool isDefault) {
    DWORD style = WS_VISIBLE | WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    hwnd_ = CreateChildControl("BUTTON", text, style, 0, parent, id);
    return hwnd_ != nullptr;
}
