// Scans through the real window against loopback listeners: row texts and colours, the
// buttons, the status text and the progress bar, Abort, double-clicks, and a close while a
// scan runs. A test that must see a scan in progress holds it at a gate: the first entry's
// listener leaves the connect waiting until the test opens it.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <regex>
#include <string>

#include "FormTestBase.h"
#include "SettingsFileGuard.h"
#include "UserInput.h"
#include "scan/ScanTrd.h"
#include "testkit/HeldListener.h"
#include "testkit/Loopback.h"

namespace formtest {
namespace {

class ScanWindowTest : public FormTest {
protected:
    void BeforeCreate() override {
        std::string file = "[CONNECTIONS]\r\n";
        for (int k = 1; k <= kEntries; ++k)
            file += std::to_string(k) + "=Site" + std::to_string(k) + "\r\n";
        for (int k = 1; k <= kEntries; ++k) {
            file += "[Site" + std::to_string(k) +
                    "]\r\nhost=127.0.0.1:" + std::to_string(PortOf(k)) + "\r\n";
        }
        WriteFileBytes(iniPath_, file);
    }
    void TearDown() override {
        // No worker may outlive the test's window, nor wait at the gate: after an Abort, and
        // after a test that failed half way, the scan still runs to its end of scan.
        gate_.Open();
        PumpUntil([&] { return !IsWindow(Hwnd()) || !Form().ScanRunning(); });
        FormTest::TearDown();
    }

    // Odd entries answer, even ones are refused; with `gateFirst_` the first waits at the gate.
    uint16_t PortOf(int k) const {
        if (k == 1 && gateFirst_) return gate_.Port();
        return k % 2 ? open_.Port() : closed_.Port();
    }

    TListAccess& List() { return Form().Res_ListBox; }
    std::string Status() { return Form().Info_Label.Text(); }
    // The end of scan enables Scan All and writes "Finished" in one hand-over; Scan All is
    // disabled from the click on, so an earlier scan's "Finished" does not count.
    bool WaitFinished() {
        return PumpUntil([&] { return Form().ScanAll_Btn.Enabled() && Status() == "Finished"; });
    }
    std::string Fresh(int k) {
        return "Site" + std::to_string(k) + "\t127.0.0.1:" + std::to_string(PortOf(k));
    }

