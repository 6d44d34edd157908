// Text replacement, colour blending, Choose, ASCII name comparison and the file test.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/base/VnAscii.h"
#include "support/funclib/VnFuncLib.h"
#include "testkit/TestFiles.h"

namespace {

// One call of ReplaceStr with its return value and the text it leaves behind.
struct ReplaceCase {
    const char* name;
    const char* text;
    const char* find;
    const char* replacement;
    // Counted from 1; zero and negative positions are refused with -1.
    int startPos;
    // Zero means no limit, and a negative count replaces nothing.
    int maxCount;
    // The number of replacements made, or -1 when the arguments are refused, in which case the
    // text stays as it was.
    int result;
    const char* after;
};

// In these literals "\\n" is a backslash and an n, two characters, and not a line break. In
// MaxCountOneFromStartPos the matches start at positions 2 and 5; starting at 3 skips the first,
// so the single replacement falls on the second. The search goes on behind each replacement: "aaa"
// with a doubled ends after 3 hits, and the "ab" that forms when the middle of "aabb" is removed
// stays.
const ReplaceCase kReplaceCases[] = {
    {"EmptyFind", "abc", "", "x", 1, 0, -1, "abc"},
    {"StartPosZero", "a\\nb", "\\n", "\r\n", 0, 0, -1, "a\\nb"},
    {"StartPosNegative", "a\\nb", "\\n", "\r\n", -3, 0, -1, "a\\nb"},
    {"StartPosBeyondEnd", "a\\nb", "\\n", "\r\n", 5, 0, 0, "a\\nb"},
    {"EmptyText", "", "a", "b", 1, 0, 0, ""},
    {"AllMatches", "one\\ntwo\\nthree", "\\n", "\r\n", 1, 0, 2, "one\r\ntwo\r\nthree"},
    {"MaxCountOne", "a\\nb\\nc", "\\n", "\r\n", 1, 1, 1, "a\r\nb\\nc"},
    {"MaxCountOneFromStartPos", "a\\nb\\nc", "\\n", "\r\n", 3, 1, 1, "a\\nb\r\nc"},
    {"NegativeMaxCount", "a\\nb", "\\n", "\r\n", 1, -1, 0, "a\\nb"},
    {"MatchBeforeStartPosKept", "abab", "ab", "X", 2, 0, 1, "abX"},
    {"MatchAtLastPosition", "abc", "c", "X", 3, 0, 1, "abX"},
    {"InsertedTextNotSearched", "aaa", "a", "aa", 1, 0, 3, "aaaaaa"},
    {"EmptyReplacementAdjacent", "ababc", "ab", "", 1, 0, 2, "c"},
    {"EmptyReplacementNoRescanBehind", "aabb", "ab", "", 1, 0, 1, "ab"},
    {"PieceCutShortByEnd", "xab", "abc", "X", 1, 0, 0, "xab"},
    {"CaseCounts", "a\\Nb", "\\n", "\r\n", 1, 0, 0, "a\\Nb"},
    {"DoubleBackslash", "a\\\\nb", "\\n", "\r\n", 1, 0, 1, "a\\\r\nb"},
};

class ReplaceStrTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceStrTest, ReplacesAsTabled) {
    const ReplaceCase& c = GetParam();
    // A copy of its own, because ReplaceStr changes the text in place.
    std::string text = c.text;
    EXPECT_EQ(ReplaceStr(text, c.find, c.replacement, c.startPos, c.maxCount), c.result);
    EXPECT_EQ(text, c.after);
}

