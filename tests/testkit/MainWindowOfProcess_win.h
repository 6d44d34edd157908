// The program's main window as a process started by a test or a benchmark shows it, found
// by the process id. Header only, so that the benchmarks can use it without the test
// support library.
#pragma once

#include <windows.h>

#include <cstring>

namespace main_window_detail {

struct TFind {
    DWORD pid;
    HWND found;
};

inline BOOL CALLBACK FindVisibleForm(HWND hwnd, LPARAM param) {
    auto* f = reinterpret_cast<TFind*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    char cls[64] = "";
    GetClassNameA(hwnd, cls, sizeof cls);
    if (pid == f->pid && std::strcmp(cls, "SitelarkForm") == 0 && IsWindowVisible(hwnd)) {
        f->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

}  // namespace main_window_detail

// The visible top-level window of class "SitelarkForm" that process `pid` shows; null when
// it shows none (yet). Looks once: callers poll it while the program starts.
inline HWND MainWindowOfProcess(DWORD pid) {
    main_window_detail::TFind find{pid, nullptr};
    EnumWindows(main_window_detail::FindVisibleForm, reinterpret_cast<LPARAM>(&find));
    return find.found;
}
