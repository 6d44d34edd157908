#include "ui/OwnerDrawList.h"

#include <cstring>

#include "support/base/VnWide.h"
#include "ui/Colors.h"
#include "ui/Dpi.h"

bool TOwnerDrawList::Create(HWND parent, int id, TRowText text) {
    DWORD style = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                  LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
    hwnd_ = CreateChildControl("LISTBOX", "", style, WS_EX_CLIENTEDGE, parent, id);
    if (!hwnd_) return false;
    text_ = std::move(text);
    // A Unicode subclass: texts reach OnMessage in UTF-16 whoever sends them (the system
    // converts an ANSI sender's text), so a row keeps every character of its name.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    listProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc)));
    SetBackColor(backColor_);
    return true;
}

LRESULT CALLBACK TOwnerDrawList::SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<TOwnerDrawList*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self == nullptr || self->hwnd_ != hwnd) return DefWindowProcW(hwnd, msg, wParam, lParam);
    try {
        return self->OnMessage(msg, wParam, lParam);
    } catch (...) {
        return LB_ERR;  // out of memory for a row: the list box refuses it
    }
}

LRESULT TOwnerDrawList::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case LB_ADDSTRING:
        case LB_INSERTSTRING:
            return LB_ERR;  // the rows and their texts come from the owner only
        case LB_GETTEXTLEN: {
            const int i = static_cast<int>(wParam);
            return i >= 0 && i < Count() ? static_cast<LRESULT>(Wide(Text(i)).size()) : LB_ERR;
        }
        case LB_GETTEXT: {
            const int i = static_cast<int>(wParam);
            if (i < 0 || i >= Count() || lParam == 0) return LB_ERR;
            const std::wstring text = Wide(Text(i));
            std::memcpy(reinterpret_cast<wchar_t*>(lParam), text.c_str(),
                        (text.size() + 1) * sizeof(wchar_t));
            return static_cast<LRESULT>(text.size());
        }
        case WM_PAINT:
            if (wParam == 0) return PaintBuffered();
            // Painting into a DC it was given: the list box does it, the note goes over it.
            Forward(msg, wParam, lParam);
            DrawEmptyNote(reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_PRINTCLIENT:
            PrintClient(reinterpret_cast<HDC>(wParam), lParam);
            return 0;
        case WM_SIZE:
            // The note stays in the middle of whatever size the list has.
            if (Count() == 0 && !emptyNote_.empty()) InvalidateRect(hwnd_, nullptr, TRUE);
            break;
        case WM_ERASEBKGND:
            if (inPaint_) return 1;  // PaintBuffered paints the background with the rows
            break;
        case WM_CHAR:
            if (wParam >= 0x20 && wParam <= 0xFFFF) {
                SelectByInitial(static_cast<wchar_t>(wParam));
                return 0;
            }
            break;
        default:
            break;
    }
    return Forward(msg, wParam, lParam);
}

int TOwnerDrawList::AddRow() {
    const bool hadRows = Count() > 0;
    const LRESULT r = Forward(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L""));
    NoteFollowsRows(hadRows);
    return r < 0 ? -1 : static_cast<int>(r);
}

void TOwnerDrawList::PrintClient(HDC dc, LPARAM flags) {
    Forward(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), flags);
    DrawEmptyNote(dc);
}

void TOwnerDrawList::DrawEmptyNote(HDC dc) const {
    if (dc == nullptr || emptyNote_.empty() || Count() > 0) return;
    RECT client{};
    GetClientRect(hwnd_, &client);
    // The row's own left margin on both sides.
    const int margin = ui::Scale(3, ui::WindowDpi(hwnd_));
    RECT room{client.left + margin, client.top, client.right - margin, client.bottom};
    if (room.right <= room.left || room.bottom <= room.top) return;
    const std::wstring text = Wide(emptyNote_);
    const UINT format = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;
    const int saved = SaveDC(dc);
    const HFONT font = reinterpret_cast<HFONT>(Forward(WM_GETFONT, 0, 0));
    if (font) SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ui::ToColorRef(noteColor_));
    // Measured first, so the block of lines sits in the middle of the list.
    RECT box = room;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, format | DT_CALCRECT);
    const int height = box.bottom - box.top;
    RECT at = room;
    at.top = room.top + (room.bottom - room.top - height) / 2;
    at.bottom = at.top + height;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &at, format);
    RestoreDC(dc, saved);
}

