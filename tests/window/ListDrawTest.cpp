// Drawing of the result list, looked at pixel by pixel: the row fill (selected or not),
// the bracketed name in the row's colour on the first line, the detail in the lighter
// tint on the second, the background of an empty list (EmptyListNoteTest.cpp looks at the
// note it shows), and the repaint of one row only.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Capture.h"
#include "FormTestBase.h"
#include "SettingsFileGuard.h"

namespace formtest {
namespace {

const COLORREF kYellow = RGB(0xFF, 0xFF, 0x00);        // AppSettings.NormColor
const COLORREF kPaleYellow = RGB(0xFF, 0xFF, 0x80);    // AppSettings.NormColor half way to white
const COLORREF kSelectedFill = RGB(0x20, 0x20, 0x20);  // black a touch towards white

class ListDrawTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        // Keep the focus rectangle out of the pictures.
        SetFocus(Form().About_Btn.Handle());
        Pump();
        ASSERT_NE(GetFocus(), Form().Res_ListBox.Handle());
    }
    TListAccess& List() { return Form().Res_ListBox; }
};

TEST_F(ListDrawTest, RowFillNameAndDetailLines) {
    List().AddRow("Home", "srv1:21");
    List().AddRow("Work", "srv2:21");
    List().Select(1);
    const int h = List().RowHeight();
    ASSERT_EQ(h, 29);
    TCapture shot(List().Handle());
    const int w = shot.Width();
    ASSERT_GT(w, 100);

    // Fill: black for the plain row, 0x20 in each byte for the selected one.
    EXPECT_EQ(shot.Pixel(w - 3, 2), RGB(0, 0, 0));
    EXPECT_EQ(shot.Pixel(w - 3, h - 2), RGB(0, 0, 0));
    EXPECT_EQ(shot.Pixel(w - 3, h + 2), kSelectedFill);
    EXPECT_EQ(shot.Pixel(w - 3, 2 * h - 2), kSelectedFill);

    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        const int top = row * h;
        // "[Home]" in bold yellow from (3, top + 1), above the detail line.
        RECT name = shot.Find(kYellow, 0, top, w, top + h);
        ASSERT_FALSE(IsRectEmpty(&name));
        EXPECT_GE(name.left, 3);
        EXPECT_LE(name.left, 5);
        EXPECT_GE(name.top, top + 1);
        EXPECT_LE(name.top, top + 4);
        EXPECT_LE(name.bottom, top + 15);
        // "srv1:21" in 0x0080FFFF from (3, top + 14).
        RECT detail = shot.Find(kPaleYellow, 0, top, w, top + h);
        ASSERT_FALSE(IsRectEmpty(&detail));
        EXPECT_GE(detail.left, 3);
        EXPECT_LE(detail.left, 5);
        EXPECT_GE(detail.top, top + 14);
        EXPECT_LE(detail.top, top + 17);
        EXPECT_LE(detail.bottom, top + h);
    }
}

TEST_F(ListDrawTest, ALineCutAtTheRightEdgeEndsInTheCutMark) {
    List().AddRow("Cut", std::string(300, 'x'));
    List().AddRow("Mark", "...");
    const int h = List().RowHeight();
    TCapture shot(List().Handle());
    const int w = shot.Width();
    // Which columns of row `row`'s detail line hold anything but the black fill.
    const auto ink = [&](int row) {
        std::vector<bool> cols(static_cast<size_t>(w), false);
        for (int y = row * h + 14; y < (row + 1) * h; ++y)
            for (int x = 0; x < w; ++x)
                if (shot.Pixel(x, y) != RGB(0, 0, 0)) cols[static_cast<size_t>(x)] = true;
        return cols;
    };
    const std::vector<bool> cut = ink(0);
    const std::vector<bool> mark = ink(1);
    int markLeft = 0, markRight = w - 1, cutRight = w - 1;
    while (markLeft < w && !mark[static_cast<size_t>(markLeft)]) ++markLeft;
    while (markRight >= 0 && !mark[static_cast<size_t>(markRight)]) --markRight;
    while (cutRight >= 0 && !cut[static_cast<size_t>(cutRight)]) --cutRight;
    ASSERT_LT(markLeft, markRight);
    ASSERT_GT(cutRight, markRight - markLeft);
    // The cut line ends in the very columns of "..." drawn alone.
    const int shift = cutRight - markRight;
    for (int x = markLeft; x <= markRight; ++x)
        EXPECT_EQ(cut[static_cast<size_t>(x + shift)], mark[static_cast<size_t>(x)])
            << "column " << x;
    // And the x's run up to the mark.
    int before = 0;
    for (int x = markLeft + shift - 8; x < markLeft + shift; ++x)
        before += cut[static_cast<size_t>(x)] ? 1 : 0;
    EXPECT_GT(before, 0);
}

