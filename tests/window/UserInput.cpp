#include "UserInput.h"

#include "FormHost.h"
#include "support/base/VnWide.h"

namespace formtest {

namespace {

INPUT KeyInput(WORD vk, bool up) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return in;
}

// The pointer at `screen` (absolute coordinates run from 0 to 65535 over the screen),
// with the button events of `flags`.
INPUT MouseInput(POINT screen, DWORD flags) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    const int w = GetSystemMetrics(SM_CXSCREEN);
    const int h = GetSystemMetrics(SM_CYSCREEN);
    in.mi.dx = MulDiv(screen.x, 65535, w - 1);
    in.mi.dy = MulDiv(screen.y, 65535, h - 1);
    in.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    return in;
}

// Key releases this thread has taken from its queue since PressKeys sent its keys.
int keyUpsTaken = 0;

LRESULT CALLBACK CountKeyUps(int code, WPARAM wParam, LPARAM lParam) {
    const auto* msg = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE &&
        (msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP))
        ++keyUpsTaken;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

void ClickAt(POINT screen, bool right, int clicks) {
    std::vector<INPUT> in{MouseInput(screen, 0)};
    for (int i = 0; i < clicks; ++i) {
        in.push_back(MouseInput(screen, right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN));
        in.push_back(MouseInput(screen, right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP));
    }
    SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
}

void MoveMouseTo(POINT screen) {
    INPUT in = MouseInput(screen, 0);
    SendInput(1, &in, sizeof(INPUT));
}

void RightClickRow(HWND list, RECT rowRect) {
    POINT at{(rowRect.left + rowRect.right) / 2, (rowRect.top + rowRect.bottom) / 2};
    ClientToScreen(list, &at);
    ClickAt(at, true);
}

void TypeText(const std::string& text) {
    std::vector<INPUT> inputs;
    for (wchar_t ch : Wide(text)) {
        for (bool up : {false, true}) {
            INPUT in{};
            in.type = INPUT_KEYBOARD;
            in.ki.wScan = static_cast<WORD>(ch);
            in.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
            inputs.push_back(in);
        }
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void SendKeys(const std::vector<WORD>& keys) {
    std::vector<INPUT> inputs;
    for (WORD vk : keys) inputs.push_back(KeyInput(vk, false));
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) inputs.push_back(KeyInput(*it, true));
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void PressKeys(const std::vector<WORD>& keys) {
    keyUpsTaken = 0;
    HHOOK hook = SetWindowsHookExA(WH_GETMESSAGE, CountKeyUps, nullptr, GetCurrentThreadId());
    SendKeys(keys);
    // The keys have arrived once this thread has taken the last release from its queue;
    // what they posted on the way (a button press) is served by the Pump after.
    PumpUntil([&] { return keyUpsTaken >= static_cast<int>(keys.size()); }, 5000);
    if (hook) UnhookWindowsHookEx(hook);
    Pump();
}

}  // namespace formtest
