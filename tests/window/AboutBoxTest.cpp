// The about box: title, build note, header font, colours, links and closing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <regex>

#include "DialogDriver.h"
#include "resources/resource.h"
#include "support/dialogs/VnBuildNote.h"
#include "support/dialogs/VnDialogs.h"
#include "support/funclib/VnFuncLibWin.h"

namespace {

using dlgtest::ItemText;
using dlgtest::TDialogDriver;
using dlgtest::Text;

// Opens the real about box and works it from within its modal loop. ShowAboutBox returns only once
// the box has closed, so a test hands its steps to a TDialogDriver first; Run adds a closing
// Escape, which is why a test with n steps expects n + 1 to have run. Steps copy what they see
// into locals, and most checks follow after closing, when released fonts and brushes can be told
// from live ones. Links start nothing: SetUp points ShellOpenHook at a recorder that fills
// shellCalls, and TearDown puts ShellOpen back.
std::vector<std::string> shellCalls;

// Stands in for ShellOpen and notes its four arguments in one string, so empty parameters and
// directory with show command 1 read "target|||1".
HINSTANCE RecordShellOpen(const std::string& document, const std::string& parameters,
                          const std::string& directory, int showCmd) {
    shellCalls.push_back(document + "|" + parameters + "|" + directory + "|" +
                         std::to_string(showCmd));
    // Shell results up to 32 mean failure, so every link test also shows how the box behaves when
    // its target cannot be opened.
    return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(2));  // "file not found"
}

class AboutBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        VnDialogsInit();
        // The list is shared by all tests of the process, so calls left from an earlier one would
        // spoil the counts.
        shellCalls.clear();
        ShellOpenHook = RecordShellOpen;
    }
    void TearDown() override { ShellOpenHook = ShellOpen; }

    // Opens the box, runs `steps`, and closes it with Escape afterwards when it is still open.
    size_t Run(std::vector<TDialogDriver::TStep> steps) {
        steps.push_back([](HWND box) { dlgtest::PostKey(box, VK_ESCAPE); });
        TDialogDriver driver(owner_.Handle(), std::move(steps));
        ShowAboutBox("About Sitelark v1.3 beta");
        return driver.StepsRun();
    }

    // GoogleTest builds a new fixture object for each test, so each test has an owner window of
    // its own.
    dlgtest::TOwnerWindow owner_;
};

TEST_F(AboutBoxTest, ShowsTitleBuildNoteAndCreditsCentred) {
    std::string title, note, credits, header, mail, home;
    RECT box = {}, work = {};
    ASSERT_EQ(Run({[&](HWND b) {
                  title = Text(b);
                  note = ItemText(b, IDT_ABOUT_BUILD);
                  credits = ItemText(b, IDT_ABOUT_CREDITS);
                  header = ItemText(b, IDT_ABOUT_HEADER);
                  mail = ItemText(b, IDT_ABOUT_EMAIL);
                  home = ItemText(b, IDT_ABOUT_HOMEPAGE);
                  GetWindowRect(b, &box);
                  // The work area leaves out the taskbar, and it is the area the box must be
                  // centred in.
                  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
              }}),
              2u);
    EXPECT_EQ(title, "About Sitelark v1.3 beta");
    // The day and month names are English whatever the user's locale is. The digit classes check
    // the form only: a day of 39 would pass.
    const std::regex form(
        "Compiled in (.+) on\r\n"
        "(Sunday|Monday|Tuesday|Wednesday|Thursday|Friday|Saturday), "
        "(January|February|March|April|May|June|July|August|September|October|November|"
        "December) [0-3][0-9], [0-9]{4} - [0-2][0-9]:[0-5][0-9]");
    std::smatch m;
    // regex_match accepts the whole text or nothing. The groups in m point into note, which
    // therefore has to stay unchanged while they are used.
    ASSERT_TRUE(std::regex_match(note, m, form)) << note;
    EXPECT_EQ(m[1].str(), CompilerName());
    EXPECT_EQ(header, "Vantrel Software");
    // Five lines: the programmer line, an empty line for the e-mail link, three address lines.
    EXPECT_EQ(std::count(credits.begin(), credits.end(), '\n'), 4) << credits;
    // Searching backwards from position 0 can only find the words at the very start.
    EXPECT_EQ(credits.rfind("Programmed by ", 0), 0u) << credits;
    EXPECT_NE(credits.find("\n\n"), std::string::npos);
    EXPECT_EQ(mail, "hi@example.com");
    EXPECT_EQ(home, "http://example.com/");
    // The sums are twice the centres, so a difference of 2 allows one pixel. In a work area from 0
    // to 1920, a box 300 wide may start at 811 (811 + 1111 = 1922) but not at 812 (1924).
    EXPECT_LE(std::abs((box.left + box.right) - (work.left + work.right)), 2);
    EXPECT_LE(std::abs((box.top + box.bottom) - (work.top + work.bottom)), 2);
}

