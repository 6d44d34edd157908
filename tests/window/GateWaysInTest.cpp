// The ways into a command that the gate alone decides on: a double-click on the path panel
// and a posted command reach Run, which refuses them while a message box or the context
// menu holds the window, and runs them once it has closed. The double-click outside a box
// is real input, and so is the one that reaches the panel while the path's input box is
// open, which the gate refuses too.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "DialogDriver.h"
#include "FormTestBase.h"
#include "UserInput.h"
#include "app/FormMessages.h"
#include "support/funclib/VnFuncLibWin.h"

namespace formtest {
namespace {

const char kCorrectPrompt[] = "Please correct this, so it points to your wcx_ftp.ini file...";

class GateWaysInTest : public FormTest {
protected:
    POINT PanelCentre() {
        RECT r;
        GetWindowRect(Form().IniFile_Panel.Handle(), &r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // The file holds an entry now, the list none: a Refresh would show it.
    void AddEntryToFile() {
        WriteFileBytes(iniPath_, "[CONNECTIONS]\r\n1=Added\r\n[Added]\r\nhost=srv:21\r\n");
    }
    void PostCommand(TFormCommand command) {
        PostMessageA(Hwnd(), kMsgRunCommand, static_cast<WPARAM>(command), 0);
    }
};

TEST_F(GateWaysInTest, APathPanelDoubleClickInsideABoxOpensNoInputBox) {
    size_t boxes = 0;
    {
        dlgtest::TDialogDriver driver(
            AppHandle,
            {// A double-click that reaches the panel while the box holds the window (the
             // system drops the user's own there; another program's message does not).
             [&](HWND) {
                 SendMessageA(Form().IniFile_Panel.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON,
                              MAKELPARAM(2, 2));
             },
             [&](HWND) { boxes = dlgtest::FindBoxes(AppHandle).size(); },
             [&](HWND box) { PostMessageA(box, WM_COMMAND, IDOK, 0); }},
            // An input box opened by a broken build is cancelled instead of hanging the run.
            IDCANCEL);
        EXPECT_EQ(MsgBox("A box", "Caption", MB_OK), IDOK);
        Pump();
        EXPECT_EQ(driver.StepsRun(), 3u);
    }
    EXPECT_EQ(boxes, 1u) << "the double-click opened the input box inside the message box";
    EXPECT_EQ(FtpIniPath, iniPath_);

    // With no box open, a real double-click on the panel asks for the path; Cancel keeps it.
    TPromptSeen seen;
    {
        dlgtest::TDialogDriver input(AppHandle, AnswerInputBox(seen, std::nullopt));
        SetForegroundWindow(Hwnd());
        Pump();
        ClickAt(PanelCentre(), false, 2);
        EXPECT_TRUE(PumpUntil([&] { return input.StepsRun() == 2u; }, 20000));
        Pump();
    }
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.prompt, kCorrectPrompt);
    EXPECT_EQ(FtpIniPath, iniPath_);
}

// A second real double-click on the panel while the correction's input box is open opens
// no second box inside the first: the gate refuses the correction meanwhile.
TEST_F(GateWaysInTest, APathPanelDoubleClickWhileTheInputBoxIsOpenOpensNoSecondBox) {
    // Counts the double-clicks that reach the panel, then lets them go their real way.
    int dblClicks = 0;
    const std::function<void()> real = Form().IniFile_Panel.OnDblClick;
    Form().IniFile_Panel.OnDblClick = [&] {
        ++dblClicks;
        real();
    };
    // On the first box: move it off the panel, double-click the panel with the mouse; once
    // that double-click has reached the panel, count the boxes, then cancel every box.
    enum { kWaitBox, kWaitClick, kCancel, kDone } step = kWaitBox;
    size_t boxes = 0;
    int ticks = 0;
    dlgtest::TTicker ticker(20, [&] {
        const std::vector<HWND> open = dlgtest::FindBoxes(AppHandle);
        // A bound that keeps a broken build from hanging the run: not a synchronisation.
        if (++ticks > 1000 && step != kDone) step = kCancel;
        if (step == kWaitBox && !open.empty()) {
            RECT panel, box;
            GetWindowRect(Form().IniFile_Panel.Handle(), &panel);
            GetWindowRect(open.front(), &box);
            const int height = box.bottom - box.top;
            const int top =
                panel.top - height - 10 >= 0 ? panel.top - height - 10 : panel.bottom + 10;
            SetWindowPos(open.front(), nullptr, panel.left, top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            SetForegroundWindow(Hwnd());
            step = kWaitClick;
            ClickAt(PanelCentre(), false, 2);
        } else if (step == kWaitClick && dblClicks >= 2) {
            boxes = open.size();
            step = kCancel;
        } else if (step == kCancel) {
            for (HWND b : open) PostMessageA(b, WM_COMMAND, IDCANCEL, 0);
            if (open.empty()) step = kDone;
        }
    });
    SetForegroundWindow(Hwnd());
    Pump();
    ClickAt(PanelCentre(), false, 2);
    EXPECT_TRUE(PumpUntil([&] { return step == kDone; }, 60000));
    ticker.Stop();
    Pump();
    Form().IniFile_Panel.OnDblClick = real;
    EXPECT_EQ(dblClicks, 2) << "the second double-click did not reach the panel";
    EXPECT_EQ(boxes, 1u) << "the double-click opened a second input box inside the first";
    EXPECT_LT(ticks, 1000);
    EXPECT_EQ(FtpIniPath, iniPath_);
}

TEST_F(GateWaysInTest, ACommandPostedWhileTheMenuIsOpenDoesNotRun) {
    AddEntryToFile();
    int countInMenu = -1;
    {
        dlgtest::TMenuDriver driver({[&](HMENU) { PostCommand(TFormCommand::Refresh); },
                                     [&](HMENU) { countInMenu = Form().Res_ListBox.Count(); },
                                     dlgtest::PressEscape()});
        SetForegroundWindow(Hwnd());
        SetFocus(Form().Res_ListBox.Handle());
        Pump();
        SendKeys({VK_SHIFT, VK_F10});
        EXPECT_TRUE(PumpUntil([&] { return driver.MenusSeen() >= 1 && countInMenu >= 0; }, 20000));
        Pump();
        Pump();
        EXPECT_EQ(driver.MenusSeen(), 1);
        EXPECT_FALSE(driver.ForcedClose());
    }
    EXPECT_EQ(countInMenu, 0) << "the posted Refresh ran inside the menu";
    EXPECT_EQ(Form().Res_ListBox.Count(), 0) << "the refused Refresh was kept for later";
    // The same message with the menu closed runs.
    PostCommand(TFormCommand::Refresh);
    Pump();
    EXPECT_EQ(Form().Res_ListBox.Count(), 1);
}

}  // namespace
}  // namespace formtest
