// While a command's message box is open the main window takes no input: real mouse clicks
// on its buttons and rows start nothing, so no command runs inside another; afterwards the
// window is enabled again with the focus where it was. The about box and the input box
// leave the main window usable: Abort works while one of them is open.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Capture.h"
#include "DialogDriver.h"
#include "FormTestBase.h"
#include "scan/ScanTrd.h"
#include "support/funclib/VnFuncLibWin.h"
#include "testkit/Loopback.h"

namespace formtest {
namespace {

POINT CentreOf(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

POINT CentreOf(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return CentreOf(r);
}

class ModalBoxTest : public FormTest {
protected:
    void BeforeCreate() override {
        std::string file = "[CONNECTIONS]\r\n1=Alpha\r\n2=Beta\r\n3=Gamma\r\n";
        const uint16_t port = gated_ ? gate_.Port() : listener_.Port();
        for (const char* name : {"Alpha", "Beta", "Gamma"})
            file +=
                std::string("[") + name + "]\r\nhost=127.0.0.1:" + std::to_string(port) + "\r\n";
        WriteFileBytes(iniPath_, file);
    }
    void SetUp() override {
        FormTest::SetUp();
        // The window in the lower right corner; each box goes to the upper left one, so a
        // click on the window never lands on the box.
        RECT r;
        GetWindowRect(Hwnd(), &r);
        SetWindowPos(Hwnd(), nullptr, GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left),
                     GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top), 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER);
        SetForegroundWindow(Hwnd());
        Pump();
    }
    // Moves `box` out of the way of the main window; false when it still covers it.
    bool MoveAside(HWND box) {
        SetWindowPos(box, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        RECT b, m, both;
        GetWindowRect(box, &b);
        GetWindowRect(Hwnd(), &m);
        return !IntersectRect(&both, &b, &m);
    }
    POINT RowPoint(int row) {
        const RECT r = List().RowRect(row);
        POINT p = CentreOf(r);
        ClientToScreen(List().Handle(), &p);
        return p;
    }
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (int i = 0; i < List().Count(); ++i) rows.push_back(List().Text(i));
        return rows;
    }
    TListAccess& List() { return Form().Res_ListBox; }

    TLoopbackListener listener_;
    // With `gated_` every entry's connect waits at this gate until the test opens it.
    TLoopbackListener gate_{TLoopbackListener::TGated{}};
    bool gated_ = false;
};

TEST_F(ModalBoxTest, ASecondDeleteClickInsideTheConfirmationDoesNothing) {
    ASSERT_EQ(List().Selected(), 0);
    size_t boxesSeen = 0;
    bool mainEnabledInBox = true;
    dlgtest::TDialogDriver driver(AppHandle,
                                  {[&](HWND box) {
                                       ASSERT_TRUE(MoveAside(box));
                                       mainEnabledInBox = IsWindowEnabled(Hwnd()) != FALSE;
                                       ClickAt(CentreOf(Form().Del_Btn.Handle()), false);
                                   },
                                   [&](HWND) { boxesSeen = dlgtest::FindBoxes(AppHandle).size(); }},
                                  // Then every box open, or opening later, is answered Yes.
                                  IDYES);
    ClickAt(CentreOf(Form().Del_Btn.Handle()), false);
    Pump();
    EXPECT_EQ(driver.StepsRun(), 2u) << "the first click opened the confirmation";
    EXPECT_EQ(boxesSeen, 1u) << "the second click opened no box";
    EXPECT_FALSE(mainEnabledInBox);
    const std::string port = std::to_string(listener_.Port());
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{"Beta\t127.0.0.1:" + port, "Gamma\t127.0.0.1:" + port}));
    const std::string file = ReadFileBytes(iniPath_);
    EXPECT_EQ(file.find("1=Beta\r\n2=Gamma\r\n"), file.find("[CONNECTIONS]\r\n") + 15) << file;
    EXPECT_NE(file.find("[Beta]"), std::string::npos);
    // The window is usable again, with the focus back on the button clicked.
    EXPECT_TRUE(IsWindowEnabled(Hwnd()));
    EXPECT_EQ(GetFocus(), Form().Del_Btn.Handle());
}

