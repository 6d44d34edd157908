// An Abort that comes while a scan is starting, before its worker has begun: it is taken,
// and the scan stops as soon as it runs, by the rule of any Abort (only an entry already
// being checked finishes; here none is), then "Finished". Both commands are posted back to
// back and taken off the queue before either is served, so the Abort is served while the
// scan is starting: the worker's first hand-over waits for this thread's next look at its
// messages. Every entry is a loopback listener that counts its connects.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "FormTestBase.h"
#include "scan/ScanTrd.h"
#include "testkit/Loopback.h"

namespace formtest {
namespace {

class AbortAtStartTest : public FormTest {
protected:
    void BeforeCreate() override {
        std::string file = "[CONNECTIONS]\r\n";
        for (int k = 1; k <= kEntries; ++k)
            file += std::to_string(k) + "=Site" + std::to_string(k) + "\r\n";
        for (int k = 1; k <= kEntries; ++k)
            file += "[Site" + std::to_string(k) +
                    "]\r\nhost=127.0.0.1:" + std::to_string(open_.Port()) + "\r\n";
        WriteFileBytes(iniPath_, file);
    }
    void TearDown() override {
        // No worker outlives the test's window.
        PumpUntil([&] { return !Form().ScanRunning(); });
        FormTest::TearDown();
    }

    // Posts the click of the button `id` to the window, as the button does.
    void PostClick(int id, const TButton& button) {
        PostMessageA(Hwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(button.Handle()));
    }
    // The end of scan enables Scan All and writes "Finished" in one hand-over.
    bool WaitFinished() {
        return PumpUntil(
            [&] { return Form().ScanAll_Btn.Enabled() && Form().Info_Label.Text() == "Finished"; });
    }

    static constexpr int kEntries = 5;
    TLoopbackListener open_;
};

TEST_F(AbortAtStartTest, AnAbortPostedRightBehindScanAllStopsTheScanAsSoonAsItRuns) {
    ASSERT_TRUE(open_.Ok());
    ASSERT_EQ(Form().Res_ListBox.Count(), kEntries);
    Pump();
    PostClick(TFormSitelark::idScanAll, Form().ScanAll_Btn);
    PostClick(TFormSitelark::idAbort, Form().Abort_Btn);
    MSG scanAll{}, abort{};
    ASSERT_TRUE(PeekMessageA(&scanAll, Hwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
    ASSERT_TRUE(PeekMessageA(&abort, Hwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
    ASSERT_EQ(LOWORD(scanAll.wParam), TFormSitelark::idScanAll);
    ASSERT_EQ(LOWORD(abort.wParam), TFormSitelark::idAbort);

    DispatchMessageA(&scanAll);
    EXPECT_EQ(Form().State, TFormState::Starting) << "the worker has not begun";
    DispatchMessageA(&abort);
    EXPECT_EQ(Form().State, TFormState::Aborting) << "the Abort was refused while starting";
    EXPECT_FALSE(KeepScanning.load());
    EXPECT_EQ(Form().Info_Label.Text(), "Aborting...");

    ASSERT_TRUE(WaitFinished());
    EXPECT_EQ(open_.Accepted(), 0) << "the scan checked entries after its Abort";
    for (int row = 0; row < kEntries; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(Form().Res_ListBox.Row(row).Check, TRowCheck::Unchecked);
    }
    EXPECT_FALSE(Form().ScanRunning());
    EXPECT_FALSE(Form().Abort_Btn.Enabled());

    // The Abort was the stopped scan's: the next Scan All checks every entry.
    PostClick(TFormSitelark::idScanAll, Form().ScanAll_Btn);
    ASSERT_TRUE(PumpUntil([&] { return Form().ScanRunning(); }));
    ASSERT_TRUE(WaitFinished());
    EXPECT_TRUE(open_.WaitAccepted(kEntries));
    for (int row = 0; row < kEntries; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(Form().Res_ListBox.Row(row).Check, TRowCheck::Ok);
    }
}

}  // namespace
}  // namespace formtest
