// Locating the FTP list file at start-up: the four registry lookups in their order, the
// path rules, environment variables, network paths, the start-up input box, the path
// panel's colours and tooltip, and the path correction by double-click.
#include <gtest/gtest.h>
#include <windows.h>
// The tooltip's messages need the Windows types first.
#include <commctrl.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Capture.h"
#include "FormHost.h"
#include "SettingsFileGuard.h"
#include "UserInput.h"
#include "resources/resource.h"
#include "support/base/VnFileWin.h"
#include "support/base/VnWide.h"
#include "support/funclib/VnFuncLibWin.h"
#include "testkit/TestFiles.h"

namespace formtest {
namespace {

// Runs the program's start-up against prepared list files, registry values, environment variables
// and a remembered path, then checks which list path it settled on, the path panel's text and
// colour, and whether it asked the user. Building a TFormHost performs the start-up, so everything
// the lookup reads has to be in place before that. The table-driven test covers single starts; the
// PathPanelTest cases begin with a window that found its list and drive the correction box on it.
// The last groups follow a typed path into the settings file and into the next start. The outcome
// is read from the global FtpIniPath as well as from the form.
const uint32_t kGreen = 0x00008000;
// The number is a COLORREF, blue-green-red from the high byte down, so 0x002020C0 is red C0, green
// 20, blue 20. The captured pixel in the correction test is compared with RGB(0xC0, 0x20, 0x20),
// the same colour.
const uint32_t kDarkRed = 0x002020C0;

// Replaces "<dir>" by the test's directory and "<win>" by the Windows directory.
std::string Expand(std::string s, const std::string& dir) {
    // Each pass searches from the start again, so the loop ends only because the inserted
    // directory cannot contain "<dir>" itself: '<' is not allowed in Windows file names. With a
    // directory C:\T, "<dir>\m" becomes "C:\T\m".
    for (;;) {
        size_t at = s.find("<dir>");
        if (at == std::string::npos) break;
        s.replace(at, 5, dir);
    }
    // Only the first "<win>" is replaced, which is enough for the table, where it stands once at
    // the start of a path.
    size_t at = s.find("<win>");
    if (at != std::string::npos) s.replace(at, 5, WindowsDir());
    return s;
}

// An environment variable set for one test, restored afterwards.
class TEnvVar {
public:
    // Only the pointer to the name is kept for the destructor, so the name must outlive the
    // object; the tests pass string literals. A value of none removes the variable, which differs
    // from setting it to an empty text.
    TEnvVar(const char* name, std::optional<std::string> value) : name_(name) {
        char buf[32768];
        DWORD n = GetEnvironmentVariableA(name, buf, sizeof buf);
        // On success the call returns the length without the closing zero; with a buffer that is
        // too small it returns the needed size, which is not below sizeof buf. Zero covers a
        // missing variable, so saved_ stays none and the destructor removes the variable again.
        if (n > 0 && n < sizeof buf) saved_ = std::string(buf, n);
        SetEnvironmentVariableA(name, value ? value->c_str() : nullptr);
    }
    ~TEnvVar() { SetEnvironmentVariableA(name_, saved_ ? saved_->c_str() : nullptr); }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

struct TKeySetting {
    TGhislerKey key;
    std::optional<std::string> installDir;
    std::optional<std::string> ftpIniName;
    std::optional<std::string> iniFileName = std::nullopt;  // Total Commander's settings file
};

// In this namespace the name stands for the expected colour; FormLayoutTest.cpp uses the same name
// for the type of the panel control.
enum class TPanel { Green, Red };
enum class TBox { Asked, NotAsked };

// One row of the table, filled by position, so a new member belongs at the end with a default. The
// last four members default to none, which lets a row stop after promptInitial; a row that needs a
// later one must write std::nullopt for those before it. Texts may use the "<dir>" and "<win>"
// marks, but envDir, commanderPath and commanderIni are simply appended to the test directory:
// "\\c" gives its subfolder c.
struct TLookupCase {
    const char* name;
    std::vector<TKeySetting> keys;
    std::vector<std::string> files;     // relative to the test directory
    std::optional<std::string> answer;  // typed into the start-up box (none: Cancel)
    std::string panel;                  // expected path panel text
    TPanel panelColour;                 // the path panel: green when the file was found
    TBox box;                           // the start-up box that asks for the path
    std::string promptInitial;          // the box's initial text, when prompted
    std::optional<std::string> envDir = std::nullopt;         // SITELARK_TEST_DIR := <dir> + this
    std::optional<std::string> commanderPath = std::nullopt;  // COMMANDER_PATH := <dir> + this
    std::optional<std::string> commanderIni = std::nullopt;   // COMMANDER_INI := <dir> + this
    std::optional<std::string> remembered = std::nullopt;     // Sitelark.ini's LastFtpIni
};

// GoogleTest finds this by argument lookup and prints the row's name in its messages, where it
// would otherwise dump the bytes of the structure.
void PrintTo(const TLookupCase& c, std::ostream* os) { *os << c.name; }

class FtpIniLookupTest : public ::testing::TestWithParam<TLookupCase> {
protected:
    TTempDir dir_;
    TGhislerRegistry registry_;
};

TEST_P(FtpIniLookupTest, FindsShowsAndAsks) {
    const TLookupCase& c = GetParam();
    const std::string dir = dir_.Path();
    for (const std::string& f : c.files) {
        std::string path = dir + "\\" + f;
        size_t slash = path.rfind('\\');
        CreateDirectoryA(path.substr(0, slash).c_str(), nullptr);
        ASSERT_TRUE(WriteFileBytes(path, "[CONNECTIONS]\r\n"));
    }
    for (const TKeySetting& k : c.keys) {
        auto expand = [&](const std::optional<std::string>& v) -> std::optional<std::string> {
            if (!v) return std::nullopt;
            return Expand(*v, dir);
        };
        registry_.Set(k.key, expand(k.installDir), expand(k.ftpIniName), expand(k.iniFileName));
    }
    TEnvVar envDir("SITELARK_TEST_DIR",
                   c.envDir ? std::optional<std::string>(dir + *c.envDir) : std::nullopt);
    TEnvVar commander("COMMANDER_PATH", c.commanderPath
                                            ? std::optional<std::string>(dir + *c.commanderPath)
                                            : std::nullopt);
    TEnvVar commanderIni("COMMANDER_INI", c.commanderIni
                                              ? std::optional<std::string>(dir + *c.commanderIni)
                                              : std::nullopt);
    std::string settings;
    if (c.remembered) {
        settings = "[General]\r\nLastFtpIni=" + Expand(*c.remembered, dir) + "\r\n";
        ASSERT_TRUE(WriteFileBytes(SettingsFilePath(), settings));
    }
    std::optional<std::string> answer;
    if (c.answer) answer = Expand(*c.answer, dir);

    TFormHost host(answer);
    TFormAccess& form = host.Form();

    const bool asked = c.box == TBox::Asked;
    EXPECT_EQ(host.Prompt().shown, asked);
    if (asked) {
        EXPECT_EQ(host.Prompt().caption, "Vantrel Sitelark v1.3 beta");
        EXPECT_EQ(host.Prompt().prompt,
                  "Unable to find TC's ftp ini file, please type its path...");
        EXPECT_EQ(host.Prompt().initial, Expand(c.promptInitial, dir));
        EXPECT_FALSE(host.Prompt().mainWindowVisible);  // the box comes before the window
    }
    const std::string want = Expand(c.panel, dir);
    EXPECT_EQ(FtpIniPath, want);
    EXPECT_EQ(form.IniFile_Panel.Text(), want);
    EXPECT_EQ(form.IniFile_Panel.Color(), c.panelColour == TPanel::Green ? kGreen : kDarkRed);
    EXPECT_EQ(form.IniFile_Panel.TextColor(), 0x0080FFFFu);
    // The window opens whatever happened.
    EXPECT_TRUE(IsWindowVisible(host.Hwnd()));
    // Only a typed path that names a file is remembered.
    const bool remembers = asked && c.answer && c.panelColour == TPanel::Green;
    if (!remembers) {
        bool ok = false;
        EXPECT_EQ(ReadFileBytes(SettingsFilePath(), &ok), settings);
        EXPECT_EQ(ok, !settings.empty());
    } else {
        // The list it stands for is remembered, a typed folder's file included.
        EXPECT_EQ(ReadFileBytes(SettingsFilePath()), "[General]\r\nLastFtpIni=" + want + "\r\n");
    }
}

// For DotRuleKeeps259Characters. The value ".\" plus 300 letters loses its dot, and of the
// remaining 301 characters 259 are kept: the backslash and 258 letters. The installation folder
// "C:\tc" comes in front of that and is not counted, so the expected path has 5 + 259 = 264
// characters.
const std::string kLong(300, 'a');

INSTANTIATE_TEST_SUITE_P(
    Registry, FtpIniLookupTest,
    ::testing::Values(
        TLookupCase{"DotRule",
                    {{kCurrentUserTC, "<dir>", ".\\wcx_ftp.ini"}},
                    {"wcx_ftp.ini"},
                    {},
                    "<dir>\\wcx_ftp.ini",
                    TPanel::Green,
                    TBox::NotAsked,
                    ""},
        TLookupCase{"DotRuleInstallDirWithBackslash",
                    {{kCurrentUserTC, "<dir>\\", ".\\wcx_ftp.ini"}},
                    {"wcx_ftp.ini"},
                    {},
                    "<dir>\\\\wcx_ftp.ini",
                    TPanel::Green,
                    TBox::NotAsked,
                    ""},
        TLookupCase{"FullPathUnchanged",
                    {{kCurrentUserTC, std::nullopt, "<dir>\\other.ini"}},
                    {"other.ini"},
                    {},
                    "<dir>\\other.ini",
                    TPanel::Green,
                    TBox::NotAsked,
                    ""},
        TLookupCase{"LocalMachineWinsOverMissingCurrentUser",
                    {{kCurrentUserTC, "<dir>", ".\\missing.ini"},
                     {kLocalMachineTC, "<dir>\\m", ".\\wcx_ftp.ini"}},
                    {"m\\wcx_ftp.ini"},
                    {},
                    "<dir>\\m\\wcx_ftp.ini",
                    TPanel::Green,
                    TBox::NotAsked,
                    ""},
        TLookupCase{"CurrentUserFirst",
                    {{kCurrentUserTC, "<dir>\\u", ".\\wcx_ftp.ini"},
                     {kLocalMachineTC, "<dir>\\m", ".\\wcx_ftp.ini"}},
                    {"u\\wcx_ftp.ini", "m\\wcx_ftp.ini"},
                    {},
                    "<dir>\\u\\wcx_ftp.ini",
                    TPanel::Green,
                    TBox::NotAsked,
                    ""},
        TLookupCase{"WindowsCommanderCurrentUser",
                    {{kCurrentUserWC, "<dir>", ".\\wcx_ftp.ini"}},
                    {"wcx_ftp.ini"},
                    {},
                    "<dir>\\wcx_ftp.ini",
                    TPanel::Green,
                    TBox::NotAsked,
                    ""},
        TLookupCase{"WindowsCommanderLocalMachine",
                    {{kLocalMachineWC, "<dir>", ".\\wcx_ftp.ini"}},
                    {"wcx_ftp.ini"},
                    {},
                    "<dir>\\wcx_ftp.ini",
                    TPanel::Green,
                    TBox::NotAsked,
                    ""},
        TLookupCase{"TotalCommanderBeforeWindowsCommander",
                    {{kLocalMachineTC, "<dir>\\t", ".\\wcx_ftp.ini"},
                     {kCurrentUserWC, "<dir>\\w", ".\\wcx_ftp.ini"}},
                    {"t\\wcx_ftp.ini", "w\\wcx_ftp.ini"},
                    {},
                    "<dir>\\t\\wcx_ftp.ini",
                    TPanel::Green,
                    TBox::NotAsked,
                    ""},
        // Nothing found: the box shows what the fourth lookup left.
        TLookupCase{"NoKeyCancel", {}, {}, {}, "", TPanel::Red, TBox::Asked, ""},
        TLookupCase{"NoKeyTypedPath",
                    {},
                    {"typed.ini"},
                    "<dir>\\typed.ini",
                    "<dir>\\typed.ini",
                    TPanel::Green,
                    TBox::Asked,
                    ""},
        TLookupCase{"NoKeyTypedNothing", {}, {}, "", "", TPanel::Red, TBox::Asked, ""},
        TLookupCase{"TypedDirectoryIsRed", {}, {}, "<dir>", "<dir>", TPanel::Red, TBox::Asked, ""},
        TLookupCase{"KeyWithoutValues",
                    {{kLocalMachineWC, std::nullopt, std::nullopt}},
                    {},
                    {},
                    "",
                    TPanel::Red,
                    TBox::Asked,
                    ""},
        TLookupCase{"WindowsDirectoryRule",
                    {{kLocalMachineWC, std::nullopt, "sitelark_none.ini"}},
                    {},
                    {},
                    "<win>\\sitelark_none.ini",
                    TPanel::Red,
                    TBox::Asked,
                    "<win>\\sitelark_none.ini"},
        TLookupCase{"LeadingBackslashGetsWindowsDirectory",
                    {{kLocalMachineWC, std::nullopt, "\\x\\wcx_ftp.ini"}},
                    {},
                    {},
                    "<win>\\\\x\\wcx_ftp.ini",
                    TPanel::Red,
                    TBox::Asked,
                    "<win>\\\\x\\wcx_ftp.ini"},
        TLookupCase{"NetworkPathUnchanged",
                    {{kLocalMachineWC, "C:\\tc", "\\\\server\\share\\wcx_ftp.ini"}},
                    {},
                    {},
                    "\\\\server\\share\\wcx_ftp.ini",
                    TPanel::Red,
                    TBox::Asked,
                    "\\\\server\\share\\wcx_ftp.ini"},
        TLookupCase{"DriveOnlyUnchanged",
                    {{kLocalMachineWC, std::nullopt, "C:"}},
                    {},
                    {},
                    "C:",
                    TPanel::Red,
                    TBox::Asked,
                    "C:"},
        TLookupCase{"DotBackslashOnlyUnchanged",
                    {{kLocalMachineWC, "C:\\tc", ".\\"}},
                    {},
                    {},
                    ".\\",
                    TPanel::Red,
                    TBox::Asked,
                    ".\\"},
        TLookupCase{"DotRuleWithoutInstallDir",
                    {{kLocalMachineWC, std::nullopt, ".\\sitelark_none.ini"}},
                    {},
                    {},
                    "\\sitelark_none.ini",
                    TPanel::Red,
                    TBox::Asked,
                    "\\sitelark_none.ini"},
        TLookupCase{"DotRuleKeeps259Characters",
                    {{kLocalMachineWC, "C:\\tc", ".\\" + kLong}},
                    {},
                    {},
                    "C:\\tc\\" + std::string(258, 'a'),
                    TPanel::Red,
                    TBox::Asked,
                    "C:\\tc\\" + std::string(258, 'a')},
        // Environment variables in the values.
        TLookupCase{"EnvironmentVariableInName",
                    {{kCurrentUserTC, std::nullopt, "%SITELARK_TEST_DIR%\\wcx_ftp.ini"}},
                    {"e\\wcx_ftp.ini"},
                    {},
                    "<dir>\\e\\wcx_ftp.ini",
                    TPanel::Green,
                    TBox::NotAsked,
                    "",
                    std::string("\\e")},
        TLookupCase{"EnvironmentVariableInInstallDir",
                    {{kCurrentUserTC, "%SITELARK_TEST_DIR%", ".\\wcx_ftp.ini"}},
                    {"e\\wcx_ftp.ini"},
                    {},
                    "<dir>\\e\\wcx_ftp.ini",
                    TPanel::Green,
                    TBox::NotAsked,
                    "",
                    std::string("\\e")},
        TLookupCase{"CommanderPathFallsBackToInstallDir",
                    {{kCurrentUserTC, "<dir>", "%COMMANDER_PATH%\\wcx_ftp.ini"}},
                    {"wcx_ftp.ini"},
                    {},
                    "<dir>\\wcx_ftp.ini",
                    TPanel::Green,
                    TBox::NotAsked,
                    ""},
        TLookupCase{"CommanderPathFromEnvironment",
                    {{kCurrentUserTC, "<dir>", "%COMMANDER_PATH%\\wcx_ftp.ini"}},
                    {"wcx_ftp.ini", "c\\wcx_ftp.ini"},
                    {},
                    "<dir>\\c\\wcx_ftp.ini",
                    TPanel::Green,
                    TBox::NotAsked,
                    "",
                    std::nullopt,
                    std::string("\\c")},
        TLookupCase{"UnknownVariableStays",
                    {{kLocalMachineWC, std::nullopt, "%SITELARK_NO_SUCH%\\wcx_ftp.ini"}},
                    {},
                    {},
                    "<win>\\%SITELARK_NO_SUCH%\\wcx_ftp.ini",
                    TPanel::Red,
                    TBox::Asked,
                    "<win>\\%SITELARK_NO_SUCH%\\wcx_ftp.ini"},
        // A portable Total Commander: no key, but the variables it sets for the programs
        // it starts, or the path typed in an earlier run.
        TLookupCase{"CommanderIniFolder",
                    {},
                    {"i\\wcx_ftp.ini"},
                    {},
                    "<dir>\\i\\wcx_ftp.ini",
                    TPanel::Green,
                    TBox::NotAsked,
                    "",
                    std::nullopt,
                    std::nullopt,
                    std::string("\\i\\wincmd.ini")},
        TLookupCase{"CommanderIniBeforeCommanderPath",
                    {},
                    {"i\\wcx_ftp.ini", "c\\wcx_ftp.ini", "r.ini"},
                    {},
                    "<dir>\\i\\wcx_ftp.ini",
                    TPanel::Green,
                    TBox::NotAsked,
                    "",
                    std::nullopt,
                    std::string("\\c"),
                    std::string("\\i\\wincmd.ini"),
                    std::string("<dir>\\r.ini")},
        TLookupCase{"CommanderPathWhenCommanderIniHasNoList",
                    {},
                    {"c\\wcx_ftp.ini", "r.ini"},
                    {},
                    "<dir>\\c\\wcx_ftp.ini",
                    TPanel::Green,
                    TBox::NotAsked,
                    "",
                    std::nullopt,
                    std::string("\\c\\"),
                    std::string("\\i\\wincmd.ini"),
                    std::string("<dir>\\r.ini")},
        TLookupCase{"RememberedPathLast",
                    {},
                    {"r.ini"},
                    {},
                    "<dir>\\r.ini",
                    TPanel::Green,
                    TBox::NotAsked,
                    "",
                    std::nullopt,
                    std::string("\\c"),
                    std::string("\\i\\wincmd.ini"),
                    std::string("<dir>\\r.ini")},
        TLookupCase{"RegistryWinsOverEveryLead",
                    {{kLocalMachineWC, "<dir>\\t", ".\\wcx_ftp.ini"}},
                    {"t\\wcx_ftp.ini", "i\\wcx_ftp.ini", "c\\wcx_ftp.ini", "r.ini"},
                    {},
                    "<dir>\\t\\wcx_ftp.ini",
                    TPanel::Green,
                    TBox::NotAsked,
                    "",
                    std::nullopt,
                    std::string("\\c"),
                    std::string("\\i\\wincmd.ini"),
                    std::string("<dir>\\r.ini")},
        TLookupCase{"LeadsWithoutListAsk",
                    {},
                    {},
                    {},
                    "",
                    TPanel::Red,
                    TBox::Asked,
                    "",
                    std::nullopt,
                    std::string("\\c"),
                    std::string("\\i\\wincmd.ini")},
        // Beside Total Commander's own settings file, when no FtpIniName names a file:
        // after the lookups, before COMMANDER_INI; the value as FtpIniName is read.
        TLookupCase{"BesideTheSettingsFileOfTheDotRule",
                    {{kCurrentUserTC, "<dir>", std::nullopt, ".\\s\\wincmd.ini"}},
                    {"s\\wcx_ftp.ini"},
                    {},
                    "<dir>\\s\\wcx_ftp.ini",
                    TPanel::Green,
                    TBox::NotAsked,
                    ""},
        TLookupCase{
            "BesideTheSettingsFileWithAVariable",
            {{kLocalMachineWC, std::nullopt, "missing.ini", "%SITELARK_TEST_DIR%\\wincmd.ini"}},
            {"e\\wcx_ftp.ini"},
            {},
            "<dir>\\e\\wcx_ftp.ini",
            TPanel::Green,
            TBox::NotAsked,
            "",
            std::string("\\e")},
        TLookupCase{"SettingsFileBeforeCommanderIni",
                    {{kLocalMachineTC, std::nullopt, std::nullopt, "<dir>\\s\\wincmd.ini"}},
                    {"s\\wcx_ftp.ini", "i\\wcx_ftp.ini"},
                    {},
                    "<dir>\\s\\wcx_ftp.ini",
                    TPanel::Green,
                    TBox::NotAsked,
                    "",
                    std::nullopt,
                    std::nullopt,
                    std::string("\\i\\wincmd.ini")},
        TLookupCase{"SettingsFileWithoutListLeavesItToCommanderIni",
                    {{kCurrentUserTC, std::nullopt, std::nullopt, "<dir>\\s\\wincmd.ini"}},
                    {"i\\wcx_ftp.ini"},
                    {},
                    "<dir>\\i\\wcx_ftp.ini",
                    TPanel::Green,
                    TBox::NotAsked,
                    "",
                    std::nullopt,
                    std::nullopt,
                    std::string("\\i\\wincmd.ini")},
        TLookupCase{"EveryLookupBeforeAnySettingsFile",
                    {{kCurrentUserTC, std::nullopt, std::nullopt, "<dir>\\s\\wincmd.ini"},
                     {kLocalMachineWC, "<dir>\\t", ".\\wcx_ftp.ini"}},
                    {"s\\wcx_ftp.ini", "t\\wcx_ftp.ini"},
                    {},
                    "<dir>\\t\\wcx_ftp.ini",
                    TPanel::Green,
                    TBox::NotAsked,
                    ""},
        TLookupCase{"SettingsFileWithoutListAsks",
                    {{kLocalMachineWC, std::nullopt, "sitelark_none.ini", "<dir>\\s\\wincmd.ini"}},
                    {},
                    {},
                    "<win>\\sitelark_none.ini",
                    TPanel::Red,
                    TBox::Asked,
                    "<win>\\sitelark_none.ini"},
        // A typed folder: one that holds the list stands for it; one without is red.
        TLookupCase{"NoKeyTypedFolderWithTheList",
                    {},
                    {"f\\wcx_ftp.ini"},
                    "<dir>\\f",
                    "<dir>\\f\\wcx_ftp.ini",
                    TPanel::Green,
                    TBox::Asked,
                    ""},
        // The box then starts with the remembered path instead of what the lookups left.
        TLookupCase{"MissingRememberedPathStartsTheBox",
                    {{kLocalMachineWC, std::nullopt, "sitelark_none.ini"}},
                    {},
                    {},
                    "<dir>\\gone.ini",
                    TPanel::Red,
                    TBox::Asked,
                    "<dir>\\gone.ini",
                    std::nullopt,
                    std::nullopt,
                    std::nullopt,
                    std::string("<dir>\\gone.ini")}),
    [](const ::testing::TestParamInfo<TLookupCase>& info) { return std::string(info.param.name); });

// ---- The path panel and its correction ------------------------------------------------

// The path panel's tooltip as the tooltip itself holds it.
std::string PanelTipOf(TFormAccess& form) {
    wchar_t buf[2048] = {};
    TTTOOLINFOW ti{};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    ti.hwnd = form.IniFile_Panel.Handle();
    ti.uId = reinterpret_cast<UINT_PTR>(form.IniFile_Panel.Handle());
    ti.lpszText = buf;
    EXPECT_NE(form.IniFile_Panel.TipHandle(), nullptr);
    SendMessageW(form.IniFile_Panel.TipHandle(), TTM_GETTEXTW, 2048, reinterpret_cast<LPARAM>(&ti));
    return Utf8(buf);
}

class PathPanelTest : public ::testing::Test {
protected:
    // The list file and the registry value come before the host, so it starts with a green panel
    // and without a box. The file has no connections, so the two rows added by hand are the only
    // ones; a refill would remove them, and that is how the tests notice one. host_ is declared
    // last and is therefore destroyed first, while the registry and the directory still exist.
    void SetUp() override {
        path_ = dir_.File("wcx_ftp.ini");
        WriteFileBytes(path_, "[CONNECTIONS]\r\n");
        registry_.Set(kCurrentUserTC, dir_.Path(), ".\\wcx_ftp.ini");
        host_ = std::make_unique<TFormHost>();
        // Rows that a correction must leave alone.
        Form().Res_ListBox.AddRow("Home", "srv1:21");
        Form().Res_ListBox.AddRow("Work", "srv2:21");
    }
    TFormAccess& Form() { return host_->Form(); }

