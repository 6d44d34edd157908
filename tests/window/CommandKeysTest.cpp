// The command keys and the count through the real window: Del runs Delete with its question
// and F5 runs Refresh, each only while the gate allows it, whatever has the focus; F1 opens
// the user's guide as the about box's icon does, in every state; the
// context menu's access keys are unique, and C copies while H checks; the count panel
// follows the rows when a scan appends some. Keys go through the system's input queue.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>
#include <vector>

#include "Clipboard.h"
#include "DialogDriver.h"
#include "FormTestBase.h"
#include "support/dialogs/VnDialogs.h"
#include "support/funclib/VnFuncLibWin.h"
#include "testkit/Loopback.h"
#include "ui/DialogKeys.h"

namespace formtest {
namespace {

using dlgtest::TBoxSeen;
using dlgtest::TMenuDriver;
using dlgtest::TMenuItem;
using TRows = std::vector<std::string>;

class CommandKeysTest : public FormTest {
protected:
    void BeforeCreate() override { WriteFileBytes(iniPath_, ListOf(3)); }

    // Entries Site1..Site`n`, each at a closed 127.0.0.1 port (a check fails at once).
    std::string ListOf(int n) const {
        std::string f = "[CONNECTIONS]\r\n";
        for (int k = 1; k <= n; ++k) f += std::to_string(k) + "=Site" + std::to_string(k) + "\r\n";
        for (int k = 1; k <= n; ++k)
            f += "[Site" + std::to_string(k) +
                 "]\r\nhost=127.0.0.1:" + std::to_string(closed_.Port()) + "\r\n";
        return f;
    }
    TListAccess& List() { return Form().Res_ListBox; }
    TRows Rows() {
        TRows rows;
        for (int i = 0; i < List().Count(); ++i) rows.push_back(List().Text(i));
        return rows;
    }
    void FocusOn(HWND control) {
        SetForegroundWindow(Hwnd());
        SetFocus(control);
        Pump();
        ASSERT_EQ(GetFocus(), control);
    }
    // Presses `keys`, answering the message boxes they open with `answers`; what each
    // box showed.
    std::vector<TBoxSeen> PressWithBoxes(const std::vector<WORD>& keys, std::vector<int> answers) {
        return dlgtest::WithBoxes(
            AppHandle, [&] { PressKeys(keys); }, std::move(answers));
    }
    bool WaitFinished() {
        return PumpUntil(
            [&] { return Form().ScanAll_Btn.Enabled() && Form().Info_Label.Text() == "Finished"; });
    }

    TClosedLoopbackPort closed_;
};

TEST_F(CommandKeysTest, DelAsksTheDeleteQuestionWhereverTheFocusIs) {
    ASSERT_TRUE(AppSettings.ConfirmDelete);
    const std::string file = ReadFileBytes(iniPath_);
    const TRows rows = Rows();
    for (HWND focus : {List().Handle(), Form().About_Btn.Handle(), Form().Refresh_Btn.Handle()}) {
        List().Select(1);
        FocusOn(focus);
        const auto seen = PressWithBoxes({VK_DELETE}, {IDNO});
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].caption, "Confirm");
        EXPECT_EQ(seen[0].text, "Delete the selected entry?\r\n\r\nSite2\r\n127.0.0.1:" +
                                    std::to_string(closed_.Port()));
        EXPECT_EQ(ReadFileBytes(iniPath_), file);
        EXPECT_EQ(Rows(), rows);
    }
    // Yes deletes the selected entry, as the button does.
    FocusOn(List().Handle());
    const auto seen = PressWithBoxes({VK_DELETE}, {IDYES});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(Rows(), (TRows{rows[0], rows[2]}));
    EXPECT_EQ(List().Selected(), 1);
    EXPECT_EQ(Form().Cnt_Panel.Text(), "2 Items");
    EXPECT_EQ(ReadFileBytes(iniPath_).find("Site2"), std::string::npos);
}

