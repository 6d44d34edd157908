// Sitelark.ini: defaults, accepted forms, the stored forms and the order of a first save.
#include <gtest/gtest.h>

#include "app/Settings.h"
#include "support/ini/VnIni.h"
#include "testkit/SettingsText.h"
#include "testkit/TestFiles.h"

namespace {

// Settings are checked from both ends. Reading cases hand ini text to LoadSettingsText and look at
// the settings (s) and window values (w) it returns, often against the shared first-run values.
// Saving cases open a TVnIni on a temporary file inside a block, call WriteSettings, and read the
// bytes only after the block has closed the object. Those byte checks also pin key order, number
// form and which lines are left alone.
TEST(Settings, PathIsBesideTheExecutable) {
    EXPECT_EQ(SettingsPathFor("C:\\Tools\\Sitelark\\Sitelark.exe"),
              "C:\\Tools\\Sitelark\\Sitelark.ini");
    // Either kind of slash ends the folder part, and the path keeps the kind it came with.
    EXPECT_EQ(SettingsPathFor("/opt/sitelark/Sitelark.exe"), "/opt/sitelark/Sitelark.ini");
}

TEST(Settings, NoFileGivesDefaultsCentredOnThePrimaryScreen) {
    ExpectFirstRunSettings(LoadSettingsText(""));
}

// Here file is the ini's text, not a path.
struct PositionCase {
    const char* file;
    int screenW;
    int32_t left;
};

class SettingsDefaultLeft : public ::testing::TestWithParam<PositionCase> {};

// Without a stored Left, it is (screen width - window width) / 2. (1280 - 800) / 2 is 240; (1024 -
// 1025) / 2 is -0.5 and gives 0; (1024 - 1027) / 2 is -1.5 and gives -1. Rounding down, as a right
// shift would, gives -1 and -2 instead. A stored Left of -20 is kept although it lies off the
// screen.
TEST_P(SettingsDefaultLeft, UsesTheWidthJustReadAndTruncatesTowardZero) {
    const PositionCase& c = GetParam();
    EXPECT_EQ(LoadSettingsText(c.file, c.screenW).w.Left, c.left) << c.file;
}

INSTANTIATE_TEST_SUITE_P(Table, SettingsDefaultLeft,
                         ::testing::Values(PositionCase{"[Window]\r\nWidth=800\r\n", 1280, 240},
                                           PositionCase{"[Window]\r\nWidth=1025\r\n", 1024, 0},
                                           PositionCase{"[Window]\r\nWidth=1027\r\n", 1024, -1},
                                           PositionCase{"[Window]\r\nLeft=-20\r\n", 1024, -20}));

TEST(Settings, ColoursInAnyNumberFormAndBadValuesGiveDefaults) {
    const TLoadedSettings& first = FirstRunSettings();
    const TLoadedSettings l = LoadSettingsText(
        "[General]\r\nConfirmDelete=0\r\n"
        "[Colors]\r\nBack=255\r\nNorm=abc\r\nGood=\r\nBad=$80FF0000\r\n"
        "[Window]\r\nWidth=x\r\nHeight=$100\r\nState=7\r\n");
    EXPECT_FALSE(l.s.ConfirmDelete);
    EXPECT_EQ(l.s.BackColor, 255u);
    EXPECT_EQ(l.s.NormColor, first.s.NormColor);
    EXPECT_EQ(l.s.GoodColor, first.s.GoodColor);
    // This value is above the int32_t maximum, so colours must be parsed and kept as unsigned.
    EXPECT_EQ(l.s.BadColor, 0x80FF0000u);
    EXPECT_EQ(l.w.Width, first.w.Width);
    EXPECT_EQ(l.w.Height, 256);
    EXPECT_EQ(l.w.State, kShowNormal) << "a state outside 0 to 2 opens the window normally";
}

TEST(Settings, FirstSaveWritesEverySectionInOrder) {
    TTempDir dir;
    const std::string path = dir.File("Sitelark.ini");
    {
        TVnIni ini(path);
        TWindowValues w;
        w.Left = 256;
        w.Top = 209;
        WriteSettings(ini, TSettings{}, w);
    }
    EXPECT_EQ(ReadFileBytes(path),
              "[General]\r\nConfirmDelete=1\r\n"
              "[Colors]\r\nBack=$0\r\nNorm=$FFFF\r\nGood=$FF00\r\nBad=$FF\r\n"
              "[Window]\r\nLeft=256\r\nTop=209\r\nWidth=512\r\nHeight=350\r\nState=0\r\n");
}

// Existing keys are rewritten where they stand and missing ones go to the end of their section,
// which is why Good lands after Bad. The unreadable abc is replaced by the default it was read as.
TEST(Settings, DecimalAndTopBitColoursAreWrittenBackAsHex) {
    TTempDir dir;
    const std::string path = dir.File("Sitelark.ini");
    ASSERT_TRUE(WriteFileBytes(path, "[Colors]\r\nBack=255\r\nNorm=abc\r\nBad=$80FF0000\r\n"));
    {
        TVnIni ini(path);
        TSettings s;
        TWindowValues w;
        ReadSettings(ini, 1024, 768, s, w);
        WriteSettings(ini, s, w);
    }
    const std::string text = ReadFileBytes(path);
    EXPECT_NE(text.find("[Colors]\r\nBack=$FF\r\nNorm=$FFFF\r\nBad=$80FF0000\r\nGood=$FF00\r\n"),
              std::string::npos)
        << text;
}

TEST(Settings, MaximizedCloseRewritesOnlyTheState) {
    TTempDir dir;
    const std::string path = dir.File("Sitelark.ini");
    const std::string window =
        "[Window]\r\nLeft=10\r\nTop=20\r\nWidth=600\r\nHeight=400\r\nState=0\r\n";
    ASSERT_TRUE(WriteFileBytes(path, window));
    {
        TVnIni ini(path);
        // The maximized bounds differ from every stored number, so any of them written over the
        // normal position and size would show.
        TWindowValues w{0, 0, 1024, 768, kShowMaximized};
        WriteSettings(ini, TSettings{}, w);
    }
    const std::string text = ReadFileBytes(path);
    EXPECT_EQ(text.substr(0, window.size()),
              "[Window]\r\nLeft=10\r\nTop=20\r\nWidth=600\r\nHeight=400\r\nState=2\r\n");
}

TEST(Settings, ReadOnlyFileKeepsItsValues) {
    TTempDir dir;
    const std::string path = dir.File("Sitelark.ini");
    const std::string text = "[Colors]\r\nBack=$123456\r\n";
    ASSERT_TRUE(WriteFileBytes(path, text));
    ASSERT_TRUE(SetReadOnly(path, true));
    {
        TVnIni ini(path);
        TSettings s;
        // Differs from the stored $123456, so a write that got through would be noticed.
        s.BackColor = 1;
        WriteSettings(ini, s, TWindowValues{});
    }
    // Lifted before dir goes out of scope, as Windows refuses to delete a read-only file.
    SetReadOnly(path, false);
    EXPECT_EQ(ReadFileBytes(path), text);
}

TEST(Settings, LastFtpIniComesBackWholeAndNoOtherWriteAddsIt) {
    TTempDir dir;
    const std::string path = dir.File("Sitelark.ini");
    {
        TVnIni ini(path);
        EXPECT_EQ(ReadLastFtpIni(ini), "");  // no file
        WriteSettings(ini, TSettings{}, TWindowValues{});
    }
    EXPECT_EQ(ReadFileBytes(path).find("LastFtpIni"), std::string::npos);
    // A path the ANSI code page may not show (Cyrillic and an emoji) keeps every byte.
    const std::string typed = "C:\\\xD0\x9F\xF0\x9F\x98\x80\\" + std::string(5000, 'x') + ".ini";
    {
        TVnIni ini(path);
        WriteLastFtpIni(ini, typed);
    }
    const std::string text = ReadFileBytes(path);
    EXPECT_NE(text.find("[General]\r\nConfirmDelete=1\r\nLastFtpIni=" + typed + "\r\n"),
              std::string::npos);
    // A new object, so the value has to come from the file and not from the one that wrote it.
    TVnIni ini(path);
    EXPECT_EQ(ReadLastFtpIni(ini), typed);
}

}  // namespace
