// Undo delete through the real window, with real keys and a real right-click: Ctrl+Z and the
// menu item take back the latest delete or bulk delete, newest first, byte for byte, and
// select the entry brought back, which shows unchecked while every other row keeps what its
// check found; an undo is refused while another program's change is in
// the file; the item is greyed with nothing to undo and during a scan; a Refresh keeps the
// deletes to take back and a path correction forgets them.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ScannedListFixture.h"
#include "testkit/HeldListener.h"

namespace formtest {
namespace {

using dlgtest::TMenuDriver;
using dlgtest::TMenuItem;
using TRows = std::vector<std::string>;

// Menu positions, separators counted.
constexpr int kDeleteUnreachableItem = 7;
constexpr int kUndoItem = 9;

const char kChangedText[] =
    "The FTP list file has been changed by another program since the delete, so the delete "
    "was not undone and the file was left as it is. Press Refresh to see the list as it is "
    "now.\r\n\r\n";

class UndoDeleteTest : public ScannedListTest {
protected:
    void FocusList() {
        SetForegroundWindow(Hwnd());
        SetFocus(List().Handle());
        Pump();
        ASSERT_EQ(GetFocus(), List().Handle());
    }
    // Deletes row `row` with the Del key, without a question (ConfirmDelete=0).
    void DelRow(int row) {
        AppSettings.ConfirmDelete = false;
        List().Select(row);
        FocusList();
        const int before = List().Count();
        PressKeys({VK_DELETE});
        ASSERT_EQ(List().Count(), before - 1) << "row " << row << " was deleted";
    }
    // Presses Ctrl+Z, answering with OK the message boxes it opens; what they showed.
    std::vector<TBoxSeen> CtrlZ() {
        FocusList();
        return WithBoxes([&] { PressKeys({VK_CONTROL, 'Z'}); }, {IDOK, IDOK});
    }
    // The menu's undo item, as the menu opened by Shift+F10 shows it.
    TMenuItem UndoItem() {
        FocusList();
        TMenuDriver driver({dlgtest::PressEscape()});
        SendKeys({VK_SHIFT, VK_F10});
        EXPECT_TRUE(PumpUntil([&] { return driver.MenusSeen() >= 1; }, 10000));
        Pump();
        EXPECT_FALSE(driver.ForcedClose());
        const std::vector<TMenuItem>& items = driver.FirstItems();
        if (items.size() <= static_cast<size_t>(kUndoItem)) {
            ADD_FAILURE() << "the menu has no undo item";
            return TMenuItem{};
        }
        EXPECT_EQ(items[kUndoItem].caption, "&Undo delete\tCtrl+Z");
        return items[kUndoItem];
    }
    // Right-clicks row `row` and chooses the menu item at `position`, answering the boxes
    // it opens with `answers`, until `done` holds.
    std::vector<TBoxSeen> ChooseItem(int row, int position, std::vector<int> answers,
                                     const std::function<bool()>& done) {
        TMenuDriver menu({dlgtest::ClickItem(position)});
        auto seen = WithBoxes(
            [&] {
                RightClickRow(List().Handle(), List().RowRect(row));
                EXPECT_TRUE(PumpUntil(done, 10000));
            },
            std::move(answers));
        EXPECT_EQ(menu.MenusSeen(), 1);
        return seen;
    }
    // The rows as `scanned` and `scannedColors` showed them before the delete, but for
    // those in `restored`, which show their entries unchecked, as `fresh` (the rows as read).
    void ExpectKeptAndRestored(const TRows& scanned, const std::vector<uint32_t>& scannedColors,
                               const TRows& fresh, const std::vector<int>& restored) {
        TRows rows = scanned;
        std::vector<uint32_t> colors = scannedColors;
        for (int r : restored) {
            rows[static_cast<size_t>(r)] = fresh[static_cast<size_t>(r)];
            colors[static_cast<size_t>(r)] = AppSettings.NormColor;
            EXPECT_EQ(List().Row(r).Check, TRowCheck::Unchecked) << "row " << r;
        }
        EXPECT_EQ(Rows(), rows);
        EXPECT_EQ(Colors(), colors);
    }
    std::string File() { return ReadFileBytes(iniPath_); }
};

TEST_F(UndoDeleteTest, CtrlZTakesBackADeleteAndSelectsTheEntryBroughtBack) {
    const TRows rows = Rows();  // as read, before the scan
    ScanAll();
    const TRows scanned = Rows();
    const std::vector<uint32_t> colors = Colors();
    EXPECT_TRUE(UndoItem().grayed) << "nothing deleted yet";
    // Delete asks as ever (Yes is its default): the undo is what makes a slip harmless.
    List().Select(3);
    FocusList();
    const std::string detail = List().Row(3).Detail;
    const auto asked = WithBoxes([&] { PressKeys({VK_DELETE}); }, {IDYES});
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, "Delete the selected entry?\r\n\r\nSite4\r\n" + detail);
    EXPECT_EQ(detail.rfind("127.0.0.1:" + std::to_string(open_.Port()) + " / ", 0), 0u) << detail;
    ASSERT_EQ(List().Count(), 9);
    ASSERT_EQ(File().find("=Site4\r\n"), std::string::npos);
    EXPECT_FALSE(UndoItem().grayed);

