// The result list's context menu: opened by a right-click on the list (which selects the
// row under the pointer), by Shift+F10 or by the menu key; the two copy commands, which
// the menu and the shortcuts Ctrl+C and Ctrl+Shift+C run; and the greeting switch, a
// checked item while the check is on.
#include <windowsx.h>

#include <string>

#include "app/FormMessages.h"
#include "app/FormSitelark.h"
#include "ui/Clipboard.h"
#include "ui/PopupMenu.h"

const TFormSitelark::TMenuSpec TFormSitelark::kMenu[] = {
    {TFormCommand::CheckRow, "C&heck", false, false},
    {TFormCommand::CheckFailed, "Check &failed entries", false, false},
    {TFormCommand::ToggleGreeting, "Read FTP &greetings", false, false},
    {TFormCommand::Copy, "&Copy", false, true},
    {TFormCommand::CopyAll, "Copy &all", false, true},
    {TFormCommand::Delete, "&Delete...", true, false},
    {TFormCommand::DeleteUnreachable, "Delete u&nreachable entries...", false, false},
    {TFormCommand::UndoDelete, "&Undo delete", true, true},
};

bool TFormSitelark::MenuKeyPreview(WORD key, TShiftState shift) {
    if (shift.alt || shift.ctrl) return false;
    if (!(key == VK_F10 && shift.shift) && key != VK_APPS) return false;
    PostMessageA(hwnd_, kMsgListMenu, 0, 0);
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
            OpenListMenu(TMenuPlace{screen, false});
            return true;
        }
        case kMsgListMenu:
            OpenListMenu(TMenuPlace{POINT{0, 0}, true});
            return true;
        default:
            return false;
    }
}

void TFormSitelark::OpenListMenu(TMenuPlace place) {
    // Whether it opens (not inside a box, not beside a menu already open) is the gate's.
    menuPlace_ = place;
    Run(TFormCommand::ListMenu);
}

void TFormSitelark::ListMenu_Cmd() {
    POINT screen = menuPlace_.screen;
    const int selected = Res_ListBox.Selected();
    const bool hasRow = selected >= 0;

    if (menuPlace_.atRow) {
        // Below the selected row's name, or the list's top-left corner.
        RECT r = Res_ListBox.RowRect(selected);
        POINT at{r.left + Scale(8), r.top + (r.bottom - r.top) / 2};
        RECT client;
        GetClientRect(Res_ListBox.Handle(), &client);
        if (!hasRow || IsRectEmpty(&r) || !PtInRect(&client, at)) at = POINT{Scale(8), Scale(8)};
        ClientToScreen(Res_ListBox.Handle(), &at);
        screen = at;
    }

    // Item ids are the positions in kMenu, from 1 (0: no choice).
    TPopupMenu menu;
    UINT id = 0;
    for (const TMenuSpec& item : kMenu) {
        if (item.separatorBefore) menu.AddSeparator();
        std::string caption = item.caption;
        if (item.showsShortcut) caption += "\t" + ShortcutText(item.command);
        menu.AddItem(++id, caption, Available(item.command), Checked(item.command));
    }
    menu.SetDefault(1);

    menuOpen_ = true;
    const UINT chosen = menu.Track(hwnd_, screen);
    menuOpen_ = false;

    // The menu's loop served the scan's hand-overs: the gate is asked again.
    if (chosen >= 1 && chosen <= id) Run(kMenu[chosen - 1].command);
}

bool TFormSitelark::Checked(TFormCommand command) const {
    return command == TFormCommand::ToggleGreeting && AppSettings.Greeting;
}

void TFormSitelark::ToggleGreeting_Cmd() { ToggleGreeting(AppSettings); }

void TFormSitelark::Copy_Cmd() {
    SetClipboardText(hwnd_, Res_ListBox.Rows().Text(Res_ListBox.Selected()));
}

void TFormSitelark::CopyAll_Cmd() { SetClipboardText(hwnd_, Res_ListBox.Rows().CopyAllText()); }
