// Settings files where every key is malformed, and settings files that are no INI text at
// all: each key takes its default, and loading leaves the file as it was.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/Settings.h"
#include "support/ini/VnIni.h"
#include "testkit/BadInput.h"
#include "testkit/TestFiles.h"

namespace {

using namespace std::string_literals;

const char* const kKeys[][2] = {
    {"General", "ConfirmDelete"}, {"Colors", "Back"}, {"Colors", "Norm"},
    {"Colors", "Good"},           {"Colors", "Bad"},  {"Window", "Width"},
    {"Window", "Height"},         {"Window", "Left"}, {"Window", "Top"},
    {"Window", "State"},
};

// Loads the settings from `bytes` on a 1024 x 768 screen; the file must not change.
void LoadUnchanged(const std::string& bytes, TSettings& s, TWindowValues& w) {
    TTempDir dir;
    const std::string path = dir.File("Sitelark.ini");
    ASSERT_TRUE(WriteFileBytes(path, bytes));
    {
        TVnIni ini(path);
        ReadSettings(ini, 1024, 768, s, w);
    }
    EXPECT_TRUE(ReadFileBytes(path) == bytes) << "loading changed the file";
    EXPECT_EQ(DirListing(dir.Path()), "Sitelark.ini");
}

void ExpectDefaults(const TSettings& s, const TWindowValues& w) {
    EXPECT_TRUE(s.ConfirmDelete);
    EXPECT_EQ(s.BackColor, 0x00000000u);
    EXPECT_EQ(s.NormColor, 0x0000FFFFu);
    EXPECT_EQ(s.GoodColor, 0x0000FF00u);
    EXPECT_EQ(s.BadColor, 0x000000FFu);
    EXPECT_EQ(w.Width, 512);
    EXPECT_EQ(w.Height, 350);
    EXPECT_EQ(w.Left, 256);
    EXPECT_EQ(w.Top, 209);
    EXPECT_EQ(w.State, kShowNormal);
}

// Values as they stand in the file after "="; none is a number once the reader has taken
// off the blanks around it and a matching pair of quotes.
struct TMalformed {
    const char* title;
    std::string value;
};

void PrintTo(const TMalformed& c, std::ostream* os) { *os << c.title; }

const TMalformed kMalformed[] = {
    {"empty", ""},
    {"letters", "abc"},
    {"digits then letters", "12abc"},
    {"a trailing blank inside quotes", "\"1 \""},
    {"a tab inside quotes", "\"\t1\""},
    {"quotes around nothing", "\"\""},
    {"sign before a hex prefix", "-$10"},
    {"plus before a hex prefix", "+0x10"},
    {"above the 32-bit range", "2147483648"},
    {"below the 32-bit range", "-2147483649"},
    {"nine significant hex digits", "$100000000"},
    {"hex prefix alone", "0x"},
    {"dollar alone", "$"},
    {"sign alone", "-"},
    {"two signs", "--1"},
    {"hex digit beyond F", "$FG"},
    {"a decimal point", "1.5"},
    {"an exponent", "1e3"},
    {"a digit and a NUL", "1\0"s},
    {"a NUL and a digit",
     "\0"
     "1"s},
    {"full-width digits", "\xEF\xBC\x91\xEF\xBC\x92"},
    {"binary bytes", "\x80\xFF\x01"},
    {"10,000 nines", std::string(10000, '9')},
    {"a letter after 4,000 zeros", std::string(4000, '0') + "z" + std::string(6000, '0')},
};

class MalformedSettings : public ::testing::TestWithParam<TMalformed> {};

TEST_P(MalformedSettings, EveryKeyTakesItsDefault) {
    const TMalformed& c = GetParam();
    std::string file;
    const char* section = "";
    for (const auto& k : kKeys) {
        if (std::string(section) != k[0]) {
            section = k[0];
            file += "["s + section + "]\r\n";
        }
        file += k[1] + "="s + c.value + "\r\n";
    }
    TSettings s;
    TWindowValues w;
    s.ConfirmDelete = false;  // loading must set every value, defaults included
    s.BackColor = s.NormColor = s.GoodColor = s.BadColor = 0x12345678;
    w = TWindowValues{1, 2, 3, 4, kShowMaximized};
    LoadUnchanged(file, s, w);
    ExpectDefaults(s, w);
}

INSTANTIATE_TEST_SUITE_P(Table, MalformedSettings, ::testing::ValuesIn(kMalformed));

struct TBadSettingsFile {
    const char* title;
    std::string (*make)();
};

void PrintTo(const TBadSettingsFile& c, std::ostream* os) { *os << c.title; }

const TBadSettingsFile kBadFiles[] = {
    {"binary garbage", [] { return GarbageBytes(65536, 11); }},
    {"headers without ']'",
     [] {
         return "[General\r\nConfirmDelete=0\r\n[Colors\r\nBack=$FF\r\n[Window\r\nWidth=800\r\n"s;
     }},
    {"keys before any header", [] { return "ConfirmDelete=0\r\nBack=$FF\r\nWidth=800\r\n"s; }},
    {"commented keys",
     [] { return "[General]\r\n;ConfirmDelete=0\r\n[Window]\r\n; Width=800\r\n"s; }},
    {"UTF-16 byte-order mark and an odd byte", [] { return "\xFF\xFE["s; }},
    {"UTF-16 without a byte-order mark",
     [] { return WidenAscii("[General]\r\nConfirmDelete=0\r\n[Window]\r\nWidth=800\r\n"); }},
    {"NUL bytes in section and key names",
     [] { return "[Gen\0eral]\r\nConfirmDelete=0\r\n[Window]\r\nWid\0th=800\r\n"s; }},
    {"a 16 MiB value",
     [] { return "[Window]\r\nWidth=" + std::string(size_t{16} << 20, '7') + "\r\n"; }},
};

class BadSettingsFile : public ::testing::TestWithParam<TBadSettingsFile> {};

TEST_P(BadSettingsFile, EveryKeyTakesItsDefault) {
    TSettings s;
    TWindowValues w;
    LoadUnchanged(GetParam().make(), s, w);
    ExpectDefaults(s, w);
}

INSTANTIATE_TEST_SUITE_P(Table, BadSettingsFile, ::testing::ValuesIn(kBadFiles));

TEST(OddSettingsFile, LoneCrsEndLines) {
    TSettings s;
    TWindowValues w;
    LoadUnchanged("[General]\rConfirmDelete=0\r[Window]\rWidth=800\r"s, s, w);
    EXPECT_FALSE(s.ConfirmDelete);
    EXPECT_EQ(w.Width, 800);
    EXPECT_EQ(w.Height, 350);
}

}  // namespace
