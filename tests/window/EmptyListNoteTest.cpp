// An empty result list says why it is empty: with no FTP list to read (none found, the
// start-up box cancelled) it shows how to choose one, with a list that holds no entry that
// the list is empty. One line in the middle of the list, drawn over its background in the
// list's font: never a row, the count staying "0 Items". Looked at pixel by pixel at the
// prefix's resolution (the Dpi* tests run at 96, 120, 144 and 192 dpi), with real keys and
// clicks where the user acts on it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Capture.h"
#include "FormTestBase.h"
#include "SettingsFileGuard.h"
#include "UserInput.h"
#include "resources/resource.h"
#include "support/base/VnGdiOwnersWin.h"
#include "support/base/VnWide.h"
#include "support/funclib/VnFuncLibWin.h"
#include "testkit/TestFiles.h"

namespace formtest {
namespace {

const char kNoList[] = "No FTP list. Double-click the path bar below to choose one.";
const char kNoConnections[] = "This FTP list holds no connections.";
// The note's colour: the detail tint of AppSettings.NormColor, half way to white.
const COLORREF kNoteColor = RGB(0xFF, 0xFF, 0x80);

// What the list shows of a note: its ink, and the note as the list's font sets it.
struct TNoteSeen {
    RECT ink{};         // the bounding box of the pixels in the note's very colour (a
                        // smoothed glyph's edge is a blend)
    int inkPixels = 0;  // how many there are, anywhere in the list
    SIZE text{};        // the note's extent on one line in the list's font
    int lineHeight = 0;
    int width = 0;  // the list's client area
    int height = 0;
};

TNoteSeen SeeNote(HWND list, const std::string& note) {
    TNoteSeen seen;
    TCapture shot(list);
    seen.width = shot.Width();
    seen.height = shot.Height();
    seen.ink = shot.Find(kNoteColor, 0, 0, seen.width, seen.height);
    seen.inkPixels = shot.Count(kNoteColor, 0, 0, seen.width, seen.height);
    const HFONT font = reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0));
    TWindowDC dc(list);
    TSelectObject select(dc.Get(), font);
    const std::wstring wide = Wide(note);
    GetTextExtentPoint32W(dc.Get(), wide.c_str(), static_cast<int>(wide.size()), &seen.text);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc.Get(), &tm);
    seen.lineHeight = tm.tmHeight;
    return seen;
}

// One line of `note`, centred both ways, and no other ink of its colour in the list.
void ExpectCentredLine(HWND list, const std::string& note) {
    const TNoteSeen s = SeeNote(list, note);
    ASSERT_GT(s.inkPixels, 0) << "no note drawn";
    ASSERT_LT(s.text.cx, s.width) << "the list is too narrow for one line";
    const RECT& ink = s.ink;
    // In the middle across: inside the line's extent centred in the list, and nearly all of
    // it (the glyphs' side bearings aside), so this very text.
    EXPECT_GE(ink.left, (s.width - s.text.cx) / 2 - 1) << ink.left << ".." << ink.right;
    EXPECT_LE(ink.right, (s.width + s.text.cx) / 2 + 1) << ink.left << ".." << ink.right;
    EXPECT_GE(ink.right - ink.left, s.text.cx - s.lineHeight);
    // ... and down: inside the one line centred in the list.
    const int lineTop = (s.height - s.lineHeight) / 2;
    EXPECT_GE(ink.top, lineTop);
    EXPECT_LE(ink.bottom, lineTop + s.lineHeight + 1);
    EXPECT_GT(ink.bottom - ink.top, s.lineHeight / 2);
}

// The list holds no row for the note: nothing to count, to read or to select.
void ExpectNoRow(TFormAccess& form) {
    const HWND list = form.Res_ListBox.Handle();
    EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessageW(list, LB_GETTEXTLEN, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(form.Cnt_Panel.Text(), "0 Items");
}

// The note's middle in screen coordinates.
POINT NoteMiddle(HWND list) {
    RECT client;
    GetClientRect(list, &client);
    POINT p{client.right / 2, client.bottom / 2};
    ClientToScreen(list, &p);
    return p;
}

// A list file that exists and holds no entry (FormTest's own).
class DpiEmptyListNoteTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        // Keep the focus rectangle out of the pictures.
        SetFocus(Form().About_Btn.Handle());
        Pump();
    }
    TListAccess& List() { return Form().Res_ListBox; }
};

TEST_F(DpiEmptyListNoteTest, AnExistingListWithoutEntriesSaysSo) {
    EXPECT_EQ(List().EmptyNote(), kNoConnections);
    ExpectNoRow(Form());
    ExpectCentredLine(List().Handle(), kNoConnections);
}

