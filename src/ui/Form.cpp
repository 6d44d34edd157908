/*
 * Runs the life of a main window through its messages. CreateForm computes a first size, and
 * WM_CREATE, served inside that call, makes the fonts, starts the key preview, lets the derived
 * class create its controls and lays them out. From then on dpi_ is the shared state: the fonts,
 * the layout and the minimum size all follow it, so a resolution change updates it before anything
 * else. Closing passes through OnCloseQuery, and WM_DESTROY ends the preview before telling the
 * owner.
 */
#include "ui/Form.h"

#include <algorithm>

#include "ui/Dpi.h"

namespace {

const int kMinOuterSize = 200;  // 96-dpi pixels, both ways

// Returning TRUE keeps the enumeration going; EnumChildWindows also visits the children of
// children.
BOOL CALLBACK SetFontOnChild(HWND child, LPARAM font) {
    SendMessageA(child, WM_SETFONT, static_cast<WPARAM>(font), TRUE);
    return TRUE;
}

}  // namespace

TForm::TForm(int designClientWidth, int designClientHeight)
    : designClientWidth_(designClientWidth),
      designClientHeight_(designClientHeight),
      layout_(designClientWidth, designClientHeight) {}

int TForm::Scale(int value) const { return ui::Scale(value, dpi_); }

int TForm::LeastApartOuterHeight() const {
    // The frame and caption around the client area, as this window's style has them.
    RECT frame{0, 0, 0, 0};
    // Adjusting an empty rectangle leaves only the frame: edges of -8 and 8 give a frameWidth of
    // 16, so at 96 dpi the narrowest client area is 200 - 16 = 184 wide.
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrA(hwnd_, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrA(hwnd_, GWL_EXSTYLE)));
    const int frameWidth = frame.right - frame.left;
    const int frameHeight = frame.bottom - frame.top;
    // Placed in the narrowest client area, where the columns stand closest.
    const int clientWidth = std::max(0, Scale(kMinOuterSize) - frameWidth);
    return layout_.LeastApartHeight(clientWidth, dpi_) + frameHeight;
}

// Posting lets the caller return before the close query runs and the window is possibly destroyed.
void TForm::Close() { PostMessageA(hwnd_, WM_CLOSE, 0, 0); }

void TForm::SetOuterBounds(int left, int top, int width, int height) {
    SetWindowPos(hwnd_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT TForm::NormalBounds() const {
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    GetWindowPlacement(hwnd_, &wp);
    // The placement is in work-area coordinates; move it to screen coordinates.
    RECT r = wp.rcNormalPosition;
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    // With a 40-pixel taskbar at the top of the monitor, rcWork.top - rcMonitor.top is 40, so a
    // stored top of 100 becomes 140 on the screen.
    if (GetMonitorInfoA(MonitorFromRect(&r, MONITOR_DEFAULTTOPRIMARY), &mi))
        OffsetRect(&r, mi.rcWork.left - mi.rcMonitor.left, mi.rcWork.top - mi.rcMonitor.top);
    return r;
}

bool TForm::CreateForm(HWND owner, const std::string& caption) {
    // The design client size at the screen's resolution, grown by the frame; the real size
    // comes from the settings later.
    dpi_ = ui::WindowDpi(nullptr);
    DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    DWORD exStyle = WS_EX_APPWINDOW;  // on the taskbar although owned by the hidden window
    RECT r{0, 0, ui::Scale(designClientWidth_, dpi_), ui::Scale(designClientHeight_, dpi_)};
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
    return CreateCustom("SitelarkForm", CS_DBLCLKS, exStyle, caption, style, CW_USEDEFAULT,
                        CW_USEDEFAULT, r.right - r.left, r.bottom - r.top, owner,
                        nullptr) != nullptr;
}

// Children hold plain font handles, so once they exist, SetFontOnChildren must follow to give them
// the new font.
void TForm::MakeFonts() {
    font_ = ui::CreateWindowFont(dpi_, false);
    boldFont_ = ui::CreateWindowFont(dpi_, true);
}

void TForm::SetFontOnChildren() {
    EnumChildWindows(hwnd_, &SetFontOnChild, reinterpret_cast<LPARAM>(font_.Get()));
}

void TForm::Relayout() {
    RECT client;
    GetClientRect(hwnd_, &client);
    // A client rectangle starts at 0,0, so right and bottom are its width and height.
    layout_.Apply(client.right, client.bottom, dpi_);
    OnLayout();
}

LRESULT TForm::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_CREATE:
            dpi_ = ui::WindowDpi(hwnd_);
            // The fonts come before OnCreate so that it can give them to the controls, and the
            // layout comes after it, when there are controls to place.
            MakeFonts();
            keyPreview_ = std::make_unique<TKeyPreview>(
                hwnd_, [this](const MSG& m) { return OnKeyPreview(m); });
            OnCreate();
            Relayout();
            return 0;
        case WM_SIZE:
            // A minimized window reports an empty client area; applying that would squeeze the
            // controls for nothing.
            if (wParam != SIZE_MINIMIZED) {
                layout_.Apply(LOWORD(lParam), HIWORD(lParam), dpi_);
                OnLayout();
            }
            return 0;
        case WM_GETMINMAXINFO: {
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMinTrackSize.x = Scale(kMinOuterSize);
            // At 144 dpi the floor is 300 pixels; the height rises above it when the controls need
            // more to stay apart.
            info->ptMinTrackSize.y = std::max(Scale(kMinOuterSize), LeastApartOuterHeight());
            return 0;
        }
        case WM_DPICHANGED: {
            dpi_ = HIWORD(wParam);
            MakeFonts();
            SetFontOnChildren();
            OnDpiChanged();
            const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            // SetWindowPos brings a WM_SIZE only if the size changes, so the layout is applied
            // here in either case, now with the new dpi_.
            Relayout();
            return 0;
        }
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                // Recorded while the child still has the focus; if the form itself or no window
                // has it, the earlier child stays remembered.
                if (focus && IsChild(hwnd_, focus)) lastFocus_ = focus;
            }
            return Default(msg, wParam, lParam);
        case WM_SETFOCUS: {
            // The control that had the focus, unless it has gone or been disabled since.
            HWND target = lastFocus_ && IsWindow(lastFocus_) && IsChild(hwnd_, lastFocus_) &&
                                  IsWindowEnabled(lastFocus_)
                              ? lastFocus_
                              : FirstFocus();
            // With no usable target the focus stays on the form itself.
            if (target && IsWindowEnabled(target)) SetFocus(target);
            return 0;
        }
        case WM_CLOSE:
            if (OnCloseQuery()) DestroyOwnWindow();
            return 0;
        case WM_QUERYENDSESSION:
            // The query runs for what it does, and its answer is ignored: a false result does not
            // hold up the end of the session.
            OnCloseQuery();
            return TRUE;  // the session may end
        case WM_DESTROY:
            // Ended first, so that no further key is offered to a form being destroyed.
            keyPreview_.reset();
            if (OnWindowDestroyed) OnWindowDestroyed();
            return 0;
        default:
            return Default(msg, wParam, lParam);
    }
}
