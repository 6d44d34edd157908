#include "ui/HandOver.h"

namespace {

const char kClassName[] = "SitelarkHandOver";
const UINT kMsgCall = WM_APP + 0x4C0;

}  // namespace

struct THandOver::TRequest {
    THandOver* self;
    const std::function<void()>* fn;
    bool ran = false;
    std::exception_ptr error;
};

THandOver::THandOver() : uiThread_(GetCurrentThreadId()) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &THandOver::WindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = kClassName;
    RegisterClassExA(&wc);  // fails harmlessly when already registered
    hwnd_ =
        CreateWindowExA(0, kClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
    if (!hwnd_) closed_ = true;
}

THandOver::~THandOver() {
    closed_ = true;
    if (!hwnd_) return;
    if (GetCurrentThreadId() == uiThread_)
        DestroyWindow(hwnd_);
    else
        PostMessageA(hwnd_, WM_CLOSE, 0, 0);  // only the UI thread may destroy it
}

void THandOver::Close() {
    // The window stays until the object goes: a sender may be about to use its handle.
    closed_ = true;
}

void THandOver::Call(const std::function<void()>& fn) {
    if (closed_) throw THandOverClosed();
    if (GetCurrentThreadId() == uiThread_) {
        fn();
        return;
    }
    TRequest request{this, &fn, false, nullptr};
    // A window destroyed meanwhile makes SendMessage return at once with the request
    // not run, which reads as closed below.
    SendMessageA(hwnd_, kMsgCall, 0, reinterpret_cast<LPARAM>(&request));
    if (!request.ran) throw THandOverClosed();
    if (request.error) std::rethrow_exception(request.error);
}

LRESULT CALLBACK THandOver::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != kMsgCall) return DefWindowProcA(hwnd, msg, wParam, lParam);
    auto* request = reinterpret_cast<TRequest*>(lParam);
    // Checked here, on the UI thread, where Close runs: a call that was already waiting
    // when the hand-over closed is refused, not run.
    if (request->self->closed_) return 0;
    request->ran = true;
    try {
        (*request->fn)();
    } catch (...) {
        request->error = std::current_exception();
    }
    return 0;
}