    // Double-clicks the path panel and answers the box with `text` (none: Cancel).
    TPromptSeen Correct(std::optional<std::string> text) {
        TPromptSeen seen;
        // The driver has to exist before the click, because the box is modal: Pump does not return
        // until it has been answered. The seen record is filled while the box is open.
        dlgtest::TDialogDriver driver(AppHandle, AnswerInputBox(seen, text));
        dlgtest::PostClick(Form().IniFile_Panel.Handle(), true);
        Pump();
        // Fails when the double-click opened no box, which would otherwise look like a correction
        // that changed nothing.
        EXPECT_EQ(driver.StepsRun(), 2u);
        return seen;
    }

    // Double-clicks the path panel with the mouse, types `text` over the box's text and
    // presses Enter, as a user does.
    TPromptSeen CorrectByHand(const std::string& text) {
        TPromptSeen seen;
        dlgtest::TDialogDriver driver(AppHandle, {[&seen, &text](HWND box) {
                                          seen.shown = true;
                                          seen.prompt = dlgtest::ItemText(box, IDT_INPUT_PROMPT);
                                          HWND edit = GetDlgItem(box, IDE_INPUT_VALUE);
                                          SetFocus(edit);
                                          SendMessageA(edit, EM_SETSEL, 0, -1);
                                          TypeText(text);
                                          SendKeys({VK_RETURN});
                                      }});
        RECT r;
        GetWindowRect(Form().IniFile_Panel.Handle(), &r);
        ClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, false, 2);
        EXPECT_TRUE(PumpUntil(
            [&] { return driver.StepsRun() == 1 && !dlgtest::FindBox(AppHandle); }, 10000));
        Pump();
        return seen;
    }

