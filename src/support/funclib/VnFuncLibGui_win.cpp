// The owner window of every box, the boxes' modal scope, and the shell's default action.
#include "support/funclib/VnFuncLibWin.h"

// After <windows.h>, which it needs.
#include <shellapi.h>

#include "support/base/VnWide.h"

HWND AppHandle = nullptr;

namespace {

// An empty text stands for "none" in the shell's parameters.
const wchar_t* OrNull(const std::wstring& s) { return s.empty() ? nullptr : s.c_str(); }

BOOL CALLBACK DisableTaskWindow(HWND hwnd, LPARAM lParam) {
    if (!IsWindowVisible(hwnd) || !IsWindowEnabled(hwnd)) return TRUE;
    auto* disabled = reinterpret_cast<std::vector<HWND>*>(lParam);
    try {
        disabled->push_back(hwnd);
    } catch (...) {
        return FALSE;  // out of memory: leave the rest as they are
    }
    EnableWindow(hwnd, FALSE);
    return TRUE;
}

}  // namespace

TModalScope::TModalScope() : active_(GetActiveWindow()), focus_(GetFocus()) {
    EnumThreadWindows(GetCurrentThreadId(), DisableTaskWindow,
                      reinterpret_cast<LPARAM>(&disabled_));
}

TModalScope::~TModalScope() {
    for (HWND hwnd : disabled_)
        if (IsWindow(hwnd)) EnableWindow(hwnd, TRUE);
    if (active_ && IsWindow(active_) && IsWindowEnabled(active_)) SetActiveWindow(active_);
    if (focus_ && IsWindow(focus_) && IsWindowVisible(focus_)) SetFocus(focus_);
}

HINSTANCE ShellOpen(const std::string& document, const std::string& parameters,
                    const std::string& directory, int showCmd) {
    const std::wstring params = Wide(parameters), dir = Wide(directory);
    return ShellExecuteW(AppHandle, nullptr, Wide(document).c_str(), OrNull(params), OrNull(dir),
                         showCmd);
}