// Widest line of `text` (lines split at LF, CR LF or CR) in the control's own font.
LONG WidestLine(HWND control, const std::string& text) {
    HDC dc = GetDC(control);
    // A fresh device context carries the system font, so the control's own font must be selected
    // or the widths would be wrong.
    HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(control, WM_GETFONT, 0, 0)));
    LONG widest = 0;
    size_t start = 0;
    // The bound is inclusive so that an empty last line counts as a line too; the step past the
    // end then stops the loop.
    while (start <= text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        SIZE size = {};
        GetTextExtentPoint32A(dc, text.c_str() + start, static_cast<int>(end - start), &size);
        widest = std::max(widest, size.cx);
        // CR LF is skipped as one break. For "a\r\nb" the lines start at 0 and 3, and the next
        // start, 5, lies beyond the length of 4.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    // The old font goes back before the device context is released, so the control's font does not
    // stay selected in it.
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return widest;
}

TEST_F(AboutBoxTest, EveryTextFitsItsControl) {
    ASSERT_EQ(Run({[&](HWND b) {
                  for (int id : {IDT_ABOUT_HEADER, IDT_ABOUT_CREDITS, IDT_ABOUT_EMAIL,
                                 IDT_ABOUT_HOMEPAGE, IDT_ABOUT_BUILD}) {
                      HWND control = GetDlgItem(b, id);
                      RECT client = {};
                      GetClientRect(control, &client);
                      const std::string text = Text(control);
                      // A client rectangle starts at 0, so its right edge is the width available
                      // to the text.
                      EXPECT_LE(WidestLine(control, text), client.right) << id << ": " << text;
                  }
              }}),
              2u);
}

TEST_F(AboutBoxTest, HeaderUsesCourierNewOfHeight17) {
    LOGFONTA font = {};
    HFONT handle = nullptr;
    ASSERT_EQ(Run({[&](HWND b) {
                  handle = reinterpret_cast<HFONT>(
                      SendDlgItemMessageA(b, IDT_ABOUT_HEADER, WM_GETFONT, 0, 0));
                  // The description is copied while the box is open, because the handle is dead by
                  // the time the fields are checked.
                  GetObjectA(handle, sizeof font, &font);
              }}),
              2u);
    // A negative height asks for the character height, without the internal leading that a
    // positive cell height includes.
    EXPECT_EQ(font.lfHeight, -17);
    EXPECT_EQ(font.lfWidth, 0);
    EXPECT_EQ(font.lfWeight, FW_DONTCARE);
    EXPECT_EQ(font.lfCharSet, ANSI_CHARSET);
    EXPECT_STREQ(font.lfFaceName, "Courier New");
    // Released once the box has closed.
    EXPECT_EQ(GetObjectType(handle), 0u);
}

struct ColourCase {
    int id;  // -1: the group box
    // When false, the box must leave the text colour as it was, and the text field is not used.
    bool ownColour;
    // A COLORREF holds blue in the high byte and red in the low one: 0x00FF0000 is pure blue,
    // 0x00000080 a dark red.
    COLORREF text;
};

const ColourCase kColours[] = {
    {IDT_ABOUT_HEADER, true, 0x00804000},
    {IDT_ABOUT_CREDITS, true, 0x00000080},
    {IDT_ABOUT_EMAIL, true, 0x00FF0000},
    {IDT_ABOUT_HOMEPAGE, true, 0x00FF0000},
    {IDT_ABOUT_BUILD, true, 0x00505050},
    {IDI_ABOUT_ICON, false, 0},
    {-1, false, 0},
};