    std::string PanelTip() { return PanelTipOf(Form()); }

    TTempDir dir_;
    TGhislerRegistry registry_;
    std::string path_;
    std::unique_ptr<TFormHost> host_;
};

TEST_F(PathPanelTest, PanelIsGreenWithPaleYellowText) {
    TCapture shot(Form().IniFile_Panel.Handle());
    ASSERT_GT(shot.Width(), 20);
    // Inside the bevel, away from the text.
    EXPECT_EQ(shot.Pixel(2, 2), RGB(0, 0x80, 0));
    // One pixel of the exact colour is enough, since smoothed glyph edges are mixed with the green
    // behind them. The colour equals the panel's text colour 0x0080FFFF read as blue 80, green FF,
    // red FF.
    EXPECT_GT(shot.Count(RGB(0xFF, 0xFF, 0x80), 0, 0, shot.Width(), shot.Height()), 0);
}

TEST_F(PathPanelTest, CorrectionToAnotherFile) {
    std::string other = dir_.File("other.ini");
    // The new file is empty on purpose: the colour depends on the file being there, not on what it
    // contains. A refill from it would also give no rows, so the count of 2 below would catch it.
    WriteFileBytes(other, "");
    TPromptSeen seen = Correct(other);
    EXPECT_EQ(seen.prompt, "Please correct this, so it points to your wcx_ftp.ini file...");
    EXPECT_EQ(seen.initial, path_);
    EXPECT_EQ(FtpIniPath, other);
    EXPECT_EQ(Form().IniFile_Panel.Text(), other);
    EXPECT_EQ(Form().IniFile_Panel.Color(), kGreen);
    EXPECT_EQ(Form().Res_ListBox.Count(), 2);  // not refilled
}

// An empty answer is taken as the new path and is not treated like Cancel. The registry still
// names an existing file, yet the correction does not fall back to it.
TEST_F(PathPanelTest, CorrectionToEmptyTurnsRedAndKeepsRows) {
    Correct(std::string());
    EXPECT_EQ(FtpIniPath, "");
    EXPECT_EQ(Form().IniFile_Panel.Text(), "");
    EXPECT_EQ(Form().IniFile_Panel.Color(), kDarkRed);
    EXPECT_EQ(Form().Res_ListBox.Count(), 2);
    TCapture shot(Form().IniFile_Panel.Handle());
    EXPECT_EQ(shot.Pixel(2, 2), RGB(0xC0, 0x20, 0x20));
}

TEST_F(PathPanelTest, CancelKeepsPathButUpdatesColour) {
    // The file goes after the window has turned green, so the red expected below can only come
    // from a new check made on Cancel.
    DeleteFileA(path_.c_str());
    Correct(std::nullopt);
    EXPECT_EQ(FtpIniPath, path_);
    EXPECT_EQ(Form().IniFile_Panel.Text(), path_);
    EXPECT_EQ(Form().IniFile_Panel.Color(), kDarkRed);  // the file went meanwhile
}

// A folder typed into the correction: one that holds wcx_ftp.ini stands for that file, and
// is remembered as a typed file is; one without is red, as a missing file is, and the
// panel's tooltip says why it is red.
TEST_F(PathPanelTest, ATypedFolderIsLookedIntoAndTheTooltipSaysWhyTheListIsMissing) {
    const std::string withList = dir_.File("tc");
    ASSERT_TRUE(CreateDirectoryA(withList.c_str(), nullptr));
    const std::string list = withList + "\\wcx_ftp.ini";
    ASSERT_TRUE(WriteFileBytes(list, "[CONNECTIONS]\r\n1=Home\r\n[Home]\r\nhost=srv1:21\r\n"));
    const std::string empty = dir_.File("empty");
    ASSERT_TRUE(CreateDirectoryA(empty.c_str(), nullptr));
    const std::string none = dir_.File("none.ini");
    struct TCase {
        std::string typed;
        std::string path;  // FtpIniPath afterwards
        uint32_t colour;
        std::string tip;
        std::string remembered;  // the path Sitelark.ini keeps afterwards
    };
    const TCase cases[] = {
        {withList, list, kGreen, list, list},
        {empty, empty, kDarkRed, "A folder, with no wcx_ftp.ini in it: " + empty, list},
        {none, none, kDarkRed, "Not found: " + none, list},
        {withList + "\\", list, kGreen, list, list},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.typed);
        const TPromptSeen seen = CorrectByHand(c.typed);
        EXPECT_TRUE(seen.shown);
        EXPECT_EQ(seen.prompt, "Please correct this, so it points to your wcx_ftp.ini file...");
        EXPECT_EQ(FtpIniPath, c.path);
        EXPECT_EQ(Form().IniFile_Panel.Text(), c.path);
        EXPECT_EQ(Form().IniFile_Panel.Color(), c.colour);
        EXPECT_EQ(PanelTip(), c.tip);
        EXPECT_EQ(ReadFileBytes(SettingsFilePath()),
                  "[General]\r\nLastFtpIni=" + c.remembered + "\r\n");
    }
    // The folder's list is the one Refresh reads.
    Form().Refresh_Btn.Click();
    ASSERT_EQ(Form().Res_ListBox.Count(), 1);
    EXPECT_EQ(Form().Res_ListBox.Text(0), "Home\tsrv1:21");
}

// When the numbers in [CONNECTIONS] have a gap with entries behind it, the panel's tooltip
// says which entries the list leaves out, and follows the file through a delete.
TEST_F(PathPanelTest, TheTooltipNamesTheEntriesAfterAGap) {
    ASSERT_TRUE(WriteFileBytes(path_,
                               "[CONNECTIONS]\r\n1=A\r\n2=B\r\n4=D\r\n7=G\r\n[A]\r\nhost=a\r\n"
                               "[B]\r\nhost=b\r\n[D]\r\nhost=d\r\n[G]\r\nhost=g\r\n"));
    EXPECT_EQ(PanelTip(), path_) << "read before the gap was written";
    Form().Refresh_Btn.Click();
    EXPECT_EQ(PanelTip(), path_ + "\r\nEntries after 2 are not listed: number 3 is missing.");
    ASSERT_EQ(Form().Res_ListBox.Count(), 2);
    Form().Res_ListBox.Select(0);
    const std::vector<dlgtest::TBoxSeen> seen =
        dlgtest::WithBoxes(AppHandle, [&] { Form().Del_Btn.Click(); }, {IDYES});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text.rfind("Delete the selected entry?", 0), 0u) << seen[0].text;
    ASSERT_EQ(Form().Res_ListBox.Count(), 1);
    EXPECT_EQ(PanelTip(), path_ + "\r\nEntries after 1 are not listed: number 2 is missing.");
    // Ctrl+Z brings the entry back, and the note with it.
    SetFocus(Form().Res_ListBox.Handle());
    PressKeys({VK_CONTROL, 'Z'});
    ASSERT_EQ(Form().Res_ListBox.Count(), 2);
    EXPECT_EQ(PanelTip(), path_ + "\r\nEntries after 2 are not listed: number 3 is missing.");
    // The correction to a list without a gap drops the line.
    const std::string other = dir_.File("other.ini");
    ASSERT_TRUE(WriteFileBytes(other, "[CONNECTIONS]\r\n1=A\r\n[A]\r\nhost=a\r\n"));
    CorrectByHand(other);
    EXPECT_EQ(PanelTip(), other);
}