void TOwnerDrawList::NoteFollowsRows(bool hadRows) {
    // Inside an update bracket EndUpdate repaints everything.
    if (updateCount_ == 0 && !emptyNote_.empty() && (Count() > 0) != hadRows)
        InvalidateRect(hwnd_, nullptr, TRUE);
}

void TOwnerDrawList::SetEmptyNote(const std::string& text, uint32_t color) {
    if (text == emptyNote_ && color == noteColor_) return;
    emptyNote_ = text;
    noteColor_ = color;
    if (hwnd_ && Count() == 0) InvalidateRect(hwnd_, nullptr, TRUE);
}

LRESULT TOwnerDrawList::PaintBuffered() {
    PAINTSTRUCT ps;
    inPaint_ = true;
    HDC dc = BeginPaint(hwnd_, &ps);
    inPaint_ = false;
    if (!dc) return 0;
    RECT client{};
    GetClientRect(hwnd_, &client);
    TMemoryDC memory(dc);
    TBitmapOwner bitmap(memory.Get() && client.right > 0 && client.bottom > 0
                            ? CreateCompatibleBitmap(dc, client.right, client.bottom)
                            : nullptr);
    if (bitmap) {
        // The rows are drawn off the screen and put on it in one step: the screen never
        // shows a row half drawn, nor a row of the old picture beside rows of the new.
        TSelectObject select(memory.Get(), bitmap.Get());
        FillRect(memory.Get(), &client, backBrush_.Get());
        PrintClient(memory.Get(), PRF_CLIENT);
        const RECT& r = ps.rcPaint;
        BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, memory.Get(), r.left, r.top,
               SRCCOPY);
    } else {
        FillRect(dc, &ps.rcPaint, backBrush_.Get());
        PrintClient(dc, PRF_CLIENT);
    }
    EndPaint(hwnd_, &ps);
    return 0;
}

void TOwnerDrawList::SelectByInitial(wchar_t ch) {
    const int n = Count();
    if (n == 0) return;
    auto upper = [](wchar_t c) {
        return static_cast<wchar_t>(reinterpret_cast<UINT_PTR>(
            CharUpperW(reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(c)))));
    };
    const wchar_t want = upper(ch);
    const LRESULT caret = Forward(LB_GETCARETINDEX, 0, 0);
    const int from = caret == LB_ERR ? 0 : static_cast<int>(caret) + 1;
    for (int k = 0; k < n; ++k) {
        const int row = (from + k) % n;
        // The first character lies in the first four bytes.
        const std::string text = Text(row);
        const std::wstring first = Wide(std::string_view(text).substr(0, 4));
        if (first.empty() || upper(first[0]) != want) continue;
        Forward(LB_SETCURSEL, static_cast<WPARAM>(row), 0);
        SendMessageA(GetParent(hwnd_), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd_), LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(hwnd_));
        return;
    }
}

int TOwnerDrawList::Count() const {
    const LRESULT n = hwnd_ ? Forward(LB_GETCOUNT, 0, 0) : 0;
    return n < 0 ? 0 : static_cast<int>(n);
}

bool TOwnerDrawList::Reset(int count) {
    const bool hadRows = Count() > 0;
    Forward(LB_RESETCONTENT, 0, 0);
    NoteFollowsRows(hadRows);
    if (count <= 0) return true;
    Forward(LB_INITSTORAGE, static_cast<WPARAM>(count), 0);
    for (int i = 0; i < count; ++i)
        if (AddRow() < 0) return false;
    return true;
}

bool TOwnerDrawList::DeleteRow(int index) {
    if (index < 0 || index >= Count()) return false;
    const bool deleted = Forward(LB_DELETESTRING, static_cast<WPARAM>(index), 0) != LB_ERR;
    NoteFollowsRows(true);
    return deleted;
}

