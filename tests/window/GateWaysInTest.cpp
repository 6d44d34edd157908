// The ways into a command that the gate alone decides on: a double-click on the path panel
// and a posted command reach Run, which refuses them while a message box or the context
// menu holds the window, and runs them once it has closed. The double-click outside a box
// is real input.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>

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
