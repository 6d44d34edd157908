#include "ui/RowTip.h"

#include <commctrl.h>

#include <utility>

#include "support/base/VnWide.h"
#include "ui/Dpi.h"

namespace {

constexpr UINT_PTR kSubclassId = 0x5254;  // this class's subclass of the list
constexpr UINT_PTR kToolId = 1;

// The widest a tip grows before its text wraps, in 96-dpi pixels: long reasons wrap instead
// of running off the screen.
constexpr int kMaxTipWidth = 600;

// Sets the tip's wrapping width for the list's resolution now.
void SetTipWidth(HWND tip, HWND list) {
    SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, ui::Scale(kMaxTipWidth, ui::WindowDpi(list)));
}

TTTOOLINFOW ToolOf(HWND list) {
    TTTOOLINFOW ti{};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    ti.uFlags = TTF_IDISHWND;
    ti.hwnd = list;
    ti.uId = reinterpret_cast<UINT_PTR>(list);
    return ti;
}

}  // namespace

TRowTip::~TRowTip() {
    if (list_ != nullptr && IsWindow(list_)) RemoveWindowSubclass(list_, &ListProc, kSubclassId);
    if (tip_ != nullptr && IsWindow(tip_)) DestroyWindow(tip_);
}

bool TRowTip::Create(HWND list, TTextOf textOf) {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TAB_CLASSES};
    InitCommonControlsEx(&icc);
    textOf_ = std::move(textOf);
    tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                           WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, GetAncestor(list, GA_ROOT), nullptr,
                           GetModuleHandleW(nullptr), nullptr);
    if (tip_ == nullptr) return false;
    // The subclass comes first: the tooltip asks the list, when the tool is added, whether
    // it wants its requests in Unicode.
    if (!SetWindowSubclass(list, &ListProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this))) {
        DestroyWindow(tip_);
        tip_ = nullptr;
        return false;
    }
    list_ = list;
    TTTOOLINFOW ti = ToolOf(list);
    ti.lpszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    SetTipWidth(tip_, list);
    return true;
}

LRESULT CALLBACK TRowTip::ListProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                   DWORD_PTR data) {
    auto* self = reinterpret_cast<TRowTip*>(data);
    try {
        return self->OnListMessage(hwnd, msg, wParam, lParam);
    } catch (...) {
        return DefSubclassProc(hwnd, msg, wParam, lParam);  // out of memory for a tip text
    }
}

int TRowTip::RowAt(LPARAM point) const {
    const LRESULT hit = SendMessageW(list_, LB_ITEMFROMPOINT, 0, point);
    if (hit == LB_ERR || HIWORD(hit) != 0) return -1;
    return static_cast<int>(LOWORD(hit));
}

bool TRowTip::PlaceBesideRow() const {
    RECT row{};
    if (hotRow_ < 0 || SendMessageW(list_, LB_GETITEMRECT, static_cast<WPARAM>(hotRow_),
                                    reinterpret_cast<LPARAM>(&row)) == LB_ERR)
        return false;
    MapWindowPoints(list_, nullptr, reinterpret_cast<POINT*>(&row), 2);
    RECT tip{};
    GetWindowRect(tip_, &tip);
    const int height = tip.bottom - tip.top;
    POINT pointer{};
    GetCursorPos(&pointer);
    // Under the row, at the pointer; above it where the screen ends below.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromRect(&row, MONITOR_DEFAULTTONEAREST), &monitor);
    int y = row.bottom;
    if (y + height > monitor.rcWork.bottom) y = row.top - height;
    return SetWindowPos(tip_, nullptr, pointer.x, y, 0, 0,
                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE) != FALSE;
}

LRESULT TRowTip::OnListMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_NOTIFYFORMAT:
            if (lParam == NF_QUERY) return NFR_UNICODE;
            break;
        case WM_NOTIFY: {
            const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
            if (hdr->hwndFrom == tip_ && hdr->code == TTN_SHOW) return PlaceBesideRow() ? TRUE : 0;
            if (hdr->hwndFrom != tip_ || hdr->code != TTN_GETDISPINFOW) break;
            auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
            text_ = Wide(textOf_ ? textOf_(hotRow_) : std::string());
            SetTipWidth(tip_, list_);  // the window may have moved to another resolution
            info->lpszText = const_cast<wchar_t*>(text_.c_str());
            info->szText[0] = L'\0';
            info->hinst = nullptr;
            return 0;
        }
        case WM_MOUSEMOVE: {
            const int row = RowAt(lParam);
            if (row != hotRow_) {
                hotRow_ = row;
                // A new row: the tip of the old one goes, and the tooltip sees the pointer
                // leave and come back, so the new row's tip shows after the usual delay.
                SendMessageW(tip_, TTM_POP, 0, 0);
                MSG away{};
                away.hwnd = tip_;
                away.message = WM_MOUSEMOVE;
                SendMessageW(tip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&away));
            }
        }
            [[fallthrough]];
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP: {
            MSG m{};
            m.hwnd = hwnd;
            m.message = msg;
            m.wParam = wParam;
            m.lParam = lParam;
            m.time = static_cast<DWORD>(GetMessageTime());
            SendMessageW(tip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
            break;
        }
        case WM_NCDESTROY:
            RemoveWindowSubclass(hwnd, &ListProc, kSubclassId);
            list_ = nullptr;
            break;
        default:
            break;
    }
    return DefSubclassProc(hwnd, msg, wParam, lParam);
}
