// The input box and the about box at the display scale of the Wine prefix they run in
// (see DpiLayoutTest.cpp): each text lies within the part of its control that the box
// shows, measured with the control's own font.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "DialogDriver.h"
#include "resources/resource.h"
#include "support/dialogs/VnDialogs.h"
#include "support/funclib/VnFuncLibWin.h"

namespace {

using dlgtest::TDialogDriver;

struct TChildCheck {
    HWND box = nullptr;
    std::string failures;
    int checked = 0;
};

std::string ClassOf(HWND h) {
    char name[64] = {};
    GetClassNameA(h, name, sizeof name);
    return name;
}

// One child of a box: a text static or a push button must show its text whole.
BOOL CALLBACK CheckChild(HWND child, LPARAM param) {
    auto& check = *reinterpret_cast<TChildCheck*>(param);
    const std::string cls = ClassOf(child);
    const LONG style = GetWindowLongA(child, GWL_STYLE);
    const LONG type = style & SS_TYPEMASK;
    const bool staticText = _stricmp(cls.c_str(), "Static") == 0 &&
                            (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT);
    const LONG buttonType = style & BS_TYPEMASK;
    const bool pushButton = _stricmp(cls.c_str(), "Button") == 0 &&
                            (buttonType == BS_PUSHBUTTON || buttonType == BS_DEFPUSHBUTTON);
    char text[512] = {};
    GetWindowTextA(child, text, sizeof text);
    if ((!staticText && !pushButton) || !text[0]) return TRUE;

    // The part of the control that lies within the box is what can be seen.
    RECT client;
    GetWindowRect(child, &client);
    MapWindowPoints(nullptr, check.box, reinterpret_cast<POINT*>(&client), 2);
    RECT boxClient;
    GetClientRect(check.box, &boxClient);
    client.right = (client.right < boxClient.right ? client.right : boxClient.right) - client.left;
    client.bottom = (client.bottom < boxClient.bottom ? client.bottom : boxClient.bottom) -
                    (client.top > 0 ? client.top : 0);
    HDC dc = GetDC(child);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(child, WM_GETFONT, 0, 0)));
    RECT need{0, 0, client.right, 0};
    UINT flags = DT_CALCRECT;
    if (staticText) {
        flags |= DT_WORDBREAK | DT_EXPANDTABS;
        if (style & SS_NOPREFIX) flags |= DT_NOPREFIX;
    } else {
        flags |= DT_SINGLELINE;
    }
    DrawTextA(dc, text, -1, &need, flags);
    SelectObject(dc, old);
    ReleaseDC(child, dc);
    // A push button draws its caption inside a frame and a focus rectangle.
    const int margin = pushButton ? 8 : 0;
    if (need.right + margin > client.right || need.bottom + (pushButton ? 4 : 0) > client.bottom)
        check.failures += "\"" + std::string(text) + "\" needs " + std::to_string(need.right) +
                          "x" + std::to_string(need.bottom) + " in " +
                          std::to_string(client.right) + "x" + std::to_string(client.bottom) + "; ";
    ++check.checked;
    return TRUE;
}

// Every text child of `box` checked.
TChildCheck CheckBox(HWND box) {
    TChildCheck check;
    check.box = box;
    EnumChildWindows(box, &CheckChild, reinterpret_cast<LPARAM>(&check));
    return check;
}

class DpiBoxesTest : public ::testing::Test {
protected:
    void SetUp() override { VnDialogsInit(); }
    dlgtest::TOwnerWindow owner_;
};

TEST_F(DpiBoxesTest, InputBoxTextsFit) {
    for (const char* prompt : {"Unable to find TC's ftp ini file, please type its path...",
                               "Please correct this, so it points to your wcx_ftp.ini file..."}) {
        SCOPED_TRACE(prompt);
        TChildCheck check;
        TDialogDriver driver(owner_.Handle(), {[&](HWND box) {
                                 check = CheckBox(box);
                                 dlgtest::PostKey(box, VK_ESCAPE);
                             }});
        std::string value = "C:\\totalcmd\\wcx_ftp.ini";
        AskValue(prompt, value);
        ASSERT_EQ(driver.StepsRun(), 1u);
        EXPECT_EQ(check.checked, 3);  // the prompt and both buttons
        EXPECT_EQ(check.failures, "");
    }
}

TEST_F(DpiBoxesTest, AboutBoxTextsFit) {
    ShellOpenHook = [](const std::string&, const std::string&, const std::string&, int) {
        return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(2));
    };
    TChildCheck check;
    LOGFONTA header{};
    TDialogDriver driver(owner_.Handle(), {[&](HWND box) {
                             check = CheckBox(box);
                             GetObjectA(reinterpret_cast<HFONT>(SendDlgItemMessageA(
                                            box, IDT_ABOUT_HEADER, WM_GETFONT, 0, 0)),
                                        sizeof header, &header);
                             dlgtest::PostKey(box, VK_ESCAPE);
                         }});
    ShowAboutBox("About Sitelark v1.3 beta");
    ShellOpenHook = ShellOpen;
    ASSERT_EQ(driver.StepsRun(), 1u);
    // Header, credits, mail, home page and build note.
    EXPECT_EQ(check.checked, 5);
    EXPECT_EQ(check.failures, "");
    // The header's 17 pixels are 96-dpi pixels, scaled as far as its line in the box allows.
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    if (dpi == 96) {
        EXPECT_EQ(header.lfHeight, -17);
    } else {
        EXPECT_LT(header.lfHeight, -17);
        EXPECT_GE(header.lfHeight, MulDiv(-17, dpi, 96));
    }
}

}  // namespace
