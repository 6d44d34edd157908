// The number rule's cases, shared by the rule's own test and by the readers built on it
// (INI integers, the settings): one table, each layer run over it.
#pragma once

#include <climits>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

struct TNumberCase {
    std::string text;
    bool isNumber;
    int32_t value;  // when isNumber
};

// Names a case in test output: its first bytes, escaped, and its length.
inline void PrintTo(const TNumberCase& c, std::ostream* os) {
    static const char kHex[] = "0123456789ABCDEF";
    *os << '\'';
    for (size_t i = 0; i < c.text.size() && i < 16; ++i) {
        const unsigned char b = static_cast<unsigned char>(c.text[i]);
        if (b >= 0x20 && b < 0x7F) {
            *os << static_cast<char>(b);
        } else {
            *os << "\\x" << kHex[b >> 4] << kHex[b & 15];
        }
    }
    *os << (c.text.size() > 16 ? "...' (" : "' (") << c.text.size() << " bytes)";
}

inline const std::vector<TNumberCase>& NumberCases() {
    using namespace std::string_literals;
    static const std::vector<TNumberCase> cases = {
        {"0", true, 0},
        {"42", true, 42},
        {" 42", true, 42},
        {"   -7", true, -7},
        {"+15", true, 15},
        {"010", true, 10},
        {"2147483647", true, INT32_MAX},
        {"-2147483648", true, INT32_MIN},
        {"$FF", true, 255},
        {"$ff", true, 255},
        {"0x1A", true, 26},
        {"0X1a", true, 26},
        {"x10", true, 16},
        {"X10", true, 16},
        {"$FFFFFFFF", true, -1},
        {"$80000000", true, INT32_MIN},
        {"$000000001", true, 1},  // leading zeros do not count toward the 8 digits
        {"$0", true, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"-", false, 0},
        {"+", false, 0},
        {"--1", false, 0},
        {"-$10", false, 0},
        {"+0x10", false, 0},
        {"$", false, 0},
        {"0x", false, 0},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {std::string(10000, '9'), false, 0},
        {"$100000000", false, 0},
        {"abc", false, 0},
        {"12abc", false, 0},
        {std::string(4000, '0') + "z" + std::string(6000, '0'), false, 0},
        {"42 ", false, 0},
        {"12 ", false, 0},
        {"1 ", false, 0},
        {"\t42", false, 0},
        {"\t1", false, 0},
        {"4 2", false, 0},
        {"$FG", false, 0},
        {"0b101", false, 0},
        {"1.5", false, 0},
        {"1e3", false, 0},
        {"1\0"s, false, 0},
        {"\0"
         "1"s,
         false, 0},
        {"\xEF\xBC\x91\xEF\xBC\x92", false, 0},  // full-width digits
        {"\x80\xFF\x01", false, 0},
    };
    return cases;
}

// A case as an INI file stores it after "=": as it is, and in double quotes, which the
// reader takes off (the blanks inside them stay). Texts with blanks or quotes at their
// ends are stored in quotes only, since the reader would take those off.
struct TStoredNumberCase {
    std::string stored;
    const TNumberCase* number;
};

inline void PrintTo(const TStoredNumberCase& c, std::ostream* os) {
    *os << (c.stored.size() > c.number->text.size() ? "quoted " : "as it is ");
    PrintTo(*c.number, os);
}

inline std::vector<TStoredNumberCase> StoredNumberCases() {
    std::vector<TStoredNumberCase> out;
    auto trimmed = [](char c) { return c == ' ' || c == '\t' || c == '"' || c == '\''; };
    for (const TNumberCase& c : NumberCases()) {
        if (c.text.empty() || (!trimmed(c.text.front()) && !trimmed(c.text.back()))) {
            out.push_back({c.text, &c});
        }
        out.push_back({"\"" + c.text + "\"", &c});
    }
    return out;
}
