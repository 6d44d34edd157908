/*
 * Drives the window with real mouse and key input, pumping messages until the effect shows or the
 * wait runs out.
 */
#include "RowPeek.h"

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include "Clipboard.h"
#include "FormHost.h"
#include "support/base/VnWide.h"

namespace formtest {

// The list's handle is both the tool's window and its id; an unfilled buffer gives "".
std::string TipText(TFormAccess& form) {
    wchar_t buf[512] = {};
    TTTOOLINFOW ti{};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    ti.hwnd = form.Res_ListBox.Handle();
    ti.uId = reinterpret_cast<UINT_PTR>(form.Res_ListBox.Handle());
    ti.lpszText = buf;
    SendMessageW(form.Res_Tip.Handle(), TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&ti));
    return Utf8(buf);
}

// For a row from 20 to 36, `dy` -1 aims at 28 and 3 at 23.
bool HoverRow(TFormAccess& form, int row, int dy) {
    const RECT r = form.Res_ListBox.RowRect(row);
    POINT at{(r.left + r.right) / 2, dy < 0 ? (r.top + r.bottom) / 2 : r.top + dy};
    ClientToScreen(form.Res_ListBox.Handle(), &at);
    MoveMouseTo(at);
    return PumpUntil([&] { return form.Res_Tip.HotRow() == row; }, 10000);
}

// "old" makes the copy detectable, and comes back if nothing replaces it.
std::string CopyAllByKeys() {
    SetClipboard("old");
    SendKeys({VK_CONTROL, VK_SHIFT, 'C'});
    PumpUntil([] { return ClipboardText() != "old"; }, 10000);
    return ClipboardText();
}

}  // namespace formtest
