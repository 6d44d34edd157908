// The path rules that turn Total Commander's registry values into the FTP list path.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "app/FtpIniRule.h"

namespace {

// An environment of a few variables; %NAME% references to others stay as they are.
TPathEnvironment FakeEnvironment(std::map<std::string, std::string> vars) {
    TPathEnvironment env;
    env.windowsDir = "C:\\WINDOWS";
    // vars is captured by value because it is a parameter of FakeEnvironment, while the lambda
    // lives on inside the returned env.
    env.expand = [vars](const std::string& text) {
        std::string out;
        size_t i = 0;
        while (i < text.size()) {
            // close stays npos both when the current character is no percent sign and when no
            // second one follows, so a lone % is treated as plain text.
            size_t close = text[i] == '%' ? text.find('%', i + 1) : std::string::npos;
            if (close != std::string::npos) {
                // The lookup is exact, case included. In "%APPDATA%\x" i is 0 and close is 8, so
                // substr(1, 7) gives APPDATA and the scan resumes at the backslash.
                auto it = vars.find(text.substr(i + 1, close - i - 1));
                if (it != vars.end()) {
                    out += it->second;
                    i = close + 1;
                    continue;
                }
            }
            // One byte is copied and i moves by one. For an unknown name just its opening % is
            // passed here, so the closing % is tried next as a possible opening one; in
            // "%NOPE%\wcx_ftp.ini" it finds no partner and the text comes out unchanged.
            out += text[i++];
        }
        return out;
    };
    // Answers from the same variables as expand and with the same exact case, so the two cannot
    // disagree about a name.
    env.defines = [vars](const std::string& name) { return vars.count(name) > 0; };
    return env;
}

const std::string kPe = "\xD0\x9F";             // П
const std::string kSmile = "\xF0\x9F\x98\x80";  // 😀, outside the 16-bit range

// std::string(n, c) repeats a single byte; the characters of several bytes in the table need whole
// strings repeated. A count of zero or less gives an empty string.
std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// One row: the install directory as stored, before its variables are expanded, the stored name of
// the FTP list, and the path both must lead to.
struct TRuleCase {
    const char* name;
    const char* installDir;
    std::string ftpIniName;
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup and shows the row's name in a failure;
// without it the struct would be printed as raw bytes.
void PrintTo(const TRuleCase& c, std::ostream* os) { *os << c.name; }

class FtpIniRuleTest : public ::testing::TestWithParam<TRuleCase> {};

TEST_P(FtpIniRuleTest, Resolves) {
    const TRuleCase& c = GetParam();
    // APPDATA is the one variable defined. COMMANDER_PATH is left out on purpose for the rows that
    // expect the install directory in its place.
    TPathEnvironment env = FakeEnvironment({{"APPDATA", "C:\\Users\\u\\AppData\\Roaming"}});
    // The install directory is expanded first and the result handed on, so "%APPDATA%\tc" has
    // become a real folder by the time the ".\" rule joins the name to it.
    std::string installDirPath = ExpandInstallDir(c.installDir, env);
    EXPECT_EQ(ResolveFtpIniName(installDirPath, c.ftpIniName, env), c.expected);
}

// The rows pin the borders of the rules. Values of up to two characters come back as they are
// ("x", "D:", ".\"), while three letters already count as a bare name and go under the Windows
// folder. After ".\" the backslash and at most 258 characters are kept, 259 together: 300 x's
// become 258, and 257 x's with three smileys keep one smiley. Folders are joined without tidying,
// hence the doubled backslashes in some results.
INSTANTIATE_TEST_SUITE_P(
    Rules, FtpIniRuleTest,
    ::testing::Values(
        TRuleCase{"DotRule", "C:\\totalcmd", ".\\wcx_ftp.ini", "C:\\totalcmd\\wcx_ftp.ini"},
        TRuleCase{"DotRuleTrailingBackslash", "C:\\totalcmd\\", ".\\wcx_ftp.ini",
                  "C:\\totalcmd\\\\wcx_ftp.ini"},
        TRuleCase{"DotRuleNoInstallDir", "", ".\\wcx_ftp.ini", "\\wcx_ftp.ini"},
        TRuleCase{"DotRuleCut", "C:\\tc", ".\\" + std::string(300, 'x'),
                  "C:\\tc\\" + std::string(258, 'x')},
        TRuleCase{"DotRuleExactly259", "C:\\tc", ".\\" + std::string(258, 'x'),
                  "C:\\tc\\" + std::string(258, 'x')},
        // Characters, not UTF-8 bytes, are counted: П is two bytes, 😀 four.
        TRuleCase{"DotRuleCutCountsCharacters", "C:\\tc", ".\\" + Repeat(kPe, 300),
                  "C:\\tc\\" + Repeat(kPe, 258)},
        TRuleCase{"DotRuleCutNeverSplitsACharacter", "C:\\tc",
                  ".\\" + std::string(257, 'x') + Repeat(kSmile, 3),
                  "C:\\tc\\" + std::string(257, 'x') + kSmile},
        TRuleCase{"TwoCharactersOfSeveralBytes", "C:\\tc", kPe + kPe, kPe + kPe},
        TRuleCase{"DriveAfterASeveralByteCharacter", "C:\\tc", kPe + ":\\x", kPe + ":\\x"},
        TRuleCase{"BareNameOfSeveralByteCharacters", "C:\\tc", kPe + kPe + kPe,
                  "C:\\WINDOWS\\" + kPe + kPe + kPe},
        TRuleCase{"BareName", "C:\\tc", "wcx_ftp.ini", "C:\\WINDOWS\\wcx_ftp.ini"},
        TRuleCase{"FullPath", "C:\\tc", "D:\\ftp\\wcx_ftp.ini", "D:\\ftp\\wcx_ftp.ini"},
        TRuleCase{"LeadingBackslash", "", "\\ftp\\wcx_ftp.ini", "C:\\WINDOWS\\\\ftp\\wcx_ftp.ini"},
        TRuleCase{"NetworkPath", "", "\\\\srv\\share\\wcx_ftp.ini", "\\\\srv\\share\\wcx_ftp.ini"},
        TRuleCase{"DotBackslashOnly", "C:\\tc", ".\\", ".\\"},
        TRuleCase{"DriveOnly", "C:\\tc", "D:", "D:"}, TRuleCase{"Empty", "C:\\tc", "", ""},
        TRuleCase{"OneCharacter", "C:\\tc", "x", "x"},
        TRuleCase{"EnvironmentVariable", "", "%APPDATA%\\GHISLER\\wcx_ftp.ini",
                  "C:\\Users\\u\\AppData\\Roaming\\GHISLER\\wcx_ftp.ini"},
        TRuleCase{"EnvironmentVariableInInstallDir", "%APPDATA%\\tc", ".\\wcx_ftp.ini",
                  "C:\\Users\\u\\AppData\\Roaming\\tc\\wcx_ftp.ini"},
        TRuleCase{"CommanderPathIsInstallDir", "C:\\tc", "%COMMANDER_PATH%\\wcx_ftp.ini",
                  "C:\\tc\\wcx_ftp.ini"},
        TRuleCase{"CommanderPathAnyCase", "C:\\tc", "%commander_path%\\wcx_ftp.ini",
                  "C:\\tc\\wcx_ftp.ini"},
        TRuleCase{"UnknownVariableStays", "", "%NOPE%\\wcx_ftp.ini",
                  "C:\\WINDOWS\\%NOPE%\\wcx_ftp.ini"},
        TRuleCase{"NoPercentUntouched", "C:\\a%", "wcx%ftp.ini", "C:\\WINDOWS\\wcx%ftp.ini"}),
    [](const ::testing::TestParamInfo<TRuleCase>& info) { return std::string(info.param.name); });

// The install directory passed in is C:\tc, yet the result lies under E:\tc. This is the
// counterpart of the table's CommanderPath rows, where the environment does not define the name
// and the install directory fills in.
TEST(FtpIniRuleEnvironmentTest, CommanderPathFromTheEnvironmentWins) {
    TPathEnvironment env = FakeEnvironment({{"COMMANDER_PATH", "E:\\tc"}});
    EXPECT_EQ(ResolveFtpIniName("C:\\tc", "%COMMANDER_PATH%\\wcx_ftp.ini", env),
              "E:\\tc\\wcx_ftp.ini");
}

TEST(FtpIniRuleEnvironmentTest, ValuesWithoutPercentAreNotExpanded) {
    TPathEnvironment env = FakeEnvironment({});
    int calls = 0;
    // Replaces the expansion with one that counts its calls and returns the text unchanged. calls
    // is captured by reference so that the count reaches the check at the end.
    env.expand = [&calls](const std::string& s) {
        ++calls;
        return s;
    };
    // The returned paths are dropped here; the point is that neither function asks the environment
    // to expand a text without a percent sign.
    ExpandInstallDir("C:\\tc", env);
    ResolveFtpIniName("C:\\tc", ".\\wcx_ftp.ini", env);
    EXPECT_EQ(calls, 0);
}

// ---- The places after the registry ---------------------------------------------------

struct TLeadsCase {
    const char* name;
    // Filled in this order: the commander's own INI file, the commander's folder, and the full
    // path remembered from before. An empty string means that the lead is missing.
    TFtpIniLeads leads;
    std::vector<std::string> places;
};

void PrintTo(const TLeadsCase& c, std::ostream* os) { *os << c.name; }

class FtpIniPlacesTest : public ::testing::TestWithParam<TLeadsCase> {};

TEST_P(FtpIniPlacesTest, InOrder) {
    // Comparing whole vectors checks the order and the number of places too, so an extra or
    // doubled place fails as well.
    EXPECT_EQ(FtpIniPlacesAfterRegistry(GetParam().leads), GetParam().places);
}

INSTANTIATE_TEST_SUITE_P(
    Leads, FtpIniPlacesTest,
    ::testing::Values(
        TLeadsCase{"None", {}, {}},
        TLeadsCase{"All",
                   {"D:\\tc\\wincmd.ini", "E:\\tc", "F:\\typed.ini", {"C:\\own\\wincmd.ini"}},
                   {"C:\\own\\wcx_ftp.ini", "D:\\tc\\wcx_ftp.ini", "E:\\tc\\wcx_ftp.ini",
                    "F:\\typed.ini"}},
        TLeadsCase{"CommanderIniInADriveRoot", {"D:\\wincmd.ini", "", "", {}}, {"D:\\wcx_ftp.ini"}},
        TLeadsCase{"CommanderIniWithoutFolder", {"wincmd.ini", "", "", {}}, {}},
        TLeadsCase{
            "CommanderIniOfSlashes", {"D:/tc/wincmd.ini", "", "", {}}, {"D:/tc\\wcx_ftp.ini"}},
        TLeadsCase{"CommanderPathTrailingBackslashes",
                   {"", "E:\\tc\\\\", "", {}},
                   {"E:\\tc\\wcx_ftp.ini"}},
        TLeadsCase{"CommanderPathDriveRoot", {"", "E:\\", "", {}}, {"E:\\wcx_ftp.ini"}},
        TLeadsCase{"CommanderPathOnlyBackslash", {"", "\\", "", {}}, {}},
        TLeadsCase{"CommanderPathOfSeveralByteCharacters",
                   {"", "E:\\" + kPe, "", {}},
                   {"E:\\" + kPe + "\\wcx_ftp.ini"}},
        TLeadsCase{"RememberedOnly", {"", "", "F:\\typed.ini", {}}, {"F:\\typed.ini"}},
        // Beside Total Commander's own settings file, each key's in the lookups' order; a
        // key without the value, or a value without a folder, gives no place.
        TLeadsCase{"SettingsFilesInKeyOrderBeforeTheVariables",
                   {"D:\\tc\\wincmd.ini",
                    "",
                    "",
                    {"", "C:\\machine\\wincmd.ini", "wincmd.ini", "C:\\wc\\wincmd.ini"}},
                   {"C:\\machine\\wcx_ftp.ini", "C:\\wc\\wcx_ftp.ini", "D:\\tc\\wcx_ftp.ini"}},
        TLeadsCase{
            "SettingsFileInADriveRoot", {"", "", "", {"C:\\wincmd.ini"}}, {"C:\\wcx_ftp.ini"}}),
    [](const ::testing::TestParamInfo<TLeadsCase>& info) { return std::string(info.param.name); });

TEST(FtpIniPlacesTest, FirstExistingPlaceTakesTheFirstThatIsAFile) {
    const std::vector<std::string> places = {"a", "b", "c"};
    std::vector<std::string> asked;
    // Builds a file test that says yes to the given names alone and notes each question. files is
    // copied into the inner lambda, since the parameter is gone once only returns; asked is shared
    // by reference.
    const auto only = [&asked](std::set<std::string> files) {
        return [&asked, files](const std::string& p) {
            asked.push_back(p);
            return files.count(p) > 0;
        };
    };
    EXPECT_EQ(FirstExistingPlace(places, only({"b", "c"})), "b");
    // This must come before the next call, because every later test built by only adds to the same
    // list.
    EXPECT_EQ(asked, (std::vector<std::string>{"a", "b"}));  // stops at the first found
    EXPECT_EQ(FirstExistingPlace(places, only({"c"})), "c");
    // With no file found, as with no places at all, the answer is an empty string.
    EXPECT_EQ(FirstExistingPlace(places, only({})), "");
    EXPECT_EQ(FirstExistingPlace({}, only({"a"})), "");
}

// ---- A typed folder, and the path panel's tooltip -------------------------------------

TEST(TypedListPathTest, AFolderHoldingTheListStandsForItAnyOtherPathForItself) {
    const std::set<std::string> folders = {"D:\\tc", "D:\\empty", "D:\\"};
    const std::set<std::string> files = {"D:\\tc\\wcx_ftp.ini", "D:\\wcx_ftp.ini", "D:\\list.ini"};
    const auto isFolder = [&](const std::string& p) { return folders.count(p) > 0; };
    const auto isFile = [&](const std::string& p) { return files.count(p) > 0; };
    struct TCase {
        const char* typed;
        const char* list;
    };
    const TCase cases[] = {
        {"D:\\tc", "D:\\tc\\wcx_ftp.ini"},  // a folder that holds the list
        {"D:\\", "D:\\wcx_ftp.ini"},        // a drive's root folder
        {"D:\\empty", "D:\\empty"},         // a folder without one stays as typed
        {"D:\\list.ini", "D:\\list.ini"},   // a file
        {"D:\\none.ini", "D:\\none.ini"},   // nothing there
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TypedListPath(c.typed, isFolder, isFile), c.list) << c.typed;
}

TEST(PathPanelTipTest, SaysWhyThePanelIsRedAndWhatAGapLeavesOut) {
    struct TCase {
        TListPlace place;
        int countBeforeGap;
        const char* tip;
    };
    const TCase cases[] = {
        {TListPlace::File, -1, "shown.ini"},
        {TListPlace::Missing, -1, "Not found: C:\\WINDOWS\\shown.ini"},
        {TListPlace::EmptyFolder, -1,
         "A folder, with no wcx_ftp.ini in it: C:\\WINDOWS\\shown.ini"},
        {TListPlace::File, 3, "shown.ini\r\nEntries after 3 are not listed: number 4 is missing."},
        {TListPlace::File, 0, "shown.ini\r\nEntries after 0 are not listed: number 1 is missing."},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(PathPanelTip("shown.ini", "C:\\WINDOWS\\shown.ini", c.place, c.countBeforeGap),
                  c.tip);
    }
}

}  // namespace