    EXPECT_TRUE(CtrlZ().empty()) << "no box";
    EXPECT_EQ(File(), original_) << "every byte back";
    ExpectKeptAndRestored(scanned, colors, rows, {3});
    EXPECT_EQ(List().Selected(), 3);
    EXPECT_EQ(Form().Cnt_Panel.Text(), "10 Items");
    EXPECT_TRUE(UndoItem().grayed) << "nothing more to undo";
    // A further Ctrl+Z does nothing.
    EXPECT_TRUE(CtrlZ().empty());
    EXPECT_EQ(File(), original_);
}

TEST_F(UndoDeleteTest, TheMenuItemTakesBackABulkDeleteAndSelectsItsFirstEntry) {
    const TRows rows = Rows();  // as read, before the scan
    ScanAll();
    const TRows scanned = Rows();
    const std::vector<uint32_t> colors = Colors();
    const auto asked = ChooseItem(7, kDeleteUnreachableItem, {IDYES},
                                  [&] { return List().Count() == kEntries - 4; });
    ASSERT_EQ(asked.size(), 1u);
    ASSERT_EQ(List().Count(), 6);
    ASSERT_NE(File(), original_);

    const auto seen = ChooseItem(0, kUndoItem, {}, [&] { return List().Count() == kEntries; });
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(File(), original_);
    ExpectKeptAndRestored(scanned, colors, rows, {1, 4, 5, 9});
    EXPECT_EQ(List().Selected(), 1) << "the first entry the bulk delete removed";
    EXPECT_EQ(Form().Cnt_Panel.Text(), "10 Items");
}

TEST_F(UndoDeleteTest, ThreeUndosInARowTakeBackNewestFirst) {
    ScanAll();
    const std::string s0 = File();
    ChooseItem(7, kDeleteUnreachableItem, {IDYES}, [&] { return List().Count() == 6; });
    const std::string s1 = File();
    DelRow(0);
    const std::string s2 = File();
    DelRow(2);
    ASSERT_EQ(List().Count(), 4);
    ASSERT_TRUE(s0 != s1 && s1 != s2 && s2 != File());

    struct TStep {
        const std::string& file;
        int selected;
        int rows;
    };
    const TStep steps[] = {{s2, 2, 5}, {s1, 0, 6}, {s0, 1, 10}};
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.rows);
        EXPECT_TRUE(CtrlZ().empty());
        EXPECT_EQ(File(), step.file);
        EXPECT_EQ(List().Count(), step.rows);
        EXPECT_EQ(List().Selected(), step.selected);
    }
    EXPECT_TRUE(UndoItem().grayed);
    EXPECT_TRUE(CtrlZ().empty());
    EXPECT_EQ(File(), original_);
}

// The session's last sixteen deletes can all be taken back.
TEST_F(UndoDeleteTest, SixteenDeletesInARowCanAllBeTakenBack) {
    std::string list = "[CONNECTIONS]\r\n";
    for (int k = 1; k <= 20; ++k) list += std::to_string(k) + "=Entry" + std::to_string(k) + "\r\n";
    ASSERT_TRUE(WriteFileBytes(iniPath_, list));
    PressKeys({VK_F5});
    ASSERT_EQ(List().Count(), 20);
    std::vector<std::string> states{File()};
    for (int k = 0; k < 17; ++k) {
        DelRow(0);
        states.push_back(File());
    }
    // Newest first, down to the state the first delete left.
    for (int k = 16; k >= 1; --k) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(UndoItem().grayed);
        EXPECT_TRUE(CtrlZ().empty());
        EXPECT_EQ(File(), states[static_cast<size_t>(k)]);
        EXPECT_EQ(List().Selected(), 0);
    }
    EXPECT_EQ(List().Count(), 19);
}

