// TPaintedWindow: the base of our windows that paint all of themselves in PaintTo, on the
// screen (WM_PAINT) and into a given DC (WM_PRINTCLIENT), with no separate background
// erase, so nothing flickers.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "ui/Window.h"

class TPaintedWindow : public TCustomWindow {
protected:
    // Paints the whole client area into `dc`.
    virtual void PaintTo(HDC dc) = 0;
    // Serves WM_PAINT, WM_PRINTCLIENT and WM_ERASEBKGND into `result`; false for any other
    // message. Call it first from HandleMessage.
    bool HandlePaintMessage(UINT msg, WPARAM wParam, LRESULT& result);
    // Draws the window's text on one line in `font` and colour value `color`, inside `r`,
    // with `align` (DT_* alignment flags), over what is already painted; "&" is shown as is.
    void DrawOwnText(HDC dc, HFONT font, uint32_t color, RECT& r, UINT align) const;
};
