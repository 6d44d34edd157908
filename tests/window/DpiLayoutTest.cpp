// The window at the display scale of the Wine prefix it runs in. scripts/test runs these
// tests once in a prefix of each of 96, 120, 144 and 192 dots per inch and names the
// prefix's value in SITELARK_TEST_DPI (unset: 96). At each: the first-run outer size, the
// minimum size, every control where the anchored design puts it, no two controls over each
// other, each text within its control (measured with the control's own font), and a change
// of resolution that lays the window out as a start at the new one does.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "Capture.h"
#include "FormTestBase.h"
#include "SettingsFileGuard.h"
#include "ui/Dpi.h"

namespace formtest {
namespace {

UINT PrefixDpi() {
    char buf[16] = {};
    const DWORD n = GetEnvironmentVariableA("SITELARK_TEST_DPI", buf, sizeof buf);
    if (n == 0 || n >= sizeof buf) return 96;
    return static_cast<UINT>(std::atoi(buf));
}

int At(int value, UINT dpi) { return MulDiv(value, static_cast<int>(dpi), 96); }

// The full line height of the window font, regular or bold, at `dpi`, measured.
int LineHeightAt(UINT dpi, bool bold) {
    const TFontOwner font = ui::CreateWindowFont(dpi, bold);
    return ui::LineHeight(font.Get());
}

// A row holds its two lines whole: 1 pixel above the bold name line, the detail line under
// it, 2 pixels below (scaled); 29 pixels at 96 dpi.
int RowHeightAt(UINT dpi) {
    return At(1, dpi) + LineHeightAt(dpi, true) + LineHeightAt(dpi, false) + At(2, dpi);
}

// The least client height at which the right column's bottom group (from "Progress:" at
// 154 of 255 down) clears its top group (the buttons down to Delete's bottom at 109).
int LeastApartClientHeight(UINT dpi) { return At(109, dpi) + At(255, dpi) - At(154, dpi); }

// Design places at 96 dpi on the design client area of 352 x 255.
struct TDesign {
    const char* name;
    int id;
    RECT design;
    bool left, top, right, bottom;  // anchors
    bool autoSize;                  // a label: its size follows its text
};

const TDesign kDesign[] = {
    {"Res_ListBox", TFormSitelark::idResList, {8, 8, 264, 227}, true, true, true, true, false},
    {"IniFile_Panel",
     TFormSitelark::idIniFilePanel,
     {8, 232, 264, 247},
     true,
     false,
     true,
     true,
     false},
    {"ScanAll_Btn", TFormSitelark::idScanAll, {271, 8, 344, 29}, false, true, true, false, false},
    {"Abort_Btn", TFormSitelark::idAbort, {271, 32, 344, 53}, false, true, true, false, false},
    {"Refresh_Btn", TFormSitelark::idRefresh, {271, 64, 344, 85}, false, true, true, false, false},
    {"Del_Btn", TFormSitelark::idDelete, {271, 88, 344, 109}, false, true, true, false, false},
    {"Label1", TFormSitelark::idLabel1, {271, 154, 324, 167}, false, false, true, true, true},
    {"ProgressBar1",
     TFormSitelark::idProgress,
     {271, 170, 344, 180},
     false,
     false,
     true,
     true,
     false},
    {"Info_Label",
     TFormSitelark::idInfoLabel,
     {271, 186, 287, 199},
     false,
     false,
     true,
     true,
     true},
    {"About_Btn", TFormSitelark::idAbout, {271, 206, 344, 227}, false, false, true, true, false},
    {"Cnt_Panel", TFormSitelark::idCntPanel, {271, 232, 344, 247}, false, false, true, true, false},
};

// One axis of an anchored control: kept distances to the anchored edges at `dpi`.
void Axis(int start, int end, int extent, bool nearAnchor, bool farAnchor, int client, UINT dpi,
          long& outStart, long& outEnd) {
    const int s = At(start, dpi);
    const int length = At(end, dpi) - s;
    const int farMargin = At(extent, dpi) - At(end, dpi);
    if (nearAnchor && farAnchor) {
        outStart = s;
        outEnd = client - farMargin;
    } else if (farAnchor) {
        outEnd = client - farMargin;
        outStart = outEnd - length;
    } else {
        outStart = s;
        outEnd = s + length;
    }
}

RECT Expected(const TDesign& d, int clientW, int clientH, UINT dpi) {
    RECT r{};
    Axis(d.design.left, d.design.right, 352, d.left, d.right, clientW, dpi, r.left, r.right);
    Axis(d.design.top, d.design.bottom, 255, d.top, d.bottom, clientH, dpi, r.top, r.bottom);
    return r;
}

std::string Show(const RECT& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

// Width and height of `text` in `font`; "&" marks an access key when `prefix` holds.
SIZE TextExtent(HWND control, HFONT font, const std::string& text, bool prefix) {
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, font);
    RECT r{0, 0, 0, 0};
    DrawTextA(dc, text.c_str(), -1, &r,
              DT_CALCRECT | DT_SINGLELINE | (prefix ? 0u : static_cast<UINT>(DT_NOPREFIX)));
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

HFONT FontOf(HWND control) {
    return reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
}

class DpiLayoutTest : public FormTest {
protected:
    HWND Control(int id) { return GetDlgItem(Form().Main_Panel.Handle(), id); }
    RECT Outer() {
        RECT r;
        GetWindowRect(Hwnd(), &r);
        return r;
    }
    // The least outer height: the caption and frame around the least client height at
    // which no two controls overlap, never under 200 scaled.
    int MinOuterHeight(UINT dpi) {
        RECT client;
        GetClientRect(Hwnd(), &client);
        const RECT outer = Outer();
        const int frame = (outer.bottom - outer.top) - client.bottom;
        return std::max(At(200, dpi), frame + LeastApartClientHeight(dpi));
    }

    // Everything that holds for a window laid out at `dpi`, whatever its size.
    void ExpectLaidOutAt(UINT dpi) {
        EXPECT_EQ(Form().Window.Dpi(), dpi);
        const int fontHeight = At(11, dpi);
        EXPECT_EQ(ui::FontHeight(Form().Window.WindowFont()), -fontHeight);
        // Never less than twice the font height and 7, the row of the design.
        EXPECT_GE(RowHeightAt(dpi), 2 * fontHeight + 7);
        if (dpi == 96) {
            EXPECT_EQ(RowHeightAt(dpi), 29);
        }
        EXPECT_EQ(Form().Res_ListBox.RowHeight(), RowHeightAt(dpi));
        EXPECT_EQ(SendMessageA(Form().Res_ListBox.Handle(), LB_GETITEMHEIGHT, 0, 0),
                  RowHeightAt(dpi));
        MINMAXINFO info{};
        SendMessageA(Hwnd(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(info.ptMinTrackSize.x, At(200, dpi));
        EXPECT_EQ(info.ptMinTrackSize.y, MinOuterHeight(dpi));

        RECT client;
        GetClientRect(Hwnd(), &client);
        EXPECT_EQ(RectIn(Form().Main_Panel.Handle(), Hwnd()).right, client.right);
        EXPECT_EQ(RectIn(Form().Main_Panel.Handle(), Hwnd()).bottom, client.bottom);
        for (const TDesign& d : kDesign) {
            SCOPED_TRACE(d.name);
            HWND h = Control(d.id);
            ASSERT_NE(h, nullptr);
            EXPECT_EQ(FontOf(h), Form().Window.WindowFont());
            const RECT want = Expected(d, client.right, client.bottom, dpi);
            const RECT got = RectIn(h, Form().Main_Panel.Handle());
            EXPECT_EQ(got.top, want.top) << Show(got) << " want " << Show(want);
            if (d.autoSize) continue;  // checked with their texts
            EXPECT_EQ(got.left, want.left) << Show(got) << " want " << Show(want);
            EXPECT_EQ(got.right, want.right) << Show(got) << " want " << Show(want);
            EXPECT_EQ(got.bottom, want.bottom) << Show(got) << " want " << Show(want);
        }
        ExpectTextsFit();
    }

    // Each text inside its control; every control inside the panel's bevels; no two
    // controls over each other. The status text and the count take their widest values.
    void ExpectTextsFit() {
        const HWND panel = Form().Main_Panel.Handle();
        RECT inner;
        GetClientRect(panel, &inner);
        InflateRect(&inner, -2, -2);  // the panel's two bevels

        for (const TButton* b : {&Form().ScanAll_Btn, &Form().Abort_Btn, &Form().Refresh_Btn,
                                 &Form().Del_Btn, &Form().About_Btn}) {
            SCOPED_TRACE(b->Text());
            const SIZE text = TextExtent(b->Handle(), FontOf(b->Handle()), b->Text(), true);
            RECT r;
            GetClientRect(b->Handle(), &r);
            // A push button draws its caption inside a frame and a focus rectangle.
            EXPECT_LE(text.cx + 8, r.right) << "text " << text.cx;
            EXPECT_LE(text.cy + 4, r.bottom) << "text " << text.cy;
        }

        // The labels: the progress caption bold, the status text in its longest forms.
        {
            const TFontOwner bold = ui::CreateFontVariant(FontOf(Form().Label1.Handle()), true);
            const SIZE text = TextExtent(Form().Label1.Handle(), bold.Get(), "Progress:", false);
            const RECT r = RectIn(Form().Label1.Handle(), panel);
            EXPECT_GE(r.right - r.left, text.cx);
            EXPECT_GE(r.bottom - r.top, text.cy);
        }
        const std::string cnt = Form().Cnt_Panel.Text();
        const std::string info = Form().Info_Label.Text();
        Form().Cnt_Panel.SetText("99999 Items");
        for (const char* status : {"Scanning #99999", "Aborting...", "Finished", "n/a"}) {
            SCOPED_TRACE(status);
            Form().Info_Label.SetCaption(status);
            // Measured in the font the label draws with: the window's font, or a smaller size
            // of it where even the gap beside the list is too narrow for the text.
            const HWND h = Form().Info_Label.Handle();
            const HFONT drawn = Form().Info_Label.DrawFont();
            EXPECT_GE(-ui::FontHeight(drawn) * 3, -ui::FontHeight(FontOf(h)) * 2);
            const SIZE text = TextExtent(h, drawn, status, false);
            const RECT r = RectIn(h, panel);
            EXPECT_GE(r.right - r.left, text.cx);
            EXPECT_GE(r.bottom - r.top, text.cy);
            // Whole inside the panel and over no other control: the widest entry number
            // moves the label left into the gap beside the list.
            ExpectInsideAndApart(inner);
        }
        {
            const HWND h = Form().Cnt_Panel.Handle();
            const SIZE text = TextExtent(h, FontOf(h), "99999 Items", false);
            RECT r;
            GetClientRect(h, &r);
            EXPECT_LE(text.cx, r.right) << "text " << text.cx;
            EXPECT_LE(text.cy + 2, r.bottom) << "text " << text.cy;
        }
        Form().Info_Label.SetCaption(info);
        Form().Cnt_Panel.SetText(cnt);
    }

    void ExpectInsideAndApart(const RECT& inner) {
        const HWND panel = Form().Main_Panel.Handle();
        std::vector<std::pair<std::string, RECT>> shown;
        for (const TDesign& d : kDesign) {
            HWND h = Control(d.id);
            if (!IsWindowVisible(h)) continue;
            shown.emplace_back(d.name, RectIn(h, panel));
        }
        for (size_t i = 0; i < shown.size(); ++i) {
            RECT clipped;
            IntersectRect(&clipped, &shown[i].second, &inner);
            EXPECT_TRUE(EqualRect(&clipped, &shown[i].second))
                << shown[i].first << " " << Show(shown[i].second) << " leaves " << Show(inner);
            for (size_t j = i + 1; j < shown.size(); ++j) {
                RECT both;
                EXPECT_FALSE(IntersectRect(&both, &shown[i].second, &shown[j].second))
                    << shown[i].first << " " << Show(shown[i].second) << " over " << shown[j].first
                    << " " << Show(shown[j].second);
            }
        }
    }
};

TEST_F(DpiLayoutTest, RunsAtThePrefixResolution) {
    ASSERT_EQ(Form().Window.Dpi(), PrefixDpi());
    EXPECT_EQ(ui::WindowDpi(nullptr), PrefixDpi());
}

TEST_F(DpiLayoutTest, FirstRunOpensAtTheDesignSizeScaled) {
    const UINT dpi = PrefixDpi();
    const RECT r = Outer();
    EXPECT_EQ(r.right - r.left, At(512, dpi));
    EXPECT_EQ(r.bottom - r.top, At(350, dpi));
    ExpectLaidOutAt(dpi);
}

TEST_F(DpiLayoutTest, CannotBeMadeSmallerThanTheMinimumScaled) {
    const UINT dpi = PrefixDpi();
    SetWindowPos(Hwnd(), nullptr, 0, 0, 10, 10, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    const RECT r = Outer();
    EXPECT_EQ(r.right - r.left, At(200, dpi));
    EXPECT_EQ(r.bottom - r.top, MinOuterHeight(dpi));
    EXPECT_GE(r.bottom - r.top, At(200, dpi));
    // Nothing overlaps at the minimum size ...
    ExpectLaidOutAt(dpi);
    // ... and one pixel less would put "Progress:" over Delete.
    RECT client;
    GetClientRect(Hwnd(), &client);
    const TDesign& del = kDesign[5];
    const TDesign& progress = kDesign[6];
    ASSERT_STREQ(del.name, "Del_Btn");
    ASSERT_STREQ(progress.name, "Label1");
    const RECT delAt = Expected(del, client.right, client.bottom - 1, dpi);
    const RECT progressAt = Expected(progress, client.right, client.bottom - 1, dpi);
    EXPECT_LT(progressAt.top, delAt.bottom);
}

// Both lines of a row whole: a descender of the detail line ("p", "g", "j", "y") shows
// below the baseline and ends inside the row, with the row's last pixel line free.
TEST_F(DpiLayoutTest, DescendersOfTheDetailLineLieInsideTheRow) {
    const UINT dpi = PrefixDpi();
    SetFocus(Form().About_Btn.Handle());  // no focus rectangle in the picture
    Pump();
    Form().Res_ListBox.AddRow("pgjy", "pgjy");
    Form().Res_ListBox.AddRow("aceo", "aceo");
    const int h = Form().Res_ListBox.RowHeight();
    ASSERT_EQ(h, RowHeightAt(dpi));
    TCapture shot(Form().Res_ListBox.Handle());
    // The lowest pixel line of row `row` holding anything but the black fill.
    const auto lowestInk = [&](int row) {
        int lowest = -1;
        for (int y = row * h; y < (row + 1) * h; ++y)
            for (int x = 0; x < shot.Width(); ++x)
                if (shot.Pixel(x, y) != RGB(0, 0, 0)) lowest = y - row * h;
        return lowest;
    };
    const int withDescenders = lowestInk(0);
    const int without = lowestInk(1);
    ASSERT_GT(without, 0);
    EXPECT_GT(withDescenders, without) << "the descenders show below the baseline";
    EXPECT_LE(withDescenders, h - 2) << "row height " << h;
}

TEST_F(DpiLayoutTest, ChangeOfResolutionLaysOutAsAStartThere) {
    // From the prefix's resolution to 144, or from 144 to 96 in the prefix at 144.
    const UINT to = PrefixDpi() == 144 ? 96 : 144;
    RECT suggested = Outer();
    suggested.right = suggested.left + At(512, to);
    suggested.bottom = suggested.top + At(350, to);
    SendMessageA(Hwnd(), WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
    Pump();
    const RECT r = Outer();
    EXPECT_TRUE(EqualRect(&r, &suggested)) << Show(r) << " want " << Show(suggested);
    ExpectLaidOutAt(to);
    // The list paints its rows at the new height.
    Form().Res_ListBox.AddRow("Home", "srv1");
    RECT row{};
    SendMessageA(Form().Res_ListBox.Handle(), LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    EXPECT_EQ(row.bottom - row.top, RowHeightAt(to));
}

TEST_F(DpiLayoutTest, RowTipsWrapAtTheirWidthScaled) {
    const LRESULT width = SendMessageW(Form().Res_Tip.Handle(), TTM_GETMAXTIPWIDTH, 0, 0);
    EXPECT_EQ(width, At(600, PrefixDpi()));
}

TEST_F(DpiLayoutTest, FirstRunStoresTheScaledSizeInPixels) {
    const UINT dpi = PrefixDpi();
    SendMessageA(Hwnd(), WM_CLOSE, 0, 0);
    ASSERT_FALSE(IsWindow(Hwnd()));
    const std::string text = ReadFileBytes(SettingsFilePath());
    // The resolution of the size beside it, only when it is not 96.
    const std::string size =
        "\r\nWidth=" + std::to_string(At(512, dpi)) + "\r\nHeight=" + std::to_string(At(350, dpi)) +
        (dpi == 96 ? "" : "\r\nDpi=" + std::to_string(dpi)) + "\r\nState=0\r\n";
    EXPECT_NE(text.find(size), std::string::npos) << text;
    if (dpi == 96) {
        EXPECT_EQ(text, FirstRunSettingsText());
    }
}

// A stored size follows the resolution it was saved at (96 when the file names none): the
// window keeps its size on the screen. The position stays in screen pixels.
struct TStoredSize {
    const char* name;
    int savedDpi;  // 0: the file names none
};

void PrintTo(const TStoredSize& c, std::ostream* os) { *os << c.name; }

class DpiStoredSizeTest : public DpiLayoutTest, public ::testing::WithParamInterface<TStoredSize> {
protected:
    void BeforeCreate() override {
        const int saved = GetParam().savedDpi;
        WriteFileBytes(SettingsFilePath(),
                       "[Window]\r\nLeft=20\r\nTop=10\r\nWidth=" + std::to_string(Saved(300)) +
                           "\r\nHeight=" + std::to_string(Saved(256)) +
                           (saved ? "\r\nDpi=" + std::to_string(saved) : std::string()) + "\r\n");
    }
    // A length of `at96` pixels at 96 dpi as saved at the case's resolution.
    static int Saved(int at96) {
        const int saved = GetParam().savedDpi;
        return At(at96, saved ? static_cast<UINT>(saved) : 96);
    }
};

TEST_P(DpiStoredSizeTest, OpensAtTheSavedSizeScaledToThePrefix) {
    const UINT dpi = PrefixDpi();
    const RECT r = Outer();
    EXPECT_EQ(r.left, 20);
    EXPECT_EQ(r.top, 10);
    EXPECT_EQ(r.right - r.left, At(300, dpi));
    EXPECT_EQ(r.bottom - r.top, At(256, dpi));
    EXPECT_EQ(Form().Window.Dpi(), dpi);
    // The close stores the size at the prefix's resolution, and names it when not 96.
    SendMessageA(Hwnd(), WM_CLOSE, 0, 0);
    ASSERT_FALSE(IsWindow(Hwnd()));
    const std::string text = ReadFileBytes(SettingsFilePath());
    EXPECT_NE(text.find("Width=" + std::to_string(At(300, dpi)) +
                        "\r\nHeight=" + std::to_string(At(256, dpi)) + "\r\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("Dpi=") != std::string::npos, dpi != 96) << text;
    if (dpi != 96) {
        EXPECT_NE(text.find("Dpi=" + std::to_string(dpi) + "\r\n"), std::string::npos) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(DpiSaved, DpiStoredSizeTest,
                         ::testing::Values(TStoredSize{"Unnamed", 0}, TStoredSize{"At96", 96},
                                           TStoredSize{"At120", 120}, TStoredSize{"At144", 144},
                                           TStoredSize{"At192", 192}),
                         [](const ::testing::TestParamInfo<TStoredSize>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace formtest