TEST_F(AboutBoxTest, StaticColoursAndOneBrushPerOpening) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // An arbitrary colour that shows whether the box set one of its own.
    const COLORREF untouched = 0x00123456;
    HBRUSH brush = nullptr;
    ASSERT_EQ(Run({[&](HWND b) {
                  HDC dc = CreateCompatibleDC(nullptr);
                  for (const auto& c : kColours) {
                      // A group box is a window of class "Button"; the case without an id takes
                      // the first such child.
                      HWND control = c.id == -1 ? FindWindowExA(b, nullptr, "Button", nullptr)
                                                : GetDlgItem(b, c.id);
                      ASSERT_NE(control, nullptr) << c.id;
                      // Both colours are reset for each control, so that an answer for the
                      // previous one cannot pass for this one's.
                      SetTextColor(dc, untouched);
                      SetBkColor(dc, untouched);
                      // The message is sent as a control sends it before painting, so the
                      // handler's answer can be read without any drawing.
                      auto result = reinterpret_cast<HBRUSH>(
                          SendMessageA(b, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                       reinterpret_cast<LPARAM>(control)));
                      EXPECT_EQ(GetTextColor(dc), c.ownColour ? c.text : untouched) << c.id;
                      EXPECT_EQ(GetBkColor(dc), face) << c.id;
                      ASSERT_NE(result, nullptr) << c.id;
                      if (brush == nullptr) brush = result;
                      // One brush has to serve all the controls; a brush made per message would
                      // give a different handle here.
                      EXPECT_EQ(result, brush) << c.id;
                  }
                  DeleteDC(dc);
                  LOGBRUSH lb = {};
                  GetObjectA(brush, sizeof lb, &lb);
                  EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_SOLID));
                  EXPECT_EQ(lb.lbColor, face);
              }}),
              2u);
    // A failed assertion inside the step leaves only that step, so the handle is checked again
    // before it is used.
    ASSERT_NE(brush, nullptr);
    // GetObjectType returns 0 for a handle that no longer names an object.
    EXPECT_EQ(GetObjectType(brush), 0u);  // released after the box closed
}

enum class TClose { Escape, CloseBox, CloseMessage, CancelCommand };

class AboutBoxCloseTest : public AboutBoxTest, public ::testing::WithParamInterface<TClose> {};

TEST_P(AboutBoxCloseTest, ClosesTheBox) {
    // The driver is used directly, because the Escape that Run adds would close the box and hide a
    // way that does not work.
    TDialogDriver driver(owner_.Handle(), {[](HWND b) {
                             switch (GetParam()) {
                                 case TClose::Escape:
                                     dlgtest::PostKey(b, VK_ESCAPE);
                                     break;
                                 case TClose::CloseBox:
                                     // This is the command that the close button in the title bar
                                     // produces.
                                     PostMessageA(b, WM_SYSCOMMAND, SC_CLOSE, 0);
                                     break;
                                 case TClose::CloseMessage:
                                     PostMessageA(b, WM_CLOSE, 0, 0);
                                     break;
                                 case TClose::CancelCommand:
                                     // The dialog manager turns Escape into this command; here it
                                     // arrives without a key.
                                     PostMessageA(b, WM_COMMAND, IDCANCEL, 0);
                                     break;
                             }
                         }});
    ShowAboutBox("About");
    EXPECT_EQ(driver.StepsRun(), 1u);
    // The window must be destroyed, not merely hidden.
    EXPECT_FALSE(IsWindow(driver.Box()));
    EXPECT_TRUE(shellCalls.empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, AboutBoxCloseTest,
                         ::testing::Values(TClose::Escape, TClose::CloseBox, TClose::CloseMessage,
                                           TClose::CancelCommand));

TEST_F(AboutBoxTest, EnterAndClicksOnTextsDoNothing) {
    bool openAfterEnter = false, openAfterClicks = false;
    // Three steps and the added Escape make four. Each step looks at what the messages of the step
    // before have done.
    ASSERT_EQ(Run({
                  [](HWND b) { dlgtest::PostKey(b, VK_RETURN); },
                  [&](HWND b) {
                      openAfterEnter = IsWindowVisible(b) != 0;
                      // Enter depends on how the dialog manager translates the key, so the OK
                      // command is posted directly as well.
                      PostMessageA(b, WM_COMMAND, IDOK, 0);
                      for (int id : {IDT_ABOUT_HEADER, IDT_ABOUT_CREDITS, IDT_ABOUT_BUILD}) {
                          dlgtest::PostClick(GetDlgItem(b, id), true);
                          // A bare id leaves the notification code at 0, which is STN_CLICKED.
                          PostMessageA(b, WM_COMMAND, static_cast<WPARAM>(id), 0);
                      }
                  },
                  [&](HWND b) { openAfterClicks = IsWindowVisible(b) != 0; },
              }),
              4u);
    EXPECT_TRUE(openAfterEnter);
    EXPECT_TRUE(openAfterClicks);
    EXPECT_TRUE(shellCalls.empty());
}

struct LinkCase {
    int id;
    bool twice;  // a double click: clicked, then the double-click notification
};

class AboutBoxLinkTest : public AboutBoxTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(AboutBoxLinkTest, OpensItsTargetOnceAndStaysOpen) {
    const LinkCase c = GetParam();
    bool stillOpen = false;
    ASSERT_EQ(Run({
                  [&](HWND b) { dlgtest::PostClick(GetDlgItem(b, c.id), c.twice); },
                  [&](HWND b) { stillOpen = IsWindowVisible(b) != 0; },
              }),
              3u);
    std::string target;
    switch (c.id) {
        case IDT_ABOUT_EMAIL:
            target = "mailto:hi@example.com";
            break;
        case IDT_ABOUT_HOMEPAGE:
            target = "http://example.com/";
            break;
        default:
            // The icon opens a file beside the program. The name is appended without a separator,
            // so ExeDir() has to end in one.
            target = ExeDir() + "Readme.txt";
            break;
    }
    EXPECT_TRUE(stillOpen);
    // A double click brings a click and then STN_DBLCLK; only one of the two may open the target.
    // The size is asserted first because the element is read next.
    ASSERT_EQ(shellCalls.size(), 1u);
    EXPECT_EQ(shellCalls[0], target + "|||1");
}

INSTANTIATE_TEST_SUITE_P(
    Links, AboutBoxLinkTest,
    ::testing::Values(LinkCase{IDT_ABOUT_EMAIL, false}, LinkCase{IDT_ABOUT_EMAIL, true},
                      LinkCase{IDT_ABOUT_HOMEPAGE, false}, LinkCase{IDT_ABOUT_HOMEPAGE, true},
                      LinkCase{IDI_ABOUT_ICON, false}, LinkCase{IDI_ABOUT_ICON, true}));

TEST_F(AboutBoxTest, DoubleClickNotificationAloneOpensNothing) {
    ASSERT_EQ(Run({[](HWND b) {
                  for (int id : {IDT_ABOUT_EMAIL, IDT_ABOUT_HOMEPAGE, IDI_ABOUT_ICON})
                      PostMessageA(b, WM_COMMAND, MAKEWPARAM(id, STN_DBLCLK),
                                   reinterpret_cast<LPARAM>(GetDlgItem(b, id)));
              }}),
              2u);
    EXPECT_TRUE(shellCalls.empty());
}

TEST_F(AboutBoxTest, OwnerStaysEnabledOnlyByTheOwnersChoice) {
    // The box is modal to AppHandle: the owner is disabled while it is open, enabled after.
    bool ownerEnabled = true;
    // The flag starts as true, so only a step that really found the owner disabled can turn it.
    ASSERT_EQ(Run({[&](HWND) { ownerEnabled = IsWindowEnabled(owner_.Handle()) != 0; }}), 2u);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(owner_.Handle()));
}