std::string TOwnerDrawList::Text(int index) const {
    if (index < 0 || index >= Count() || !text_) return std::string();
    return text_(index);
}

void TOwnerDrawList::RepaintRow(int index) { InvalidateRow(index); }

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

bool TOwnerDrawList::HitTest(POINT screen, int& row) const {
    row = -1;
    POINT client = screen;
    ScreenToClient(hwnd_, &client);
    RECT area;
    GetClientRect(hwnd_, &area);
    if (!PtInRect(&area, client)) return false;
    const LRESULT hit = SendMessageA(hwnd_, LB_ITEMFROMPOINT, 0, MAKELPARAM(client.x, client.y));
    if (hit != LB_ERR && HIWORD(hit) == 0 && LOWORD(hit) < Count()) row = LOWORD(hit);
    return true;
}

void TOwnerDrawList::InvalidateRow(int index) {
    RECT row = RowRect(index);
    if (!IsRectEmpty(&row)) InvalidateRect(hwnd_, &row, FALSE);  // the row paints all of it
}

void TOwnerDrawList::InvalidateAllRows() {
    RECT client{};
    GetClientRect(hwnd_, &client);
    RECT below = client;
    const int last = Count() - 1;
    if (last >= 0) {
        const RECT lastRow = RowRect(last);
        if (!IsRectEmpty(&lastRow)) below.top = lastRow.bottom;
    }
    RECT rowsArea = client;
    rowsArea.bottom = below.top;
    if (rowsArea.bottom > rowsArea.top) InvalidateRect(hwnd_, &rowsArea, FALSE);
    if (below.bottom > below.top) InvalidateRect(hwnd_, &below, TRUE);
}

int TOwnerDrawList::ShowChanged(const std::vector<int>& rows) {
    // While the rows change and the selection moves the list box is marked hidden (its
    // style only: nothing on the screen changes), so it neither scrolls by moving its
    // pixels, which under Wine can leave a stale copy of a row on the screen, nor draws
    // rows or its scroll bar of its own; afterwards what changed is painted at once, in one
    // step from the bitmap. WM_SETREDRAW is not used: under Wine switching it back on
    // repaints more than all the rows cost.
    const LONG_PTR style = GetWindowLongPtrA(hwnd_, GWL_STYLE);
    const bool hide = updateCount_ == 0 && (style & WS_VISIBLE) != 0;
    TGdiObject<HRGN> pending(hide ? CreateRectRgn(0, 0, 0, 0) : nullptr);
    const int pendingKind =
        pending ? GetUpdateRgn(hwnd_, pending.Get(), FALSE) : static_cast<int>(NULLREGION);
    if (hide) SetWindowLongPtrA(hwnd_, GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_VISIBLE));
    const int oldSelected = Selected();
    const LRESULT oldTop = SendMessageA(hwnd_, LB_GETTOPINDEX, 0, 0);
    int last = -1;
    bool added = false;
    std::vector<int> changed;
    changed.reserve(rows.size());
    int count = Count();
    for (int row : rows) {
        if (row == count) {
            if (AddRow() < 0) continue;
            ++count;
            added = true;
        } else if (row < 0 || row > count) {
            continue;
        }
        changed.push_back(row);
        last = row;
    }
    if (last >= 0) Select(last);
    const LRESULT newTop = SendMessageA(hwnd_, LB_GETTOPINDEX, 0, 0);
    if (hide) {
        SetWindowLongPtrA(hwnd_, GWL_STYLE, style);
        if (pendingKind != NULLREGION && pendingKind != ERROR)
            InvalidateRgn(hwnd_, pending.Get(), FALSE);
    }
    if (newTop != oldTop || added) {
        // The scroll bar moved too; the rows shown all changed place.
        if (hide)
            RedrawWindow(hwnd_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
        InvalidateAllRows();
    } else {
        for (int row : changed) InvalidateRow(row);
        if (oldSelected != last && oldSelected >= 0) InvalidateRow(oldSelected);
        if (last >= 0) InvalidateRow(last);
    }
    if (updateCount_ == 0) UpdateWindow(hwnd_);
    return last;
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
