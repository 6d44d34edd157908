// The result list's context menu and its shortcuts through real input: a right-click on a
// row, Shift+F10 and the menu key, Ctrl+C and Ctrl+Shift+C wherever the focus is; the
// items, their greying, and what lands on the clipboard.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Clipboard.h"
#include "ScannedListFixture.h"
#include "testkit/HeldListener.h"

namespace formtest {
namespace {

using dlgtest::TMenuDriver;
using dlgtest::TMenuItem;

const std::vector<std::string> kCaptions = {"C&heck",
                                            "Check &failed entries",
                                            "Read FTP &greetings",
                                            "&Copy\tCtrl+C",
                                            "Copy &all\tCtrl+Shift+C",
                                            "",
                                            "&Delete...",
                                            "Delete u&nreachable entries...",
                                            "",
                                            "&Undo delete\tCtrl+Z"};

std::vector<std::string> Captions(const std::vector<TMenuItem>& items) {
    std::vector<std::string> c;
    for (const TMenuItem& i : items) c.push_back(i.caption);
    return c;
}

// Greyed flags of the eight items (the separators left out).
std::vector<bool> Greyed(const std::vector<TMenuItem>& items) {
    std::vector<bool> g;
    for (const TMenuItem& i : items)
        if (!i.separator) g.push_back(i.grayed);
    return g;
}

class ContextMenuTest : public ScannedListTest {
protected:
    // Opens the menu with `open` and closes it with Escape; returns its items. The pumps
    // after it let a second menu, should one be requested, open and be counted.
    std::vector<TMenuItem> OpenAndClose(const std::function<void()>& open, int* menus = nullptr) {
        TMenuDriver driver({dlgtest::PressEscape()});
        open();
        PumpUntil([&] { return driver.MenusSeen() >= 1; }, 10000);
        Pump();
        Pump();
        if (menus) *menus = driver.MenusSeen();
        EXPECT_FALSE(driver.ForcedClose()) << "Escape did not close the menu";
        return driver.FirstItems();
    }
    void RightClick(int row) { RightClickRow(List().Handle(), List().RowRect(row)); }
    void FocusOn(HWND control) {
        SetForegroundWindow(Hwnd());
        SetFocus(control);
        Pump();
    }
    std::string CopyAllText(const std::vector<const char*>& words) {
        std::string text;
        for (int i = 0; i < List().Count(); ++i)
            text += List().Text(i) + "\t" + words[static_cast<size_t>(i)] + "\r\n";
        return text;
    }
};

TEST_F(ContextMenuTest, RightClickSelectsTheRowAndOpensTheMenu) {
    ASSERT_EQ(List().Selected(), 0);
    int menus = 0;
    const auto items = OpenAndClose([&] { RightClick(6); }, &menus);
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(List().Selected(), 6);
    EXPECT_EQ(GetFocus(), List().Handle());
    ASSERT_EQ(Captions(items), kCaptions);
    EXPECT_TRUE(items[5].separator);
    EXPECT_TRUE(items[8].separator);
    EXPECT_TRUE(items[0].isDefault);
    // Nothing checked yet: no row is shown failed; nothing deleted yet, nothing to undo.
    EXPECT_EQ(Greyed(items),
              (std::vector<bool>{false, true, false, false, false, false, true, true}));
}

TEST_F(ContextMenuTest, ShiftF10AndTheMenuKeyOpenOneMenuForTheSelectedRow) {
    List().Select(3);
    FocusOn(Form().About_Btn.Handle());
    for (WORD key : {VK_F10, VK_APPS}) {
        SCOPED_TRACE(key);
        int menus = 0;
        std::vector<WORD> keys = {key};
        if (key == VK_F10) keys.insert(keys.begin(), VK_SHIFT);
        const auto items = OpenAndClose([&] { SendKeys(keys); }, &menus);
        EXPECT_EQ(menus, 1);
        EXPECT_EQ(Captions(items), kCaptions);
        EXPECT_EQ(List().Selected(), 3);
    }
}

TEST_F(ContextMenuTest, WithoutASelectedRowOnlyCopyAllActs) {
    WriteFileBytes(iniPath_, "[CONNECTIONS]\r\n1=A\r\n2=B\r\n");
    Form().Refresh_Btn.Click();
    List().Select(-1);
    // Below the last row: the list's empty area.
    RECT area;
    GetClientRect(List().Handle(), &area);
    const RECT last = List().RowRect(1);
    ASSERT_LT(last.bottom + 4, area.bottom) << "the list shows every row with room below";
    const RECT below{area.left, last.bottom + 2, area.right, last.bottom + 4};
    const auto items = OpenAndClose([&] { RightClickRow(List().Handle(), below); });
    EXPECT_EQ(List().Selected(), -1);
    EXPECT_EQ(Greyed(items), (std::vector<bool>{true, true, false, true, false, true, true, true}));
}

TEST_F(ContextMenuTest, CopyShortcutsWorkWhereverTheFocusIs) {
    ScanAll();
    List().Select(4);
    // A failed row tells why.
    const char* failed = "failed: connection refused";
    const std::vector<const char*> afterScan = {"ok",   failed, "ok", "ok", failed,
                                                failed, "ok",   "ok", "ok", failed};
    for (HWND focus : {List().Handle(), Form().About_Btn.Handle(), Form().ScanAll_Btn.Handle()}) {
        FocusOn(focus);
        SetClipboard("old");
        SendKeys({VK_CONTROL, 'C'});
        Pump();
        EXPECT_EQ(ClipboardText(), List().Text(4));
        EXPECT_EQ(ClipboardText(), "Site5\t127.0.0.1:" + std::to_string(closed_.Port()));
        SendKeys({VK_CONTROL, VK_SHIFT, 'C'});
        Pump();
        EXPECT_EQ(ClipboardText(), CopyAllText(afterScan));
    }
    // Refilled: no row has been checked since.
    Form().Refresh_Btn.Click();
    SendKeys({VK_CONTROL, VK_SHIFT, 'C'});
    Pump();
    EXPECT_EQ(ClipboardText(), CopyAllText(std::vector<const char*>(kEntries, "")));
}

TEST_F(ContextMenuTest, CopyItemsCopyAndPasswordsStayMasked) {
    WriteFileBytes(iniPath_,
                   "[CONNECTIONS]\r\n1=Secret\r\n2=Plain\r\n"
                   "[Secret]\r\nhost=ftp://bob:hunter2@example.invalid:2121\r\n"
                   "[Plain]\r\nhost=plain.invalid\r\n");
    Form().Refresh_Btn.Click();
    SetClipboard("old");
    {
        TMenuDriver driver({dlgtest::ClickItem(3)});
        RightClick(0);
        PumpUntil([&] { return ClipboardText() != "old"; }, 10000);
    }
    EXPECT_EQ(ClipboardText(), "Secret\tftp://bob:***@example.invalid:2121");
    {
        TMenuDriver driver({dlgtest::ClickItem(4)});
        RightClick(1);
        PumpUntil([&] { return ClipboardText().find("Plain") != std::string::npos; }, 10000);
    }
    EXPECT_EQ(ClipboardText(),
              "Secret\tftp://bob:***@example.invalid:2121\t\r\nPlain\tplain.invalid\t\r\n");
}

TEST_F(ContextMenuTest, CheckItemChecksTheRowUnderThePointer) {
    {
        TMenuDriver driver({dlgtest::ClickItem(0)});
        RightClick(4);
        ASSERT_TRUE(PumpUntil([&] {
            return Form().ScanAll_Btn.Enabled() && Form().Info_Label.Text() == "Finished";
        }));
    }
    for (int i = 0; i < kEntries; ++i)
        EXPECT_EQ(List().Color(i), i == 4 ? AppSettings.BadColor : AppSettings.NormColor)
            << "row " << i;
}

}  // namespace
}  // namespace formtest

