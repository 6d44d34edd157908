// The input box: template 1001 with a prompt, a one-line edit field, OK and Cancel.
#include <cstring>
#include <memory>
#include <vector>

#include "resources/resource.h"
#include "support/base/VnWide.h"
#include "support/dialogs/VnDialogs.h"
#include "support/funclib/VnFuncLibWin.h"

std::string InputTitle;
HINSTANCE ModuleHandle = nullptr;

namespace {

// The edit field takes at most this many characters from the keyboard; a longer initial
// value is set before the limit and so stays whole.
constexpr WPARAM kInputLimit = 2048;

// Marks a box whose result is already set, so a second OK arriving before the modal loop
// ends cannot replace (and lose) the buffer handed over by the first.
constexpr LONG_PTR kResultSet = 1;

// The init block and the result are UTF-8; the box shows them through the Unicode entry
// points, so a path the ANSI code page cannot show is shown and typed whole.
void OnInitInputBox(HWND dialog, const char* initBlock) {
    SetWindowTextW(dialog, Wide(InputTitle).c_str());
    const char* prompt = initBlock;
    const char* value = initBlock + std::char_traits<char>::length(initBlock) + 1;
    SetDlgItemTextW(dialog, IDT_INPUT_PROMPT, Wide(prompt).c_str());
    HWND edit = GetDlgItem(dialog, IDE_INPUT_VALUE);
    SetWindowTextW(edit, Wide(value).c_str());
    SendMessageA(edit, EM_LIMITTEXT, kInputLimit, 0);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SetFocus(edit);
}

void OnInputOk(HWND dialog) {
    if (GetWindowLongPtrA(dialog, DWLP_USER) == kResultSet) return;
    HWND edit = GetDlgItem(dialog, IDE_INPUT_VALUE);
    const int n = GetWindowTextLengthW(edit);
    std::vector<wchar_t> typed(static_cast<size_t>(n) + 1);
    const int got = GetWindowTextW(edit, typed.data(), n + 1);
    const std::string text =
        Utf8(std::wstring_view(typed.data(), got > 0 ? static_cast<size_t>(got) : 0));
    auto buffer = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(buffer.get(), text.c_str(), text.size() + 1);
    SetWindowLongPtrA(dialog, DWLP_USER, kResultSet);
    EndDialog(dialog, reinterpret_cast<INT_PTR>(buffer.release()));
}

}  // namespace

void VnDialogsInit() { ModuleHandle = GetModuleHandleA(nullptr); }

INT_PTR CALLBACK InputDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        switch (message) {
            case WM_INITDIALOG:
                OnInitInputBox(dialog, reinterpret_cast<const char*>(lParam));
                break;  // 0: the focus stays on the edit field
            case WM_COMMAND:
                switch (LOWORD(wParam)) {
                    case IDOK:
                        OnInputOk(dialog);
                        break;
                    case IDCANCEL:
                        if (GetWindowLongPtrA(dialog, DWLP_USER) != kResultSet) {
                            SetWindowLongPtrA(dialog, DWLP_USER, kResultSet);
                            EndDialog(dialog, 0);
                        }
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    } catch (...) {
        // Out of memory for the result: the box stays open, as if OK had not been pressed.
    }
    return 0;
}

bool AskValue(const std::string& prompt, std::string& value) {
    if (InputTitle.empty()) InputTitle = "Please Type a Value";
    std::string initBlock;
    initBlock.reserve(prompt.size() + value.size() + 2);
    initBlock.append(prompt).push_back('\0');
    initBlock.append(value).push_back('\0');
    // Modal to the hidden application window only, so the main window stays usable.
    const INT_PTR r = DialogBoxParamW(ModuleHandle, MAKEINTRESOURCEW(IDD_INPUTBOX), AppHandle,
                                      InputDlgProc, reinterpret_cast<LPARAM>(initBlock.c_str()));
    // 0: no value; -1: the box could not be shown. Anything else is the buffer, whose
    // sign says nothing (a 32-bit process may own addresses above 2 GB).
    if (r == 0 || r == -1) return false;
    std::unique_ptr<char[]> text(reinterpret_cast<char*>(r));
    value = text.get();
    return true;
}
