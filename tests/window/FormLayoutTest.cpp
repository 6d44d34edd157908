// The window as built: caption, owners, controls in their designed places, their first
// texts and states, anchoring on resize, the minimum size and a change of resolution.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "Capture.h"
#include "FormTestBase.h"
#include "support/base/VnWide.h"
#include "support/dialogs/VnDialogs.h"
#include "support/funclib/VnFuncLibWin.h"
#include "ui/Anchors.h"
#include "ui/Dpi.h"

namespace formtest {
namespace {

class FormLayoutTest : public FormTest {};

struct TPlace {
    const char* name;
    int id;
    RECT design;       // left, top, right, bottom at 96 dpi, design client 352 x 255
    unsigned anchors;  // the edges of the panel it keeps its distance to
    bool sizeFixed;    // labels size themselves to their text
};

const unsigned kAll = akLeft | akTop | akRight | akBottom;

const TPlace kPlaces[] = {
    {"Res_ListBox", TFormSitelark::idResList, {8, 8, 264, 227}, kAll, true},
    {"IniFile_Panel",
     TFormSitelark::idIniFilePanel,
     {8, 232, 264, 247},
     akLeft | akRight | akBottom,
     true},
    {"ScanAll_Btn", TFormSitelark::idScanAll, {271, 8, 344, 29}, akTop | akRight, true},
    {"Abort_Btn", TFormSitelark::idAbort, {271, 32, 344, 53}, akTop | akRight, true},
    {"Refresh_Btn", TFormSitelark::idRefresh, {271, 64, 344, 85}, akTop | akRight, true},
    {"Del_Btn", TFormSitelark::idDelete, {271, 88, 344, 109}, akTop | akRight, true},
    {"Label1", TFormSitelark::idLabel1, {271, 154, 324, 167}, akRight | akBottom, false},
    {"ProgressBar1", TFormSitelark::idProgress, {271, 170, 344, 180}, akRight | akBottom, true},
    {"Info_Label", TFormSitelark::idInfoLabel, {271, 186, 287, 199}, akRight | akBottom, false},
    {"About_Btn", TFormSitelark::idAbout, {271, 206, 344, 227}, akRight | akBottom, true},
    {"Cnt_Panel", TFormSitelark::idCntPanel, {271, 232, 344, 247}, akRight | akBottom, true},
};

HWND Control(TFormAccess& form, int id) { return GetDlgItem(form.Main_Panel.Handle(), id); }

TEST_F(FormLayoutTest, RunsAtDesignResolution) {
    // The expectations below are in 96-dpi pixels.
    ASSERT_EQ(Form().Window.Dpi(), 96u);
}

TEST_F(FormLayoutTest, LabelsFitTheirText) {
    SIZE info = Form().Info_Label.TextSize();
    RECT r = RectIn(Form().Info_Label.Handle(), Form().Main_Panel.Handle());
    EXPECT_EQ(r.right - r.left, info.cx);
    EXPECT_EQ(r.bottom - r.top, info.cy);
    EXPECT_GT(info.cy, 10);  // one line of the window font

    // Longer texts keep the left edge while they end inside the panel's bevels; a longer
    // one moves the label left, into the gap beside the list, so it still shows whole.
    const int left = r.left;
    RECT panel;
    GetClientRect(Form().Main_Panel.Handle(), &panel);
    const RECT list = RectIn(Form().Res_ListBox.Handle(), Form().Main_Panel.Handle());
    for (const char* text : {"Finished", "Aborting...", "Scanning #1", "Scanning #99999"}) {
        SCOPED_TRACE(text);
        Form().Info_Label.SetCaption(text);
        const RECT grown = RectIn(Form().Info_Label.Handle(), Form().Main_Panel.Handle());
        const SIZE size = Form().Info_Label.TextSize();
        EXPECT_EQ(grown.right - grown.left, size.cx);
        EXPECT_EQ(grown.top, r.top);
        if (left + size.cx <= panel.right - 2)
            EXPECT_EQ(grown.left, left);
        else
            EXPECT_EQ(grown.right, panel.right - 2);
        EXPECT_GT(grown.left, list.right);
        EXPECT_LE(grown.right, panel.right - 2);
    }
    // A shorter text goes back to the left edge.
    Form().Info_Label.SetCaption("n/a");
    EXPECT_EQ(RectIn(Form().Info_Label.Handle(), Form().Main_Panel.Handle()).left, left);
}

TEST_F(FormLayoutTest, CaptionTitleAndOwners) {
    EXPECT_EQ(Form().Window.Text(), "Vantrel Sitelark v1.3 beta");
    EXPECT_EQ(host_->App().Title(), "Vantrel Sitelark v1.3 beta");
    EXPECT_EQ(InputTitle, "Vantrel Sitelark v1.3 beta");
    EXPECT_EQ(AppHandle, host_->App().Handle());
    EXPECT_EQ(GetWindow(Hwnd(), GW_OWNER), AppHandle);
    EXPECT_FALSE(IsWindowVisible(AppHandle));
    // The main window stands on the taskbar itself.
    EXPECT_TRUE(GetWindowLongA(Hwnd(), GWL_EXSTYLE) & WS_EX_APPWINDOW);
    LONG style = GetWindowLongA(Hwnd(), GWL_STYLE);
    EXPECT_TRUE(style & WS_THICKFRAME);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_TRUE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & (WS_VSCROLL | WS_HSCROLL));
}

TEST_F(FormLayoutTest, FirstTextsAndStates) {
    EXPECT_EQ(Form().ScanAll_Btn.Text(), "&Scan All");
    EXPECT_EQ(Form().Abort_Btn.Text(), "&Abort");
    EXPECT_EQ(Form().Refresh_Btn.Text(), "&Refresh");
    EXPECT_EQ(Form().Del_Btn.Text(), "&Delete");
    EXPECT_EQ(Form().About_Btn.Text(), "About");
    EXPECT_EQ(Form().Label1.Text(), "Progress:");
    EXPECT_EQ(Form().Info_Label.Text(), "n/a");
    EXPECT_TRUE(Form().ScanAll_Btn.IsDefault());
    EXPECT_FALSE(Form().Abort_Btn.IsDefault());
    EXPECT_FALSE(Form().Abort_Btn.Enabled());
    EXPECT_TRUE(Form().Refresh_Btn.Enabled());
    EXPECT_TRUE(Form().About_Btn.Enabled());
    EXPECT_TRUE(Form().Label1.Bold());
    EXPECT_EQ(Form().Label1.TextColor(), 0x00000000u);
    EXPECT_EQ(Form().Info_Label.TextColor(), 0x00000080u);
    EXPECT_EQ(Form().ProgressBar1.Max(), 100);
    EXPECT_EQ(Form().ProgressBar1.Position(), 0);
    EXPECT_TRUE(GetWindowLongA(Form().ProgressBar1.Handle(), GWL_STYLE) & PBS_SMOOTH);
    // The path panel's colours come from the start-up location.
    EXPECT_EQ(Form().IniFile_Panel.TextColor(), 0x0080FFFFu);
    EXPECT_EQ(Form().IniFile_Panel.Color(), 0x00008000u);
    EXPECT_EQ(Form().IniFile_Panel.Text(), iniPath_);
}

TEST_F(FormLayoutTest, ListIsOwnerDrawnUnsortedSingleSelection) {
    LONG style = GetWindowLongA(Form().Res_ListBox.Handle(), GWL_STYLE);
    EXPECT_TRUE(style & LBS_OWNERDRAWFIXED);
    EXPECT_TRUE(style & LBS_HASSTRINGS);
    EXPECT_TRUE(style & LBS_NOTIFY);
    EXPECT_TRUE(style & LBS_NOINTEGRALHEIGHT);
    EXPECT_FALSE(style & LBS_SORT);
    EXPECT_FALSE(style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL));
    // Two lines of the 11-pixel font plus 7.
    EXPECT_EQ(Form().Res_ListBox.RowHeight(), 29);
    Form().Res_ListBox.AddRow("b", "x");
    Form().Res_ListBox.AddRow("a", "y");
    EXPECT_EQ(Form().Res_ListBox.Text(0), "b\tx");
    EXPECT_EQ(Form().Res_ListBox.Text(1), "a\ty");
    // The scroll bar comes as soon as the rows overflow.
    for (int i = 0; i < 20; ++i) Form().Res_ListBox.AddRow("r", std::to_string(i));
    EXPECT_TRUE(GetWindowLongA(Form().Res_ListBox.Handle(), GWL_STYLE) & WS_VSCROLL);
}

