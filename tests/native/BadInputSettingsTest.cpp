// Settings files where every key is malformed, and settings files that are no INI text at
// all: each key takes its default, and loading leaves the file as it was.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/Settings.h"
#include "testkit/BadInput.h"
#include "testkit/NumberCases.h"
#include "testkit/SettingsText.h"

namespace {

using namespace std::string_literals;

const char* const kKeys[][2] = {
    {"General", "ConfirmDelete"}, {"Colors", "Back"}, {"Colors", "Norm"},
    {"Colors", "Good"},           {"Colors", "Bad"},  {"Window", "Width"},
    {"Window", "Height"},         {"Window", "Left"}, {"Window", "Top"},
    {"Window", "State"},          {"Window", "Dpi"},
};

// Loads the settings from `bytes` on a 1024 x 768 screen, into `start`; the file must not
// change.
TLoadedSettings LoadUnchanged(const std::string& bytes, TLoadedSettings start = {}) {
    TLoadTrace trace;
    const TLoadedSettings loaded =
        LoadSettingsText(bytes, 1024, 768, TWindowValues{}, start, &trace);
    EXPECT_TRUE(trace.fileAfter == bytes) << "loading changed the file";
    EXPECT_EQ(trace.listing, "Sitelark.ini");
    return loaded;
}

// Values as they stand in the file after "=": every case of the number rule that is no
// number, as it is and in quotes.
std::vector<TStoredNumberCase> Malformed() {
    std::vector<TStoredNumberCase> out;
    for (const TStoredNumberCase& c : StoredNumberCases()) {
        if (!c.number->isNumber) out.push_back(c);
    }
    return out;
}

class MalformedSettings : public ::testing::TestWithParam<TStoredNumberCase> {};

TEST_P(MalformedSettings, EveryKeyTakesItsDefault) {
    const TStoredNumberCase& c = GetParam();
    std::string file;
    const char* section = "";
    for (const auto& k : kKeys) {
        if (std::string(section) != k[0]) {
            section = k[0];
            file += "["s + section + "]\r\n";
        }
        file += k[1] + "="s + c.stored + "\r\n";
    }
    TLoadedSettings start;
    start.s.ConfirmDelete = false;  // loading must set every value, defaults included
    start.s.BackColor = start.s.NormColor = start.s.GoodColor = start.s.BadColor = 0x12345678;
    start.w = TWindowValues{1, 2, 3, 4, kShowMaximized, 7};
    ExpectFirstRunSettings(LoadUnchanged(file, start));
}

INSTANTIATE_TEST_SUITE_P(Table, MalformedSettings, ::testing::ValuesIn(Malformed()));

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
    ExpectFirstRunSettings(LoadUnchanged(GetParam().make()));
}

INSTANTIATE_TEST_SUITE_P(Table, BadSettingsFile, ::testing::ValuesIn(kBadFiles));

TEST(OddSettingsFile, LoneCrsEndLines) {
    const TLoadedSettings l = LoadUnchanged("[General]\rConfirmDelete=0\r[Window]\rWidth=800\r"s);
    EXPECT_FALSE(l.s.ConfirmDelete);
    EXPECT_EQ(l.w.Width, 800);
    EXPECT_EQ(l.w.Height, 350);
}

}  // namespace