// The gap note comes from the read each of these makes of the list anyway: at start-up, on
// Refresh (F5), after a delete (Del) and an undo (Ctrl+Z), each reading the list once.
TEST(GapNoteTest, TheNoteFollowsEachReadOfTheListFromThatReadAlone) {
    TTempDir dir;
    TGhislerRegistry registry;
    const TSettings saved = AppSettings;
    const std::string path = dir.File("wcx_ftp.ini");
    ASSERT_TRUE(WriteFileBytes(path,
                               "[CONNECTIONS]\r\n1=A\r\n2=B\r\n4=D\r\n[A]\r\nhost=a\r\n"
                               "[B]\r\nhost=b\r\n[D]\r\nhost=d\r\n"));
    registry.Set(kCurrentUserTC, dir.Path(), ".\\wcx_ftp.ini");
    const std::string afterTwo = path + "\r\nEntries after 2 are not listed: number 3 is missing.";
    const std::string afterOne = path + "\r\nEntries after 1 are not listed: number 2 is missing.";
    {
        TFormHost host;
        TFormAccess& form = host.Form();
        ASSERT_FALSE(host.Prompt().shown);
        EXPECT_EQ(PanelTipOf(form), afterTwo) << "start-up";
        ASSERT_EQ(form.Res_ListBox.Count(), 2);
        SetForegroundWindow(host.Hwnd());
        SetFocus(form.Res_ListBox.Handle());
        Pump();
        // The list file's reads, each key press's own.
        auto readsBy = [](const std::vector<WORD>& keys) {
            const uint64_t before = IniIoCounts().fileReads;
            PressKeys(keys);
            Pump();
            return IniIoCounts().fileReads - before;
        };
        ASSERT_TRUE(WriteFileBytes(path,
                                   "[CONNECTIONS]\r\n1=A\r\n3=C\r\n[A]\r\nhost=a\r\n"
                                   "[C]\r\nhost=c\r\n"));
        EXPECT_EQ(readsBy({VK_F5}), 1u) << "Refresh";
        ASSERT_EQ(form.Res_ListBox.Count(), 1);
        EXPECT_EQ(PanelTipOf(form), afterOne) << "Refresh";
        ASSERT_TRUE(WriteFileBytes(path,
                                   "[CONNECTIONS]\r\n1=A\r\n2=B\r\n4=D\r\n[A]\r\n"
                                   "host=a\r\n[B]\r\nhost=b\r\n[D]\r\nhost=d\r\n"));
        EXPECT_EQ(readsBy({VK_F5}), 1u) << "Refresh";
        EXPECT_EQ(PanelTipOf(form), afterTwo) << "Refresh";
        AppSettings.ConfirmDelete = false;
        form.Res_ListBox.Select(0);
        EXPECT_EQ(readsBy({VK_DELETE}), 1u) << "delete";
        ASSERT_EQ(form.Res_ListBox.Count(), 1);
        EXPECT_EQ(PanelTipOf(form), afterOne) << "delete";
        EXPECT_EQ(readsBy({VK_CONTROL, 'Z'}), 1u) << "undo";
        ASSERT_EQ(form.Res_ListBox.Count(), 2);
        EXPECT_EQ(PanelTipOf(form), afterTwo) << "undo";
    }
    AppSettings = saved;
}

