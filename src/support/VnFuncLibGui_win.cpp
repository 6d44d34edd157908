// The owner window of every box, and the shell's default action.
#include "support/VnFuncLibWin.h"

// After <windows.h>, which it needs.
#include <shellapi.h>

HWND AppHandle = nullptr;

namespace {

// An empty text stands for "none" in the shell's parameters.
const char* OrNull(const std::string& s) { return s.empty() ? nullptr : s.c_str(); }

}  // namespace

HINSTANCE ShellOpen(const std::string& document, const std::string& parameters,
                    const std::string& directory, int showCmd) {
    return ShellExecuteA(AppHandle, nullptr, document.c_str(), OrNull(parameters),
                         OrNull(directory), showCmd);
}
