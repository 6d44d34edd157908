#include "ui/PopupMenu.h"

TPopupMenu::TPopupMenu() : menu_(CreatePopupMenu()) {}

void TPopupMenu::AddItem(UINT id, const std::string& caption, bool enabled, bool checked) {
    if (!menu_) return;
    AppendMenuA(menu_.Get(),
                MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED) | (checked ? MF_CHECKED : 0), id,
                caption.c_str());
}

void TPopupMenu::AddSeparator() {
    if (menu_) AppendMenuA(menu_.Get(), MF_SEPARATOR, 0, nullptr);
}

void TPopupMenu::SetDefault(UINT id) {
    if (menu_) SetMenuDefaultItem(menu_.Get(), id, FALSE);
}

UINT TPopupMenu::Track(HWND owner, POINT screen) const {
    if (!menu_) return 0;
    // The owner must be the foreground window, or the menu does not close when the user
    // clicks elsewhere; the posted null message lets the next click reach its target.
    SetForegroundWindow(owner);
    const BOOL chosen = TrackPopupMenu(menu_.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN,
                                       screen.x, screen.y, 0, owner, nullptr);
    PostMessageA(owner, WM_NULL, 0, 0);
    return static_cast<UINT>(chosen);
}
