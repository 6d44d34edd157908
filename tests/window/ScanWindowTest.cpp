// Scans through the real window against loopback listeners: row texts and colours, the
// buttons, the status text and the progress bar, Abort, double-clicks, and a close while a
// scan runs.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>

#include "FormTestBase.h"
#include "SettingsFileGuard.h"
#include "scan/ScanTrd.h"
#include "support/Loopback.h"

namespace formtest {
namespace {

// Serves this thread's messages (and the worker's hand-overs) until `done` holds or the
// bound passes; the bound only keeps a broken build from hanging the run.
bool PumpUntil(const std::function<bool()>& done, DWORD boundMs = 20000) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > boundMs) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT | QS_SENDMESSAGE);
        Pump();
    }
    return true;
}

class ScanWindowTest : public FormTest {
protected:
    void BeforeCreate() override {
        closedPort_ = ClosedLoopbackPort();
        std::string file = "[CONNECTIONS]\r\n";
        for (int k = 1; k <= kEntries; ++k) file += std::to_string(k) + "=Site" + std::to_string(k) + "\r\n";
        for (int k = 1; k <= kEntries; ++k) {
            // Odd entries answer, even ones are refused.
            const uint16_t port = k % 2 ? open_.Port() : closedPort_;
            file += "[Site" + std::to_string(k) + "]\r\nhost=127.0.0.1:" + std::to_string(port) + "\r\n";
        }
        WriteFileBytes(iniPath_, file);
    }
    void TearDown() override {
        // No worker may outlive the test's window.
        PumpUntil([&] { return Status() == "Finished" || !Form().Abort_Btn.Enabled(); });
        FormTest::TearDown();
    }

    TOwnerDrawList& List() { return Form().Res_ListBox; }
    std::string Status() { return Form().Info_Label.Text(); }
    // The end of scan enables Scan All and writes "Finished" in one hand-over; Scan All is
    // disabled from the click on, so an earlier scan's "Finished" does not count.
    bool WaitFinished() {
        return PumpUntil([&] { return Form().ScanAll_Btn.Enabled() && Status() == "Finished"; });
    }
    std::string Fresh(int k) {
        const uint16_t port = k % 2 ? open_.Port() : closedPort_;
        return "Site" + std::to_string(k) + "\t127.0.0.1:" + std::to_string(port);
    }

    static constexpr int kEntries = 6;
    TLoopbackListener open_;
    uint16_t closedPort_ = 0;
};

TEST_F(ScanWindowTest, ScanAllColoursEveryRowAndEndsFinished) {
    ASSERT_EQ(List().Count(), kEntries);
    Form().ScanAll_Btn.Click();
    EXPECT_FALSE(Form().ScanAll_Btn.Enabled()) << "disabled before the worker runs";
    ASSERT_TRUE(WaitFinished());
    const std::regex good(R"(Site\d\t127\.0\.0\.1:\d+ / 127\.0\.0\.1 / .+ / \d+ mSec)");
    for (int i = 0; i < kEntries; ++i) {
        const int k = i + 1;
        if (k % 2) {
            EXPECT_TRUE(std::regex_match(List().Text(i), good)) << List().Text(i);
            EXPECT_EQ(List().Color(i), GoodColor);
        } else {
            EXPECT_EQ(List().Text(i), Fresh(k));
            EXPECT_EQ(List().Color(i), BadColor);
        }
    }
    EXPECT_EQ(List().Selected(), kEntries - 1);
    EXPECT_EQ(Form().ProgressBar1.Max(), kEntries);
    EXPECT_EQ(Form().ProgressBar1.Position(), kEntries - 1) << "one step short of full";
    EXPECT_TRUE(Form().ScanAll_Btn.Enabled());
    EXPECT_FALSE(Form().Abort_Btn.Enabled());
    EXPECT_TRUE(Form().Refresh_Btn.Enabled());
    EXPECT_TRUE(Form().Del_Btn.Enabled());
    EXPECT_EQ(open_.Accepted(), kEntries / 2);
}

