// Scans through the real window with probes running ahead: rows in entry order while a
// slow entry is held, Abort and close with probes in flight, Parallel 1, and bad [Scan]
// values. Slow entries are held by a loopback listener with a full accept queue, released
// when the test says so; every listener is on 127.0.0.1.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "FormTestBase.h"
#include "SettingsFileGuard.h"
#include "scan/ScanTrd.h"
#include "testkit/HeldListener.h"
#include "testkit/Loopback.h"

namespace formtest {
namespace {

class ScanPoolWindowTest : public FormTest {
protected:
    void BeforeCreate() override {
        if (!scanSection_.empty()) WriteFileBytes(SettingsFilePath(), scanSection_);
        std::string file = "[CONNECTIONS]\r\n";
        for (int k = 1; k <= kEntries; ++k)
            file += std::to_string(k) + "=Site" + std::to_string(k) + "\r\n";
        for (int k = 1; k <= kEntries; ++k)
            file += "[Site" + std::to_string(k) +
                    "]\r\nhost=127.0.0.1:" + std::to_string(PortOf(k)) + "\r\n";
        WriteFileBytes(iniPath_, file);
    }
    void TearDown() override {
        held_.Release();
        // No worker may outlive the test's window (a closed window ends it on its own).
        PumpUntil([&] {
            return !IsWindow(Hwnd()) ||
                   (!Form().Abort_Btn.Enabled() && Form().ScanAll_Btn.Enabled());
        });
        FormTest::TearDown();
    }

    // Entries 2 to 6 are held, the others answer at once.
    static bool IsHeld(int k) { return k >= 2 && k <= 6; }
    uint16_t PortOf(int k) { return IsHeld(k) ? held_.Port() : open_.Port(); }
    std::string Fresh(int k) {
        return "Site" + std::to_string(k) + "\t127.0.0.1:" + std::to_string(PortOf(k));
    }

    TListAccess& List() { return Form().Res_ListBox; }
    std::string Status() { return Form().Info_Label.Text(); }
    bool WaitFinished() {
        return PumpUntil([&] { return Form().ScanAll_Btn.Enabled() && Status() == "Finished"; });
    }
    bool RowUntouched(int k) {
        return List().Text(k - 1) == Fresh(k) && List().Color(k - 1) == AppSettings.NormColor;
    }

