// The keyboard of the main window: Alt+Q closes, Enter and Escape press the default and
// cancel buttons, access keys, all through the system's input queue; and the enabling
// rule of Scan All and Delete.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include "FormTestBase.h"
#include "SettingsFileGuard.h"
#include "scan/ScanTrd.h"
#include "support/funclib/VnFuncLibWin.h"
#include "testkit/Loopback.h"

namespace formtest {
namespace {

using Ids = std::vector<int>;

// The window's states the cases start from.
enum class TState { IdleWithRows, IdleEmpty, Scanning, AbortRequested };

const char* StateName(TState s) {
    switch (s) {
        case TState::IdleWithRows:
            return "IdleWithRows";
        case TState::IdleEmpty:
            return "IdleEmpty";
        case TState::Scanning:
            return "Scanning";
        case TState::AbortRequested:
            return "AbortRequested";
    }
    return "";
}

class FormKeysTest : public FormTest {
protected:
    void Enter(TState state) {
        TFormAccess& f = Form();
        f.Res_ListBox.Clear();
        if (state != TState::IdleEmpty) {
            // A list with rows has one selected, as the list fill leaves it.
            f.Res_ListBox.AddRow("Home", "srv1:21");
            f.Res_ListBox.Select(0);
        }
        f.UpdateControls();
        // The buttons as the form's own state table sets them.
        switch (state) {
            case TState::IdleWithRows:
            case TState::IdleEmpty:
                break;  // UpdateControls has set the idle state for the rows
            case TState::Scanning:
                f.SetState(TFormState::Scanning);
                break;
            case TState::AbortRequested:
                f.SetState(TFormState::Aborting);
                break;
        }
    }
    void Focus(HWND h) {
        SetForegroundWindow(Hwnd());
        SetFocus(h);
        Pump();
        ASSERT_EQ(GetFocus(), h);
    }
    HWND List() { return Form().Res_ListBox.Handle(); }
};

// ---- Alt+Q -------------------------------------------------------------------------

struct TCloseCase {
    const char* name;
    std::vector<WORD> keys;
    bool closes;
};

void PrintTo(const TCloseCase& c, std::ostream* os) { *os << c.name; }

class AltQTest : public FormKeysTest, public ::testing::WithParamInterface<TCloseCase> {};

// Records the key-downs that reach the list itself.
LRESULT CALLBACK RecordKeys(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                            DWORD_PTR data) {
    if (msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN)
        reinterpret_cast<std::vector<WPARAM>*>(data)->push_back(wParam);
    return DefSubclassProc(hwnd, msg, wParam, lParam);
}

TEST_P(AltQTest, ClosesLikeTheCloseBoxOnlyWithAlt) {
    const TCloseCase& c = GetParam();
    Focus(List());
    std::vector<WPARAM> seenByList;
    SetWindowSubclass(List(), RecordKeys, 1, reinterpret_cast<DWORD_PTR>(&seenByList));
    HWND hwnd = Hwnd();
    std::shared_ptr<THandOver> handOver = Form().HandOver;

    PressKeys(c.keys);

    EXPECT_EQ(!IsWindow(hwnd), c.closes);
    // The window went (which closes the hand-over) exactly when Alt+Q was pressed.
    EXPECT_EQ(handOver->Closed(), c.closes);
    // The key is not swallowed: the focused list saw Q as well.
    EXPECT_NE(std::find(seenByList.begin(), seenByList.end(), WPARAM('Q')), seenByList.end());
    if (IsWindow(hwnd)) RemoveWindowSubclass(List(), RecordKeys, 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, AltQTest,
                         ::testing::Values(TCloseCase{"AltQ", {VK_MENU, 'Q'}, true},
                                           TCloseCase{"AltShiftQ", {VK_MENU, VK_SHIFT, 'Q'}, true},
                                           TCloseCase{"CtrlAltQ", {VK_CONTROL, VK_MENU, 'Q'}, true},
                                           TCloseCase{"Q", {'Q'}, false},
                                           TCloseCase{"CtrlQ", {VK_CONTROL, 'Q'}, false}),
                         [](const ::testing::TestParamInfo<TCloseCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(FormKeysTest, ASessionEndQueryOnlySavesAndACancelledEndLeavesScanningWorking) {
    // One entry, refused at once.
    const TClosedLoopbackPort closed;
    WriteFileBytes(iniPath_, "[CONNECTIONS]\r\n1=Home\r\n[Home]\r\nhost=127.0.0.1:" +
                                 std::to_string(closed.Port()) + "\r\n");
    Form().Refresh_Btn.Click();
    Pump();
    ASSERT_EQ(Form().Res_ListBox.Count(), 1);
    std::shared_ptr<THandOver> handOver = Form().HandOver;
    // Windows asks before a shutdown: the settings are saved and the answer is yes.
    EXPECT_EQ(SendMessageA(Hwnd(), WM_QUERYENDSESSION, 0, 0), TRUE);
    bool ok = false;
    EXPECT_NE(ReadFileBytes(SettingsFilePath(), &ok).find("[Window]"), std::string::npos);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(handOver->Closed());
    // The shutdown is cancelled: scanning still works.
    SendMessageA(Hwnd(), WM_ENDSESSION, FALSE, 0);
    EXPECT_FALSE(handOver->Closed());
    Form().ScanAll_Btn.Click();
    PumpUntil([&] { return Form().Info_Label.Text() == "Finished"; }, 20000);
    EXPECT_EQ(Form().Info_Label.Text(), "Finished");
    EXPECT_EQ(Form().Res_ListBox.Color(0), AppSettings.BadColor);
    // The close box still closes, and only then is the hand-over closed.
    HWND hwnd = Hwnd();
    SendMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_TRUE(handOver->Closed());
}

TEST_F(FormKeysTest, ASessionThatReallyEndsStopsScanning) {
    std::shared_ptr<THandOver> handOver = Form().HandOver;
    KeepScanning = true;
    EXPECT_EQ(SendMessageA(Hwnd(), WM_QUERYENDSESSION, 0, 0), TRUE);
    EXPECT_TRUE(KeepScanning.load());
    SendMessageA(Hwnd(), WM_ENDSESSION, TRUE, 0);
    EXPECT_TRUE(handOver->Closed());
    EXPECT_FALSE(KeepScanning.load());
}

// ---- Enter and Escape ----------------------------------------------------------------

struct TRouteCase {
    const char* name;
    TState state;
    int focus;  // control id that has the focus
    WORD key;
    std::vector<int> pressed;  // button ids expected to be pressed
};

void PrintTo(const TRouteCase& c, std::ostream* os) { *os << c.name; }

class KeyRouteTest : public FormKeysTest, public ::testing::WithParamInterface<TRouteCase> {};

TEST_P(KeyRouteTest, PressesTheRightButton) {
    const TRouteCase& c = GetParam();
    Enter(c.state);
    Focus(GetDlgItem(Form().Main_Panel.Handle(), c.focus));
    TCommandRecorder recorder(Hwnd());
    // A Delete pressed asks first (a row is selected): No.
    dlgtest::TBoxAnswerer answerer(AppHandle, {IDNO});
    PressKeys({c.key});
    EXPECT_EQ(recorder.Ids(), c.pressed) << StateName(c.state);
}

using F = TFormSitelark;
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyRouteTest,
    ::testing::Values(
        // Enter: the focused push button, else the default button when enabled.
        TRouteCase{
            "EnterOnListWithRows", TState::IdleWithRows, F::idResList, VK_RETURN, {F::idScanAll}},
        TRouteCase{"EnterOnEmptyList", TState::IdleEmpty, F::idResList, VK_RETURN, {}},
        TRouteCase{"EnterOnScanAll", TState::IdleWithRows, F::idScanAll, VK_RETURN, {F::idScanAll}},
        TRouteCase{"EnterOnRefresh", TState::IdleWithRows, F::idRefresh, VK_RETURN, {F::idRefresh}},
        TRouteCase{"EnterOnDelete", TState::IdleWithRows, F::idDelete, VK_RETURN, {F::idDelete}},
        TRouteCase{
            "EnterOnRefreshEmptyList", TState::IdleEmpty, F::idRefresh, VK_RETURN, {F::idRefresh}},
        TRouteCase{"EnterWhileScanning", TState::Scanning, F::idResList, VK_RETURN, {}},
        // Escape: the first enabled of Abort, Delete, Refresh, wherever the focus is.
        TRouteCase{
            "EscapeIdleWithRows", TState::IdleWithRows, F::idResList, VK_ESCAPE, {F::idDelete}},
        TRouteCase{"EscapeIdleWithRowsOnButton",
                   TState::IdleWithRows,
                   F::idScanAll,
                   VK_ESCAPE,
                   {F::idDelete}},
        TRouteCase{"EscapeIdleEmpty", TState::IdleEmpty, F::idResList, VK_ESCAPE, {F::idRefresh}},
        TRouteCase{"EscapeScanning", TState::Scanning, F::idResList, VK_ESCAPE, {F::idAbort}},
        TRouteCase{"EscapeScanningOnAbout", TState::Scanning, F::idAbout, VK_ESCAPE, {F::idAbort}},
        TRouteCase{"EscapeAbortRequested", TState::AbortRequested, F::idResList, VK_ESCAPE, {}}),
    [](const ::testing::TestParamInfo<TRouteCase>& info) { return std::string(info.param.name); });

struct TAccessCase {
    const char* name;
    TState state;
    WORD letter;
    std::vector<int> pressed;
};

void PrintTo(const TAccessCase& c, std::ostream* os) { *os << c.name; }

class AccessKeyTest : public FormKeysTest, public ::testing::WithParamInterface<TAccessCase> {};

TEST_P(AccessKeyTest, AltLetterPressesEnabledButton) {
    const TAccessCase& c = GetParam();
    Enter(c.state);
    Focus(List());
    TCommandRecorder recorder(Hwnd());
    dlgtest::TBoxAnswerer answerer(AppHandle, {IDNO});  // Delete's question: No
    PressKeys({VK_MENU, c.letter});
    EXPECT_EQ(recorder.Ids(), c.pressed);
    EXPECT_TRUE(IsWindow(Hwnd()));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, AccessKeyTest,
    ::testing::Values(TAccessCase{"ScanAll", TState::IdleWithRows, 'S', {F::idScanAll}},
                      TAccessCase{"ScanAllDisabled", TState::IdleEmpty, 'S', {}},
                      TAccessCase{"Refresh", TState::IdleEmpty, 'R', {F::idRefresh}},
                      TAccessCase{"Delete", TState::IdleWithRows, 'D', {F::idDelete}},
                      TAccessCase{"AbortDisabled", TState::IdleWithRows, 'A', {}},
                      TAccessCase{"Abort", TState::Scanning, 'A', {F::idAbort}}),
    [](const ::testing::TestParamInfo<TAccessCase>& info) { return std::string(info.param.name); });

TEST_F(FormKeysTest, KeysDoNothingWhileABoxIsOpen) {
    Enter(TState::IdleEmpty);
    // The file holds an entry now, the list none: a Refresh would show it.
    WriteFileBytes(iniPath_, "[CONNECTIONS]\r\n1=Added\r\n[Added]\r\nhost=srv:21\r\n");
    HWND hwnd = Hwnd();
    Focus(List());
    TCommandRecorder recorder(hwnd);
    bool mainEnabled = true;
    dlgtest::TDialogDriver driver(AppHandle,
                                  {
                                      [&](HWND) {
                                          // The box holds the main window disabled; even with the
                                          // activation and the focus forced back to it, keys do
                                          // nothing: each asks for its command, which the gate
                                          // refuses while the box is open.
                                          mainEnabled = IsWindowEnabled(hwnd) != FALSE;
                                          SetForegroundWindow(hwnd);
                                          SetFocus(List());
                                      },
                                      [&](HWND) {
                                          PressKeys({VK_MENU, 'R'});
                                      },
                                      [&](HWND) { PressKeys({VK_F5}); },
                                      [&](HWND) {
                                          PressKeys({VK_MENU, 'Q'});
                                      },
                                      [&](HWND box) { PostMessageA(box, WM_COMMAND, IDOK, 0); },
                                  });
    int answer = MsgBox("A box", "Caption", MB_OK);
    Pump();
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(driver.StepsRun(), 5u);
    EXPECT_FALSE(mainEnabled);
    EXPECT_EQ(Form().Res_ListBox.Count(), 0) << "Alt+R or F5 inside the box read the list";
    ASSERT_TRUE(IsWindow(hwnd)) << "Alt+Q inside the box closed the window";
    // Afterwards the window is usable again, with the focus where it was.
    EXPECT_TRUE(IsWindowEnabled(hwnd));
    EXPECT_EQ(GetFocus(), List());
    const size_t pressesBefore = recorder.Ids().size();
    PressKeys({VK_MENU, 'R'});
    ASSERT_EQ(recorder.Ids().size(), pressesBefore + 1);
    EXPECT_EQ(recorder.Ids().back(), F::idRefresh);
    EXPECT_EQ(Form().Res_ListBox.Count(), 1);
}

// ---- Buttons and the item count ------------------------------------------------------

TEST_F(FormKeysTest, UpdateControlsFollowsTheRowCount) {
    TFormAccess& f = Form();
    f.Res_ListBox.Clear();
    f.UpdateControls();
    EXPECT_FALSE(f.ScanAll_Btn.Enabled());
    EXPECT_FALSE(f.Del_Btn.Enabled());
    EXPECT_FALSE(f.Abort_Btn.Enabled());
    EXPECT_TRUE(f.Refresh_Btn.Enabled());
    EXPECT_EQ(f.Cnt_Panel.Text(), "0 Items");

    f.Res_ListBox.AddRow("Home", "srv1:21");
    f.Res_ListBox.Select(0);  // as the list fill leaves a list with rows
    f.UpdateControls();
    EXPECT_TRUE(f.ScanAll_Btn.Enabled());
    EXPECT_TRUE(f.Del_Btn.Enabled());
    EXPECT_EQ(f.Cnt_Panel.Text(), "1 Items");

    // While a scan runs the count follows the rows, the buttons stay as the scan set them.
    f.SetState(TFormState::Scanning);
    for (int i = 0; i < 11; ++i) f.Res_ListBox.AddRow("x", "y");
    f.UpdateControls();
    EXPECT_EQ(f.Cnt_Panel.Text(), "12 Items");
    EXPECT_FALSE(f.ScanAll_Btn.Enabled());
    EXPECT_FALSE(f.Del_Btn.Enabled());
    EXPECT_FALSE(f.Refresh_Btn.Enabled());
    EXPECT_TRUE(f.Abort_Btn.Enabled());
}

TEST_F(FormKeysTest, StartUpEndsWithTheCountOfAnEmptyList) {
    EXPECT_EQ(Form().Cnt_Panel.Text(), "0 Items");
    EXPECT_FALSE(Form().ScanAll_Btn.Enabled());
    EXPECT_FALSE(Form().Del_Btn.Enabled());
    EXPECT_TRUE(Form().Refresh_Btn.Enabled());
    EXPECT_EQ(GetFocus(), List());
}

TEST_F(FormKeysTest, RefreshClickRefillsTheList) {
    Form().Res_ListBox.AddRow("Stale", "row");
    Form().UpdateControls();
    Form().Refresh_Btn.Click();
    Pump();
    EXPECT_EQ(Form().Res_ListBox.Count(), 0);  // the file holds no entries
    EXPECT_EQ(Form().Cnt_Panel.Text(), "0 Items");
}

}  // namespace
}  // namespace formtest

namespace formtest {
namespace {

TEST_F(FormKeysTest, AboutOpensTheAboutBoxOwnedByTheApplicationWindow) {
    std::string caption;
    bool mainEnabled = true;
    HWND owner = nullptr;
    dlgtest::TDialogDriver driver(AppHandle, {[&](HWND box) {
                                      caption = dlgtest::Text(box);
                                      owner = GetWindow(box, GW_OWNER);
                                      mainEnabled = IsWindowEnabled(Hwnd()) != FALSE;
                                      PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
                                  }});
    Form().About_Btn.Click();
    Pump();
    EXPECT_EQ(driver.StepsRun(), 1u);
    EXPECT_EQ(caption, "About Sitelark v1.3 beta");
    EXPECT_EQ(owner, AppHandle);
    EXPECT_TRUE(mainEnabled) << "the main window stays usable under the about box";
    EXPECT_TRUE(IsWindowEnabled(Hwnd()));
}

}  // namespace
}  // namespace formtest