// Another program has written the list since the delete: the undo says so and changes
// nothing; the delete stays offered, and is taken back once the file is as it left it.
TEST_F(UndoDeleteTest, RefusedWhileAnotherProgramsChangeIsInTheFile) {
    DelRow(1);
    const std::string left = File();
    const TRows rows = Rows();
    const std::string changed = left + "[Extra]\r\nhost=127.0.0.1:21\r\n";
    ASSERT_TRUE(WriteFileBytes(iniPath_, changed));

    const auto seen = CtrlZ();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Error");
    EXPECT_EQ(seen[0].text, kChangedText + iniPath_);
    EXPECT_EQ(File(), changed) << "the other program's change is kept";
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(Form().Cnt_Panel.Text(), "9 Items");
    EXPECT_FALSE(UndoItem().grayed) << "the delete's bytes are kept";

    // A Refresh shows the file as it is; the undo is still refused.
    PressKeys({VK_F5});
    ASSERT_EQ(CtrlZ().size(), 1u);
    EXPECT_EQ(File(), changed);

    // The other program has taken its change back: the undo runs.
    ASSERT_TRUE(WriteFileBytes(iniPath_, left));
    EXPECT_TRUE(CtrlZ().empty());
    EXPECT_EQ(File(), original_);
    EXPECT_EQ(List().Selected(), 1);
}

TEST_F(UndoDeleteTest, GreyedAndIdleWhileAScanRuns) {
    THeldListener held;
    ASSERT_TRUE(held.Ok());
    ASSERT_TRUE(WriteFileBytes(
        iniPath_, "[CONNECTIONS]\r\n1=Down\r\n2=Held\r\n3=Gone\r\n[Down]\r\nhost=127.0.0.1:" +
                      std::to_string(closed_.Port()) + "\r\n[Held]\r\nhost=127.0.0.1:" +
                      std::to_string(held.Port()) + "\r\n[Gone]\r\nhost=gone.invalid\r\n"));
    PressKeys({VK_F5});
    const std::string full = File();
    DelRow(2);
    const std::string left = File();
    ASSERT_FALSE(UndoItem().grayed);

    Form().ScanAll_Btn.Click();
    // Row 0 has failed; the scan holds on entry 2.
    ASSERT_TRUE(PumpUntil([&] { return List().Color(0) == AppSettings.BadColor; }));
    ASSERT_TRUE(Form().ScanRunning());
    EXPECT_TRUE(UndoItem().grayed);
    EXPECT_TRUE(CtrlZ().empty());
    EXPECT_EQ(File(), left);
    EXPECT_EQ(List().Count(), 2);
    EXPECT_EQ(List().Color(1), AppSettings.NormColor) << "still held";

    held.Release();
    ASSERT_TRUE(PumpUntil(
        [&] { return Form().ScanAll_Btn.Enabled() && Form().Info_Label.Text() == "Finished"; }));
    EXPECT_FALSE(UndoItem().grayed);
    EXPECT_TRUE(CtrlZ().empty());
    EXPECT_EQ(File(), full);
    EXPECT_EQ(List().Selected(), 2);
}

TEST_F(UndoDeleteTest, RefreshKeepsTheDeletesAndAPathCorrectionForgetsThem) {
    DelRow(0);
    PressKeys({VK_F5});
    EXPECT_FALSE(UndoItem().grayed) << "a Refresh keeps them";
    EXPECT_TRUE(CtrlZ().empty());
    EXPECT_EQ(File(), original_);

    DelRow(0);
    DelRow(0);
    const std::string left = File();
    // Double-clicks the path panel and answers the input box (none: Cancel).
    const auto correct = [&](std::optional<std::string> text) {
        TPromptSeen seen;
        dlgtest::TDialogDriver driver(AppHandle, AnswerInputBox(seen, text));
        RECT r;
        GetWindowRect(Form().IniFile_Panel.Handle(), &r);
        ClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, false, 2);
        EXPECT_TRUE(PumpUntil(
            [&] { return driver.StepsRun() == 2 && !dlgtest::FindBox(AppHandle); }, 10000));
        EXPECT_EQ(seen.prompt, "Please correct this, so it points to your wcx_ftp.ini file...");
    };
    // Cancel corrects nothing.
    correct(std::nullopt);
    EXPECT_FALSE(UndoItem().grayed);
    // OK, even on the same path, is a correction: the deletes are forgotten.
    correct(iniPath_);
    EXPECT_EQ(FtpIniPath, iniPath_);
    EXPECT_TRUE(UndoItem().grayed);
    EXPECT_TRUE(CtrlZ().empty());
    EXPECT_EQ(File(), left);
    EXPECT_EQ(List().Count(), kEntries - 2);
}

}  // namespace
}  // namespace formtest
