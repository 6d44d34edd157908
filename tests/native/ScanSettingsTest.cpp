// [Scan] of Sitelark.ini: Parallel and ConnectTimeout are read with their defaults and
// bounds, and never written; Greeting is read as on for 1 only, and written only once the
// user has toggled it.
#include <gtest/gtest.h>

#include "app/Settings.h"
#include "support/ini/VnIni.h"
#include "testkit/SettingsText.h"
#include "testkit/TestFiles.h"

namespace {

// Checks how the [Scan] keys travel from ini text into TSettings and back to disk. The two tables
// go through LoadSettingsText, so a row is just key lines and the values they must yield. The two
// file tests call WriteSettings through a TVnIni on a temporary file, in some blocks after
// ReadSettings on the same object, and compare the raw bytes once that object is gone. For
// Greeting the order counts: ToggleGreeting has to run after the read and before the write for the
// key to reach the file.
struct TScanCase {
    const char* title;
    const char* section;  // the [Scan] section's lines
    int32_t parallel;
    int32_t connectTimeout;
};

// GoogleTest finds this overload through the argument's namespace and prints the title for a
// failing row instead of the raw struct.
void PrintTo(const TScanCase& c, std::ostream* os) { *os << c.title; }

// The two ends of Parallel differ: 0 and -3 fall back to 16, while 1000 is cut to 64. 99999999999
// does not fit 32 bits and counts as unreadable, so it gives 16, not 64. ConnectTimeout takes 0
// and the largest int32_t as they are, and only a negative or unreadable value gives 10000. A $
// marks hexadecimal: $3E8 is 1000.
const TScanCase kScanCases[] = {
    {"Missing", "", 16, 10000},
    {"Given", "Parallel=4\r\nConnectTimeout=2500\r\n", 4, 2500},
    {"OneAfterAnotherUnbounded", "Parallel=1\r\nConnectTimeout=0\r\n", 1, 0},
    {"Text", "Parallel=many\r\nConnectTimeout=soon\r\n", 16, 10000},
    {"Empty", "Parallel=\r\nConnectTimeout=\r\n", 16, 10000},
    {"Negative", "Parallel=-3\r\nConnectTimeout=-1\r\n", 16, 10000},
    {"Zero", "Parallel=0\r\n", 16, 10000},
    {"BeyondIntegers", "Parallel=99999999999\r\nConnectTimeout=99999999999\r\n", 16, 10000},
    {"TooManyProbes", "Parallel=1000\r\n", 64, 10000},
    {"Bounds", "Parallel=64\r\nConnectTimeout=2147483647\r\n", 64, 2147483647},
    {"Hexadecimal", "Parallel=$8\r\nConnectTimeout=$3E8\r\n", 8, 1000},
};

class ScanSettings : public ::testing::TestWithParam<TScanCase> {};

TEST_P(ScanSettings, ReadWithDefaultsAndBounds) {
    const TScanCase& c = GetParam();
    // The header is there even for Missing, so that row covers absent keys, not an absent section.
    const TSettings s = LoadSettingsText(std::string("[Scan]\r\n") + c.section).s;
    EXPECT_EQ(s.Parallel, c.parallel);
    EXPECT_EQ(s.ConnectTimeout, c.connectTimeout);
}

INSTANTIATE_TEST_SUITE_P(Table, ScanSettings, ::testing::ValuesIn(kScanCases),
                         [](const ::testing::TestParamInfo<TScanCase>& info) {
                             // GoogleTest wants unique names of letters, digits and underscores
                             // here, so titles are single words.
                             return std::string(info.param.title);
                         });

TEST(ScanSettingsFile, NeverWritten) {
    TTempDir dir;
    // A first save: no [Scan] section appears.
    const std::string fresh = dir.File("fresh.ini");
    {
        TVnIni ini(fresh);
        WriteSettings(ini, TSettings{}, TWindowValues{});
    }
    EXPECT_EQ(ReadFileBytes(fresh).find("Scan"), std::string::npos);

    // The user's own [Scan] lines stay exactly as written, odd values included.
    const std::string own = dir.File("own.ini");
    const std::string scan = "[Scan]\r\nParallel=1000\r\nConnectTimeout=soon\r\n";
    WriteFileBytes(own, scan);
    {
        TVnIni ini(own);
        TSettings s;
        TWindowValues w;
        // After this s holds 64 and 10000, so writing either back would replace 1000 or soon and
        // fail the byte check.
        ReadSettings(ini, 1024, 768, s, w);
        WriteSettings(ini, s, w);
    }
    EXPECT_EQ(ReadFileBytes(own).substr(0, scan.size()), scan);
}

struct TGreetingCase {
    const char* title;
    const char* section;
    bool on;
};

void PrintTo(const TGreetingCase& c, std::ostream* os) { *os << c.title; }

// The number decides, not the text: $1 and a 1 between blanks turn it on, while 2 and -1 show that
// being nonzero is not enough.
const TGreetingCase kGreetingCases[] = {
    {"Missing", "", false},
    {"On", "Greeting=1\r\n", true},
    {"Off", "Greeting=0\r\n", false},
    {"Two", "Greeting=2\r\n", false},
    {"Negative", "Greeting=-1\r\n", false},
    {"Text", "Greeting=yes\r\n", false},
    {"Empty", "Greeting=\r\n", false},
    {"BlanksAround", "Greeting= 1 \r\n", true},
    {"Hexadecimal", "Greeting=$1\r\n", true},
};

class GreetingSetting : public ::testing::TestWithParam<TGreetingCase> {};

TEST_P(GreetingSetting, OnForOneOnlyAndNotYetToggled) {
    const TGreetingCase& c = GetParam();
    const TSettings s = LoadSettingsText(std::string("[Scan]\r\n") + c.section).s;
    EXPECT_EQ(s.Greeting, c.on);
    EXPECT_FALSE(s.GreetingToggled);
}

INSTANTIATE_TEST_SUITE_P(Table, GreetingSetting, ::testing::ValuesIn(kGreetingCases),
                         [](const ::testing::TestParamInfo<TGreetingCase>& info) {
                             return std::string(info.param.title);
                         });

TEST(GreetingSettingFile, WrittenOnlyOnceToggled) {
    TTempDir dir;
    const std::string firstRun =
        "[General]\r\nConfirmDelete=1\r\n"
        "[Colors]\r\nBack=$0\r\nNorm=$FFFF\r\nGood=$FF00\r\nBad=$FF\r\n"
        "[Window]\r\nLeft=256\r\nTop=209\r\nWidth=512\r\nHeight=350\r\nState=0\r\n";
    // Set by hand to match firstRun: 256 and 209 centre 512 by 350 on 1024 by 768. Size and state
    // come from the TWindowValues defaults.
    TWindowValues w;
    w.Left = 256;
    w.Top = 209;

    // Read and saved without a toggle: the first-run file, byte for byte.
    const std::string untouched = dir.File("untouched.ini");
    {
        TVnIni ini(untouched);
        TSettings s;
        TWindowValues read;
        ReadSettings(ini, 1024, 768, s, read);
        WriteSettings(ini, s, w);
    }
    EXPECT_EQ(ReadFileBytes(untouched), firstRun);

    // Toggled on: [Scan] Greeting=1 follows; read back, it is on.
    const std::string toggled = dir.File("toggled.ini");
    {
        TVnIni ini(toggled);
        TSettings s;
        ToggleGreeting(s);
        EXPECT_TRUE(s.Greeting);
        WriteSettings(ini, s, w);
    }
    EXPECT_EQ(ReadFileBytes(toggled), firstRun + "[Scan]\r\nGreeting=1\r\n");
    EXPECT_TRUE(LoadSettingsText(ReadFileBytes(toggled)).s.Greeting);

    // Toggled twice: written back as 0, in place, beside the user's own [Scan] lines.
    const std::string own = dir.File("own.ini");
    WriteFileBytes(own, "[Scan]\r\nParallel=4\r\nGreeting=1\r\nConnectTimeout=soon\r\n");
    {
        TVnIni ini(own);
        TSettings s;
        TWindowValues read;
        ReadSettings(ini, 1024, 768, s, read);
        ASSERT_TRUE(s.Greeting);
        // The file starts it on, so an odd number of toggles must end off: 1 becomes 0, 1, then 0.
        ToggleGreeting(s);
        ToggleGreeting(s);
        ToggleGreeting(s);
        EXPECT_FALSE(s.Greeting);
        WriteSettings(ini, s, w);
    }
    const std::string scan = "[Scan]\r\nParallel=4\r\nGreeting=0\r\nConnectTimeout=soon\r\n";
    const std::string text = ReadFileBytes(own);
    EXPECT_EQ(text.substr(0, scan.size()), scan) << text;
}

}  // namespace