TEST_F(AboutBoxTest, RepeatedOpeningsLeaveNoGraphicsObjects) {
    // The header font and the background brush of every opening, as the box hands them out.
    std::vector<HGDIOBJ> handed;
    auto openPaintClose = [&] {
        Run({[&](HWND b) {
            // Repainting three times makes a brush or font created per paint show up in the object
            // count.
            for (int i = 0; i < 3; ++i)
                RedrawWindow(b, nullptr, nullptr,
                             RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            handed.push_back(reinterpret_cast<HGDIOBJ>(
                SendDlgItemMessageA(b, IDT_ABOUT_HEADER, WM_GETFONT, 0, 0)));
            HDC dc = CreateCompatibleDC(nullptr);
            // The box is asked for its brush just as in painting; the memory device context only
            // serves to carry the message.
            handed.push_back(reinterpret_cast<HGDIOBJ>(
                SendMessageA(b, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                             reinterpret_cast<LPARAM>(GetDlgItem(b, IDT_ABOUT_CREDITS)))));
            DeleteDC(dc);
        }});
    };
    openPaintClose();  // the first opening may load what the platform keeps for the process
    const DWORD before = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    for (int i = 0; i < 50; ++i) openPaintClose();
    // Where the platform counts graphics objects (Wine does not), the count is unchanged.
    EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), before);
    // One warm-up and 50 counted openings give 51 * 2 = 102 handles; fewer would mean that a step
    // did not run.
    ASSERT_EQ(handed.size(), 102u);
    for (size_t i = 0; i < handed.size(); ++i) {
        // A null handle has object type 0 as well and would pass the next check as released.
        EXPECT_NE(handed[i], nullptr) << i;
        EXPECT_EQ(GetObjectType(handed[i]), 0u) << "still alive: object " << i;
    }
}

}  // namespace
