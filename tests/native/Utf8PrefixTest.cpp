// Cutting UTF-8 text by characters: never inside a character, stray bytes one each.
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

// \xC3 and ab are separate literals because a hex escape would swallow the a and b as further
// digits. That lone lead byte counts as one character, so a limit of 2 keeps it and the a.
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
};

class Utf8PrefixTest : public ::testing::TestWithParam<TPrefixCase> {};

TEST_P(Utf8PrefixTest, CutsByCharacters) {
    const TPrefixCase& c = GetParam();
    EXPECT_EQ(Utf8Prefix(c.text, c.maxChars), c.prefix);
}

// No name function is given, since these titles contain blanks; tests are numbered and PrintTo
// shows the title.
INSTANTIATE_TEST_SUITE_P(Table, Utf8PrefixTest, ::testing::ValuesIn(kCases));

}  // namespace