TEST_F(DpiEmptyListNoteTest, ANarrowListWrapsTheNoteInsideItself) {
    // The least width the window takes: the note no longer fits on one line.
    SetWindowPos(Hwnd(), nullptr, 0, 0, 10, 600, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    const TNoteSeen s = SeeNote(List().Handle(), kNoConnections);
    ASSERT_GT(s.text.cx, s.width) << "the window is wide enough for one line";
    ASSERT_GT(s.inkPixels, 0);
    EXPECT_GT(s.ink.left, 0);
    EXPECT_LT(s.ink.right, s.width);
    EXPECT_GT(s.ink.bottom - s.ink.top, s.lineHeight) << "more than one line";
    EXPECT_LE(std::abs((s.ink.top + s.ink.bottom) - s.height), s.lineHeight);
    ExpectNoRow(Form());
}

// A click on the note selects nothing and Del deletes nothing; the note goes when a Refresh
// (F5) brings rows, and comes back when the last row is deleted.
TEST_F(DpiEmptyListNoteTest, TheNoteIsNoRowAndGoesWithTheFirstRow) {
    ASSERT_TRUE(AppSettings.ConfirmDelete);
    SetForegroundWindow(Hwnd());
    ClickAt(NoteMiddle(List().Handle()), false);
    Pump();
    ExpectNoRow(Form());
    EXPECT_TRUE(dlgtest::WithBoxes(AppHandle, [] { PressKeys({VK_DELETE}); }, {}).empty());
    ExpectCentredLine(List().Handle(), kNoConnections);

    WriteFileBytes(iniPath_, "[CONNECTIONS]\r\n1=Home\r\n[Home]\r\nhost=srv1:21\r\n");
    PressKeys({VK_F5});
    ASSERT_EQ(List().Count(), 1);
    EXPECT_EQ(Form().Cnt_Panel.Text(), "1 Items");
    {
        // Only the row's own detail line is left in the note's colour.
        TCapture shot(List().Handle());
        const int h = List().RowHeight();
        EXPECT_GT(shot.Count(kNoteColor, 0, 0, shot.Width(), h), 0);
        EXPECT_EQ(shot.Count(kNoteColor, 0, h, shot.Width(), shot.Height()), 0);
    }

    AppSettings.ConfirmDelete = false;
    List().Select(0);
    PressKeys({VK_DELETE});
    ASSERT_EQ(List().Count(), 0);
    ExpectNoRow(Form());
    EXPECT_EQ(List().EmptyNote(), kNoConnections);
    ExpectCentredLine(List().Handle(), kNoConnections);
}

// No list at all: no registry key names one and the start-up box is cancelled.
class DpiNoListNoteTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = AppSettings;
        host_ = std::make_unique<TFormHost>();  // answers the start-up box with Cancel
        SetFocus(host_->Form().About_Btn.Handle());
        Pump();
    }
    void TearDown() override {
        host_.reset();
        AppSettings = saved_;
    }
    TTempDir dir_;
    TGhislerRegistry registry_;
    std::unique_ptr<TFormHost> host_;
    TSettings saved_;
};

TEST_F(DpiNoListNoteTest, SaysHowToChooseOne) {
    TFormAccess& form = host_->Form();
    ASSERT_TRUE(host_->Prompt().shown);
    EXPECT_EQ(form.Res_ListBox.EmptyNote(), kNoList);
    ExpectNoRow(form);
    ExpectCentredLine(form.Res_ListBox.Handle(), kNoList);
}

// The user does what the note says: a real double-click on the path bar, the path of an
// existing list typed, Enter. The list had no rows to keep, so it shows the chosen list's
// rows at once, and the note is gone.
TEST_F(DpiNoListNoteTest, ChoosingAListByTheNoteShowsItsRows) {
    TFormAccess& form = host_->Form();
    ASSERT_EQ(form.Res_ListBox.EmptyNote(), kNoList);
    ExpectCentredLine(form.Res_ListBox.Handle(), kNoList);
    const std::string list = dir_.File("chosen.ini");
    ASSERT_TRUE(WriteFileBytes(list,
                               "[CONNECTIONS]\r\n1=Home\r\n2=Work\r\n[Home]\r\n"
                               "host=srv1:21\r\n[Work]\r\nhost=srv2:21\r\n"));
    bool typed = false;
    {
        dlgtest::TDialogDriver driver(AppHandle, {[&](HWND box) {
                                          HWND edit = GetDlgItem(box, IDE_INPUT_VALUE);
                                          SetFocus(edit);
                                          SendMessageA(edit, EM_SETSEL, 0, -1);
                                          TypeText(list);
                                          SendKeys({VK_RETURN});
                                          typed = true;
                                      }});
        SetForegroundWindow(host_->Hwnd());
        Pump();
        RECT r;
        GetWindowRect(form.IniFile_Panel.Handle(), &r);
        ClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, false, 2);
        EXPECT_TRUE(PumpUntil([&] { return typed && !dlgtest::FindBox(AppHandle); }, 20000));
        Pump();
    }
    EXPECT_EQ(FtpIniPath, list);
    ASSERT_EQ(form.Res_ListBox.Count(), 2);
    EXPECT_EQ(form.Res_ListBox.Text(0), "Home\tsrv1:21");
    EXPECT_EQ(form.Res_ListBox.Text(1), "Work\tsrv2:21");
    EXPECT_EQ(form.Cnt_Panel.Text(), "2 Items");
    // No ink of the note's colour below the rows: only the rows' own detail lines have it.
    TCapture shot(form.Res_ListBox.Handle());
    const int below = 2 * form.Res_ListBox.RowHeight();
    EXPECT_EQ(shot.Count(kNoteColor, 0, below, shot.Width(), shot.Height()), 0);
}

}  // namespace
}  // namespace formtest