namespace formtest {
namespace {

TEST_F(ContextMenuTest, DuringAScanOnlyTheCopiesAct) {
    THeldListener held;
    ASSERT_TRUE(held.Ok());
    WriteFileBytes(iniPath_,
                   "[CONNECTIONS]\r\n1=Down\r\n2=Held\r\n3=Up\r\n"
                   "[Down]\r\nhost=127.0.0.1:" +
                       std::to_string(closed_.Port()) +
                       "\r\n[Held]\r\nhost=127.0.0.1:" + std::to_string(held.Port()) +
                       "\r\n[Up]\r\nhost=127.0.0.1:" + std::to_string(open_.Port()) + "\r\n");
    Form().Refresh_Btn.Click();
    Form().ScanAll_Btn.Click();
    // Row 0 has failed; the scan holds on entry 2.
    ASSERT_TRUE(PumpUntil([&] { return List().Color(0) == AppSettings.BadColor; }));
    ASSERT_FALSE(Form().Refresh_Btn.Enabled());

    const auto items = OpenAndClose([&] { RightClick(0); });
    EXPECT_EQ(List().Selected(), 0);
    EXPECT_EQ(Greyed(items),
              (std::vector<bool>{true, true, false, false, false, true, true, true}));
    SendKeys({VK_CONTROL, 'C'});
    Pump();
    EXPECT_EQ(ClipboardText(), "Down\t127.0.0.1:" + std::to_string(closed_.Port()));
    EXPECT_EQ(List().Color(1), AppSettings.NormColor) << "still held";

    held.Release();
    ASSERT_TRUE(PumpUntil(
        [&] { return Form().ScanAll_Btn.Enabled() && Form().Info_Label.Text() == "Finished"; }));
    // Idle again: Delete unreachable acts on the failed row.
    const auto after = OpenAndClose([&] { RightClick(0); });
    EXPECT_EQ(Greyed(after),
              (std::vector<bool>{false, false, false, false, false, false, false, true}));
}

}  // namespace
}  // namespace formtest
