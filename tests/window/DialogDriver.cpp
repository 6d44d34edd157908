#include "DialogDriver.h"

#include <map>

#include "FormHost.h"
#include "UserInput.h"
#include "support/funclib/VnFuncLibWin.h"

namespace dlgtest {

namespace {

const char kOwnerClass[] = "SitelarkTestOwner";

// The running tickers by timer id: a thread timer's callback gets only the id.
std::map<UINT_PTR, TTicker*>& Tickers() {
    static std::map<UINT_PTR, TTicker*> tickers;
    return tickers;
}

bool HasClass(HWND hwnd, const char* name) {
    char cls[16] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    return std::string(cls) == name;
}

struct TFind {
    HWND owner;
    std::vector<HWND> found;
};

// A named callback: on i686 a lambda does not convert to a CALLBACK (__stdcall) pointer.
BOOL CALLBACK CollectBox(HWND hwnd, LPARAM lParam) {
    auto* find = reinterpret_cast<TFind*>(lParam);
    if (HasClass(hwnd, "#32770") && GetWindow(hwnd, GW_OWNER) == find->owner &&
        IsWindowVisible(hwnd))
        find->found.push_back(hwnd);
    return TRUE;
}

BOOL CALLBACK FindMenuProc(HWND hwnd, LPARAM lParam) {
    if (HasClass(hwnd, "#32768") && IsWindowVisible(hwnd)) {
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

TTicker::TTicker(UINT ms, std::function<void()> tick) : tick_(std::move(tick)) {
    id_ = SetTimer(nullptr, 0, ms, OnTimer);
    if (id_ != 0) Tickers()[id_] = this;
}

TTicker::~TTicker() { Stop(); }

void TTicker::Stop() {
    if (id_ == 0) return;
    KillTimer(nullptr, id_);
    Tickers().erase(id_);
    id_ = 0;
}

void CALLBACK TTicker::OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
    const auto it = Tickers().find(id);
    if (it != Tickers().end()) it->second->tick_();
}

TBoxSeen ReadBox(HWND box) {
    TBoxSeen seen;
    seen.shown = true;
    seen.caption = Text(box);
    seen.text = ItemText(box, kMessageTextId);
    return seen;
}

TDialogDriver::TDialogDriver(HWND owner, std::vector<TStep> steps, int answerTheRest)
    : owner_(owner),
      steps_(std::move(steps)),
      answerTheRest_(answerTheRest),
      ticker_(10, [this] { Tick(); }) {}

void TDialogDriver::Tick() {
    if (box_ == nullptr) box_ = FindBox(owner_);
    if (box_ == nullptr) return;
    if (IsWindow(box_) && next_ < steps_.size()) {
        steps_[next_++](box_);
        return;
    }
    if (answerTheRest_ == 0) {
        ticker_.Stop();
        return;
    }
    for (HWND box : FindBoxes(owner_)) PostMessageA(box, WM_COMMAND, answerTheRest_, 0);
}

TBoxAnswerer::TBoxAnswerer(HWND owner, std::vector<int> answers)
    : owner_(owner), answers_(std::move(answers)), ticker_(10, [this] { Tick(); }) {}

void TBoxAnswerer::Tick() {
    if (answered_ != nullptr && IsWindow(answered_)) return;
    HWND box = FindBox(owner_);
    if (box == nullptr) return;
    const size_t i = seen_.size();
    seen_.push_back(ReadBox(box));
    answered_ = box;
    PostMessageA(box, WM_COMMAND, i < answers_.size() ? answers_[i] : IDCANCEL, 0);
}

std::vector<TBoxSeen> WithBoxes(HWND owner, const std::function<void()>& action,
                                std::vector<int> answers) {
    TBoxAnswerer answerer(owner, std::move(answers));
    action();
    formtest::Pump();
    return answerer.Seen();
}

std::vector<TMenuItem> ReadMenu(HMENU menu) {
    std::vector<TMenuItem> items;
    const int n = GetMenuItemCount(menu);
    const UINT def = GetMenuDefaultItem(menu, TRUE, 0);
    for (int i = 0; i < n; ++i) {
        TMenuItem item;
        char buf[256] = {};
        GetMenuStringA(menu, static_cast<UINT>(i), buf, sizeof buf, MF_BYPOSITION);
        item.caption = buf;
        const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        item.separator = (state & MF_SEPARATOR) != 0;
        item.grayed = (state & (MF_GRAYED | MF_DISABLED)) != 0;
        item.checked = (state & MF_CHECKED) != 0;
        item.isDefault = def == static_cast<UINT>(i);
        items.push_back(item);
    }
    return items;
}

TMenuDriver::TMenuDriver(std::vector<TStep> steps)
    : steps_(std::move(steps)), ticker_(10, [this] { Tick(); }) {}

void TMenuDriver::Tick() {
    HWND window = FindMenuWindow();
    if (window == nullptr) {
        current_ = nullptr;
        ticksOnMenu_ = 0;
        return;
    }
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
        steps_[next_++](menu);
    } else {
        formtest::SendKeys({VK_ESCAPE});
        current_ = nullptr;  // a menu found after this one closed counts as a new one
    }
}

TMenuDriver::TStep PressEscape() {
    return [](HMENU) { formtest::SendKeys({VK_ESCAPE}); };
}

TMenuDriver::TStep ClickItem(int position) {
    return [position](HMENU menu) {
        RECT r{};
        GetMenuItemRect(nullptr, menu, static_cast<UINT>(position), &r);
        formtest::ClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, false);
    };
}

std::vector<HWND> FindBoxes(HWND owner) {
    TFind find{owner, {}};
    EnumThreadWindows(GetCurrentThreadId(), CollectBox, reinterpret_cast<LPARAM>(&find));
    return find.found;
}

HWND FindBox(HWND owner) {
    const std::vector<HWND> boxes = FindBoxes(owner);
    return boxes.empty() ? nullptr : boxes.front();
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
