// Text in the ANSI code page (UTF-8 on POSIX), or in UTF-8, written as UTF-16 in a test, so
// that one test names the same letters on every platform.
#pragma once

#include <string>

#include "support/base/IniUtf16.h"
#include "support/base/VnCodePage.h"

inline std::string AnsiText(const std::u16string& text) {
    std::string le;
    for (char16_t c : text) {
        le += static_cast<char>(c & 0xFF);
        le += static_cast<char>(c >> 8);
    }
    return Utf16LeToAnsi(le);
}

// The same letters in UTF-8, as rows hold them.
inline std::string Utf8Text(const std::u16string& text) {
    std::string le;
    for (char16_t c : text) {
        le += static_cast<char>(c & 0xFF);
        le += static_cast<char>(c >> 8);
    }
    return Utf16ToUtf8(le, false);
}
