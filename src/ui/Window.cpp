/*
 * Wraps Win32 window handles and ties the windows a program creates to C++ objects. CreateCustom
 * hands the object to CreateWindowExW, WindowProc stores it in the window's user data at
 * WM_NCCREATE, and later messages find it there and go to HandleMessage. Handler exceptions stop
 * in WindowProc; one thrown during creation is parked in createError_ and rethrown by
 * CreateCustom. WM_NCDESTROY cuts the tie from both sides, so hwnd_ is null once the window is
 * gone.
 */
#include "ui/Window.h"

#include <mutex>
#include <set>
#include <vector>

#include "support/base/VnWide.h"

std::string TWindow::Text() const {
    int n = GetWindowTextLengthW(hwnd_);
    if (n <= 0) return std::string();
    // One extra element for the terminating null, which GetWindowTextW counts in its buffer size
    // but not in its result. The text is cut to that result, as the length asked for beforehand
    // may be larger than the real one.
    std::vector<wchar_t> buf(static_cast<size_t>(n) + 1);
    int got = GetWindowTextW(hwnd_, buf.data(), n + 1);
    return Utf8(std::wstring_view(buf.data(), static_cast<size_t>(got > 0 ? got : 0)));
}

void TWindow::SetText(const std::string& text) { SetWindowTextW(hwnd_, Wide(text).c_str()); }

RECT TWindow::Bounds() const {
    RECT r{};
    GetWindowRect(hwnd_, &r);
    HWND parent = GetAncestor(hwnd_, GA_PARENT);
    // A top level window's ancestor is the desktop, so its rectangle stays in screen coordinates.
    // For a child, the RECT is mapped as two points, its top left and bottom right corners.
    if (parent && parent != GetDesktopWindow() && (GetWindowLongA(hwnd_, GWL_STYLE) & WS_CHILD))
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

HWND CreateChildControl(const char* className, const std::string& text, DWORD style, DWORD exStyle,
                        HWND parent, int id) {
    // For a child window the menu parameter carries the control id. Position and size start at
    // zero, so the caller has to place the control.
    return CreateWindowExW(exStyle, Wide(className).c_str(), Wide(text).c_str(), style | WS_CHILD,
                           0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
}

TCustomWindow::~TCustomWindow() {
    DestroyOwnWindow();
    // Whatever happened above, the window must never call back into a dead object.
    if (hwnd_) SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
}

void TCustomWindow::DestroyOwnWindow() {
    // WM_NCDESTROY clears hwnd_.
    if (hwnd_ && GetWindowThreadProcessId(hwnd_, nullptr) == GetCurrentThreadId())
        DestroyWindow(hwnd_);
}

HWND TCustomWindow::CreateCustom(const char* className, UINT classStyle, DWORD exStyle,
                                 const std::string& text, DWORD style, int x, int y, int width,
                                 int height, HWND parent, HMENU menuOrId) {
    static std::mutex lock;
    // Shared by all threads and guarded by the lock. A name already in it skips registration, so
    // the classStyle of the first call holds for later ones.
    static std::set<std::string> registered;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    const std::wstring wideClass = Wide(className);
    {
        std::lock_guard<std::mutex> guard(lock);
        if (!registered.count(className)) {
            WNDCLASSEXW wc{};
            wc.cbSize = sizeof wc;
            wc.style = classStyle;
            wc.lpfnWndProc = &TCustomWindow::WindowProc;
            wc.hInstance = instance;
            wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
            wc.lpszClassName = wideClass.c_str();
            if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
                return nullptr;
            registered.insert(className);
        }
    }
    // The lock is already released here: handlers run inside CreateWindowExW and may create custom
    // windows themselves, which would deadlock on a held mutex.
    createError_ = nullptr;
    HWND hwnd = CreateWindowExW(exStyle, wideClass.c_str(), Wide(text).c_str(), style, x, y, width,
                                height, parent, menuOrId, instance, this);
    if (!hwnd && createError_) {
        std::exception_ptr error = createError_;
        createError_ = nullptr;
        std::rethrow_exception(error);
    }
    return hwnd;
}

LRESULT TCustomWindow::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    return Default(msg, wParam, lParam);
}

LRESULT CALLBACK TCustomWindow::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    TCustomWindow* self = nullptr;
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
        self = static_cast<TCustomWindow*>(cs->lpCreateParams);
        // Set before CreateWindowExW returns, since handlers running during creation reach the
        // window through hwnd_, as Default does.
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<TCustomWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    // Some messages arrive before WM_NCCREATE, and others may come after the tie is cut; neither
    // has an object to go to.
    if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);

    LRESULT result = 0;
    try {
        result = self->HandleMessage(msg, wParam, lParam);
    } catch (...) {
        if (msg == WM_NCCREATE || msg == WM_CREATE) {
            // A window whose creation failed is no window: the creation fails, and the
            // creator learns why.
            self->createError_ = std::current_exception();
            // The two messages refuse creation differently: WM_CREATE with -1, WM_NCCREATE with
            // FALSE.
            result = msg == WM_CREATE ? -1 : FALSE;
        } else {
            // A handler failed: the message counts as handled; the program goes on.
            result = 0;
        }
    }
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
        try {
            self->OnDestroyed();
        } catch (...) {
        }
    }
    return result;
}