TEST_F(ModalBoxTest, ScanAllAndADoubleClickInsideABoxStartNoScan) {
    bool scanAllEnabled = false;
    bool deleteEnabled = false;
    bool keepScanning = true;
    std::string status;
    dlgtest::TDialogDriver driver(AppHandle,
                                  {[&](HWND box) {
                                       ASSERT_TRUE(MoveAside(box));
                                       ClickAt(CentreOf(Form().ScanAll_Btn.Handle()), false);
                                   },
                                   [&](HWND) { ClickAt(RowPoint(1), false, 2); },
                                   [&](HWND box) {
                                       scanAllEnabled = Form().ScanAll_Btn.Enabled();
                                       deleteEnabled = Form().Del_Btn.Enabled();
                                       keepScanning = KeepScanning.load();
                                       status = Form().Info_Label.Text();
                                       PostMessageA(box, WM_COMMAND, IDNO, 0);
                                   }},
                                  IDNO);
    KeepScanning = false;
    ClickAt(CentreOf(Form().Del_Btn.Handle()), false);
    Pump();
    EXPECT_EQ(driver.StepsRun(), 3u);
    EXPECT_TRUE(scanAllEnabled) << "no scan started inside the box";
    EXPECT_TRUE(deleteEnabled);
    EXPECT_FALSE(keepScanning);
    EXPECT_EQ(status, "n/a");
    EXPECT_FALSE(Form().ScanRunning());
    EXPECT_EQ(List().Count(), 3) << "No deletes nothing";
    EXPECT_EQ(listener_.Accepted(), 0);
    // A real click with no box open does start a scan, so the input did arrive.
    ClickAt(CentreOf(Form().ScanAll_Btn.Handle()), false);
    Pump();
    EXPECT_TRUE(Form().ScanRunning());
    // Served until the worker ends (its hand-overs need this thread).
    PumpUntil([&] { return !Form().ScanRunning(); }, 20000);
    EXPECT_EQ(Form().Info_Label.Text(), "Finished");
    EXPECT_TRUE(listener_.WaitAccepted(1));
    EXPECT_EQ(List().Color(1), AppSettings.GoodColor);
}

TEST_F(ModalBoxTest, AboutAndInputBoxesLeaveTheWindowUsable) {
    for (int which = 0; which < 2; ++which) {
        bool mainEnabledInBox = false;
        long refreshes = -1;
        TCommandRecorder recorder(Hwnd());
        dlgtest::TDialogDriver driver(AppHandle,
                                      {[&](HWND box) {
                                           ASSERT_TRUE(MoveAside(box));
                                           mainEnabledInBox = IsWindowEnabled(Hwnd()) != FALSE;
                                           ClickAt(CentreOf(Form().Refresh_Btn.Handle()), false);
                                       },
                                       [&](HWND box) {
                                           const std::vector<int>& ids = recorder.Ids();
                                           refreshes = std::count(ids.begin(), ids.end(),
                                                                  TFormSitelark::idRefresh);
                                           PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
                                       }},
                                      IDCANCEL);
        if (which == 0) {
            ClickAt(CentreOf(Form().About_Btn.Handle()), false);
            Pump();
        } else {
            // The path correction's input box.
            ClickAt(CentreOf(Form().IniFile_Panel.Handle()), false, 2);
            Pump();
        }
        EXPECT_EQ(driver.StepsRun(), 2u) << which;
        EXPECT_TRUE(mainEnabledInBox) << which;
        EXPECT_EQ(refreshes, 1) << which << ": the click reached Refresh";
        EXPECT_TRUE(IsWindowEnabled(Hwnd())) << which;
        EXPECT_EQ(List().Count(), 3) << which;
    }
}

// True when `upper` lies above `lower` in the z-order.
bool IsAbove(HWND upper, HWND lower) {
    for (HWND w = GetWindow(lower, GW_HWNDPREV); w != nullptr; w = GetWindow(w, GW_HWNDPREV)) {
        if (w == upper) return true;
    }
    return false;
}

// The colour the screen shows at `at`; reading it waits for the display to answer, so
// whatever earlier requests caused reaches this program before it returns.
COLORREF ScreenPixel(POINT at) {
    HDC screen = GetDC(nullptr);
    const COLORREF c = GetPixel(screen, at.x, at.y);
    ReleaseDC(nullptr, screen);
    return c;
}

