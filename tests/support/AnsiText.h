// Text in the ANSI code page (UTF-8 on POSIX) written as UTF-16 in a test, so that one test
// names the same letters on every platform.
#pragma once

#include <string>

#include "support/VnCodePage.h"

inline std::string AnsiText(const std::u16string& text) {
    std::string le;
    for (char16_t c : text) {
        le += static_cast<char>(c & 0xFF);
        le += static_cast<char>(c >> 8);
    }
    return Utf16LeToAnsi(le);
}