INSTANTIATE_TEST_SUITE_P(Table, ReplaceStrTest, ::testing::ValuesIn(kReplaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReplaceStr, ZeroBytesInText) {
    // The lengths are given explicitly, since building a string from a plain literal would stop at
    // the first zero byte.
    std::string text("a\0b\0b", 5);
    EXPECT_EQ(ReplaceStr(text, std::string("\0b", 2), "X", 1, 0), 2);
    EXPECT_EQ(text, "aXX");
}

// Two colours, a weight from 0 (all base) to 255 (all target), and the blend expected.
struct BlendCase {
    uint32_t base;
    uint32_t target;
    uint8_t weight;
    uint32_t result;
};

// Each of the three low bytes becomes base + (target - base) * weight / 255, with the division
// truncated towards zero. From 0x30 to 0 at weight 100 the step is -18.8, cut to -18, which gives
// 0x1E. The top byte of the result is 0 whatever the inputs hold there.
const BlendCase kBlendCases[] = {
    {0x00000010, 0x00000000, 100, 0x0000000A},  // -6.27 truncates to -6
    {0x00000000, 0x00000010, 100, 0x00000006},  // +6.27 truncates to 6
    {0x00102030, 0x00000000, 100, 0x000A141E},  // each byte on its own
    {0x8000000F, 0x00FFFFFF, 32, 0x0020202D},   // top byte of the input ignored
    {0x00000000, 0x00FFFFFF, 32, 0x00202020},   // selected row fill on black
    {0x0000FF00, 0x00FFFFFF, 128, 0x0080FF80},  // good row detail
    {0x000000FF, 0x00FFFFFF, 128, 0x008080FF},  // bad row detail
    {0x0000FFFF, 0x00FFFFFF, 128, 0x0080FFFF},  // normal row detail
    {0xFF123456, 0x00ABCDEF, 0, 0x00123456},
    {0x12345678, 0xFFABCDEF, 255, 0x00ABCDEF},
    {0x00FFFFFF, 0x00000000, 255, 0x00000000},
    {0x00FF00FF, 0x0000FF00, 1, 0x00FE01FE},  // 1/255 of 255 is exactly 1
    {0x00FF00FF, 0x0000FE00, 1, 0x00FE00FE},  // green: 254/255 truncates to 0
};

class BlendColorTest : public ::testing::TestWithParam<BlendCase> {};

TEST_P(BlendColorTest, BlendsPerByte) {
    const BlendCase& c = GetParam();
    // The weight is cast to int because a uint8_t would be streamed as a character.
    EXPECT_EQ(BlendColor(c.base, c.target, c.weight), c.result)
        << std::hex << c.base << " -> " << c.target << " w " << std::dec << int(c.weight);
}

INSTANTIATE_TEST_SUITE_P(Table, BlendColorTest, ::testing::ValuesIn(kBlendCases));

TEST(Choose, PicksSecondWhenFlagSet) {
    EXPECT_EQ(Choose(0x002020C0, 0x00008000, true), 0x00008000);
    EXPECT_EQ(Choose(0x002020C0, 0x00008000, false), 0x002020C0);
    EXPECT_EQ(Choose(-1, -1, true), -1);
}

TEST(LowerAscii, MakesOnlyAsciiCapitalsSmall) {
    EXPECT_EQ(LowerAsciiText("C:\\Program Files\\TOTALCMD"), "c:\\program files\\totalcmd");
    EXPECT_EQ(LowerAsciiText("@AZ[`az{"), "@az[`az{");  // the neighbours of both ranges stay
    EXPECT_EQ(LowerAsciiText("\xC4\xD6\xDC"), "\xC4\xD6\xDC");  // non-ASCII bytes stay
    // Lengths again, so that the letter behind the zero byte is part of the check.
    EXPECT_EQ(LowerAsciiText(std::string("A\0B", 3)), std::string("a\0b", 3));
    EXPECT_EQ(LowerAscii('Q'), 'q');
    EXPECT_EQ(LowerAscii('q'), 'q');
}

TEST(IsFile, TellsFilesFromEverythingElse) {
    TTempDir dir;
    ASSERT_FALSE(dir.Path().empty());
    const std::string file = dir.File("wcx_ftp.ini");
    // ASSERT and not EXPECT: without the file on disk the checks below would say nothing about
    // IsFile.
    ASSERT_TRUE(WriteFileBytes(file, "[CONNECTIONS]\n"));
    const std::string empty = dir.File("empty.ini");
    // A file of no bytes must count as a file, so a test by size would not do.
    ASSERT_TRUE(WriteFileBytes(empty, ""));
    const std::string sub = dir.File("sub");
    std::filesystem::create_directory(sub);

    EXPECT_TRUE(IsFile(file));
    EXPECT_TRUE(IsFile(empty));
    EXPECT_FALSE(IsFile(sub));
    EXPECT_FALSE(IsFile(dir.Path()));
    EXPECT_FALSE(IsFile(dir.File("missing.ini")));
    EXPECT_FALSE(IsFile(""));
    ASSERT_TRUE(SetReadOnly(file, true));
    EXPECT_TRUE(IsFile(file));
    // Windows refuses to delete a read-only file, so the attribute is taken off again before the
    // folder is done with.
    SetReadOnly(file, false);
}

TEST(IsFolder, TellsFoldersFromEverythingElse) {
    TTempDir dir;
    const std::string file = dir.File("wcx_ftp.ini");
    ASSERT_TRUE(WriteFileBytes(file, "[CONNECTIONS]\n"));
    const std::string sub = dir.File("sub");
    std::filesystem::create_directory(sub);
    EXPECT_TRUE(IsFolder(sub));
    EXPECT_TRUE(IsFolder(dir.Path()));
    EXPECT_FALSE(IsFolder(file));
    EXPECT_FALSE(IsFolder(dir.File("missing")));
    EXPECT_FALSE(IsFolder(""));
}

// The one record of the list file: where it is read from, where its backup goes, what is
// there, and which spellings name the same file.
TEST(LocateIniFile, OneRecordOfPathBackupWhatIsThereAndSameFile) {
    TTempDir dir;
    const std::string file = dir.File("wcx_ftp.ini");
    ASSERT_TRUE(WriteFileBytes(file, "[CONNECTIONS]\n"));
    const std::string sub = dir.File("sub");
    std::filesystem::create_directory(sub);
    struct TCase {
        std::string name;
        bool exists;
        bool folder;
    };
    const TCase cases[] = {{file, true, false},
                           {sub, false, true},
                           {dir.File("missing.ini"), false, false},
                           {"", false, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TIniFileAt at = LocateIniFile(c.name);
        EXPECT_EQ(at.path, c.name) << "a path with a folder is read where it points";
        EXPECT_EQ(at.backupPath, c.name + ".bak");
        EXPECT_EQ(at.exists, c.exists);
        EXPECT_EQ(at.folder, c.folder);
        EXPECT_TRUE(at.SameFile(c.name));
    }
    const TIniFileAt at = LocateIniFile(file);
    EXPECT_FALSE(at.SameFile(dir.File("other.ini")));
    EXPECT_FALSE(at.SameFile(file + "x"));
#ifdef _WIN32
    // Windows names a file whatever the letter case and the slashes' direction.
    std::string other = file;
    for (char& ch : other) {
        if (ch == '\\')
            ch = '/';
        else if (ch >= 'a' && ch <= 'z')
            ch = static_cast<char>(ch - 'a' + 'A');
    }
    EXPECT_TRUE(at.SameFile(other)) << other;
#else
    std::string upper = file;
    upper.replace(upper.size() - 11, 11, "WCX_FTP.INI");
    EXPECT_FALSE(at.SameFile(upper)) << "POSIX names are exact";
#endif
}

}  // namespace
