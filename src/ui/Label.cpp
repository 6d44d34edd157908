/*
 * Keeps a label's window as large as its text and paints it. A change of text, font, boldness or
 * room leads to AutoSize, which first lets FitFont choose the font, then measures with that font
 * and sets the bounds. Painting uses the same DrawFont, so the measured and the drawn text agree.
 * The base font belongs to the form and must outlive its use here, while the bold and fitted
 * variants are the label's own.
 */
#include "ui/Label.h"

#include <algorithm>

#include "support/base/VnWide.h"
#include "ui/Dpi.h"

bool TLabel::Create(HWND parent, int id, const std::string& text) {
    return CreateCustom("SitelarkLabel", 0, 0, text, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id))) != nullptr;
}

void TLabel::SetCaption(const std::string& text) {
    SetText(text);  // WM_SETTEXT resizes
}

void TLabel::SetTextColor(uint32_t color) {
    textColor_ = color;
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void TLabel::SetBold(bool bold) {
    bold_ = bold;
    boldFont_.Reset();
    if (bold_ && baseFont_) boldFont_ = ui::CreateFontVariant(baseFont_, true);
    AutoSize();
}

HFONT TLabel::DrawFont() const { return fitFont_ ? fitFont_.Get() : StyledFont(); }

SIZE TLabel::TextSize() const { return TextSizeIn(DrawFont()); }

SIZE TLabel::TextSizeIn(HFONT font) const {
    SIZE size{0, 0};
    TWindowDC dc(hwnd_);
    if (!dc.Get()) return size;
    TSelectObject selectFont(dc.Get(), font);
    const std::wstring text = Wide(Text());
    TEXTMETRICW tm{};
    GetTextMetricsW(dc.Get(), &tm);
    if (!text.empty())
        GetTextExtentPoint32W(dc.Get(), text.c_str(), static_cast<int>(text.size()), &size);
    // The height comes from the font, so an empty label still has the height of one line.
    size.cy = tm.tmHeight;
    return size;
}

void TLabel::FitFont() {
    // A font fitted to an earlier text or room must go, or DrawFont would keep using it.
    fitFont_.Reset();
    if (!hasRoom_) return;
    const int room = right_ - leftmost_;
    if (TextSizeIn(StyledFont()).cx <= room) return;
    const int height = ui::FontHeight(StyledFont());
    const int full = height < 0 ? -height : height;
    // For a height of 11 this tries 10, 9 and 8, since 3 * 8 = 24 is at least 22 but 3 * 7 = 21 is
    // not. If even 8 is too wide, it stays in use.
    for (int h = full - 1; h >= 1 && 3 * h >= 2 * full; --h) {
        fitFont_ = ui::CreateFontOfHeight(StyledFont(), h);
        if (!fitFont_ || TextSizeIn(fitFont_.Get()).cx <= room) return;
    }
}

void TLabel::AutoSize() {
    if (!hwnd_) return;
    FitFont();
    const SIZE size = TextSize();
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    POINT at{0, 0};
    if (hasRoom_) {
        // With home 100, leftmost 40 and right 200, a text 90 wide stays at 100, while one 130
        // wide moves to 70.
        at = POINT{std::max(leftmost_, std::min(home_, right_ - static_cast<int>(size.cx))),
                   Bounds().top};
    } else {
        flags |= SWP_NOMOVE;
    }
    SetWindowPos(hwnd_, nullptr, at.x, at.y, size.cx, size.cy, flags);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void TLabel::SetRoom(int home, int leftmost, int right) {
    hasRoom_ = true;
    home_ = home;
    leftmost_ = leftmost;
    right_ = right;
    AutoSize();
}

void TLabel::PaintTo(HDC dc) {
    RECT r;
    GetClientRect(hwnd_, &r);
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    DrawOwnText(dc, DrawFont(), textColor_, r, DT_LEFT | DT_TOP);
}

LRESULT TLabel::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT painted = 0;
    if (HandlePaintMessage(msg, wParam, painted)) return painted;
    switch (msg) {
        case WM_SETTEXT: {
            // The new text must be stored first, because AutoSize reads it back to measure it.
            LRESULT r = Default(msg, wParam, lParam);
            AutoSize();
            return r;
        }
        case WM_SETFONT:
            baseFont_ = reinterpret_cast<HFONT>(wParam);
            // The bold variant was made from the previous base font, so it is made anew.
            boldFont_.Reset();
            if (bold_ && baseFont_) boldFont_ = ui::CreateFontVariant(baseFont_, true);
            AutoSize();
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(baseFont_);
        case WM_NCHITTEST:
            return HTTRANSPARENT;  // clicks go to what lies below, as on a label
        default:
            return Default(msg, wParam, lParam);
    }
}
