#include "FormHost.h"

#include "resources/resource.h"
#include "support/base/VnOwnerWin.h"
#include "support/dialogs/VnDialogs.h"
#include "ui/MessageLoop.h"

namespace formtest {

namespace {

struct TKeyName {
    HKEY root;
    const char* path;
};

// The order must match TGhislerKey, which Set uses as an index here; saved_ uses the same indexes.
const TKeyName kKeys[4] = {
    {HKEY_CURRENT_USER, "Software\\Ghisler\\Total Commander"},
    {HKEY_LOCAL_MACHINE, "Software\\Ghisler\\Total Commander"},
    {HKEY_CURRENT_USER, "Software\\Ghisler\\Windows Commander"},
    {HKEY_LOCAL_MACHINE, "Software\\Ghisler\\Windows Commander"},
};

// The key `path` below `root` opened with `access`; empty when it cannot be opened.
TRegKeyOwner OpenKey(HKEY root, const char* path, REGSAM access) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path, 0, access, &key) != ERROR_SUCCESS) return {};
    return TRegKeyOwner(key);
}

bool KeyExists(HKEY root, const char* path) { return OpenKey(root, path, KEY_READ).Valid(); }

// A template because TValue is a private type of TGhislerRegistry, which these free functions
// cannot name. The first query asks only for the size, the second reads the bytes. Type and raw
// bytes are kept, so a value goes back exactly as it was, even an empty one.
template <typename TValue>
TValue ReadValue(HKEY key, const char* name) {
    TValue v;
    DWORD size = 0;
    if (RegQueryValueExA(key, name, nullptr, &v.type, nullptr, &size) != ERROR_SUCCESS) return v;
    v.data.resize(size);
    if (RegQueryValueExA(key, name, nullptr, &v.type, v.data.data(), &size) == ERROR_SUCCESS) {
        v.present = true;
        v.data.resize(size);
    }
    return v;
}

template <typename TValue>
void WriteValue(HKEY key, const char* name, const TValue& v) {
    // A value that was absent is deleted, which removes one that a test has set.
    if (v.present)
        RegSetValueExA(key, name, 0, v.type, v.data.data(), static_cast<DWORD>(v.data.size()));
    else
        RegDeleteValueA(key, name);
}

void SetString(HKEY key, const char* name, const std::optional<std::string>& value) {
    if (value)
        RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value->c_str()),
                       static_cast<DWORD>(value->size() + 1));
    else
        RegDeleteValueA(key, name);
}

}  // namespace

TGhislerRegistry::TGhislerRegistry() {
    ghislerExisted_[0] = KeyExists(HKEY_CURRENT_USER, "Software\\Ghisler");
    ghislerExisted_[1] = KeyExists(HKEY_LOCAL_MACHINE, "Software\\Ghisler");
    for (int i = 0; i < 4; ++i) {
        const TRegKeyOwner key = OpenKey(kKeys[i].root, kKeys[i].path, KEY_ALL_ACCESS);
        if (!key) continue;
        saved_[i].keyExisted = true;
        saved_[i].installDir = ReadValue<TValue>(key.Get(), "InstallDir");
        saved_[i].ftpIniName = ReadValue<TValue>(key.Get(), "FtpIniName");
        saved_[i].iniFileName = ReadValue<TValue>(key.Get(), "IniFileName");
        RegDeleteValueA(key.Get(), "InstallDir");
        RegDeleteValueA(key.Get(), "FtpIniName");
        RegDeleteValueA(key.Get(), "IniFileName");
    }
}

TGhislerRegistry::~TGhislerRegistry() {
    for (int i = 0; i < 4; ++i) {
        if (saved_[i].keyExisted) {
            const TRegKeyOwner key = OpenKey(kKeys[i].root, kKeys[i].path, KEY_ALL_ACCESS);
            if (key) {
                WriteValue(key.Get(), "InstallDir", saved_[i].installDir);
                WriteValue(key.Get(), "FtpIniName", saved_[i].ftpIniName);
                WriteValue(key.Get(), "IniFileName", saved_[i].iniFileName);
            }
        } else {
            RegDeleteKeyA(kKeys[i].root, kKeys[i].path);
        }
    }
    if (!ghislerExisted_[0]) RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Ghisler");
    if (!ghislerExisted_[1]) RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\Ghisler");
}

