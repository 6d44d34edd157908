/*
 * Acts on popup menus and message boxes from inside their modal loops, while the call that opened
 * them has not yet returned. TMenuDriver and TBoxAnswerer each store themselves in a file-level
 * pointer and start a 10 ms thread timer; the modal loop dispatches it, and OnTimer passes the
 * call to that object's Tick. Each kind has a single pointer, so one object of each can work at a
 * time, on the thread that opens the menu or box. Menu steps act through SendInput, boxes get a
 * posted command.
 */
#include "MenuDriver.h"

#include <cstring>

#include "DialogDriver.h"
#include "FormHost.h"

namespace menutest {

namespace {

TMenuDriver* activeDriver = nullptr;
TBoxAnswerer* activeAnswerer = nullptr;

BOOL CALLBACK FindMenuProc(HWND hwnd, LPARAM lParam) {
    char cls[16] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    // #32768 is the system's window class for popup menus.
    if (std::string(cls) == "#32768" && IsWindowVisible(hwnd)) {
        *reinterpret_cast<HWND*>(lParam) = hwnd;
        return FALSE;
    }
    return TRUE;
}

HWND FindMenuWindow() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindMenuProc, reinterpret_cast<LPARAM>(&found));
    return found;
}

INPUT KeyInput(WORD vk, bool up) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return in;
}

// Absolute mouse input spans 0 to 65535 over the primary screen, whatever its resolution. With a
// width of 1920, x = 960 becomes 960 * 65535 / 1919 = 32785, and the last pixel, 1919, becomes
// 65535.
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

}  // namespace

std::vector<TMenuItem> ReadMenu(HMENU menu) {
    std::vector<TMenuItem> items;
    const int n = GetMenuItemCount(menu);
    // By position; without a default item this is (UINT)-1, which matches no index below.
    const UINT def = GetMenuDefaultItem(menu, TRUE, 0);
    for (int i = 0; i < n; ++i) {
        TMenuItem item;
        char buf[256] = {};
        GetMenuStringA(menu, static_cast<UINT>(i), buf, sizeof buf, MF_BYPOSITION);
        item.caption = buf;
        const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        item.separator = (state & MF_SEPARATOR) != 0;
        item.grayed = (state & (MF_GRAYED | MF_DISABLED)) != 0;
        item.isDefault = def == static_cast<UINT>(i);
        items.push_back(item);
    }
    return items;
}

TMenuDriver::TMenuDriver(std::vector<TStep> steps) : steps_(std::move(steps)) {
    activeDriver = this;
    timer_ = SetTimer(nullptr, 0, 10, OnTimer);
}

TMenuDriver::~TMenuDriver() {
    if (timer_ != 0) KillTimer(nullptr, timer_);
    activeDriver = nullptr;
}

void CALLBACK TMenuDriver::OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (activeDriver != nullptr) activeDriver->Tick();
}

void TMenuDriver::Tick() {
    HWND window = FindMenuWindow();
    if (window == nullptr) {
        current_ = nullptr;
        ticksOnMenu_ = 0;
        return;
    }
    // Ticks add up until one finds no menu, so at 10 ms each a menu is forced shut after about a
    // second.
    if (++ticksOnMenu_ > 100) {
        forcedClose_ = true;
        EndMenu();
        return;
    }
    HMENU menu = reinterpret_cast<HMENU>(SendMessageA(window, MN_GETHMENU, 0, 0));
    if (window != current_) {
        current_ = window;
        if (++menusSeen_ == 1 && menu) firstItems_ = ReadMenu(menu);
    }
    if (next_ < steps_.size()) {
        // The index advances before the step runs, so a tick arriving during the step would take
        // the next one. It is not reset for a new menu: the steps carry on there.
        steps_[next_++](menu);
    } else {
        SendKeys({VK_ESCAPE});
        current_ = nullptr;  // a menu found after this one closed counts as a new one
    }
}

TMenuDriver::TStep PressEscape() {
    return [](HMENU) { SendKeys({VK_ESCAPE}); };
}

TMenuDriver::TStep ClickItem(int position) {
    return [position](HMENU menu) {
        // With a null window, a popup menu's item rectangle comes in screen coordinates, as
        // ClickAt expects.
        RECT r{};
        GetMenuItemRect(nullptr, menu, static_cast<UINT>(position), &r);
        ClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, false);
    };
}

void ClickAt(POINT screen, bool right) {
    INPUT in[3] = {
        MouseInput(screen, 0),
        MouseInput(screen, right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN),
        MouseInput(screen, right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP),
    };
    SendInput(3, in, sizeof(INPUT));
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

void SendKeys(const std::vector<WORD>& keys) {
    std::vector<INPUT> inputs;
    for (WORD vk : keys) inputs.push_back(KeyInput(vk, false));
    // {VK_CONTROL, 'C'} becomes Ctrl down, C down, C up, Ctrl up, so the modifier is held for the
    // whole key press.
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) inputs.push_back(KeyInput(*it, true));
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

std::string ClipboardText() {
    std::string text;
    if (!OpenClipboard(nullptr)) return text;
    HANDLE data = GetClipboardData(CF_TEXT);
    if (data) {
        // The handle stays the clipboard's: the text is copied before it closes, and the handle is
        // not freed.
        const char* p = static_cast<const char*>(GlobalLock(data));
        if (p) text = p;
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

void SetClipboard(const std::string& text) {
    if (!OpenClipboard(nullptr)) return;
    EmptyClipboard();
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (mem) {
        std::memcpy(GlobalLock(mem), text.c_str(), text.size() + 1);
        GlobalUnlock(mem);
        // On success the system owns the memory; it is freed here only when the clipboard refused
        // it.
        if (!SetClipboardData(CF_TEXT, mem)) GlobalFree(mem);
    }
    CloseClipboard();
}

TBoxAnswerer::TBoxAnswerer(HWND owner, std::vector<int> answers)
    : owner_(owner), answers_(std::move(answers)) {
    activeAnswerer = this;
    timer_ = SetTimer(nullptr, 0, 10, OnTimer);
}

TBoxAnswerer::~TBoxAnswerer() {
    if (timer_ != 0) KillTimer(nullptr, timer_);
    activeAnswerer = nullptr;
}

void CALLBACK TBoxAnswerer::OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (activeAnswerer != nullptr) activeAnswerer->Tick();
}

void TBoxAnswerer::Tick() {
    // The answer is posted, so the box can outlive several ticks; waiting until it has gone keeps
    // it from being recorded and answered twice.
    if (answered_ != nullptr && IsWindow(answered_)) return;
    HWND box = dlgtest::FindBox(owner_);
    if (box == nullptr) return;
    TBoxSeen seen;
    seen.shown = true;
    seen.caption = dlgtest::Text(box);
    seen.text = dlgtest::ItemText(box, 0xFFFF);
    const size_t i = seen_.size();
    seen_.push_back(seen);
    answered_ = box;
    PostMessageA(box, WM_COMMAND, i < answers_.size() ? answers_[i] : IDCANCEL, 0);
}

}  // namespace menutest