// A path as Explorer's "Copy as path" gives it, or with blanks around it, is used without
// them: at start-up and in a correction.
TEST(TypedPathTest, StartUpAnswerInQuotesWithBlanks) {
    TTempDir dir;
    TGhislerRegistry registry;
    const std::string typed = dir.File("typed.ini");
    ASSERT_TRUE(WriteFileBytes(typed, "[CONNECTIONS]\r\n1=Home\r\n[Home]\r\nhost=srv1:21\r\n"));
    // Blanks before the quotes, and a blank and a tab after them, all have to go before the path
    // is used; a remaining quote would make the file impossible to find. The single row at the end
    // shows that the list, too, was read through the cleaned path.
    TFormHost host("  \"" + typed + "\" \t");
    EXPECT_TRUE(host.Prompt().shown);
    EXPECT_EQ(FtpIniPath, typed);
    EXPECT_EQ(host.Form().IniFile_Panel.Text(), typed);
    EXPECT_EQ(host.Form().IniFile_Panel.Color(), kGreen);
    EXPECT_EQ(host.Form().Res_ListBox.Count(), 1);
}

// The same cleaning on the second way in, the double-click on the panel, with blanks on both sides
// of the quotes.
TEST_F(PathPanelTest, CorrectionInQuotesWithBlanks) {
    const std::string other = dir_.File("other.ini");
    WriteFileBytes(other, "");
    Correct(" \"" + other + "\"  ");
    EXPECT_EQ(FtpIniPath, other);
    EXPECT_EQ(Form().IniFile_Panel.Text(), other);
    EXPECT_EQ(Form().IniFile_Panel.Color(), kGreen);
}

