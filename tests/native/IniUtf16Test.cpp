// The UTF-16 unit of the INI engine: every sequence of UTF-16 units comes back unchanged
// through its UTF-8 form, in both byte orders.
#include <gtest/gtest.h>

#include <string>

#include "support/base/IniUtf16.h"

namespace {

std::string Units(const std::u16string& text, bool bigEndian) {
    std::string out;
    for (char16_t c : text) {
        const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    }
    return out;
}

struct TUtf16Case {
    const char16_t* text;
    const char* utf8;
};

const TUtf16Case kCases[] = {
    {u"plain", "plain"},
    {u"\u0141odz \u00fc", "\xC5\x81odz \xC3\xBC"},
    {u"\U0001F600", "\xF0\x9F\x98\x80"},
    {u"\xD83D"
     u"A",
     "\xED\xA0\xBD"
     "A"},                          // a lone high surrogate
    {u"A\xDC00", "A\xED\xB0\x80"},  // a lone low surrogate
    {u"\xDC00\xD800", "\xED\xB0\x80\xED\xA0\x80"},
    {u"\r\n", "\r\n"},
};

class IniUtf16Test : public ::testing::TestWithParam<TUtf16Case> {};

TEST_P(IniUtf16Test, RoundTripsInBothByteOrders) {
    const std::u16string text = GetParam().text;
    for (bool be : {false, true}) {
        const std::string bytes = Units(text, be);
        EXPECT_EQ(Utf16ToUtf8(bytes, be), GetParam().utf8);
        EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(bytes, be), be), bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, IniUtf16Test, ::testing::ValuesIn(kCases));

TEST(IniUtf16, BytesThatStartNoCharacterBecomeReplacementCharacters) {
    EXPECT_EQ(Utf8ToUtf16("a\xFF"
                          "b\xC3",
                          false),
              Units(u"a\uFFFDb\uFFFD", false));
}

}  // namespace