    static constexpr int kEntries = 6;
    TLoopbackListener open_;
    TLoopbackListener gate_{TLoopbackListener::TGated{}};
    TClosedLoopbackPort closed_;
    bool gateFirst_ = false;
};

// The first entry's connect waits at the gate until the test opens it, so a scan stays on
// "Scanning #1" for as long as the test needs.
class HeldScanWindowTest : public ScanWindowTest {
protected:
    HeldScanWindowTest() { gateFirst_ = true; }
    // Starts Scan All and serves the window until the scan waits on the first entry, its
    // connect waiting at the gate (where this system shows the connects in progress).
    bool ScanHeldAtFirstEntry() {
        if (!gate_.Ok()) return false;
        const int before = held_os::SynSentTo(gate_.Port());
        EXPECT_GE(before, 0) << "the table of connects in progress could not be read";
        if (before < 0) return false;
        Form().ScanAll_Btn.Click();
        return PumpUntil([&] {
            return Status() == "Scanning #1" && held_os::SynSentTo(gate_.Port()) == before + 1;
        });
    }
};

TEST_F(ScanWindowTest, ScanAllColoursEveryRowAndEndsFinished) {
    ASSERT_EQ(List().Count(), kEntries);
    Form().ScanAll_Btn.Click();
    EXPECT_FALSE(Form().ScanAll_Btn.Enabled()) << "disabled before the worker runs";
    EXPECT_FALSE(Form().Refresh_Btn.Enabled()) << "no refill under a scan that is starting";
    EXPECT_FALSE(Form().Del_Btn.Enabled());
    ASSERT_TRUE(WaitFinished());
    const std::regex good(R"(Site\d\t127\.0\.0\.1:\d+ / 127\.0\.0\.1 / .+ / \d+ mSec)");
    for (int i = 0; i < kEntries; ++i) {
        const int k = i + 1;
        if (k % 2) {
            EXPECT_TRUE(std::regex_match(List().Text(i), good)) << List().Text(i);
            EXPECT_EQ(List().Color(i), AppSettings.GoodColor);
        } else {
            EXPECT_EQ(List().Text(i), Fresh(k));
            EXPECT_EQ(List().Color(i), AppSettings.BadColor);
        }
    }
    EXPECT_EQ(List().Selected(), kEntries - 1);
    EXPECT_EQ(Form().ProgressBar1.Max(), kEntries);
    EXPECT_EQ(Form().ProgressBar1.Position(), kEntries - 1) << "one step short of full";
    EXPECT_TRUE(Form().ScanAll_Btn.Enabled());
    EXPECT_FALSE(Form().Abort_Btn.Enabled());
    EXPECT_TRUE(Form().Refresh_Btn.Enabled());
    EXPECT_TRUE(Form().Del_Btn.Enabled());
    EXPECT_TRUE(open_.WaitAccepted(kEntries / 2));
    EXPECT_EQ(open_.Accepted(), kEntries / 2);
}

TEST_F(HeldScanWindowTest, ButtonsWhileScanningAndAbortBetweenEntries) {
    ASSERT_TRUE(ScanHeldAtFirstEntry());
    Pump();
    EXPECT_EQ(List().Color(0), AppSettings.NormColor) << "the first entry waits at the gate";
    EXPECT_FALSE(Form().ScanAll_Btn.Enabled());
    EXPECT_TRUE(Form().Abort_Btn.Enabled());
    EXPECT_FALSE(Form().Refresh_Btn.Enabled());
    EXPECT_FALSE(Form().Del_Btn.Enabled());
    Form().Abort_Btn.Click();
    EXPECT_EQ(Status(), "Aborting...");
    EXPECT_FALSE(Form().Abort_Btn.Enabled());
    gate_.Open();
    ASSERT_TRUE(WaitFinished());
    // The entry in progress still gets its result; no later row changes.
    EXPECT_EQ(List().Color(0), AppSettings.GoodColor) << List().Text(0);
    for (int k = 2; k <= kEntries; ++k) {
        EXPECT_EQ(List().Text(k - 1), Fresh(k));
        EXPECT_EQ(List().Color(k - 1), AppSettings.NormColor);
    }
    EXPECT_TRUE(Form().ScanAll_Btn.Enabled());
    EXPECT_TRUE(gate_.WaitAccepted(1));
    EXPECT_EQ(gate_.Accepted(), 1);
    // Entries probed ahead while the first was held may have connected: their results are
    // dropped, as the rows above show.
}

TEST_F(HeldScanWindowTest, TheCountUpdateLeavesScanAllAndDeleteOffWhileAScanRuns) {
    ASSERT_TRUE(ScanHeldAtFirstEntry());
    Form().UpdateControls();
    EXPECT_FALSE(Form().ScanAll_Btn.Enabled()) << "a second worker could start";
    EXPECT_FALSE(Form().Del_Btn.Enabled());
    EXPECT_EQ(Form().Cnt_Panel.Text(), "6 Items");
    gate_.Open();
    ASSERT_TRUE(WaitFinished());
    Form().UpdateControls();
    EXPECT_TRUE(Form().ScanAll_Btn.Enabled());
    EXPECT_TRUE(Form().Del_Btn.Enabled());
}

TEST_F(HeldScanWindowTest, ACancelledSessionEndLetsTheRunningScanFinish) {
    ASSERT_TRUE(ScanHeldAtFirstEntry());
    EXPECT_EQ(SendMessageA(Hwnd(), WM_QUERYENDSESSION, 0, 0), TRUE);
    SendMessageA(Hwnd(), WM_ENDSESSION, FALSE, 0);
    EXPECT_FALSE(Form().HandOver->Closed());
    gate_.Open();
    ASSERT_TRUE(WaitFinished()) << "the scan froze in its scanning state";
    for (int i = 0; i < kEntries; ++i)
        EXPECT_NE(List().Color(i), AppSettings.NormColor) << "row " << i;
}

// Double-clicks the middle of row `row`, as the mouse would.
void DoubleClickRow(TListAccess& list, int row) {
    const RECT r = list.RowRect(row);
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    SendMessageA(list.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(list.Handle(), WM_LBUTTONUP, 0, at);
    SendMessageA(list.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageA(list.Handle(), WM_LBUTTONUP, 0, at);
}

TEST_F(ScanWindowTest, DoubleClickChecksOnlyThatRow) {
    DoubleClickRow(List(), 2);
    ASSERT_TRUE(WaitFinished());
    for (int i = 0; i < kEntries; ++i) {
        EXPECT_EQ(List().Color(i), i == 2 ? AppSettings.GoodColor : AppSettings.NormColor)
            << "row " << i;
    }
    EXPECT_EQ(Form().ProgressBar1.Position(), 2);
    EXPECT_TRUE(open_.WaitAccepted(1));
    EXPECT_EQ(open_.Accepted(), 1);
}

TEST_F(HeldScanWindowTest, DoubleClickWhileScanningStartsNoSecondScan) {
    ASSERT_TRUE(ScanHeldAtFirstEntry());
    DoubleClickRow(List(), 0);
    PostMessageA(Form().ScanAll_Btn.Handle(), BM_CLICK, 0, 0);
    Pump();
    gate_.Open();
    ASSERT_TRUE(WaitFinished());
    EXPECT_TRUE(gate_.WaitAccepted(1));
    EXPECT_TRUE(open_.WaitAccepted(kEntries / 2 - 1));
    EXPECT_EQ(gate_.Accepted(), 1) << "the held entry was probed exactly once";
    EXPECT_EQ(open_.Accepted(), kEntries / 2 - 1) << "every other open entry exactly once";
}

TEST_F(ScanWindowTest, EntriesBeyondTheRowsAreAppendedAndMissingOnesKeepTheirRows) {
    // Two more entries than rows.
    std::string file = ReadFileBytes(iniPath_);
    file.insert(file.find("[Site1]"), "7=Site7\r\n8=Site8\r\n");
    file += "[Site7]\r\nhost=127.0.0.1:" + std::to_string(open_.Port()) +
            "\r\n[Site8]\r\nhost=127.0.0.1:" + std::to_string(closed_.Port()) + "\r\n";
    WriteFileBytes(iniPath_, file);
    Form().ScanAll_Btn.Click();
    ASSERT_TRUE(WaitFinished());
    ASSERT_EQ(List().Count(), 8);
    EXPECT_EQ(List().Color(6), AppSettings.GoodColor);
    EXPECT_EQ(List().Text(7), Fresh(8));
    EXPECT_EQ(List().Color(7), AppSettings.BadColor);

    // Now only two entries: the rows behind them stay as they are.
    WriteFileBytes(iniPath_, "[CONNECTIONS]\r\n1=Site2\r\n2=Site4\r\n[Site2]\r\nhost=127.0.0.1:" +
                                 std::to_string(closed_.Port()) +
                                 "\r\n[Site4]\r\nhost=x.invalid\r\n");
    const std::string row5 = List().Text(5);
    Form().ScanAll_Btn.Click();
    ASSERT_TRUE(WaitFinished());
    EXPECT_EQ(List().Count(), 8);
    EXPECT_EQ(List().Text(1), "Site4\tx.invalid:21");
    EXPECT_EQ(List().Text(5), row5);
    EXPECT_EQ(Form().ProgressBar1.Max(), 2);
}

TEST_F(HeldScanWindowTest, ClosingDuringAScanEndsCleanlyAndSavesTheSettings) {
    std::shared_ptr<THandOver> handOver = Form().HandOver;
    const long idle = handOver.use_count();
    ASSERT_TRUE(ScanHeldAtFirstEntry());
    EXPECT_GT(handOver.use_count(), idle) << "the worker holds the hand-over";
    const int waiting = held_os::SynSentTo(gate_.Port());
    ASSERT_GE(waiting, 1) << "the held connect is not in the table of connects in progress";
    SendMessageA(Hwnd(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(Hwnd()));
    EXPECT_TRUE(handOver->Closed());
    EXPECT_FALSE(KeepScanning.load());
    // The held entry's probe gave up with the others before the window was gone; the
    // worker ends on its own and lets go of the hand-over.
    EXPECT_EQ(held_os::SynSentTo(gate_.Port()), waiting - 1);
    EXPECT_TRUE(PumpUntil([&] { return handOver.use_count() == idle; }));
    bool ok = false;
    EXPECT_NE(ReadFileBytes(SettingsFilePath(), &ok).find("[Window]"), std::string::npos);
    EXPECT_TRUE(ok);
}

// Another program may send BM_CLICK to a greyed button (automation tools do), and Wine
// delivers it: the command must still not run while its button is greyed.
TEST_F(HeldScanWindowTest, GreyedButtonsClickedByAnotherProgramRunNothing) {
    const bool confirm = AppSettings.ConfirmDelete;
    AppSettings.ConfirmDelete = false;  // a Delete that ran would not wait for a question
    const std::string file = ReadFileBytes(iniPath_);
    ASSERT_TRUE(ScanHeldAtFirstEntry());
    SendMessageA(Form().Refresh_Btn.Handle(), BM_CLICK, 0, 0);
    SendMessageA(Form().Del_Btn.Handle(), BM_CLICK, 0, 0);
    SendMessageA(Form().ScanAll_Btn.Handle(), BM_CLICK, 0, 0);
    Pump();
    AppSettings.ConfirmDelete = confirm;
    EXPECT_EQ(ReadFileBytes(iniPath_), file) << "Delete ran during the scan";
    EXPECT_EQ(List().Count(), kEntries);
    EXPECT_EQ(Status(), "Scanning #1");
    EXPECT_TRUE(Form().ScanRunning());
    gate_.Open();
    ASSERT_TRUE(WaitFinished());
    for (int k = 1; k <= kEntries; ++k)
        EXPECT_EQ(List().Color(k - 1), k % 2 ? AppSettings.GoodColor : AppSettings.BadColor)
            << "row " << k;
    // Abort after the end of scan: nothing to abort.
    SendMessageA(Form().Abort_Btn.Handle(), BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(Status(), "Finished");
    EXPECT_TRUE(KeepScanning.load());
}

// Scan All disables the button clicked; the focus goes to the list, so the arrow keys
// keep moving the selection during the scan and after it.
TEST_F(HeldScanWindowTest, TheFocusGoesToTheListWhenItsButtonIsDisabled) {
    ASSERT_TRUE(gate_.Ok());
    SetForegroundWindow(Hwnd());
    Pump();
    RECT r;
    GetWindowRect(Form().ScanAll_Btn.Handle(), &r);
    ClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, false);
    ASSERT_TRUE(PumpUntil([&] { return Status() == "Scanning #1"; }));
    EXPECT_FALSE(Form().ScanAll_Btn.Enabled());
    EXPECT_EQ(GetFocus(), List().Handle());
    const int before = List().Selected();
    PressKeys({VK_DOWN});
    EXPECT_EQ(List().Selected(), before + 1);
    // Abort by the keyboard disables Abort, which had not the focus: the list keeps it.
    PressKeys({VK_ESCAPE});
    EXPECT_EQ(Status(), "Aborting...");
    EXPECT_EQ(GetFocus(), List().Handle());
    gate_.Open();
    ASSERT_TRUE(WaitFinished());
    EXPECT_EQ(GetFocus(), List().Handle());
}

}  // namespace
}  // namespace formtest