    static constexpr int kEntries = 8;
    std::string scanSection_;  // the settings file's text, when the test gives one
    TLoopbackListener open_;
    THeldListener held_;
};

TEST_F(ScanPoolWindowTest, RowsShowInEntryOrderWhileAnEarlierEntryIsHeld) {
    ASSERT_TRUE(held_.Ok());
    Form().ScanAll_Btn.Click();
    // Entry 1 and entries 7 and 8 have answered; entry 2 is held, so only row 0 shows.
    ASSERT_TRUE(PumpUntil(
        [&] { return open_.Accepted() == 3 && List().Color(0) == AppSettings.GoodColor; }));
    ASSERT_TRUE(PumpUntil([&] { return Status() == "Scanning #2"; }));
    for (int k = 2; k <= kEntries; ++k) EXPECT_TRUE(RowUntouched(k)) << "row " << k - 1;
    EXPECT_EQ(List().Selected(), 0);
    EXPECT_EQ(Form().ProgressBar1.Position(), 0);

    held_.Release();
    ASSERT_TRUE(WaitFinished());
    const std::regex good(R"(Site\d\t127\.0\.0\.1:\d+ / 127\.0\.0\.1 / .+ / \d+ mSec)");
    for (int i = 0; i < kEntries; ++i) {
        EXPECT_TRUE(std::regex_match(List().Text(i), good)) << List().Text(i);
        EXPECT_EQ(List().Color(i), AppSettings.GoodColor);
    }
    EXPECT_EQ(List().Selected(), kEntries - 1);
    EXPECT_EQ(Form().ProgressBar1.Position(), kEntries - 1);
}

TEST_F(ScanPoolWindowTest, AbortWithProbesInFlightShowsOnlyTheNextRowAndClosesEverySocket) {
    ASSERT_TRUE(held_.Ok());
    const int before = held_.WaitingConnects();
    ASSERT_GE(before, 0);
    Form().ScanAll_Btn.Click();
    ASSERT_TRUE(
        PumpUntil([&] { return held_.WaitingConnects() == before + 5 && open_.Accepted() == 3; }));
    ASSERT_TRUE(PumpUntil([&] { return Status() == "Scanning #2"; }));
    Form().Abort_Btn.Click();
    EXPECT_EQ(Status(), "Aborting...");
    // Entries 3 to 6 give up at once; entry 2, whose row is next, goes on.
    ASSERT_TRUE(PumpUntil([&] { return held_.WaitingConnects() == before + 1; }));
    EXPECT_EQ(Status(), "Aborting...");
    EXPECT_FALSE(Form().ScanAll_Btn.Enabled());
    held_.Release();
    ASSERT_TRUE(WaitFinished());
    EXPECT_EQ(List().Color(1), AppSettings.GoodColor) << "the next entry still shows its result";
    for (int k = 3; k <= kEntries; ++k) EXPECT_TRUE(RowUntouched(k)) << "row " << k - 1;
    EXPECT_EQ(List().Selected(), 1);
    EXPECT_EQ(Form().ProgressBar1.Position(), 1);
    EXPECT_EQ(held_.WaitingConnects(), before);
}

TEST_F(ScanPoolWindowTest, ClosingWithProbesInFlightEndsTheWorkerAndClosesEverySocket) {
    ASSERT_TRUE(held_.Ok());
    const int before = held_.WaitingConnects();
    ASSERT_GE(before, 0);
    Form().ScanAll_Btn.Click();
    // Entries 2 to 6 wait at the held listener, and 1, 7 and 8 have connected.
    ASSERT_TRUE(
        PumpUntil([&] { return held_.WaitingConnects() == before + 5 && open_.Accepted() == 3; }));
    std::shared_ptr<THandOver> handOver = Form().HandOver;
    SendMessageA(Hwnd(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(Hwnd()));
    EXPECT_TRUE(handOver->Closed());
    // Every probe, the next one's too, gave up before the window was gone: no connect
    // waits, though the held listener was never released.
    EXPECT_EQ(held_.WaitingConnects(), before);
    // The worker's view holds the hand-over until the worker ends; then only this test and
    // the form object (its window is gone) hold it.
    ASSERT_TRUE(PumpUntil([&] { return handOver.use_count() == 2; }));
    EXPECT_EQ(open_.Accepted(), 3) << "entries 1, 7 and 8 only: nothing connected after the close";
}

class ParallelOneWindowTest : public ScanPoolWindowTest {
protected:
    void BeforeCreate() override {
        scanSection_ = "[Scan]\r\nParallel=1\r\nConnectTimeout=0\r\n";
        ScanPoolWindowTest::BeforeCreate();
    }
};

TEST_F(ParallelOneWindowTest, OneProbeAtATimeAsBefore) {
    ASSERT_TRUE(held_.Ok());
    EXPECT_EQ(AppSettings.Parallel, 1);
    EXPECT_EQ(AppSettings.ConnectTimeout, 0);
    const int before = held_.WaitingConnects();
    Form().ScanAll_Btn.Click();
    ASSERT_TRUE(PumpUntil([&] { return open_.Accepted() == 1 && Status() == "Scanning #2"; }));
    ASSERT_TRUE(PumpUntil([&] { return held_.WaitingConnects() == before + 1; }));
    EXPECT_EQ(open_.Accepted(), 1) << "no entry is probed ahead of the row shown";
    held_.Release();
    ASSERT_TRUE(WaitFinished());
    EXPECT_TRUE(open_.WaitAccepted(3));
    EXPECT_EQ(open_.Accepted(), 3);
    for (int i = 0; i < kEntries; ++i) EXPECT_EQ(List().Color(i), AppSettings.GoodColor);
}

struct TBadScan {
    const char* name;
    const char* text;
};

class BadScanValuesTest : public ScanPoolWindowTest,
                          public ::testing::WithParamInterface<TBadScan> {
protected:
    void BeforeCreate() override {
        scanSection_ = GetParam().text;
        ScanPoolWindowTest::BeforeCreate();
    }
};

TEST_P(BadScanValuesTest, GiveTheDefaultsAndStayInTheFile) {
    EXPECT_EQ(AppSettings.Parallel, 16);
    EXPECT_EQ(AppSettings.ConnectTimeout, 10000);
    // Probes run ahead: entries 7 and 8 answer while entry 2 is held.
    Form().ScanAll_Btn.Click();
    ASSERT_TRUE(PumpUntil([&] { return open_.Accepted() == 3; }));
    held_.Release();
    ASSERT_TRUE(WaitFinished());
    SendMessageA(Hwnd(), WM_CLOSE, 0, 0);
    const std::string saved = ReadFileBytes(SettingsFilePath());
    EXPECT_EQ(saved.substr(0, std::string(GetParam().text).size()), GetParam().text)
        << "the user's [Scan] lines are never rewritten";
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadScanValuesTest,
    ::testing::Values(TBadScan{"Text", "[Scan]\r\nParallel=many\r\nConnectTimeout=soon\r\n"},
                      TBadScan{"Negative", "[Scan]\r\nParallel=-4\r\nConnectTimeout=-10\r\n"},
                      TBadScan{"Huge",
                               "[Scan]\r\nParallel=99999999999\r\nConnectTimeout=99999999999\r\n"}),
    [](const ::testing::TestParamInfo<TBadScan>& info) { return std::string(info.param.name); });

TEST_F(ScanPoolWindowTest, NoSettingsFileGivesTheDefaults) {
    EXPECT_EQ(AppSettings.Parallel, 16);
    EXPECT_EQ(AppSettings.ConnectTimeout, 10000);
}

}  // namespace
}  // namespace formtest