TEST_F(CommandKeysTest, DelAndF5RunOnlyWhileTheirCommandsMay) {
    AppSettings.ConfirmDelete = false;  // a Delete that ran would act at once
    const TRows rows = Rows();
    // The file gains an entry, which only a Refresh would show.
    const std::string four = ListOf(4);
    WriteFileBytes(iniPath_, four);
    List().Select(0);
    FocusOn(List().Handle());

    // A scan runs: neither key does anything.
    Form().SetState(TFormState::Scanning);
    EXPECT_TRUE(PressWithBoxes({VK_DELETE}, {}).empty());
    EXPECT_TRUE(PressWithBoxes({VK_F5}, {}).empty());
    EXPECT_EQ(ReadFileBytes(iniPath_), four);
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(Form().Cnt_Panel.Text(), "3 Items");

    // Idle again: F5 reads the list anew.
    Form().SetState(TFormState::Idle);
    PressKeys({VK_F5});
    EXPECT_EQ(List().Count(), 4);
    EXPECT_EQ(Form().Cnt_Panel.Text(), "4 Items");

    // An empty list: Del has nothing to delete, F5 still reads.
    WriteFileBytes(iniPath_, "[CONNECTIONS]\r\n");
    PressKeys({VK_F5});
    ASSERT_EQ(List().Count(), 0);
    EXPECT_TRUE(PressWithBoxes({VK_DELETE}, {}).empty());
    EXPECT_EQ(ReadFileBytes(iniPath_), "[CONNECTIONS]\r\n");
    EXPECT_EQ(Form().Cnt_Panel.Text(), "0 Items");
    // With a modifier, Del and F5 are not the shortcuts.
    WriteFileBytes(iniPath_, four);
    PressKeys({VK_SHIFT, VK_F5});
    PressKeys({VK_CONTROL, VK_F5});
    EXPECT_EQ(List().Count(), 0);
}

std::vector<std::string> shellOpens;

// Stands in for the shell: records what would open, and opens no viewer.
HINSTANCE RecordShellOpen(const std::string& document, const std::string& parameters,
                          const std::string& directory, int showCmd) {
    shellOpens.push_back(document + "|" + parameters + "|" + directory + "|" +
                         std::to_string(showCmd));
    return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(42));  // "opened"
}

class UserGuideKeyTest : public CommandKeysTest {
protected:
    void SetUp() override {
        CommandKeysTest::SetUp();
        shellOpens.clear();
        ShellOpenHook = RecordShellOpen;
    }
    void TearDown() override {
        ShellOpenHook = ShellOpen;
        CommandKeysTest::TearDown();
    }
};

TEST_F(UserGuideKeyTest, F1OpensTheReadmeBesideTheProgramInEveryState) {
    // The very call the about box's icon makes.
    const std::string guide = ExeDir() + "Readme.txt|||" + std::to_string(SW_SHOWNORMAL);
    List().Select(0);
    const TRows rows = Rows();
    const std::string file = ReadFileBytes(iniPath_);
    int opened = 0;
    for (HWND focus : {List().Handle(), Form().About_Btn.Handle(), Form().ScanAll_Btn.Handle()}) {
        FocusOn(focus);
        PressKeys({VK_F1});
        ++opened;
        ASSERT_EQ(shellOpens.size(), static_cast<size_t>(opened));
        EXPECT_EQ(shellOpens.back(), guide);
        EXPECT_EQ(GetFocus(), focus) << "the key is the guide's only";
    }
    // While a scan runs, and in an empty list: the guide opens all the same.
    FocusOn(List().Handle());
    for (TFormState state : {TFormState::Scanning, TFormState::IdleEmpty}) {
        Form().SetState(state);
        PressKeys({VK_F1});
        ++opened;
        ASSERT_EQ(shellOpens.size(), static_cast<size_t>(opened));
        EXPECT_EQ(shellOpens.back(), guide);
    }
    Form().SetState(TFormState::Idle);
    // With a modifier F1 is not the shortcut.
    PressKeys({VK_SHIFT, VK_F1});
    PressKeys({VK_CONTROL, VK_F1});
    PressKeys({VK_MENU, VK_F1});
    EXPECT_EQ(shellOpens.size(), static_cast<size_t>(opened));
    // Nothing else happened.
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(ReadFileBytes(iniPath_), file);
}