// A bare file name is read from the Windows folder, as the platform's profile functions
// read it, so the panel's colour follows that file, whatever the current folder holds.
TEST_F(PathPanelTest, ABareNameIsColouredByTheFileTheListIsReadFrom) {
    // The process id keeps test runs that go on at the same time from writing and deleting each
    // other's file in the Windows folder, which they share.
    const std::string name = "sitelark-panel-" + std::to_string(GetCurrentProcessId()) + ".ini";
    const std::string inWindows = WindowsDir() + "\\" + name;
    // A guard, because a failed ASSERT returns from the test at once and would leave the file in
    // the Windows folder. Deleting is harmless when the second case never created it.
    struct TRemove {
        std::string path;
        ~TRemove() { DeleteFileA(path.c_str()); }
    } removeAfter{inWindows};
    wchar_t before[MAX_PATH] = {};
    ASSERT_GT(GetCurrentDirectoryW(MAX_PATH, before), 0u);
    ASSERT_TRUE(SetCurrentDirectoryA(dir_.Path().c_str()));
    // Puts the current folder back even after a failed ASSERT. Windows does not remove a directory
    // that is some process's current one, so this has to happen before the fixture's dir_ is
    // destroyed, and locals go before members. The buffer it points to is declared earlier and so
    // outlives it.
    struct TRestoreDir {
        const wchar_t* dir;
        ~TRestoreDir() { SetCurrentDirectoryW(dir); }
    } restoreAfter{before};
    // The decoy: a valid list of the same name in the current folder. If the panel or the list
    // used the current folder, the first case would turn green or show the row "Here".
    ASSERT_TRUE(WriteFileBytes(dir_.File(name), "[CONNECTIONS]\r\n1=Here\r\n[Here]\r\nhost=h\r\n"));

    struct TBareCase {
        bool inWindows;  // a file of that name lies in the Windows folder
        uint32_t colour;
        std::vector<std::string> rows;  // after Refresh
    };
    // The order matters: the first case needs the Windows folder without the file, and the second
    // one creates it. Connection There with host t gives the row "There", a tab, "t".
    const TBareCase cases[] = {{false, kDarkRed, {}}, {true, kGreen, {"There\tt"}}};
    for (const TBareCase& c : cases) {
        SCOPED_TRACE(c.inWindows ? "in the Windows folder" : "only in the current folder");
        if (c.inWindows) {
            ASSERT_TRUE(
                WriteFileBytes(inWindows, "[CONNECTIONS]\r\n1=There\r\n[There]\r\nhost=t\r\n"));
        }
        // The second round enters the name that is already set, so the change from red to green
        // shows that the colour is worked out anew even for an unchanged path.
        Correct(name);
        EXPECT_EQ(FtpIniPath, name);
        EXPECT_EQ(Form().IniFile_Panel.Color(), c.colour);
        // A correction leaves the rows alone, so the list has to be read again explicitly. In the
        // first case this also clears the rows Home and Work from SetUp, leaving none.
        Form().Refresh_Btn.Click();
        std::vector<std::string> rows;
        for (int i = 0; i < Form().Res_ListBox.Count(); ++i)
            rows.push_back(Form().Res_ListBox.Text(i));
        EXPECT_EQ(rows, c.rows);
    }
}

