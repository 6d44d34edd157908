// The ANSI code page is UTF-8 here. Unpaired surrogates travel as their three-byte form
// (as WTF-8 does), so UTF-16 text of any content survives a round trip.
#include <cstdint>

#include "support/base/IniUtf16.h"
#include "support/base/VnCodePage.h"

namespace {

void PutUnit(std::string& out, uint32_t unit) {
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>((unit >> 8) & 0xFF);
}

void PutUtf16(std::string& out, uint32_t cp) {
    if (cp >= 0x10000) {
        cp -= 0x10000;
        PutUnit(out, 0xD800 | (cp >> 10));
        PutUnit(out, 0xDC00 | (cp & 0x3FF));
    } else {
        PutUnit(out, cp);
    }
}

}  // namespace

std::string Utf16LeToAnsi(std::string_view in) {
    // The ANSI code page is UTF-8 here.
    return Utf16ToUtf8(in, false);
}

std::string AnsiToUtf16Le(std::string_view in) {
    std::string out;
    out.reserve(in.size() * 2);
    size_t i = 0;
    while (i < in.size()) {
        const auto b0 = static_cast<unsigned char>(in[i]);
        uint32_t cp = 0xFFFD;
        size_t len = 1;
        if (b0 < 0x80) {
            cp = b0;
        } else {
            size_t need = 0;
            uint32_t min = 0;
            if ((b0 & 0xE0) == 0xC0) {
                need = 1, cp = b0 & 0x1F, min = 0x80;
            } else if ((b0 & 0xF0) == 0xE0) {
                need = 2, cp = b0 & 0x0F, min = 0x800;
            } else if ((b0 & 0xF8) == 0xF0) {
                need = 3, cp = b0 & 0x07, min = 0x10000;
            }
            bool ok = need > 0 && i + need < in.size();
            for (size_t k = 1; ok && k <= need; ++k) {
                const auto b = static_cast<unsigned char>(in[i + k]);
                ok = (b & 0xC0) == 0x80;
                cp = (cp << 6) | (b & 0x3F);
            }
            if (ok && cp >= min && cp <= 0x10FFFF) {
                len = need + 1;
            } else {
                cp = 0xFFFD;  // a byte that starts no valid sequence
            }
        }
        PutUtf16(out, cp);
        i += len;
    }
    return out;
}

bool AnsiCodePageIsUtf8() { return true; }