TEST_F(ModalBoxTest, TheAboutBoxStaysAboveTheMainWindowAfterAClickOnIt) {
    TCommandRecorder recorder(Hwnd());
    bool shownAtOpen = false, shownAfterClick = false, mainActive = false;
    HWND box = nullptr;
    POINT overlap{};
    COLORREF boxColour = 0;
    // Where the box and the main window overlap, the box shows: by the system's order, by
    // the window under the point, and on the screen.
    const auto boxShows = [&] {
        return IsAbove(box, Hwnd()) && GetAncestor(WindowFromPoint(overlap), GA_ROOT) == box &&
               ScreenPixel(overlap) == boxColour;
    };
    // One step a tick, served by the box's own message loop; a step that waits for a
    // condition stays until it holds (the bound only keeps a broken build from hanging).
    int phase = 0, ticks = 0;
    dlgtest::TTicker ticker(10, [&] {
        if (++ticks > 1000) phase = 4;
        switch (phase) {
            case 0: {
                box = dlgtest::FindBox(AppHandle);
                if (box == nullptr) return;
                // Over the main window's upper left corner, clear of the Refresh button.
                RECT b, m, both;
                GetWindowRect(box, &b);
                GetWindowRect(Hwnd(), &m);
                SetWindowPos(box, nullptr, m.left - (b.right - b.left) / 2,
                             m.top - (b.bottom - b.top) / 2, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                GetWindowRect(box, &b);
                if (!IntersectRect(&both, &b, &m)) phase = 4;
                overlap = CentreOf(both);
                POINT inBox = overlap;
                ScreenToClient(box, &inBox);
                boxColour = TCapture(box).Pixel(inBox.x, inBox.y);
                phase = 1;
                return;
            }
            case 1:
                if (!boxShows()) return;
                shownAtOpen = true;
                ClickAt(CentreOf(Form().Refresh_Btn.Handle()), false);
                phase = 2;
                return;
            case 2:
                if (recorder.Ids().empty() || GetActiveWindow() != Hwnd()) return;
                mainActive = true;
                // What the click set off on the display comes back before this returns,
                // and is handled before the next tick.
                ScreenPixel(overlap);
                phase = 3;
                return;
            case 3:
                if (!boxShows()) return;
                shownAfterClick = true;
                phase = 4;
                return;
            default:
                if (box != nullptr && IsWindow(box)) PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
                return;
        }
    });
    ClickAt(CentreOf(Form().About_Btn.Handle()), false);
    Pump();
    ticker.Stop();
    ASSERT_NE(box, nullptr) << "the about box opened";
    EXPECT_FALSE(IsWindow(box));
    EXPECT_TRUE(shownAtOpen);
    const std::vector<int>& ids = recorder.Ids();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), TFormSitelark::idRefresh), 1)
        << "the click reached the main window";
    EXPECT_TRUE(mainActive) << "the click activated the main window";
    EXPECT_TRUE(shownAfterClick) << "the box stays above the main window";
}

class ModalBoxScanTest : public ModalBoxTest {
protected:
    ModalBoxScanTest() { gated_ = true; }
    void TearDown() override {
        // No worker may outlive the window nor wait at the gate.
        gate_.Open();
        PumpUntil([&] { return !IsWindow(Hwnd()) || !Form().ScanRunning(); });
        ModalBoxTest::TearDown();
    }
};

TEST_F(ModalBoxScanTest, AbortWorksWhileTheAboutBoxIsOpen) {
    ASSERT_TRUE(gate_.Ok());
    ClickAt(CentreOf(Form().ScanAll_Btn.Handle()), false);
    ASSERT_TRUE(PumpUntil([&] {
        return Form().ScanRunning() && Form().Info_Label.Text() == "Scanning #1" &&
               Form().Abort_Btn.Enabled();
    }));
    bool mainEnabledInBox = false;
    std::string statusInBox;
    bool keepScanningInBox = true;
    bool abortEnabledInBox = true;
    dlgtest::TDialogDriver driver(AppHandle,
                                  {[&](HWND box) {
                                       ASSERT_TRUE(MoveAside(box));
                                       mainEnabledInBox = IsWindowEnabled(Hwnd()) != FALSE;
                                       ClickAt(CentreOf(Form().Abort_Btn.Handle()), false);
                                   },
                                   [&](HWND box) {
                                       statusInBox = Form().Info_Label.Text();
                                       keepScanningInBox = KeepScanning.load();
                                       abortEnabledInBox = Form().Abort_Btn.Enabled();
                                       PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
                                   }},
                                  IDCANCEL);
    ClickAt(CentreOf(Form().About_Btn.Handle()), false);
    Pump();
    EXPECT_EQ(driver.StepsRun(), 2u) << "the about box opened and closed";
    EXPECT_TRUE(mainEnabledInBox);
    EXPECT_EQ(statusInBox, "Aborting...");
    EXPECT_FALSE(keepScanningInBox);
    EXPECT_FALSE(abortEnabledInBox);
    // The entry in progress ends; no later entry is checked.
    gate_.Open();
    ASSERT_TRUE(PumpUntil([&] { return !Form().ScanRunning(); }));
    EXPECT_EQ(Form().Info_Label.Text(), "Finished");
    EXPECT_TRUE(Form().ScanAll_Btn.Enabled());
    EXPECT_EQ(List().Color(0), AppSettings.GoodColor);
    EXPECT_EQ(List().Color(1), AppSettings.NormColor);
    EXPECT_EQ(List().Color(2), AppSettings.NormColor);
}

}  // namespace
}  // namespace formtest