void TGhislerRegistry::Set(TGhislerKey which, std::optional<std::string> installDir,
                           std::optional<std::string> ftpIniName,
                           std::optional<std::string> iniFileName) {
    HKEY created = nullptr;
    if (RegCreateKeyExA(kKeys[which].root, kKeys[which].path, 0, nullptr, 0, KEY_ALL_ACCESS,
                        nullptr, &created, nullptr) != ERROR_SUCCESS)
        return;
    const TRegKeyOwner key(created);
    SetString(key.Get(), "InstallDir", installDir);
    SetString(key.Get(), "FtpIniName", ftpIniName);
    SetString(key.Get(), "IniFileName", iniFileName);
}

// The steps keep a reference to `seen`, which must outlive the driver that runs them; `text` is
// copied into its step.
std::vector<dlgtest::TDialogDriver::TStep> AnswerInputBox(TPromptSeen& seen,
                                                          std::optional<std::string> text) {
    return {
        [&seen](HWND box) {
            seen.shown = true;
            seen.caption = dlgtest::Text(box);
            seen.prompt = dlgtest::ItemText(box, IDT_INPUT_PROMPT);
            seen.initial = dlgtest::ItemText(box, IDE_INPUT_VALUE);
            HWND main = FindWindowExA(nullptr, nullptr, "SitelarkForm", nullptr);
            seen.mainWindowVisible = main && IsWindowVisible(main);
        },
        [text](HWND box) {
            if (text) {
                SetDlgItemTextA(box, IDE_INPUT_VALUE, text->c_str());
                SendMessageA(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
            } else {
                SendMessageA(GetDlgItem(box, IDCANCEL), BM_CLICK, 0, 0);
            }
        },
    };
}

TFormHost::TFormHost(std::optional<std::string> answer) {
    VnDialogsInit();
    app_.Create(kSitelarkCaption);
    form_ = std::make_unique<TFormSitelark>(app_);
    access_ = std::make_unique<TFormAccess>(*form_);
    {
        // The driver must exist before Create, which does not return while the input box is open.
        // The block ends it, so it answers no later box.
        dlgtest::TDialogDriver driver(app_.Handle(), AnswerInputBox(prompt_, answer));
        form_->Create();
    }
    form_->Show();
    Pump();
}

TFormHost::~TFormHost() {
    // The access object holds references into the form and goes first. app_ is a member, so it
    // outlives both.
    access_.reset();
    form_.reset();
    Pump();
}

void TFormHost::SetClientSize(int width, int height) {
    // AdjustWindowRectEx grows the client rectangle to the whole window. With an 8 pixel border a
    // width of 400 becomes -8 to 408, so the window is 416 wide.
    RECT r{0, 0, width, height};
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongA(Hwnd(), GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(Hwnd(), GWL_EXSTYLE)));
    SetWindowPos(Hwnd(), nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
}

void Pump() { ui::ProcessPendingMessages(); }

bool PumpUntil(const std::function<bool()>& done, DWORD boundMs) {
    const DWORD start = GetTickCount();
    while (!done()) {
        // The unsigned difference stays right when the tick count wraps to zero.
        if (GetTickCount() - start > boundMs) return false;
        // Wakes for a message or after 10 ms, so a condition that changes without any message is
        // noticed too.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT | QS_SENDMESSAGE);
        Pump();
    }
    return true;
}

namespace {
// A hook procedure gets no pointer of its own, so it finds the recorder here. Only one recorder
// can be active at a time.
TCommandRecorder* activeRecorder = nullptr;
}

TCommandRecorder::TCommandRecorder(HWND form) : form_(form) {
    activeRecorder = this;
    hook_ =
        SetWindowsHookExA(WH_CALLWNDPROC, &TCommandRecorder::Hook, nullptr, GetCurrentThreadId());
}

TCommandRecorder::~TCommandRecorder() {
    if (hook_) UnhookWindowsHookEx(hook_);
    activeRecorder = nullptr;
}

LRESULT CALLBACK TCommandRecorder::Hook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && activeRecorder) {
        const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
        // Menu commands also carry 0, the value of BN_CLICKED, in the high word; a nonzero lParam,
        // the button's handle, tells a click apart. This hook sees sent messages, not posted ones.
        if (cwp->hwnd == activeRecorder->form_ && cwp->message == WM_COMMAND &&
            HIWORD(cwp->wParam) == BN_CLICKED && cwp->lParam != 0)
            activeRecorder->ids_.push_back(LOWORD(cwp->wParam));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

RECT RectIn(HWND hwnd, HWND parent) {
    RECT r;
    GetWindowRect(hwnd, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

}  // namespace formtest
