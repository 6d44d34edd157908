#include "ui/AppWindow.h"

bool TAppWindow::Create(const std::string& title) {
    return CreateCustom("SitelarkApplication", 0, 0, title, WS_POPUP | WS_SYSMENU, 0, 0, 0, 0,
                        nullptr, nullptr) != nullptr;
}

LRESULT TAppWindow::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_ACTIVATE:
            // When a box it owns closes, the system activates this hidden window; pass the
            // activation on to the main window so that the keyboard works there again.
            if (LOWORD(wParam) != WA_INACTIVE && main_ && IsWindow(main_) &&
                IsWindowVisible(main_) && IsWindowEnabled(main_)) {
                SetActiveWindow(main_);
                return 0;
            }
            return Default(msg, wParam, lParam);
        case WM_CLOSE:
            return 0;  // closing is the main window's business
        default:
            return Default(msg, wParam, lParam);
    }
}
