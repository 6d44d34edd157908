// The UTF-8 decoder of one character, and the cut by characters built on it: never inside
// a character, bytes that start none one each.
#include <gtest/gtest.h>

#include <string>

#include "support/base/VnUtf8.h"

namespace {

// Runs Utf8Prefix over text, a limit counted in characters, and the bytes that must remain.
struct TPrefixCase {
    const char* title;
    std::string text;
    size_t maxChars;
    std::string prefix;
};

void PrintTo(const TPrefixCase& c, std::ostream* os) { *os << c.title; }

const TPrefixCase kCases[] = {
    {"shorter than the cut", "abc", 5, "abc"},
    {"as long as the cut", "abc", 3, "abc"},
    {"ASCII cut", "abcdef", 2, "ab"},
    {"nothing", "abc", 0, ""},
    {"two-byte characters", "\xC5\x81\xC3\xB3\x64\xC5\xBA", 2, "\xC5\x81\xC3\xB3"},
    {"three-byte characters", "\xE6\x9D\xB1\xE4\xBA\xAC", 1, "\xE6\x9D\xB1"},
    {"a four-byte character counts once", "\xF0\x9F\x8C\x90x", 1, "\xF0\x9F\x8C\x90"},
    {"stray continuation bytes count one each", "\x80\x80\x80", 2, "\x80\x80"},
    {"a lead byte cut short by ASCII",
     "\xC3"
     "ab",
     2,
     "\xC3"
     "a"},
    {"a three-byte surrogate form", "\xED\xA0\x80z", 1, "\xED\xA0\x80"},
    {"an overlong form counts byte by byte", "\xC0\x80z", 2, "\xC0\x80"},
    {"a lead byte cut short by the end", "a\xE2\x82", 2, "a\xE2"},
};

class Utf8PrefixTest : public ::testing::TestWithParam<TPrefixCase> {};

TEST_P(Utf8PrefixTest, CutsByCharacters) {
    const TPrefixCase& c = GetParam();
    EXPECT_EQ(Utf8Prefix(c.text, c.maxChars), c.prefix);
}

// No name function is given, since these titles contain blanks; tests are numbered and PrintTo
// shows the title.
INSTANTIATE_TEST_SUITE_P(Table, Utf8PrefixTest, ::testing::ValuesIn(kCases));

struct TDecodeCase {
    const char* title;
    std::string bytes;
    size_t length;  // 0: starts no character
    uint32_t cp;
};

void PrintTo(const TDecodeCase& c, std::ostream* os) { *os << c.title; }

const TDecodeCase kDecodeCases[] = {
    {"ASCII", "A", 1, 0x41},
    {"two bytes", "\xC3\xA9", 2, 0xE9},
    {"three bytes", "\xE2\x82\xAC", 3, 0x20AC},
    {"four bytes", "\xF0\x9F\x98\x80", 4, 0x1F600},
    {"the last code point", "\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
    {"a surrogate's three-byte form", "\xED\xB0\x80", 3, 0xDC00},
    {"nothing", "", 0, 0},
    {"a continuation byte", "\x80", 0, 0},
    {"a lead byte cut short", "\xC3", 0, 0},
    {"a lead byte before ASCII",
     "\xC3"
     "a",
     0, 0},
    {"an overlong two-byte form", "\xC1\xBF", 0, 0},
    {"an overlong three-byte form", "\xE0\x9F\xBF", 0, 0},
    {"past the last code point", "\xF4\x90\x80\x80", 0, 0},
    {"no lead byte", "\xF8\x88\x80\x80\x80", 0, 0},
};

class Utf8DecodeTest : public ::testing::TestWithParam<TDecodeCase> {};

TEST_P(Utf8DecodeTest, GivesTheCharacterOrNone) {
    const TDecodeCase& c = GetParam();
    uint32_t cp = 0;
    ASSERT_EQ(DecodeUtf8Char(c.bytes.data(), c.bytes.size(), cp), c.length);
    if (c.length > 0) {
        EXPECT_EQ(cp, c.cp);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Utf8DecodeTest, ::testing::ValuesIn(kDecodeCases));

}  // namespace
