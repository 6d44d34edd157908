// The message box: line breaks from backslash-n, the button pressed, the style flags.
#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "support/base/VnWide.h"
#include "support/funclib/VnFuncLibWin.h"

namespace {

using dlgtest::kMessageTextId;
using dlgtest::TDialogDriver;

class MsgBoxTest : public ::testing::Test {
protected:
    dlgtest::TOwnerWindow owner_;
};

struct BreakCase {
    const char* text;
    const char* shown;
};

const BreakCase kBreaks[] = {
    {"one\\ntwo\\nthree", "one\r\ntwo\r\nthree"},
    {"a\\\\nb", "a\\\r\nb"},  // backslash, backslash, n: one backslash stays before the break
    {"a\\Nb", "a\\Nb"},       // upper-case N is no break
    {"\\n", "\r\n"},
    {"trailing\\", "trailing\\"},
    {"no breaks here", "no breaks here"},
    {"line1\nline2", "line1\nline2"},  // a real line feed passes unchanged
};

class MsgBoxBreakTest : public MsgBoxTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(MsgBoxBreakTest, ShowsBackslashNAsLineBreak) {
    const BreakCase c = GetParam();
    dlgtest::TBoxSeen seen;
    TDialogDriver driver(owner_.Handle(), {[&](HWND box) {
                             seen = dlgtest::ReadBox(box);
                             SendMessageA(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
                         }});
    const std::string text = c.text;
    EXPECT_EQ(MsgBox(text, "Break Test", MB_OK), IDOK);
    EXPECT_EQ(driver.StepsRun(), 1u);
    EXPECT_EQ(seen.text, c.shown);
    EXPECT_EQ(seen.caption, "Break Test");
    EXPECT_EQ(text, c.text);
}

INSTANTIATE_TEST_SUITE_P(Texts, MsgBoxBreakTest, ::testing::ValuesIn(kBreaks));

// Names the ANSI code page cannot show (the not-synchronized message names entries) are
// shown whole, caption included.
TEST_F(MsgBoxTest, TextsOutsideTheCodePageAreShownWhole) {
    const std::wstring names = L"\u0421\u0435\u0440\u0432\u0435\u0440\r\n\u6771\u4eac";
    std::wstring shown, caption;
    auto wideText = [](HWND hwnd) {
        wchar_t buf[512] = {};
        GetWindowTextW(hwnd, buf, 512);
        return std::wstring(buf);
    };
    TDialogDriver driver(owner_.Handle(), {[&](HWND box) {
                             shown = wideText(GetDlgItem(box, kMessageTextId));
                             caption = wideText(box);
                             SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
                         }});
    EXPECT_EQ(MsgBox(Utf8(names), Utf8(L"\u0141\u00f3d\u017a"), MB_OK), IDOK);
    EXPECT_EQ(driver.StepsRun(), 1u);
    EXPECT_EQ(shown, names);
    EXPECT_EQ(caption, L"\u0141\u00f3d\u017a");
}

struct ButtonCase {
    UINT flags;
    int press;     // button clicked, or 0 for the Escape key
    int expected;  // MsgBox's result
};

const ButtonCase kButtons[] = {
    {MB_YESNO | MB_ICONQUESTION, IDYES, IDYES},
    {MB_YESNO | MB_ICONQUESTION, IDNO, IDNO},
    {MB_OK | MB_ICONERROR, IDOK, IDOK},
    {MB_OKCANCEL, IDCANCEL, IDCANCEL},
    {MB_OKCANCEL, 0, IDCANCEL},
    {MB_RETRYCANCEL, IDRETRY, IDRETRY},
};

class MsgBoxButtonTest : public MsgBoxTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(MsgBoxButtonTest, ReturnsTheButtonPressed) {
    const ButtonCase c = GetParam();
    TDialogDriver driver(owner_.Handle(), {[&](HWND box) {
                             if (c.press == 0)
                                 dlgtest::PostKey(box, VK_ESCAPE);
                             else
                                 SendMessageA(GetDlgItem(box, c.press), BM_CLICK, 0, 0);
                         }});
    EXPECT_EQ(MsgBox("Question?", "Buttons", c.flags), c.expected);
    EXPECT_EQ(driver.StepsRun(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Buttons, MsgBoxButtonTest, ::testing::ValuesIn(kButtons));

TEST_F(MsgBoxTest, KeepsTheCallersFlagsAndComesToTheForeground) {
    // Another window of ours holds the foreground when the box opens.
    dlgtest::TOwnerWindow other;
    ShowWindow(other.Handle(), SW_SHOW);
    SetForegroundWindow(other.Handle());
    AppHandle = owner_.Handle();  // `other` made itself the owner; the box belongs to owner_
    bool foreground = false, yesNo = false;
    TDialogDriver driver(owner_.Handle(), {[&](HWND box) {
                             foreground = GetForegroundWindow() == box;
                             yesNo = GetDlgItem(box, IDYES) != nullptr &&
                                     GetDlgItem(box, IDNO) != nullptr &&
                                     GetDlgItem(box, IDOK) == nullptr;
                             SendMessageA(GetDlgItem(box, IDNO), BM_CLICK, 0, 0);
                         }});
    EXPECT_EQ(MsgBox("Delete?", "Flags", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_TRUE(foreground);
    EXPECT_TRUE(yesNo);
}

TEST_F(MsgBoxTest, OwnerIsDisabledWhileTheBoxIsOpen) {
    bool ownerEnabled = true;
    TDialogDriver driver(owner_.Handle(), {[&](HWND box) {
                             ownerEnabled = IsWindowEnabled(owner_.Handle()) != 0;
                             SendMessageA(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
                         }});
    EXPECT_EQ(MsgBox("Text", "Owner", MB_OK), IDOK);
    EXPECT_FALSE(ownerEnabled);
}

// A name or host of megabytes in a message: each line shows at most 512 characters and
// "...", the others are left as they are, and the box opens and answers.
TEST_F(MsgBoxTest, LongLinesAreShortened) {
    const std::string huge(10u << 20, 'n');
    const std::string text = "Not synchronized.\r\n\r\n" + huge + "\r\n" + std::string(512, 'x') +
                             "\r\n" + std::string(513, 'y');
    std::string shown;
    TDialogDriver driver(owner_.Handle(), {[&](HWND box) {
                             shown = dlgtest::ReadBox(box).text;
                             SendMessageA(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
                         }});
    EXPECT_EQ(MsgBoxPlain(text, "Error", MB_OK), IDOK);
    EXPECT_EQ(driver.StepsRun(), 1u);
    EXPECT_EQ(shown, "Not synchronized.\r\n\r\n" + std::string(512, 'n') + "...\r\n" +
                         std::string(512, 'x') + "\r\n" + std::string(512, 'y') + "...");
}

// The cut counts characters, not bytes: a line of 400 Cyrillic letters (800 bytes) shows
// whole, one of 600 shows its first 512 and "...".
TEST_F(MsgBoxTest, LongLinesAreShortenedByCharacters) {
    auto letters = [](size_t n) {
        std::string s;
        for (size_t i = 0; i < n; ++i) s += "\xD0\x94";  // Д
        return s;
    };
    std::wstring shown;
    TDialogDriver driver(owner_.Handle(), {[&](HWND box) {
                             const HWND item = GetDlgItem(box, kMessageTextId);
                             shown.assign(static_cast<size_t>(GetWindowTextLengthW(item)) + 1,
                                          L'\0');
                             shown.resize(static_cast<size_t>(
                                 GetWindowTextW(item, &shown[0], static_cast<int>(shown.size()))));
                             SendMessageA(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
                         }});
    EXPECT_EQ(MsgBoxPlain(letters(400) + "\r\n" + letters(600), "Error", MB_OK), IDOK);
    EXPECT_EQ(driver.StepsRun(), 1u);
    EXPECT_EQ(Utf8(shown), letters(400) + "\r\n" + letters(512) + "...");
}

}  // namespace