// ---- The path remembered for a start that finds no list ---------------------------------

TEST(RememberedPathTest, TypedPathIsRememberedAndFoundAtTheNextStart) {
    TTempDir dir;
    TGhislerRegistry registry;
    // With an empty registry and both variables removed, the first start has to ask, and the
    // second has nothing but the remembered path to go by.
    TEnvVar commander("COMMANDER_PATH", std::nullopt);
    TEnvVar commanderIni("COMMANDER_INI", std::nullopt);
    const std::string typed = dir.File("typed.ini");
    ASSERT_TRUE(WriteFileBytes(typed, "[CONNECTIONS]\r\n"));
    {
        // The inner block ends the first window before the next start, as two runs of the program
        // would follow each other. The settings file is read inside it, while the window is still
        // open, to show that the path is not held back until the close.
        TFormHost host(" \"" + typed + "\" ");
        EXPECT_TRUE(host.Prompt().shown);
        // Kept as soon as it was typed, without the quotes around it.
        EXPECT_EQ(ReadFileBytes(SettingsFilePath()), "[General]\r\nLastFtpIni=" + typed + "\r\n");
    }
    TFormHost next;
    // This is the telling check: FtpIniPath is global and already held the same text from the
    // first start, whereas a start that had not found the remembered path would have asked.
    EXPECT_FALSE(next.Prompt().shown);
    EXPECT_EQ(FtpIniPath, typed);
    EXPECT_EQ(next.Form().IniFile_Panel.Color(), kGreen);
}