TEST_F(ScanWindowTest, ButtonsWhileScanningAndAbortBetweenEntries) {
    Form().ScanAll_Btn.Click();
    ASSERT_TRUE(PumpUntil([&] { return Status().rfind("Scanning #", 0) == 0; }));
    EXPECT_FALSE(Form().ScanAll_Btn.Enabled());
    EXPECT_TRUE(Form().Abort_Btn.Enabled());
    EXPECT_FALSE(Form().Refresh_Btn.Enabled());
    EXPECT_FALSE(Form().Del_Btn.Enabled());
    const int inProgress = std::stoi(Status().substr(10));
    Form().Abort_Btn.Click();
    EXPECT_EQ(Status(), "Aborting...");
    EXPECT_FALSE(Form().Abort_Btn.Enabled());
    ASSERT_TRUE(WaitFinished());
    // The entry in progress still gets its result; no later row changes.
    EXPECT_NE(List().Color(inProgress - 1), NormColor);
    for (int k = inProgress + 1; k <= kEntries; ++k) {
        EXPECT_EQ(List().Text(k - 1), Fresh(k));
        EXPECT_EQ(List().Color(k - 1), NormColor);
    }
    EXPECT_TRUE(Form().ScanAll_Btn.Enabled());
}

// Double-clicks the middle of row `row`, as the mouse would.
void DoubleClickRow(TOwnerDrawList& list, int row) {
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
        EXPECT_EQ(List().Color(i), i == 2 ? GoodColor : NormColor) << "row " << i;
    }
    EXPECT_EQ(Form().ProgressBar1.Position(), 2);
    EXPECT_EQ(open_.Accepted(), 1);
}

TEST_F(ScanWindowTest, DoubleClickWhileScanningStartsNoSecondScan) {
    Form().ScanAll_Btn.Click();
    DoubleClickRow(List(), 0);
    PostMessageA(Form().ScanAll_Btn.Handle(), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitFinished());
    EXPECT_EQ(open_.Accepted(), kEntries / 2) << "every open entry was probed exactly once";
}

TEST_F(ScanWindowTest, EntriesBeyondTheRowsAreAppendedAndMissingOnesKeepTheirRows) {
    // Two more entries than rows.
    std::string file = ReadFileBytes(iniPath_);
    file.insert(file.find("[Site1]"), "7=Site7\r\n8=Site8\r\n");
    file += "[Site7]\r\nhost=127.0.0.1:" + std::to_string(open_.Port()) + "\r\n[Site8]\r\nhost=127.0.0.1:" +
            std::to_string(closedPort_) + "\r\n";
    WriteFileBytes(iniPath_, file);
    Form().ScanAll_Btn.Click();
    ASSERT_TRUE(WaitFinished());
    ASSERT_EQ(List().Count(), 8);
    EXPECT_EQ(List().Color(6), GoodColor);
    EXPECT_EQ(List().Text(7), Fresh(8));
    EXPECT_EQ(List().Color(7), BadColor);

    // Now only two entries: the rows behind them stay as they are.
    WriteFileBytes(iniPath_, "[CONNECTIONS]\r\n1=Site2\r\n2=Site4\r\n[Site2]\r\nhost=127.0.0.1:" +
                                 std::to_string(closedPort_) + "\r\n[Site4]\r\nhost=x.invalid\r\n");
    const std::string row5 = List().Text(5);
    Form().ScanAll_Btn.Click();
    ASSERT_TRUE(WaitFinished());
    EXPECT_EQ(List().Count(), 8);
    EXPECT_EQ(List().Text(1), "Site4\tx.invalid:21");
    EXPECT_EQ(List().Text(5), row5);
    EXPECT_EQ(Form().ProgressBar1.Max(), 2);
}

TEST_F(ScanWindowTest, ClosingDuringAScanEndsCleanlyAndSavesTheSettings) {
    Form().ScanAll_Btn.Click();
    ASSERT_TRUE(PumpUntil([&] { return Status().rfind("Scanning #", 0) == 0; }));
    std::shared_ptr<THandOver> handOver = Form().HandOver;
    SendMessageA(Hwnd(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(Hwnd()));
    EXPECT_TRUE(handOver->Closed());
    EXPECT_FALSE(KeepScanning.load());
    // The worker's next hand-over is refused and it ends on its own; give it the time to.
    Sleep(300);
    Pump();
    bool ok = false;
    EXPECT_NE(ReadFileBytes(SettingsFilePath(), &ok).find("[Window]"), std::string::npos);
    EXPECT_TRUE(ok);
}

}  // namespace
}  // namespace formtest
