#include "ui/OwnerDrawList.h"

#include <vector>

#include "ui/Colors.h"

bool TOwnerDrawList::Create(HWND parent, int id) {
    DWORD style = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                  LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
    hwnd_ = CreateChildControl("LISTBOX", "", style, WS_EX_CLIENTEDGE, parent, id);
    if (!hwnd_) return false;
    SetBackColor(backColor_);
    return true;
}

int TOwnerDrawList::Count() const {
    LRESULT n = SendMessageA(hwnd_, LB_GETCOUNT, 0, 0);
    return n == LB_ERR ? 0 : static_cast<int>(n);
}

int TOwnerDrawList::AddRow(const std::string& text, uint32_t color) {
    LRESULT i = SendMessageA(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (i < 0) return -1;
    SendMessageA(hwnd_, LB_SETITEMDATA, static_cast<WPARAM>(i), static_cast<LPARAM>(color));
    return static_cast<int>(i);
}

void TOwnerDrawList::Clear() { SendMessageA(hwnd_, LB_RESETCONTENT, 0, 0); }

bool TOwnerDrawList::DeleteRow(int index) {
    if (index < 0) return false;
    return SendMessageA(hwnd_, LB_DELETESTRING, static_cast<WPARAM>(index), 0) != LB_ERR;
}

std::string TOwnerDrawList::Text(int index) const {
    if (index < 0) return std::string();
    // The row is read in the list box's own character set, so no message mapping is
    // involved: Wine maps an ANSI LB_GETTEXT to a Unicode list box through a fixed
    // 512-character buffer on the stack, which a longer row overruns.
    if (!IsWindowUnicode(hwnd_)) {
        const LRESULT n = SendMessageA(hwnd_, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
        if (n == LB_ERR) return std::string();
        std::string text(static_cast<size_t>(n) + 1, '\0');
        const LRESULT got = SendMessageA(hwnd_, LB_GETTEXT, static_cast<WPARAM>(index),
                                         reinterpret_cast<LPARAM>(&text[0]));
        if (got == LB_ERR) return std::string();
        text.resize(static_cast<size_t>(got));
        return text;
    }
    const LRESULT n = SendMessageW(hwnd_, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (n == LB_ERR) return std::string();
    std::vector<wchar_t> wide(static_cast<size_t>(n) + 1);
    const LRESULT got = SendMessageW(hwnd_, LB_GETTEXT, static_cast<WPARAM>(index),
                                     reinterpret_cast<LPARAM>(wide.data()));
    if (got == LB_ERR || got == 0) return std::string();
    const int count = static_cast<int>(got);
    const int bytes =
        WideCharToMultiByte(CP_ACP, 0, wide.data(), count, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return std::string();
    std::string text(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), count, &text[0], bytes, nullptr, nullptr);
    return text;
}

bool TOwnerDrawList::SetText(int index, const std::string& text) {
    if (index < 0 || index >= Count()) return false;
    uint32_t color = Color(index);
    int selected = Selected();
    LRESULT top = SendMessageA(hwnd_, LB_GETTOPINDEX, 0, 0);

    // A list box cannot change a row's string in place: the row is removed and inserted
    // again with painting off. Turning painting off and on would repaint the whole list
    // (and flicker while a scan updates rows quickly), so the region that was waiting to
    // be painted is kept, and only this row is added to it.
    const bool painting = updateCount_ == 0;
    TGdiObject<HRGN> pending(CreateRectRgn(0, 0, 0, 0));
    int pendingKind = painting ? GetUpdateRgn(hwnd_, pending.Get(), FALSE) : NULLREGION;
    if (painting) SendMessageA(hwnd_, WM_SETREDRAW, FALSE, 0);

    SendMessageA(hwnd_, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
    SendMessageA(hwnd_, LB_INSERTSTRING, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageA(hwnd_, LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(color));
    if (selected == index) SendMessageA(hwnd_, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    if (top != LB_ERR) SendMessageA(hwnd_, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);

    if (painting) {
        SendMessageA(hwnd_, WM_SETREDRAW, TRUE, 0);
        ValidateRect(hwnd_, nullptr);
        if (pendingKind != NULLREGION && pendingKind != ERROR)
            InvalidateRgn(hwnd_, pending.Get(), TRUE);
        RECT row = RowRect(index);
        InvalidateRect(hwnd_, &row, FALSE);  // the row paints its whole rectangle
    }
    return true;
}

uint32_t TOwnerDrawList::Color(int index) const {
    if (index < 0 || index >= Count()) return 0;
    return static_cast<uint32_t>(
        SendMessageA(hwnd_, LB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

bool TOwnerDrawList::SetColor(int index, uint32_t color) {
    if (index < 0 || index >= Count()) return false;
    SendMessageA(hwnd_, LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(color));
    RECT row = RowRect(index);
    InvalidateRect(hwnd_, &row, FALSE);
    return true;
}

int TOwnerDrawList::Selected() const {
    LRESULT i = SendMessageA(hwnd_, LB_GETCURSEL, 0, 0);
    return i == LB_ERR ? -1 : static_cast<int>(i);
}

void TOwnerDrawList::Select(int index) {
    SendMessageA(hwnd_, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

RECT TOwnerDrawList::RowRect(int index) const {
    RECT r{};
    if (SendMessageA(hwnd_, LB_GETITEMRECT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&r)) == LB_ERR)
        return RECT{};
    return r;
}

void TOwnerDrawList::BeginUpdate() {
    if (updateCount_++ == 0) SendMessageA(hwnd_, WM_SETREDRAW, FALSE, 0);
}

void TOwnerDrawList::EndUpdate() {
    if (updateCount_ == 0) return;
    if (--updateCount_ == 0) {
        SendMessageA(hwnd_, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(hwnd_, nullptr, TRUE);
    }
}

void TOwnerDrawList::SetRowHeight(int height) {
    SendMessageA(hwnd_, LB_SETITEMHEIGHT, 0, MAKELPARAM(height, 0));
    InvalidateRect(hwnd_, nullptr, TRUE);
}

int TOwnerDrawList::RowHeight() const {
    return static_cast<int>(SendMessageA(hwnd_, LB_GETITEMHEIGHT, 0, 0));
}

void TOwnerDrawList::SetBackColor(uint32_t color) {
    if (backBrush_ && color == backColor_) return;
    backColor_ = color;
    backBrush_.Reset(CreateSolidBrush(ui::ToColorRef(color)));
    if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
}

void TOwnerDrawList::DrawItem(const DRAWITEMSTRUCT& item, const TDrawRow& drawRow) const {
    int index = static_cast<int>(item.itemID);
    if (index >= 0 && index < Count()) {
        if (drawRow) drawRow(item.hDC, index, item.rcItem, item.itemState);
    } else {
        FillRect(item.hDC, &item.rcItem, backBrush_.Get());
    }
    if (item.itemState & ODS_FOCUS) {
        ::SetTextColor(item.hDC, RGB(255, 255, 255));
        ::SetBkColor(item.hDC, RGB(0, 0, 0));
        DrawFocusRect(item.hDC, &item.rcItem);
    }
}
