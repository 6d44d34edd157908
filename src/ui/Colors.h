// Colour values as the program holds them (0x00BBGGRR) turned into what GDI takes.
#pragma once

#include <windows.h>

#include <cstdint>

namespace ui {

// A value with the top bit set names a system colour by its low byte (as the class
// library's colour type does); any other value is used as it is.
inline COLORREF ToColorRef(uint32_t color) {
    if (color & 0x80000000u) return GetSysColor(static_cast<int>(color & 0xFFu));
    return static_cast<COLORREF>(color);
}

// Stand for "the system's button-face colour" and "the system's window-text colour" where
// a control's colour can be set.
constexpr uint32_t kColorBtnFace = 0x80000000u | COLOR_BTNFACE;
constexpr uint32_t kColorWindowText = 0x80000000u | COLOR_WINDOWTEXT;

}  // namespace ui
