// [Scan] of Sitelark.ini: Parallel and ConnectTimeout are read with their defaults and
// bounds, and never written.
#include <gtest/gtest.h>

#include "app/Settings.h"
#include "support/ini/VnIni.h"
#include "testkit/SettingsText.h"
#include "testkit/TestFiles.h"

namespace {

struct TScanCase {
    const char* title;
    const char* section;  // the [Scan] section's lines
    int32_t parallel;
    int32_t connectTimeout;
};

void PrintTo(const TScanCase& c, std::ostream* os) { *os << c.title; }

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
    const TSettings s = LoadSettingsText(std::string("[Scan]\r\n") + c.section).s;
    EXPECT_EQ(s.Parallel, c.parallel);
    EXPECT_EQ(s.ConnectTimeout, c.connectTimeout);
}

INSTANTIATE_TEST_SUITE_P(Table, ScanSettings, ::testing::ValuesIn(kScanCases),
                         [](const ::testing::TestParamInfo<TScanCase>& info) {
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
        ReadSettings(ini, 1024, 768, s, w);
        WriteSettings(ini, s, w);
    }
    EXPECT_EQ(ReadFileBytes(own).substr(0, scan.size()), scan);
}

}  // namespace