TEST_F(ListDrawTest, NameIsBold) {
    // The same text drawn in the detail line (regular) is narrower than in the name line
    // (bold).
    List().AddRow("MMMM", "[MMMM]");
    TCapture shot(List().Handle());
    const int h = List().RowHeight();
    RECT bold = shot.Find(kYellow, 0, 0, shot.Width(), 14);
    RECT regular = shot.Find(kPaleYellow, 0, 14, shot.Width(), h);
    EXPECT_GT(bold.right - bold.left, regular.right - regular.left);
}

struct TTextCase {
    const char* name;
    const char* rowName;
    const char* detail;
    bool nameHasText;  // more than the brackets on the first line
    bool hasDetail;
};

void PrintTo(const TTextCase& c, std::ostream* os) { *os << c.name; }

class RowTextTest : public ListDrawTest, public ::testing::WithParamInterface<TTextCase> {};

TEST_P(RowTextTest, NameOnTheFirstLineDetailOnTheSecond) {
    const TTextCase& c = GetParam();
    List().AddRow(c.rowName, c.detail);
    List().AddRow("", "");  // a row whose name line is "[]" only, for comparison
    TCapture shot(List().Handle());
    const int h = List().RowHeight();
    RECT name = shot.Find(kYellow, 0, 0, shot.Width(), h);
    ASSERT_FALSE(IsRectEmpty(&name));  // the brackets at least
    RECT bare = shot.Find(kYellow, 0, h, shot.Width(), 2 * h);
    EXPECT_EQ(name.right - name.left > bare.right - bare.left, c.nameHasText);
    RECT detail = shot.Find(kPaleYellow, 0, 0, shot.Width(), h);
    EXPECT_EQ(!IsRectEmpty(&detail), c.hasDetail);
}

INSTANTIATE_TEST_SUITE_P(Rows, RowTextTest,
                         ::testing::Values(TTextCase{"NoName", "", "plain", false, true},
                                           TTextCase{"Empty", "", "", false, false},
                                           TTextCase{"NoDetail", "Name", "", true, false},
                                           TTextCase{"Both", "Name", "one\ttwo", true, true},
                                           TTextCase{"TabInName", "a\tb", "x", true, true}),
                         [](const ::testing::TestParamInfo<TTextCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ListDrawTest, GoodAndBadRowsUseTheirTints) {
    List().AddRow("Good", "h:21 / 1.2.3.4 / h / 3 mSec", TRowCheck::Ok);
    List().AddRow("Bad", "h:21", TRowCheck::Failed);
    TCapture shot(List().Handle());
    const int h = List().RowHeight();
    EXPECT_GT(shot.Count(RGB(0, 0xFF, 0), 0, 0, shot.Width(), 14), 0);
    EXPECT_GT(shot.Count(RGB(0x80, 0xFF, 0x80), 0, 14, shot.Width(), h), 0);
    EXPECT_GT(shot.Count(RGB(0xFF, 0, 0), 0, h, shot.Width(), h + 14), 0);
    EXPECT_GT(shot.Count(RGB(0xFF, 0x80, 0x80), 0, h + 14, shot.Width(), 2 * h), 0);
}

TEST_F(ListDrawTest, SelectingChangesOnlyTheFill) {
    List().AddRow("Home", "srv1:21");
    TCapture before(List().Handle());
    List().Select(0);
    TCapture after(List().Handle());
    const int h = List().RowHeight();
    EXPECT_EQ(before.Find(kYellow, 0, 0, before.Width(), h).left,
              after.Find(kYellow, 0, 0, after.Width(), h).left);
    EXPECT_EQ(before.Count(kPaleYellow, 0, 0, before.Width(), h),
              after.Count(kPaleYellow, 0, 0, after.Width(), h));
    EXPECT_EQ(after.Pixel(after.Width() - 3, 3), kSelectedFill);
}

TEST_F(ListDrawTest, ChangedRowRepaintsOnlyThatRowAndKeepsTheSelection) {
    for (int i = 0; i < 4; ++i) List().AddRow("Row" + std::to_string(i), "x");
    ASSERT_TRUE(List().SetRow(2, TResultRow{"Row2", "x", TRowCheck::Ok, ""}));
    List().Select(2);
    UpdateWindow(List().Handle());
    RECT pending;
    ASSERT_FALSE(GetUpdateRect(List().Handle(), &pending, FALSE));

    ASSERT_TRUE(List().SetRow(2, TResultRow{"Row2", "new detail", TRowCheck::Ok, ""}));
    RECT want = List().RowRect(2);
    ASSERT_TRUE(GetUpdateRect(List().Handle(), &pending, FALSE));
    EXPECT_TRUE(EqualRect(&pending, &want));
    EXPECT_EQ(List().Text(2), "Row2\tnew detail");
    EXPECT_EQ(List().Color(2), AppSettings.GoodColor);
    EXPECT_EQ(List().Selected(), 2);
    EXPECT_EQ(List().Count(), 4);
    EXPECT_EQ(List().Text(1), "Row1\tx");
    EXPECT_EQ(List().Text(3), "Row3\tx");
    EXPECT_FALSE(List().SetRow(4, TResultRow{"beyond", "", TRowCheck::Ok, ""}));

    UpdateWindow(List().Handle());
    ASSERT_TRUE(List().SetRow(1, TResultRow{"Row1", "x", TRowCheck::Failed, "timed out"}));
    want = List().RowRect(1);
    ASSERT_TRUE(GetUpdateRect(List().Handle(), &pending, FALSE));
    EXPECT_TRUE(EqualRect(&pending, &want));
}

TEST_F(ListDrawTest, UpdateBracketRepaintsOnceAtTheEnd) {
    UpdateWindow(List().Handle());
    List().BeginUpdate();
    List().AddRow("a", "b");
    List().BeginUpdate();
    List().AddRow("c", "d");
    List().EndUpdate();
    RECT pending;
    EXPECT_FALSE(GetUpdateRect(List().Handle(), &pending, FALSE));
    List().EndUpdate();
    EXPECT_TRUE(GetUpdateRect(List().Handle(), &pending, FALSE));
    EXPECT_EQ(List().Count(), 2);
}

class ListBackgroundTest : public ListDrawTest {
protected:
    // The list background comes from the settings file, read at start-up.
    void BeforeCreate() override {
        WriteFileBytes(SettingsFilePath(), "[Colors]\r\nBack=$336699\r\n");
    }
};

// The empty list's note, in the detail tint of AppSettings.NormColor.
const COLORREF kNoteColor = kPaleYellow;

// How many pixels of [left, right) x [top, bottom) are not `back`, outside the note: the
// box around the pixels of the note's colour, widened for the smoothed edges of its glyphs
// (two pixels) and the full stop that ends it (no pixel of it in the very colour).
int OtherThanBackOutsideTheNote(const TCapture& shot, COLORREF back, int left, int top, int right,
                                int bottom) {
    RECT note = shot.Find(kNoteColor, 0, 0, shot.Width(), shot.Height());
    if (!IsRectEmpty(&note)) InflateRect(&note, 8, 2);
    int other = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const POINT p{x, y};
            if (!PtInRect(&note, p) && shot.Pixel(x, y) != back) ++other;
        }
    return other;
}

