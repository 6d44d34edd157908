// Printable form of a byte string for failure reports: printable ASCII as it is, every
// other byte (and the backslash and quote) as \xHH, in quotes, cut after `limit` bytes.
#pragma once

#include <string>
#include <string_view>

inline std::string ShownBytes(std::string_view s, size_t limit = std::string_view::npos) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (char ch : s.substr(0, limit)) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"') {
            out += ch;
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out + (s.size() > limit ? "\"..." : "\"");
}
