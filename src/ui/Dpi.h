// Dots per inch: the layout is designed at 96 dpi and scaled to the window's resolution.
#pragma once

#include <windows.h>

#include "support/base/VnDpi.h"
#include "support/base/VnGdiOwnersWin.h"

namespace ui {

// kDesignDpi of VnDpi.h, in the type the Win32 calls take.
constexpr UINT kDesignDpi = static_cast<UINT>(::kDesignDpi);

// The window's resolution: GetDpiForWindow where the system has it (looked up at run
// time, since older systems lack it), else the screen's LOGPIXELSY.
UINT WindowDpi(HWND hwnd);

// A length in 96-dpi pixels at `dpi` (ScaleFromDesignDpi).
inline int Scale(int value, UINT dpi) { return ScaleFromDesignDpi(value, static_cast<int>(dpi)); }

// The window font at `dpi`: Tahoma, character height 11 pixels at 96 dpi, regular or bold,
// default character set.
TFontOwner CreateWindowFont(UINT dpi, bool bold);

// A bold or regular copy of `font` (same face and height).
TFontOwner CreateFontVariant(HFONT font, bool bold);

// The height a font was created with (negative: character height without leading).
int FontHeight(HFONT font);
// The full height of a line of text in `font` (leading included), measured; 0 on failure.
int LineHeight(HFONT font);
// `font` with its character height set to `height` pixels; null on failure.
TFontOwner CreateFontOfHeight(HFONT font, int height);

}  // namespace ui
