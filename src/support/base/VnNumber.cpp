/*
 * Turns text into a 32-bit integer: the prefix picks hexadecimal or decimal parsing, and the
 * result is written only once every character has passed, so a failed parse leaves the caller's
 * value untouched.
 */
#include "support/base/VnNumber.h"

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Hex digits after the prefix: at least one, at most 8 significant, nothing after them.
bool ParseHex(std::string_view s, int32_t& out) {
    if (s.empty()) return false;
    uint32_t v = 0;
    int significant = 0;
    for (char c : s) {
        int d = HexDigit(c);
        if (d < 0) return false;
        // Leading zeros are not counted: 0x0000000FF gives 255, while a ninth digit from the first
        // nonzero one on is refused before the shift could drop bits.
        if (significant > 0 || d != 0) {
            if (++significant > 8) return false;
        }
        v = (v << 4) | static_cast<uint32_t>(d);
    }
    out = static_cast<int32_t>(v);
    return true;
}

bool ParseDecimal(std::string_view s, int32_t& out) {
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return false;
    int64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
        // One above the largest int32, so that -2147483648 gets through; without the minus, the
        // check after the loop refuses it. Testing at each digit keeps v from overflowing on long
        // input.
        if (v > 2147483648LL) return false;
    }
    if (negative) v = -v;
    if (v > 2147483647LL) return false;
    out = static_cast<int32_t>(v);
    return true;
}

}  // namespace

bool TryParseNumber(std::string_view text, int32_t& out) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    std::string_view s = text.substr(i);
    if (s.empty()) return false;
    if (s[0] == '$' || s[0] == 'x' || s[0] == 'X') return ParseHex(s.substr(1), out);
    if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        return ParseHex(s.substr(2), out);
    }
    return ParseDecimal(s, out);
}

int32_t StrToIntDef(std::string_view text, int32_t def) {
    int32_t v = def;
    return TryParseNumber(text, v) ? v : def;
}
