// Why a row failed, through the real window: the tooltip over a failed row (read through
// the tooltip control), Check failed entries after a listener starts accepting, and the
// Delete unreachable question when no checked host could be reached (Enter and Escape
// delete nothing).
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Clipboard.h"
#include "RowPeek.h"
#include "ScannedListFixture.h"
#include "testkit/HeldListener.h"

namespace formtest {
namespace {

// The timeout is saved after the base set-up and put back last. AppSettings is shared, so the 300
// or 0 set by a test here would otherwise carry over into later tests.
class FailureReasonTest : public ScannedListTest {
protected:
    void SetUp() override {
        ScannedListTest::SetUp();
        savedTimeout_ = AppSettings.ConnectTimeout;
    }
    void TearDown() override {
        ScannedListTest::TearDown();
        AppSettings.ConnectTimeout = savedTimeout_;
    }

    std::string TipText() { return formtest::TipText(Form()); }
    bool Hover(int row, int dy = -1) { return HoverRow(Form(), row, dy); }
    std::string CopyAll() { return CopyAllByKeys(); }
    // Both signs can still hold from an earlier scan, so a wait for a new one needs a further
    // condition, such as a row's colour.
    bool Finished() {
        return Form().ScanAll_Btn.Enabled() && Form().Info_Label.Text() == "Finished";
    }

    int32_t savedTimeout_ = 0;
};

TEST_F(FailureReasonTest, TooltipTellsWhyOverAFailedRowOnly) {
    ScanAll();
    SetForegroundWindow(Hwnd());
    Pump();
    const HWND tip = Form().Res_Tip.Handle();
    ASSERT_NE(tip, nullptr);
    ASSERT_TRUE(Hover(4));
    EXPECT_EQ(TipText(), "connection refused");
    // The text can be read straight after the hover, but the tooltip control shows its window only
    // after a delay, so this has to wait.
    EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(tip) != FALSE; }, 10000)) << "no tip shown";
    ASSERT_TRUE(Hover(3));
    EXPECT_EQ(TipText(), "") << "a good row has no tip";
    EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(tip); }, 10000));
    ASSERT_TRUE(Hover(5));
    EXPECT_EQ(TipText(), "connection refused");
    // Read again, the list forgets why.
    Form().Refresh_Btn.Click();
    Pump();
    ASSERT_TRUE(Hover(4));
    EXPECT_EQ(TipText(), "");
}

TEST_F(FailureReasonTest, TooltipShowsACutRowWholeAboveAnyReason) {
    ScanAll();
    SetForegroundWindow(Hwnd());
    Pump();
    const std::string name =
        "A name long enough to run past the list's right edge, " + std::string(40, 'n') + " end";
    // With 120 letters this line is too wide for the list while "Short" fits: one cut line is
    // enough to bring up the whole row. The row is Ok, so no reason follows.
    const std::string detail = "long.host.example:21 / " + std::string(120, 'd') + " / 9 mSec";
    ASSERT_TRUE(List().SetRow(3, TResultRow{"Short", detail, TRowCheck::Ok, ""}));
    ASSERT_TRUE(List().SetRow(4, TResultRow{name, "h:21", TRowCheck::Failed, "timed out"}));
    ASSERT_TRUE(Hover(3));
    EXPECT_EQ(TipText(), "Short\r\n" + detail) << "a cut detail line";
    // Over the row's top line, where a tip under the pointer would cover its lower one.
    ASSERT_TRUE(Hover(4, 1));
    EXPECT_EQ(TipText(), name + "\r\nh:21\r\ntimed out") << "a cut name, then the reason";
    EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(Form().Res_Tip.Handle()) != FALSE; }, 10000))
        << "no tip shown";
    // The tip is beside or below its row, never over the row's two lines.
    RECT row = List().RowRect(4);
    // RowRect is in the list's client coordinates and GetWindowRect in screen ones, so the row is
    // moved to the screen first. The 2 makes the call convert the RECT as two corner points.
    MapWindowPoints(List().Handle(), nullptr, reinterpret_cast<POINT*>(&row), 2);
    RECT tip{};
    GetWindowRect(Form().Res_Tip.Handle(), &tip);
    RECT both{};
    // IntersectRect returns zero when the two share no area, so a tip that merely touches the row
    // passes.
    EXPECT_FALSE(IntersectRect(&both, &tip, &row))
        << "tip (" << tip.left << "," << tip.top << ")-(" << tip.right << "," << tip.bottom
        << ") over row (" << row.left << "," << row.top << ")-(" << row.right << "," << row.bottom
        << ")";
    ASSERT_TRUE(Hover(5));
    EXPECT_EQ(TipText(), "connection refused") << "a whole failed row: the reason alone";
}

