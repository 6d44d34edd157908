// Letter case of names as the platform folds it: the same answers from the comparison, the
// hash and the folded form.
#include <gtest/gtest.h>

#include <string>

#include "support/base/VnCaseFold.h"
#include "testkit/AnsiText.h"

namespace {

struct FoldCase {
    const char* a;
    const char* b;
    bool same;
};

// UTF-8 texts.
const FoldCase kUtf8Cases[] = {
    {"Connections", "CONNECTIONS", true},
    {"M\xC3\xBCller", "M\xC3\x9CLLER", true},                        // ü Ü
    {"\xD0\xBF\xD1\x80\xD0\xB8", "\xD0\x9F\xD0\xA0\xD0\x98", true},  // при ПРИ
    {"\xCF\x89", "\xCE\xA9", true},                                  // ω Ω
    {"\xC3\xA4", "\xC3\x9C", false},                                 // ä Ü
    {"stra\xC3\x9F"
     "e",
     "STRASSE", false},   // ß has no single upper form
    {"a[", "A{", false},  // 0x20 apart, no letters
    {"abc", "abcd", false},
    {"", "", true},
    {"\xC3", "\xE3", false},  // stray bytes stay apart
    {"\xC3(", "\xC3(", true},
    {"\xFF\x41", "\xFF\x61", true},                  // a stray byte, then A a
    {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", true},  // beyond the BMP
};

class CaseFoldUtf8 : public ::testing::TestWithParam<FoldCase> {};

TEST_P(CaseFoldUtf8, ComparisonHashAndFoldedFormAgree) {
    const FoldCase& c = GetParam();
    const auto coding = TTextCoding::Utf8;
    EXPECT_EQ(SameFoldedText(c.a, c.b, coding), c.same) << c.a << " / " << c.b;
    EXPECT_EQ(SameFoldedText(c.b, c.a, coding), c.same);
    EXPECT_EQ(FoldText(c.a, coding) == FoldText(c.b, coding), c.same);
    if (c.same) {
        EXPECT_EQ(FoldedTextHash(c.a, coding), FoldedTextHash(c.b, coding));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CaseFoldUtf8, ::testing::ValuesIn(kUtf8Cases));

TEST(CaseFoldAnsi, LettersOfTheCodePageFold) {
    const auto coding = TTextCoding::Ansi;
    EXPECT_TRUE(SameFoldedText(AnsiText(u"M\u00fcller"), AnsiText(u"M\u00dcLLER"), coding));
    EXPECT_EQ(FoldText(AnsiText(u"M\u00fcller"), coding),
              FoldText(AnsiText(u"M\u00dcLLER"), coding));
    EXPECT_EQ(FoldedTextHash(AnsiText(u"\u00e9t\u00e9"), coding),
              FoldedTextHash(AnsiText(u"\u00c9T\u00c9"), coding));
    EXPECT_FALSE(SameFoldedText(AnsiText(u"\u00e4"), AnsiText(u"\u00dc"), coding));
}

}  // namespace
