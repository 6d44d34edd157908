/*
 * Serves the painting messages by sending both the screen's DC and a caller's DC through the same
 * PaintTo, and draws the window text for it.
 */
#include "ui/PaintedWindow.h"

#include "support/base/VnGdiOwnersWin.h"
#include "support/base/VnWide.h"
#include "ui/Colors.h"

bool TPaintedWindow::HandlePaintMessage(UINT msg, WPARAM wParam, LRESULT& result) {
    switch (msg) {
        case WM_PAINT: {
            // Even if PaintTo draws nothing, BeginPaint must validate the update region, or
            // WM_PAINT keeps coming.
            TPaintDC paint(hwnd_);
            PaintTo(paint.Get());
            result = 0;
            return true;
        }
        case WM_PRINTCLIENT:
            PaintTo(reinterpret_cast<HDC>(wParam));
            result = 0;
            return true;
        case WM_ERASEBKGND:
            result = 1;  // PaintTo fills everything
            return true;
        default:
            return false;
    }
}

void TPaintedWindow::DrawOwnText(HDC dc, HFONT font, uint32_t color, RECT& r, UINT align) const {
    const std::wstring text = Wide(Text());
    if (text.empty()) return;
    TSelectObject selectFont(dc, font);
    SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ui::ToColorRef(color));
    // DT_VCENTER in `align` works only together with DT_SINGLELINE.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
              align | DT_SINGLELINE | DT_NOPREFIX);
}
