// The result list keeps its rows' texts and colours itself: the standard list box messages
// still answer for every row (as screen readers and automation tools read them, in ANSI
// and in Unicode), a typed letter still selects the next row beginning with it, and a batch
// of results repaints only what changed.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "FormTestBase.h"

namespace formtest {
namespace {

class ListOwnDataTest : public FormTest {
protected:
    TOwnerDrawList& List() { return Form().Res_ListBox; }
    HWND ListHwnd() { return List().Handle(); }
    // Nothing waiting to be painted.
    void Painted() {
        UpdateWindow(ListHwnd());
        RECT pending;
        ASSERT_FALSE(GetUpdateRect(ListHwnd(), &pending, FALSE));
    }
};

TEST_F(ListOwnDataTest, StandardMessagesAnswerForEveryRow) {
    for (int i = 0; i < 300; ++i)
        List().AddRow("Site" + std::to_string(i) + "\thost:21", AppSettings.NormColor);
    ASSERT_TRUE(List().SetText(250, "Site250\tnew / 127.0.0.1 / localhost / 0 mSec"));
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

TEST_F(ListOwnDataTest, RowsAddedAndRemovedByMessagesStayInStep) {
    List().AddRow("A\t1", AppSettings.GoodColor);
    SendMessageA(ListHwnd(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("C\t3"));
    SendMessageA(ListHwnd(), LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("B\t2"));
    ASSERT_EQ(List().Count(), 3);
    EXPECT_EQ(List().Text(1), "B\t2");
    EXPECT_EQ(List().Text(2), "C\t3");
    EXPECT_EQ(List().Color(0), AppSettings.GoodColor);
    SendMessageA(ListHwnd(), LB_DELETESTRING, 0, 0);
    EXPECT_EQ(List().Text(0), "B\t2");
    EXPECT_EQ(SendMessageA(ListHwnd(), LB_GETCOUNT, 0, 0), 2);
    SendMessageA(ListHwnd(), LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(List().Count(), 0);
}

TEST_F(ListOwnDataTest, TypedLetterSelectsTheNextRowBeginningWithIt) {
    for (const char* t : {"Alpha\t1", "Work\t2", "Home\t3", "west\t4"})
        List().AddRow(t, AppSettings.NormColor);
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
    for (int i = 0; i < 5; ++i)
        List().AddRow("Row" + std::to_string(i) + "\tx", AppSettings.NormColor);
    List().Select(0);
    Painted();
    g_watched = ListHwnd();
    g_paints = 0;
    HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, WatchPaint, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    const int last = List().UpdateRows(
        {{1, "Row1\tgood", AppSettings.GoodColor}, {2, "Row2\tbad", AppSettings.BadColor}});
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
    EXPECT_EQ(List().UpdateRows(
                  {{5, "Row5\tnew", AppSettings.GoodColor}, {9, "far", AppSettings.GoodColor}}),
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
    for (int i = 0; i < 80; ++i)
        List().AddRow("Row" + std::to_string(i) + "	x", AppSettings.NormColor);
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
    std::vector<TOwnerDrawList::TRowUpdate> rows;
    for (int i = 0; i < 60; ++i)
        rows.push_back({i, "Row" + std::to_string(i) + "	good", AppSettings.GoodColor});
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