TEST_F(ListBackgroundTest, EmptyListShowsBackColorEverywhereButItsNote) {
    EXPECT_EQ(List().BackColor(), 0x00336699u);
    TCapture shot(List().Handle());
    const COLORREF back = RGB(0x99, 0x66, 0x33);
    EXPECT_GT(shot.Count(kNoteColor, 0, 0, shot.Width(), shot.Height()), 0);
    EXPECT_EQ(OtherThanBackOutsideTheNote(shot, back, 0, 0, shot.Width(), shot.Height()), 0);
}

TEST_F(ListBackgroundTest, EmptyFocusedListShowsTheFocusRectangleOnTheBackground) {
    SetFocus(List().Handle());
    Pump();
    TCapture shot(List().Handle());
    const COLORREF back = RGB(0x99, 0x66, 0x33);
    const int h = List().RowHeight();
    // The list itself marks the would-be first row; the rest stays plain but for the note
    // in the middle.
    EXPECT_GT(shot.Width() * h - shot.Count(back, 0, 0, shot.Width(), h), 0);
    EXPECT_EQ(OtherThanBackOutsideTheNote(shot, back, 0, h, shot.Width(), shot.Height()), 0);
    EXPECT_EQ(shot.Count(kNoteColor, 0, 0, shot.Width(), h), 0) << "the note is not that row";
    EXPECT_EQ(shot.Pixel(shot.Width() / 2, h / 2), back);
}

TEST_F(ListBackgroundTest, RowsAndTheSpaceBelowUseBackColor) {
    List().AddRow("Home", "srv1:21");
    List().Select(0);
    TCapture shot(List().Handle());
    const int h = List().RowHeight();
    const COLORREF back = RGB(0x99, 0x66, 0x33);
    EXPECT_EQ(shot.Pixel(shot.Width() - 3, h + 5), back);
    EXPECT_EQ(shot.Pixel(shot.Width() - 3, shot.Height() - 1), back);
    // Selected: each byte 32/255 of the way to white.
    EXPECT_EQ(shot.Pixel(shot.Width() - 3, 3), RGB(0x99 + 12, 0x66 + 19, 0x33 + 25));
}

}  // namespace
}  // namespace formtest
