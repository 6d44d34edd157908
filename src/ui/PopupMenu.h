// TPopupMenu: a context menu built for one showing and destroyed with its owner object.
// https://learn.microsoft.com/windows/win32/api/winuser/nf-winuser-trackpopupmenu
#pragma once

#include <windows.h>

#include <string>

#include "support/base/VnOwnerWin.h"

class TPopupMenu {
public:
    TPopupMenu();

    HMENU Handle() const { return menu_.Get(); }
    // Appends an item, with a check mark when `checked`; a TAB in `caption` separates the
    // shortcut text shown on the right.
    void AddItem(UINT id, const std::string& caption, bool enabled, bool checked = false);
    void AddSeparator();
    // The item shown in bold, chosen by a double-click on the menu.
    void SetDefault(UINT id);
    // Shows the menu at a screen point for `owner` and returns the chosen id, or 0 when the
    // menu was closed without a choice. Runs the menu's modal loop.
    UINT Track(HWND owner, POINT screen) const;

private:
    TMenuOwner menu_;
};