TEST_F(UserGuideKeyTest, F1WhileAQuestionHoldsTheWindowOpensNothing) {
    ASSERT_TRUE(AppSettings.ConfirmDelete);
    List().Select(0);
    FocusOn(List().Handle());
    // Del opens the question; F1 is pressed in it, then No closes it.
    bool windowHeld = false;
    dlgtest::TDialogDriver driver(AppHandle,
                                  {[&](HWND) {
                                       windowHeld = !IsWindowEnabled(Hwnd());
                                       SendKeys({VK_F1});
                                   },
                                   [](HWND box) { PostMessageA(box, WM_COMMAND, IDNO, 0); }});
    PressKeys({VK_DELETE});
    ASSERT_TRUE(PumpUntil([&] { return driver.StepsRun() == 2u && IsWindowEnabled(Hwnd()); }));
    Pump();
    EXPECT_TRUE(windowHeld);
    EXPECT_TRUE(shellOpens.empty());
    EXPECT_EQ(List().Count(), 3);
}

// The menu opened by Shift+F10, a letter pressed inside it.
TEST_F(CommandKeysTest, MenuAccessKeysAreUniqueAndEachRunsItsOwnItem) {
    List().Select(1);
    FocusOn(List().Handle());
    SetClipboard("old");
    {
        TMenuDriver driver({[](HMENU) { SendKeys({'C'}); }});
        SendKeys({VK_SHIFT, VK_F10});
        ASSERT_TRUE(PumpUntil([&] { return ClipboardText() != "old"; }, 10000));
        ASSERT_EQ(driver.MenusSeen(), 1);
        std::set<WORD> keys;
        for (const TMenuItem& item : driver.FirstItems()) {
            if (item.separator) continue;
            const WORD key = AccessKeyOf(item.caption.c_str());
            EXPECT_NE(key, 0) << item.caption;
            EXPECT_TRUE(keys.insert(key).second) << "access key shared: " << item.caption;
        }
        EXPECT_EQ(keys.size(), 8u);
    }
    // C copied the row and checked nothing.
    EXPECT_EQ(ClipboardText(), List().Text(1));
    EXPECT_EQ(Form().Info_Label.Text(), "n/a");
    for (int i = 0; i < List().Count(); ++i) EXPECT_EQ(List().Color(i), AppSettings.NormColor);

    // H checks the selected row.
    {
        TMenuDriver driver({[](HMENU) { SendKeys({'H'}); }});
        SendKeys({VK_SHIFT, VK_F10});
        ASSERT_TRUE(PumpUntil([&] { return Form().Info_Label.Text() == "Finished"; }));
        EXPECT_EQ(driver.MenusSeen(), 1);
    }
    ASSERT_TRUE(WaitFinished());
    for (int i = 0; i < List().Count(); ++i)
        EXPECT_EQ(List().Color(i), i == 1 ? AppSettings.BadColor : AppSettings.NormColor)
            << "row " << i;
    EXPECT_EQ(ClipboardText(), "Site2\t127.0.0.1:" + std::to_string(closed_.Port()))
        << "the clipboard kept the copy";
}

TEST_F(CommandKeysTest, TheCountFollowsTheRowsAScanAppends) {
    ASSERT_EQ(Form().Cnt_Panel.Text(), "3 Items");
    WriteFileBytes(iniPath_, ListOf(5));
    Form().ScanAll_Btn.Click();
    ASSERT_TRUE(WaitFinished());
    ASSERT_EQ(List().Count(), 5);
    EXPECT_EQ(Form().Cnt_Panel.Text(), "5 Items");
    // Every scan counts the entries anew.
    WriteFileBytes(iniPath_, ListOf(6));
    Form().ScanAll_Btn.Click();
    ASSERT_TRUE(WaitFinished());
    EXPECT_EQ(List().Count(), 6);
    EXPECT_EQ(Form().Cnt_Panel.Text(), "6 Items");
}

}  // namespace
}  // namespace formtest
