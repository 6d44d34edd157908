// The input box, shown by AskValue and answered from inside its modal loop.
#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "resources/resource.h"
#include "support/base/VnWide.h"
#include "support/dialogs/VnDialogs.h"

namespace {

using dlgtest::ItemText;
using dlgtest::TDialogDriver;
using dlgtest::Text;

// Runs the input box for real and answers it from within: each test that expects a box first
// builds a driver holding the owner window and a list of steps, then calls AskValue, which blocks
// while the steps read or change the open box. The last step ends the box through End, AskValue
// returns, and the test checks its result, the string passed in and what the steps noted. The
// driver must therefore exist before the call. InputTitle is global, so the fixture sets it before
// a test and restores it afterwards.
class InputBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        VnDialogsInit();
        savedTitle_ = InputTitle;
        InputTitle = "Input Box Test";
    }
    void TearDown() override { InputTitle = savedTitle_; }

    // The edit exists only while the box is open, so it is looked up from the box inside a step
    // and not kept.
    HWND Edit(HWND box) const { return GetDlgItem(box, IDE_INPUT_VALUE); }

    dlgtest::TOwnerWindow owner_;
    std::string savedTitle_;
};

// Ways of ending the box, each with the result AskValue must give.
enum class TEnd { OkButton, EnterKey, CancelButton, EscapeKey, CloseBox, CloseMessage };

// One row of the table: a way to end the box and whether AskValue must then return true and hand
// back the text.
struct EndCase {
    TEnd how;
    const char* name;
    bool confirms;
};

const EndCase kEnds[] = {
    {TEnd::OkButton, "OkButton", true},          {TEnd::EnterKey, "EnterKey", true},
    {TEnd::CancelButton, "CancelButton", false}, {TEnd::EscapeKey, "EscapeKey", false},
    {TEnd::CloseBox, "CloseBox", false},         {TEnd::CloseMessage, "CloseMessage", false},
};