TEST_F(FailureReasonTest, CheckFailedEntriesChecksOnlyTheRedRowsInListOrder) {
    THeldListener held;
    ASSERT_TRUE(held.Ok());
    const std::string up = "127.0.0.1:" + std::to_string(open_.Port());
    const std::string down = "127.0.0.1:" + std::to_string(closed_.Port());
    const std::string heldAt = "127.0.0.1:" + std::to_string(held.Port());
    auto list = [&](const std::string& idle, const std::string& first, const std::string& last) {
        return "[CONNECTIONS]\r\n1=Idle\r\n2=Down\r\n3=Held\r\n4=Up\r\n[Idle]\r\nhost=" + idle +
               "\r\n[Down]\r\nhost=" + first + "\r\n[Held]\r\nhost=" + heldAt +
               "\r\n[Up]\r\nhost=" + last + "\r\n";
    };
    WriteFileBytes(iniPath_, list(up, down, up));
    Form().Refresh_Btn.Click();
    ASSERT_EQ(List().Count(), 4);

    // Rows 1 to 3 checked one by one; the held one gives up after a short wait. Row 0 stays
    // unchecked.
    AppSettings.ConnectTimeout = 300;
    for (int row = 1; row <= 3; ++row) {
        dlgtest::TMenuDriver driver({dlgtest::ClickItem(0)});
        RightClickRow(List().Handle(), List().RowRect(row));
        ASSERT_TRUE(PumpUntil([&] { return driver.MenusSeen() == 1 && Finished(); }));
        ASSERT_TRUE(PumpUntil([&] { return List().Color(row) != AppSettings.NormColor; }));
    }
    ASSERT_EQ(List().Color(1), AppSettings.BadColor);
    ASSERT_EQ(List().Color(2), AppSettings.BadColor);
    ASSERT_EQ(List().Color(3), AppSettings.GoodColor);
    const std::vector<std::string> before = Rows();
    EXPECT_EQ(CopyAll(), before[0] + "\t\r\n" + before[1] + "\tfailed: connection refused\r\n" +
                             before[2] + "\tfailed: timed out\r\n" + before[3] + "\tok\r\n");

    // Should the unchecked or the good row be checked again, it would now fail; the failed
    // row Down now fails in another way.
    WriteFileBytes(iniPath_, list(down, "127.0.0.1:0", down));
    AppSettings.ConnectTimeout = 0;
    {
        dlgtest::TMenuDriver driver({dlgtest::ClickItem(1)});
        RightClickRow(List().Handle(), List().RowRect(0));
        // Held on the third entry, after the second.
        ASSERT_TRUE(PumpUntil([&] {
            return driver.MenusSeen() == 1 && Form().Info_Label.Text() == "Scanning #3" &&
                   List().Text(1) == "Down\t127.0.0.1:0";
        }));
    }
    EXPECT_EQ(Form().ProgressBar1.Max(), 2) << "the progress runs over the failed rows";
    EXPECT_EQ(Form().ProgressBar1.Position(), 1);
    EXPECT_EQ(List().Text(2), before[2]) << "still held";
    {
        dlgtest::TMenuDriver driver({dlgtest::PressEscape()});
        RightClickRow(List().Handle(), List().RowRect(0));
        ASSERT_TRUE(PumpUntil([&] { return driver.MenusSeen() == 1; }));
        Pump();
        ASSERT_GE(driver.FirstItems().size(), 2u);
        EXPECT_EQ(driver.FirstItems()[1].caption, "Check &failed entries");
        EXPECT_TRUE(driver.FirstItems()[1].grayed) << "greyed during a scan";
    }

    held.Release();
    ASSERT_TRUE(PumpUntil([&] { return Finished(); }));
    EXPECT_EQ(Form().ProgressBar1.Position(), 2);
    EXPECT_EQ(List().Color(0), AppSettings.NormColor);
    EXPECT_EQ(List().Text(0), before[0]);
    EXPECT_EQ(List().Color(1), AppSettings.BadColor);
    EXPECT_EQ(List().Color(2), AppSettings.GoodColor);
    EXPECT_EQ(List().Text(2).rfind("Held\t" + heldAt + " / 127.0.0.1 / ", 0), 0u) << List().Text(2);
    EXPECT_EQ(List().Color(3), AppSettings.GoodColor);
    EXPECT_EQ(List().Text(3), before[3]);
    EXPECT_EQ(CopyAll(), before[0] + "\t\r\nDown\t127.0.0.1:0\tfailed: invalid port\r\n" +
                             List().Text(2) + "\tok\r\n" + before[3] + "\tok\r\n");
}

TEST_F(FailureReasonTest, WhenNoCheckedHostWasReachedTheQuestionSaysSoAndEnterDeletesNothing) {
    // Only row 1 checked: it fails, so every checked row is red.
    {
        dlgtest::TMenuDriver driver({dlgtest::ClickItem(0)});
        RightClickRow(List().Handle(), List().RowRect(1));
        ASSERT_TRUE(PumpUntil([&] { return driver.MenusSeen() == 1 && Finished(); }));
        ASSERT_TRUE(PumpUntil([&] { return List().Color(1) == AppSettings.BadColor; }));
    }
    const std::vector<std::string> rows = Rows();
    // Both keys run against the same list and file, so the second round also needs the first to
    // have deleted nothing.
    for (UINT key : {VK_RETURN, VK_ESCAPE}) {
        SCOPED_TRACE(key);
        std::string text;
        // The first step reads the text while the box is open, the second posts the key that
        // closes it. `text` is declared before the driver because its step writes through a
        // reference.
        dlgtest::TDialogDriver box(AppHandle, {[&](HWND b) { text = dlgtest::ReadBox(b).text; },
                                               [key](HWND b) { dlgtest::PostKey(b, key); }});
        dlgtest::TMenuDriver driver({dlgtest::ClickItem(7)});
        RightClickRow(List().Handle(), List().RowRect(1));
        // Waiting for the box to be gone matters: after the key is only posted, the checks below
        // could run before the answer has taken effect.
        ASSERT_TRUE(PumpUntil([&] {
            return driver.MenusSeen() == 1 && box.StepsRun() == 2 && !IsWindow(box.Box());
        }));
        EXPECT_EQ(text,
                  "None of the checked hosts could be reached: this computer may be offline."
                  "\r\n\r\nDelete the unreachable entry?\r\n\r\nSite2 - connection refused");
        EXPECT_EQ(ReadFileBytes(iniPath_), original_);
        EXPECT_FALSE(std::filesystem::exists(iniPath_ + ".bak"));
        EXPECT_EQ(Rows(), rows);
        EXPECT_EQ(Form().Cnt_Panel.Text(), "10 Items");
    }
}

}  // namespace
}  // namespace formtest
