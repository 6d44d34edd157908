// The result list's context menu: opened by a right-click on the list (which selects the
// row under the pointer), by Shift+F10 or by the menu key; and the copy shortcuts Ctrl+C
// and Ctrl+Shift+C, which work wherever the focus is in the main window.
#include <windowsx.h>

#include <string>

#include "app/FormMessages.h"
#include "app/FormSitelark.h"
#include "ui/Clipboard.h"
#include "ui/PopupMenu.h"

namespace {

// Menu item ids (returned by the menu, never sent as commands).
enum : UINT {
    kItemCheck = 1,
    kItemCopy,
    kItemCopyAll,
    kItemDelete,
    kItemDeleteUnreachable,
    kItemCheckFailed
};

}  // namespace

bool TFormSitelark::MenuKeyPreview(WORD key, TShiftState shift) {
    if (shift.alt) return false;
    UINT post = 0;
    if ((key == VK_F10 && shift.shift && !shift.ctrl) || (key == VK_APPS && !shift.ctrl))
        post = kMsgListMenu;
    else if (key == 'C' && shift.ctrl)
        post = shift.shift ? kMsgCopyAll : kMsgCopy;
    if (!post) return false;
    PostMessageA(hwnd_, post, 0, 0);
    return true;
}

bool TFormSitelark::MenuMessage(UINT msg, WPARAM, LPARAM lParam) {
    switch (msg) {
        case WM_CONTEXTMENU: {
            // The keyboard's requests (-1, -1) are served by the key preview.
            if (GET_X_LPARAM(lParam) == -1 && GET_Y_LPARAM(lParam) == -1) return true;
            const POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            int row = -1;
            if (!Res_ListBox.HitTest(screen, row)) return false;
            if (row >= 0) Res_ListBox.Select(row);
            SetFocus(Res_ListBox.Handle());
            ShowListMenu(screen, false);
            return true;
        }
        case kMsgListMenu:
            ShowListMenu(POINT{0, 0}, true);
            return true;
        case kMsgCopy:
            Copy_Cmd();
            return true;
        case kMsgCopyAll:
            CopyAll_Cmd();
            return true;
        default:
            return false;
    }
}

void TFormSitelark::ShowListMenu(POINT screen, bool atRow) {
    if (menuOpen_ || !IsWindowEnabled(hwnd_)) return;
    auto allows = [this](TFormCommand c) { return Allows(state_, c); };
    const int selected = Res_ListBox.Selected();
    const bool hasRow = selected >= 0;
    const bool anyFailed = !rows_.FailedRows().empty();

    if (atRow) {
        // Below the selected row's name, or the list's top-left corner.
        RECT r = Res_ListBox.RowRect(selected);
        POINT at{r.left + Scale(8), r.top + (r.bottom - r.top) / 2};
        RECT client;
        GetClientRect(Res_ListBox.Handle(), &client);
        if (!hasRow || IsRectEmpty(&r) || !PtInRect(&client, at)) at = POINT{Scale(8), Scale(8)};
        ClientToScreen(Res_ListBox.Handle(), &at);
        screen = at;
    }

    TPopupMenu menu;
    menu.AddItem(kItemCheck, "&Check", hasRow && allows(TFormCommand::CheckRow));
    menu.AddItem(kItemCheckFailed, "Check &failed entries",
                 anyFailed && allows(TFormCommand::CheckFailed));
    menu.AddItem(kItemCopy, "&Copy\tCtrl+C", hasRow && allows(TFormCommand::Copy));
    menu.AddItem(kItemCopyAll, "Copy &all\tCtrl+Shift+C",
                 rows_.Count() > 0 && allows(TFormCommand::CopyAll));
    menu.AddSeparator();
    menu.AddItem(kItemDelete, "&Delete...", hasRow && allows(TFormCommand::Delete));
    menu.AddItem(kItemDeleteUnreachable, "Delete &unreachable entries...",
                 anyFailed && allows(TFormCommand::DeleteUnreachable));
    menu.SetDefault(kItemCheck);

    menuOpen_ = true;
    const UINT chosen = menu.Track(hwnd_, screen);
    menuOpen_ = false;

    // The menu's loop served the scan's hand-overs: each command checks the state again.
    switch (chosen) {
        case kItemCheck:
            Res_ListBox_DblClick();
            break;
        case kItemCheckFailed:
            CheckFailed_Cmd();
            break;
        case kItemCopy:
            Copy_Cmd();
            break;
        case kItemCopyAll:
            CopyAll_Cmd();
            break;
        case kItemDelete:
            Del_Cmd();
            break;
        case kItemDeleteUnreachable:
            DelUnreachable_Cmd();
            break;
        default:
            break;
    }
}

void TFormSitelark::Copy_Cmd() {
    const int s = Res_ListBox.Selected();
    if (s < 0) return;
    SetClipboardText(hwnd_, rows_.Text(s));
}

void TFormSitelark::CopyAll_Cmd() {
    if (rows_.Count() == 0) return;
    SetClipboardText(hwnd_, rows_.CopyAllText());
}