// What every layout must keep, at any size from the designed one up and at any
// resolution: each control lies inside the panel, and no two controls overlap.
void ExpectInsideAndApart(TFormAccess& form) {
    RECT panel;
    GetClientRect(form.Main_Panel.Handle(), &panel);
    for (const TPlace& p : kPlaces) {
        SCOPED_TRACE(p.name);
        const RECT r = RectIn(Control(form, p.id), form.Main_Panel.Handle());
        EXPECT_GE(r.left, panel.left);
        EXPECT_GE(r.top, panel.top);
        EXPECT_LE(r.right, panel.right);
        EXPECT_LE(r.bottom, panel.bottom);
        EXPECT_LT(r.left, r.right);
        EXPECT_LT(r.top, r.bottom);
        for (const TPlace& q : kPlaces) {
            if (&q <= &p) continue;
            const RECT o = RectIn(Control(form, q.id), form.Main_Panel.Handle());
            RECT both;
            EXPECT_FALSE(IntersectRect(&both, &r, &o)) << "overlaps " << q.name;
        }
    }
}

// Client sizes from the designed one up: wider, taller, both.
struct TSizeCase {
    const char* name;
    int width;
    int height;
};

void PrintTo(const TSizeCase& c, std::ostream* os) { *os << c.name; }