// Buttons are clicked by a sent message, which is handled before this returns. Keys and close
// requests are posted, so they take effect once the modal loop fetches them.
void End(HWND box, TEnd how) {
    HWND edit = GetDlgItem(box, IDE_INPUT_VALUE);
    switch (how) {
        case TEnd::OkButton:
            SendMessageA(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
            break;
        case TEnd::EnterKey:
            // The key has to pass through the dialog's message loop, since that is where Enter
            // becomes IDOK and Escape becomes IDCANCEL. Sent straight to the edit, it would skip
            // that translation.
            dlgtest::PostKey(edit, VK_RETURN);
            break;
        case TEnd::CancelButton:
            SendMessageA(GetDlgItem(box, IDCANCEL), BM_CLICK, 0, 0);
            break;
        case TEnd::EscapeKey:
            dlgtest::PostKey(edit, VK_ESCAPE);
            break;
        case TEnd::CloseBox:
            // Takes the route of the title bar's close button: default handling of SC_CLOSE leads
            // to WM_CLOSE, which the next case posts directly.
            PostMessageA(box, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
        case TEnd::CloseMessage:
            PostMessageA(box, WM_CLOSE, 0, 0);
            break;
    }
}

class InputBoxEndTest : public InputBoxTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(InputBoxEndTest, TypedTextOnlyWhenConfirmed) {
    const EndCase c = GetParam();
    std::string value = "old value";
    // Typing and ending are separate steps because the characters are posted while the OK click is
    // sent: in one step the click would overtake the characters still waiting in the queue.
    TDialogDriver driver(owner_.Handle(),
                         {
                             [&](HWND box) { dlgtest::PostChars(Edit(box), "new"); },
                             [&](HWND box) { End(box, c.how); },
                         });
    const bool result = AskValue("Prompt", value);
    // A box that never opened would also give false and the old value, so without this count the
    // cancelling cases could pass with nothing tested.
    EXPECT_EQ(driver.StepsRun(), 2u);
    EXPECT_FALSE(IsWindow(driver.Box()));
    EXPECT_EQ(result, c.confirms);
    EXPECT_EQ(value, c.confirms ? "new" : "old value");
}

// An empty answer still counts as an answer: OK gives true and "", while cancelling gives false
// and leaves "old value".
TEST_P(InputBoxEndTest, EmptyTextConfirmedIsEmpty) {
    const EndCase c = GetParam();
    std::string value = "old value";
    TDialogDriver driver(owner_.Handle(), {[&](HWND box) {
                             SetWindowTextA(Edit(box), "");
                             End(box, c.how);
                         }});
    const bool result = AskValue("Prompt", value);
    EXPECT_EQ(driver.StepsRun(), 1u);
    EXPECT_EQ(result, c.confirms);
    EXPECT_EQ(value, c.confirms ? "" : "old value");
}

INSTANTIATE_TEST_SUITE_P(Ends, InputBoxEndTest, ::testing::ValuesIn(kEnds),
                         [](const ::testing::TestParamInfo<EndCase>& info) {
                             // The name becomes the last part of the test's name, so it must be
                             // unique in the table and hold only letters, digits or underscores.
                             return std::string(info.param.name);
                         });

TEST_F(InputBoxTest, ShowsPromptValueAndCaptionWithTheValueSelectedAndFocused) {
    std::string value = "C:\\tc\\wcx_ftp.ini";
    std::string caption, prompt, shown;
    // 99 is neither expected end of the selection (0 and 17 for this path), so an unanswered
    // EM_GETSEL fails the checks.
    DWORD selStart = 99, selEnd = 99;
    bool editFocused = false;
    TDialogDriver driver(owner_.Handle(), {[&](HWND box) {
                             caption = Text(box);
                             prompt = ItemText(box, IDT_INPUT_PROMPT);
                             shown = Text(Edit(box));
                             SendMessageA(Edit(box), EM_GETSEL, reinterpret_cast<WPARAM>(&selStart),
                                          reinterpret_cast<LPARAM>(&selEnd));
                             // GetFocus sees only the calling thread's focus, so this works
                             // because the step runs on the thread that shows the box.
                             editFocused = GetFocus() == Edit(box);
                             End(box, TEnd::CancelButton);
                         }});
    AskValue("Where is the FTP list?", value);
    ASSERT_EQ(driver.StepsRun(), 1u);
    EXPECT_EQ(caption, "Input Box Test");
    EXPECT_EQ(prompt, "Where is the FTP list?");
    EXPECT_EQ(shown, value);
    EXPECT_EQ(selStart, 0u);
    EXPECT_EQ(selEnd, value.size());
    EXPECT_TRUE(editFocused);
}

// Relies on the initial value being selected when the box opens: the first typed character then
// replaces "initial" as a whole.
TEST_F(InputBoxTest, TypingReplacesTheInitialValue) {
    std::string value = "initial";
    TDialogDriver driver(owner_.Handle(), {
                                              [&](HWND box) { dlgtest::PostChars(Edit(box), "x"); },
                                              [&](HWND box) { End(box, TEnd::OkButton); },
                                          });
    EXPECT_TRUE(AskValue("Prompt", value));
    EXPECT_EQ(value, "x");
}

// A path the ANSI code page cannot show (a folder named Проекты on a Western system) is
// shown whole, and what is typed comes back whole, in UTF-8.
TEST_F(InputBoxTest, TextsOutsideTheCodePageAreShownAndTypedWhole) {
    const std::wstring folder = L"\u041f\u0440\u043e\u0435\u043a\u0442\u044b";
    std::string value = Utf8(L"C:\\" + folder + L"\\wcx_ftp.ini");
    const std::string prompt = Utf8(L"\u0141\u00f3d\u017a?");
    std::wstring shownPrompt, shownValue;
    auto wideText = [](HWND hwnd) {
        // Room for 511 characters and the terminator; the longest text read here, the path, has
        // 22.
        wchar_t buf[512] = {};
        GetWindowTextW(hwnd, buf, 512);
        return std::wstring(buf);
    };
    TDialogDriver driver(owner_.Handle(),
                         {
                             [&](HWND box) {
                                 shownPrompt = wideText(GetDlgItem(box, IDT_INPUT_PROMPT));
                                 shownValue = wideText(Edit(box));
                                 // An empty selection at 3 drops the initial one, so the typed
                                 // folder is inserted between "C:\" and the old folder instead of
                                 // replacing the path.
                                 SendMessageW(Edit(box), EM_SETSEL, 3, 3);  // after "C:\"
                                 // Posted as UTF-16 units through the wide call; the ANSI one
                                 // would force each letter through the code page.
                                 for (wchar_t c : folder) PostMessageW(Edit(box), WM_CHAR, c, 1);
                                 PostMessageW(Edit(box), WM_CHAR, L'\\', 1);
                             },
                             [&](HWND box) { End(box, TEnd::OkButton); },
                         });
    EXPECT_TRUE(AskValue(prompt, value));
    ASSERT_EQ(driver.StepsRun(), 2u);
    EXPECT_EQ(shownPrompt, L"\u0141\u00f3d\u017a?");
    EXPECT_EQ(shownValue, L"C:\\" + folder + L"\\wcx_ftp.ini");
    EXPECT_EQ(value, Utf8(L"C:\\" + folder + L"\\" + folder + L"\\wcx_ftp.ini"));
}

TEST_F(InputBoxTest, EmptyInputTitleBecomesTheDefaultCaptionAndStays) {
    InputTitle.clear();
    std::string value, caption;
    TDialogDriver driver(owner_.Handle(), {[&](HWND box) {
                             caption = Text(box);
                             End(box, TEnd::CancelButton);
                         }});
    AskValue("Prompt", value);
    EXPECT_EQ(caption, "Please Type a Value");
    // The default is written back to the global itself and not just shown. TearDown then puts the
    // saved title back.
    EXPECT_EQ(InputTitle, "Please Type a Value");
}

// The 3003 characters exceed the edit's limit of 2048, but that limit holds back typing only, not
// text set by the program.
TEST_F(InputBoxTest, LongInitialValueIsShownAndReturnedWhole) {
    std::string value(3000, 'v');
    value += "end";
    const std::string initial = value;
    int shownLength = 0;
    TDialogDriver driver(owner_.Handle(), {[&](HWND box) {
                             shownLength = GetWindowTextLengthA(Edit(box));
                             End(box, TEnd::OkButton);
                         }});
    EXPECT_TRUE(AskValue("Prompt", value));
    EXPECT_EQ(shownLength, 3003);
    EXPECT_EQ(value, initial);
}

TEST_F(InputBoxTest, TypingStopsAtTheLimit) {
    std::string value(2046, 'a');
    LRESULT limit = 0;
    TDialogDriver driver(owner_.Handle(), {
                                              [&](HWND box) {
                                                  limit = SendMessageA(Edit(box), EM_GETLIMITTEXT,
                                                                       0, 0);
                                                  // The caret goes to the end with nothing selected.
                                                  // Two places are left below 2048, so "b" and "c" fit
                                                  // and "def" is dropped.
                                                  SendMessageA(Edit(box), EM_SETSEL, 2046, 2046);
                                                  dlgtest::PostChars(Edit(box), "bcdef");
                                              },
                                              [&](HWND box) { End(box, TEnd::OkButton); },
                                          });
    EXPECT_TRUE(AskValue("Prompt", value));
    EXPECT_EQ(limit, 2048);
    EXPECT_EQ(value, std::string(2046, 'a') + "bc");
}

TEST_F(InputBoxTest, TypingIntoALongerInitialValueAddsNothing) {
    // Already 52 characters over the typing limit, so there is no room for "b", yet the existing
    // text must not be cut down to 2048.
    std::string value(2100, 'a');
    TDialogDriver driver(owner_.Handle(), {
                                              [&](HWND box) {
                                                  SendMessageA(Edit(box), EM_SETSEL, 2100, 2100);
                                                  dlgtest::PostChars(Edit(box), "b");
                                              },
                                              [&](HWND box) { End(box, TEnd::OkButton); },
                                          });
    EXPECT_TRUE(AskValue("Prompt", value));
    EXPECT_EQ(value, std::string(2100, 'a'));
}

TEST_F(InputBoxTest, OwnerIsDisabledWhileTheBoxIsOpen) {
    std::string value;
    // Starts as true so that the check fails if the step never runs.
    bool ownerEnabled = true;
    TDialogDriver driver(owner_.Handle(), {[&](HWND box) {
                             ownerEnabled = IsWindowEnabled(owner_.Handle()) != 0;
                             End(box, TEnd::CancelButton);
                         }});
    AskValue("Prompt", value);
    EXPECT_FALSE(ownerEnabled);
    // The owner must be usable again once AskValue has returned, after a cancel too.
    EXPECT_TRUE(IsWindowEnabled(owner_.Handle()));
}

TEST_F(InputBoxTest, MissingTemplateModuleGivesFalseAndKeepsTheValue) {
    // A module without template 1001: the box cannot be created.
    ModuleHandle = GetModuleHandleA("kernel32.dll");
    std::string value = "kept";
    // No driver is set up, as no box should appear; AskValue has to return by itself.
    const bool result = AskValue("Prompt", value);
    // Repeats the set-up after ModuleHandle was changed, because TearDown restores only
    // InputTitle.
    VnDialogsInit();
    EXPECT_FALSE(result);
    EXPECT_EQ(value, "kept");
}

}  // namespace
