// UTF-8 character by character: the one decoder of a character, the one encoder of a code
// point, and the cut by characters, for every unit that reads, folds, converts or cuts
// UTF-8 text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Decodes the UTF-8 character that starts at `p` (`n` bytes there): its code point in
// `ch` and its length in bytes (1 to 4). Returns 0, and leaves `ch` undefined, when the
// bytes start no character: `n` is 0, a continuation byte, a lead byte without all its
// continuation bytes, an overlong form or a value past U+10FFFF. The three-byte form of a
// surrogate is taken (so a lone surrogate of UTF-16 text survives a round trip, as PutUtf8
// writes it); callers that must refuse surrogates check `ch`.
inline size_t DecodeUtf8Char(const char* p, size_t n, uint32_t& ch) {
    if (n == 0) return 0;
    const auto b0 = static_cast<unsigned char>(p[0]);
    size_t need = 0;
    uint32_t min = 0;
    if (b0 < 0x80) {
        ch = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        need = 1, ch = b0 & 0x1Fu, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        need = 2, ch = b0 & 0x0Fu, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        need = 3, ch = b0 & 0x07u, min = 0x10000;
    } else {
        return 0;
    }
    if (n <= need) return 0;
    for (size_t k = 1; k <= need; ++k) {
        const auto b = static_cast<unsigned char>(p[k]);
        if ((b & 0xC0) != 0x80) return 0;
        ch = (ch << 6) | (b & 0x3Fu);
    }
    return ch >= min && ch <= 0x10FFFF ? need + 1 : 0;
}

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
// by characters, never inside one. A byte that starts no character (DecodeUtf8Char gives
// 0 there: a stray continuation byte, a lead byte cut short, an overlong form) counts as
// one character.
inline std::string Utf8Prefix(const std::string& text, size_t maxChars) {
    size_t i = 0;
    for (size_t chars = 0; i < text.size(); ++chars) {
        if (chars == maxChars) return text.substr(0, i);
        uint32_t cp = 0;
        const size_t len = DecodeUtf8Char(text.data() + i, text.size() - i, cp);
        i += len == 0 ? 1 : len;
    }
    return text;
}