const TSizeCase kSizes[] = {
    {"Designed", 352, 255},
    {"Wider", 900, 255},
    {"Taller", 352, 600},
    {"Larger", 600, 400},
};

class FormLayoutSizeTest : public FormTest, public ::testing::WithParamInterface<TSizeCase> {};

// At the designed size every control sits where designed. A control anchored to an edge
// keeps its designed distance to it; anchored to both edges
// of a pair it stretches, to one of them it keeps its designed size. So the list and the
// path panel stretch, and the right-hand column keeps to the right edge.
TEST_P(FormLayoutSizeTest, ControlsKeepTheirAnchorsInsideAndApart) {
    const TSizeCase& c = GetParam();
    host_->SetClientSize(c.width, c.height);
    const int dx = c.width - 352;
    const int dy = c.height - 255;
    RECT panel = RectIn(Form().Main_Panel.Handle(), Hwnd());
    EXPECT_EQ(panel.left, 0);
    EXPECT_EQ(panel.top, 0);
    EXPECT_EQ(panel.right, c.width);
    EXPECT_EQ(panel.bottom, c.height);
    for (const TPlace& p : kPlaces) {
        SCOPED_TRACE(p.name);
        HWND h = Control(Form(), p.id);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(GetParent(h), Form().Main_Panel.Handle());
        EXPECT_TRUE(IsWindowVisible(h));
        RECT r = RectIn(h, Form().Main_Panel.Handle());
        RECT want = p.design;
        // Anchored right (or bottom): that edge moves with the panel's; the near edge too
        // unless it is anchored as well.
        if (p.anchors & akRight) {
            want.right += dx;
            if (!(p.anchors & akLeft)) want.left += dx;
        }
        if (p.anchors & akBottom) {
            want.bottom += dy;
            if (!(p.anchors & akTop)) want.top += dy;
        }
        EXPECT_EQ(r.left, want.left);
        EXPECT_EQ(r.top, want.top);
        if (p.sizeFixed) {
            EXPECT_EQ(r.right, want.right);
            EXPECT_EQ(r.bottom, want.bottom);
        }
    }
    // The right-hand column keeps 8 pixels to the right edge.
    RECT scan = RectIn(Form().ScanAll_Btn.Handle(), Form().Main_Panel.Handle());
    EXPECT_EQ(c.width - scan.right, 8);
    RECT list = RectIn(Form().Res_ListBox.Handle(), Form().Main_Panel.Handle());
    EXPECT_EQ(c.width - list.right, 88);
    EXPECT_EQ(c.height - list.bottom, 28);
    ExpectInsideAndApart(Form());
}

