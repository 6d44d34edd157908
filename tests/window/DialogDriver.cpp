#include "DialogDriver.h"

#include "support/VnFuncLibWin.h"

namespace dlgtest {

namespace {

const char kOwnerClass[] = "SitelarkTestOwner";

TDialogDriver* activeDriver = nullptr;

struct TFind {
    HWND owner;
    HWND found;
};

BOOL CALLBACK FindBoxProc(HWND hwnd, LPARAM lParam) {
    auto* find = reinterpret_cast<TFind*>(lParam);
    char cls[16] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    if (std::string(cls) == "#32770" && GetWindow(hwnd, GW_OWNER) == find->owner &&
        IsWindowVisible(hwnd)) {
        find->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

TOwnerWindow::TOwnerWindow() : previous_(AppHandle) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kOwnerClass;
    RegisterClassA(&wc);  // fails harmlessly when already registered
    hwnd_ = CreateWindowExA(0, kOwnerClass, "Sitelark test owner", WS_OVERLAPPEDWINDOW, 0, 0, 200,
                            100, nullptr, nullptr, wc.hInstance, nullptr);
    AppHandle = hwnd_;
}

TOwnerWindow::~TOwnerWindow() {
    AppHandle = previous_;
    if (hwnd_ != nullptr) DestroyWindow(hwnd_);
}

TDialogDriver::TDialogDriver(HWND owner, std::vector<TStep> steps)
    : owner_(owner), steps_(std::move(steps)) {
    activeDriver = this;
    timer_ = SetTimer(nullptr, 0, 10, OnTimer);
}

TDialogDriver::~TDialogDriver() {
    if (timer_ != 0) KillTimer(nullptr, timer_);
    activeDriver = nullptr;
}

void CALLBACK TDialogDriver::OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (activeDriver != nullptr) activeDriver->Tick();
}

void TDialogDriver::Tick() {
    if (box_ == nullptr) box_ = FindBox(owner_);
    if (box_ == nullptr) return;
    if (!IsWindow(box_) || next_ >= steps_.size()) {
        KillTimer(nullptr, timer_);
        timer_ = 0;
        return;
    }
    steps_[next_++](box_);
}

HWND FindBox(HWND owner) {
    TFind find{owner, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindBoxProc, reinterpret_cast<LPARAM>(&find));
    return find.found;
}

std::string Text(HWND hwnd) {
    const int n = GetWindowTextLengthA(hwnd);
    std::string s(static_cast<size_t>(n) + 1, '\0');
    const int got = GetWindowTextA(hwnd, &s[0], n + 1);
    s.resize(static_cast<size_t>(got < 0 ? 0 : got));
    return s;
}

std::string ItemText(HWND box, int id) { return Text(GetDlgItem(box, id)); }

void PostKey(HWND target, UINT vk) {
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC)) << 16;
    PostMessageA(target, WM_KEYDOWN, vk, scan | 1);
    PostMessageA(target, WM_KEYUP, vk, scan | 1 | (1 << 30) | (static_cast<LPARAM>(1) << 31));
}

void PostChars(HWND target, const std::string& text) {
    for (char c : text) PostMessageA(target, WM_CHAR, static_cast<unsigned char>(c), 1);
}

void PostClick(HWND target, bool twice) {
    const LPARAM at = MAKELPARAM(2, 2);
    PostMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(target, WM_LBUTTONUP, 0, at);
    if (twice) {
        PostMessageA(target, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        PostMessageA(target, WM_LBUTTONUP, 0, at);
    }
}

}  // namespace dlgtest
