// Appending one code point to a UTF-8 string, for the units that turn UTF-16 or folded
// text into UTF-8.
#pragma once

#include <cstdint>
#include <string>

// Appends `cp` (below 0x110000) as one to four UTF-8 bytes. Surrogate code points get
// their three-byte form, so unpaired surrogates survive a round trip (as WTF-8 does).
inline void PutUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The first `maxChars` characters of the UTF-8 text `text` (all of it when shorter): a cut
// by characters, never inside one. Bytes that continue no character count as one each.
inline std::string Utf8Prefix(const std::string& text, size_t maxChars) {
    size_t chars = 0;
    int pending = 0;  // continuation bytes the character begun last still takes
    for (size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (pending > 0 && (b & 0xC0) == 0x80) {
            --pending;
            continue;
        }
        if (chars == maxChars) return text.substr(0, i);
        ++chars;
        pending = b >= 0xF0 && b < 0xF8   ? 3
                  : b >= 0xE0 && b < 0xF0 ? 2
                  : b >= 0xC0 && b < 0xE0 ? 1
                                          : 0;
    }
    return text;
}