INSTANTIATE_TEST_SUITE_P(Table, FormLayoutSizeTest, ::testing::ValuesIn(kSizes),
                         [](const ::testing::TestParamInfo<TSizeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(FormLayoutTest, WindowCannotBeMadeSmallerThan200By200NorSoLowThatControlsOverlap) {
    SetWindowPos(Hwnd(), nullptr, 0, 0, 50, 60, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    RECT outer;
    GetWindowRect(Hwnd(), &outer);
    RECT client;
    GetClientRect(Hwnd(), &client);
    EXPECT_EQ(outer.right - outer.left, 200);
    EXPECT_GE(outer.bottom - outer.top, 200);
    // The least client height where "Progress:" (101 above the bottom) clears Delete (109).
    EXPECT_EQ(client.bottom, 109 + 101);
    const RECT del = RectIn(Form().Del_Btn.Handle(), Form().Main_Panel.Handle());
    const RECT progress = RectIn(Form().Label1.Handle(), Form().Main_Panel.Handle());
    EXPECT_EQ(progress.top, del.bottom);
    MINMAXINFO info{};
    SendMessageA(Hwnd(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 200);
    EXPECT_EQ(info.ptMinTrackSize.y, outer.bottom - outer.top);
}

TEST_F(FormLayoutTest, ALongPathKeepsItsDriveAndFileNameAndShowsWholeInATip) {
    std::string path = "C:\\";
    for (int i = 0; i < 12; ++i) path += "A folder with a long name " + std::to_string(i) + "\\";
    path += "wcx_ftp.ini";
    TPanel& panel = Form().IniFile_Panel;
    panel.SetText(path);
    Pump();
    // The path as the platform shortens it for the room inside the panel's bevel: drive,
    // "...", the file name.
    RECT room;
    GetClientRect(panel.Handle(), &room);
    InflateRect(&room, -1, -1);
    std::wstring shortened = Wide(path) + std::wstring(8, L'\0');
    {
        HDC dc = GetDC(panel.Handle());
        const HGDIOBJ old = SelectObject(dc, Form().Window.WindowFont());
        RECT r = room;
        DrawTextW(dc, &shortened[0], -1, &r,
                  DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX | DT_PATH_ELLIPSIS | DT_MODIFYSTRING);
        SelectObject(dc, old);
        ReleaseDC(panel.Handle(), dc);
    }
    const std::string shown = Utf8(shortened.c_str());
    ASSERT_EQ(shown.compare(0, 3, "C:\\"), 0) << shown;
    ASSERT_NE(shown.find("..."), std::string::npos) << shown;
    ASSERT_EQ(shown.compare(shown.size() - 12, 12, "\\wcx_ftp.ini"), 0) << shown;
    // The panel draws the long path just as it draws that shortened text.
    TCapture drawn(panel.Handle());
    panel.SetText(shown);
    Pump();
    TCapture expected(panel.Handle());
    int differ = 0;
    for (int y = 0; y < drawn.Height(); ++y)
        for (int x = 0; x < drawn.Width(); ++x)
            differ += drawn.Pixel(x, y) != expected.Pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differ, 0);
    panel.SetText(path);
    Pump();
    // The whole path in the tooltip.
    wchar_t buf[1024] = {};
    TTTOOLINFOW ti{};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    ti.hwnd = panel.Handle();
    ti.uId = reinterpret_cast<UINT_PTR>(panel.Handle());
    ti.lpszText = buf;
    ASSERT_NE(panel.TipHandle(), nullptr);
    SendMessageW(panel.TipHandle(), TTM_GETTEXTW, 1024, reinterpret_cast<LPARAM>(&ti));
    EXPECT_EQ(Utf8(buf), path);
}

TEST_F(FormLayoutTest, TabVisitsTheFocusableControlsInOrder) {
    SetFocus(Form().Res_ListBox.Handle());
    Form().Res_ListBox.AddRow("x", "y");
    Form().Res_ListBox.Select(0);  // as the list fill leaves a list with rows
    Form().UpdateControls();
    // Abort is disabled, so Tab passes over it.
    const HWND want[] = {Form().ScanAll_Btn.Handle(), Form().Refresh_Btn.Handle(),
                         Form().Del_Btn.Handle(), Form().About_Btn.Handle(),
                         Form().Res_ListBox.Handle()};
    for (HWND h : want) {
        PressKeys({VK_TAB});
        EXPECT_EQ(GetFocus(), h);
    }
    PressKeys({VK_SHIFT, VK_TAB});
    EXPECT_EQ(GetFocus(), Form().About_Btn.Handle());
}

TEST_F(FormLayoutTest, HigherResolutionScalesLayoutFontAndRows) {
    RECT suggested;
    GetWindowRect(Hwnd(), &suggested);
    suggested.right = suggested.left + 1100;
    suggested.bottom = suggested.top + 800;
    SendMessageA(Hwnd(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
    Pump();
    EXPECT_EQ(Form().Window.Dpi(), 192u);
    EXPECT_EQ(ui::FontHeight(Form().Window.WindowFont()), -22);
    // Both lines whole: 1 pixel (scaled) above the bold line, the regular line under it,
    // 2 (scaled) below.
    EXPECT_EQ(Form().Res_ListBox.RowHeight(), 2 + ui::LineHeight(Form().Window.BoldWindowFont()) +
                                                  ui::LineHeight(Form().Window.WindowFont()) + 4);
    EXPECT_GE(Form().Res_ListBox.RowHeight(), 2 * 22 + 7);
    RECT client;
    GetClientRect(Hwnd(), &client);
    RECT list = RectIn(Form().Res_ListBox.Handle(), Form().Main_Panel.Handle());
    EXPECT_EQ(list.left, 16);
    EXPECT_EQ(list.top, 16);
    EXPECT_EQ(client.right - list.right, 176);
    RECT scan = RectIn(Form().ScanAll_Btn.Handle(), Form().Main_Panel.Handle());
    EXPECT_EQ(scan.right - scan.left, 146);
    EXPECT_EQ(client.right - scan.right, 16);
    MINMAXINFO info{};
    SendMessageA(Hwnd(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 400);
    ExpectInsideAndApart(Form());
}

}  // namespace
}  // namespace formtest