TEST_F(PathPanelTest, CorrectionToAFileIsRememberedOneToNoFileIsNot) {
    const std::string other = dir_.File("other.ini");
    WriteFileBytes(other, "");
    Correct(other);
    const std::string remembered = "[General]\r\nLastFtpIni=" + other + "\r\n";
    EXPECT_EQ(ReadFileBytes(SettingsFilePath()), remembered);
    // Two later corrections, to a missing file and to an empty path, change the current path but
    // must leave LastFtpIni at the last one that named a file. The next start then still has a
    // usable lead.
    Correct(dir_.File("none.ini"));
    Correct(std::string());
    EXPECT_EQ(ReadFileBytes(SettingsFilePath()), remembered);
}

TEST(RememberedPathTest, FirstRunFoundThroughTheEnvironmentWritesTheFirstRunFile) {
    TTempDir dir;
    TGhislerRegistry registry;
    // COMMANDER_INI is looked at before COMMANDER_PATH, so it is removed to make sure that the
    // list is found through the latter, whose value is just the folder without a file name.
    TEnvVar commanderIni("COMMANDER_INI", std::nullopt);
    TEnvVar commander("COMMANDER_PATH", dir.Path());
    ASSERT_TRUE(WriteFileBytes(dir.File("wcx_ftp.ini"), "[CONNECTIONS]\r\n"));
    TFormHost host;
    EXPECT_FALSE(host.Prompt().shown);
    EXPECT_EQ(FtpIniPath, dir.File("wcx_ftp.ini"));
    // Starts as true so that the false expected below must have been set by ReadFileBytes.
    bool exists = true;
    ReadFileBytes(SettingsFilePath(), &exists);
    EXPECT_FALSE(exists) << "nothing is written before the close";
    // SendMessageA returns only after the window has handled the close, so the window is gone and
    // the file written when the next lines look. The content must match FirstRunSettingsText() to
    // the byte.
    SendMessageA(host.Hwnd(), WM_CLOSE, 0, 0);
    ASSERT_FALSE(IsWindow(host.Hwnd()));
    EXPECT_EQ(ReadFileBytes(SettingsFilePath()), FirstRunSettingsText());
}

TEST_F(PathPanelTest, CancelKeepsAPathWithBlanksAsItWas) {
    // The blank is put straight into the global, as no typed answer would keep it. Blanks are
    // stripped from a confirmed answer only; cleaning the path on Cancel as well would change it
    // without the user's consent.
    FtpIniPath = " " + path_;
    Correct(std::nullopt);
    EXPECT_EQ(FtpIniPath, " " + path_);
}

}  // namespace
}  // namespace formtest
