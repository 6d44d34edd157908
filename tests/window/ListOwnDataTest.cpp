// The result list holds no copy of its rows, yet the standard list box messages still
// answer for every row from the form's rows (as screen readers and automation tools read
// them, in ANSI and in Unicode), rows come from the form only, a typed letter still selects
// the next row beginning with it, and a batch of results repaints only what changed.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "FormTestBase.h"

namespace formtest {
namespace {

class ListOwnDataTest : public FormTest {
protected:
    TListAccess& List() { return Form().Res_ListBox; }
    HWND ListHwnd() { return List().Handle(); }
    // Nothing waiting to be painted.
    void Painted() {
        UpdateWindow(ListHwnd());
        RECT pending;
        ASSERT_FALSE(GetUpdateRect(ListHwnd(), &pending, FALSE));
    }
};

TEST_F(ListOwnDataTest, StandardMessagesAnswerForEveryRow) {
    for (int i = 0; i < 300; ++i) List().AddRow("Site" + std::to_string(i), "host:21");
    ASSERT_TRUE(List().SetRow(
        250, TResultRow{"Site250", "new / 127.0.0.1 / localhost / 0 mSec", TRowCheck::Ok, ""}));
    List().Select(250);
    EXPECT_EQ(SendMessageA(ListHwnd(), LB_GETCOUNT, 0, 0), 300);
    EXPECT_EQ(SendMessageA(ListHwnd(), LB_GETCURSEL, 0, 0), 250);
    for (int i : {0, 149, 250, 299}) {
        SCOPED_TRACE(i);
        const std::string want = List().Text(i);
        ASSERT_EQ(SendMessageA(ListHwnd(), LB_GETTEXTLEN, i, 0), static_cast<LRESULT>(want.size()));
        std::vector<char> a(want.size() + 1, 'x');
        ASSERT_EQ(SendMessageA(ListHwnd(), LB_GETTEXT, i, reinterpret_cast<LPARAM>(a.data())),
                  static_cast<LRESULT>(want.size()));
        EXPECT_EQ(std::string(a.data()), want);
        // A Unicode reader gets the same text.
        std::vector<wchar_t> w(want.size() + 1, L'x');
        SendMessageW(ListHwnd(), LB_GETTEXT, i, reinterpret_cast<LPARAM>(w.data()));
        EXPECT_EQ(std::wstring(w.data()), std::wstring(want.begin(), want.end()));
    }
    EXPECT_EQ(SendMessageA(ListHwnd(), LB_GETTEXTLEN, 300, 0), LB_ERR);
    EXPECT_TRUE(GetWindowLongA(ListHwnd(), GWL_STYLE) & LBS_HASSTRINGS);
}

TEST_F(ListOwnDataTest, RowsComeFromTheFormOnly) {
    List().AddRow("A", "1", TRowCheck::Ok);
    // Another program cannot slip a row in that the form knows nothing of.
    EXPECT_EQ(SendMessageA(ListHwnd(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("C\t3")), LB_ERR);
    EXPECT_EQ(SendMessageW(ListHwnd(), LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(L"B\t2")),
              LB_ERR);
    ASSERT_EQ(List().Count(), 1);
    EXPECT_EQ(SendMessageA(ListHwnd(), LB_GETCOUNT, 0, 0), 1);
    EXPECT_EQ(List().Text(0), "A\t1");
    EXPECT_EQ(List().Color(0), AppSettings.GoodColor);
}

TEST_F(ListOwnDataTest, TypedLetterSelectsTheNextRowBeginningWithIt) {
    for (const char* name : {"Alpha", "Work", "Home", "west"}) List().AddRow(name, "1");
    SetFocus(ListHwnd());
    List().Select(0);
    PostMessageA(ListHwnd(), WM_CHAR, 'w', 0);
    Pump();
    EXPECT_EQ(List().Selected(), 1);
    PostMessageA(ListHwnd(), WM_CHAR, 'W', 0);
    Pump();
    EXPECT_EQ(List().Selected(), 3) << "case does not matter; the search goes on after the caret";
}

// The region the list had to paint when it was last asked to (WM_PAINT), seen by a hook.
HWND g_watched = nullptr;
RECT g_painted{};
int g_paints = 0;

LRESULT CALLBACK WatchPaint(int code, WPARAM wParam, LPARAM lParam) {
    const auto* msg = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && msg->hwnd == g_watched && msg->message == WM_PAINT) {
        GetUpdateRect(g_watched, &g_painted, FALSE);
        ++g_paints;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(ListOwnDataTest, BatchRepaintsOnceAndOnlyTheChangedRowsAndTheSelection) {
    for (int i = 0; i < 5; ++i) List().AddRow("Row" + std::to_string(i), "x");
    List().Select(0);
    Painted();
    g_watched = ListHwnd();
    g_paints = 0;
    HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, WatchPaint, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    const int last =
        List().UpdateRows({{1, TResultRow{"Row1", "good", TRowCheck::Ok, ""}},
                           {2, TResultRow{"Row2", "bad", TRowCheck::Failed, "timed out"}}});
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(last, 2);
    EXPECT_EQ(List().Selected(), 2);
    EXPECT_EQ(List().Text(1), "Row1\tgood");
    EXPECT_EQ(List().Color(2), AppSettings.BadColor);
    EXPECT_EQ(g_paints, 1) << "painted once, at once";
    RECT want;
    const RECT r0 = List().RowRect(0);
    const RECT r2 = List().RowRect(2);
    UnionRect(&want, &r0, &r2);  // rows 0 (no longer selected) to 2
    EXPECT_TRUE(EqualRect(&g_painted, &want));
    // A row just beyond the last is appended; one further out is skipped.
    EXPECT_EQ(List().UpdateRows({{5, TResultRow{"Row5", "new", TRowCheck::Ok, ""}},
                                 {9, TResultRow{"far", "", TRowCheck::Ok, ""}}}),
              5);
    EXPECT_EQ(List().Count(), 6);
    EXPECT_EQ(List().Text(5), "Row5\tnew");
}

// Rows drawn outside the list's own WM_PAINT (the list box drawing on the screen by
// itself), and the frame paints, seen by a pair of hooks.
int g_inPaint = 0;
int g_drawnOutsidePaint = 0;
int g_framePaints = 0;

LRESULT CALLBACK WatchDrawing(int code, WPARAM wParam, LPARAM lParam) {
    const auto* msg = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION) {
        if (msg->hwnd == g_watched && msg->message == WM_PAINT) ++g_inPaint;
        if (msg->hwnd == g_watched && msg->message == WM_NCPAINT) ++g_framePaints;
        if (msg->message == WM_DRAWITEM && g_inPaint == 0) ++g_drawnOutsidePaint;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK WatchDrawingEnd(int code, WPARAM wParam, LPARAM lParam) {
    const auto* msg = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && msg->hwnd == g_watched && msg->message == WM_PAINT) --g_inPaint;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(ListOwnDataTest, BatchThatScrollsIsDrawnOnlyByOnePaint) {
    for (int i = 0; i < 80; ++i) List().AddRow("Row" + std::to_string(i), "x");
    SetFocus(ListHwnd());
    List().Select(0);
    Painted();
    g_watched = ListHwnd();
    g_paints = g_inPaint = g_drawnOutsidePaint = g_framePaints = 0;
    HHOOK paints = SetWindowsHookExA(WH_CALLWNDPROC, WatchPaint, nullptr, GetCurrentThreadId());
    HHOOK start = SetWindowsHookExA(WH_CALLWNDPROC, WatchDrawing, nullptr, GetCurrentThreadId());
    HHOOK end =
        SetWindowsHookExA(WH_CALLWNDPROCRET, WatchDrawingEnd, nullptr, GetCurrentThreadId());
    ASSERT_NE(paints, nullptr);
    ASSERT_NE(start, nullptr);
    ASSERT_NE(end, nullptr);
    std::vector<std::pair<int, TResultRow>> rows;
    for (int i = 0; i < 60; ++i)
        rows.push_back({i, TResultRow{"Row" + std::to_string(i), "good", TRowCheck::Ok, ""}});
    EXPECT_EQ(List().UpdateRows(rows), 59);
    UnhookWindowsHookEx(end);
    UnhookWindowsHookEx(start);
    UnhookWindowsHookEx(paints);
    const LRESULT top = SendMessageA(ListHwnd(), LB_GETTOPINDEX, 0, 0);
    ASSERT_GT(top, 0) << "the batch scrolled the list";
    EXPECT_EQ(List().Selected(), 59);
    // Every row on the screen came from the one buffered paint; the list box drew none
    // by itself (no row moved or drawn behind that paint's back), and its frame with the
    // scroll bar was drawn once, showing the new position.
    EXPECT_EQ(g_drawnOutsidePaint, 0);
    EXPECT_EQ(g_paints, 1);
    EXPECT_EQ(g_framePaints, 1);
    EXPECT_EQ(GetScrollPos(ListHwnd(), SB_VERT), static_cast<int>(top));
    EXPECT_TRUE(IsWindowVisible(ListHwnd()));
    EXPECT_EQ(GetFocus(), ListHwnd());
    Painted();
}

}  // namespace
}  // namespace formtest
