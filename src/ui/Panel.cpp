#include "ui/Panel.h"

#include <commctrl.h>

#include "support/base/VnGdiOwnersWin.h"
#include "support/base/VnWide.h"

namespace {

// The tooltip's widest line in pixels; a longer line is wrapped.
constexpr LPARAM kTipMaxWidth = 4096;

// One bevel line around `r`: light top-left and dark bottom-right when raised.
void DrawBevel(HDC dc, const RECT& r, TBevel bevel) {
    if (bevel == TBevel::None) return;
    COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
    COLORREF topLeft = bevel == TBevel::Raised ? light : dark;
    COLORREF bottomRight = bevel == TBevel::Raised ? dark : light;
    TBrushOwner tl(CreateSolidBrush(topLeft));
    TBrushOwner br(CreateSolidBrush(bottomRight));
    RECT top{r.left, r.top, r.right, r.top + 1};
    RECT left{r.left, r.top, r.left + 1, r.bottom};
    RECT bottom{r.left, r.bottom - 1, r.right, r.bottom};
    RECT right{r.right - 1, r.top, r.right, r.bottom};
    // The dark or light bottom-right pair is filled last, so it owns the shared top-right and
    // bottom-left corner pixels.
    FillRect(dc, &top, tl.Get());
    FillRect(dc, &left, tl.Get());
    FillRect(dc, &bottom, br.Get());
    FillRect(dc, &right, br.Get());
}

}  // namespace

bool TPanel::Create(HWND parent, int id, const std::string& text) {
    // Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK, and OnDblClick would not run.
    return CreateCustom("SitelarkPanel", CS_DBLCLKS, 0, text,
                        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id))) != nullptr;
}

void TPanel::SetBevels(TBevel inner, TBevel outer) {
    inner_ = inner;
    outer_ = outer;
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void TPanel::SetColor(uint32_t color) {
    color_ = color;
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void TPanel::SetTextColor(uint32_t color) {
    textColor_ = color;
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void TPanel::PaintTo(HDC dc) {
    RECT r;
    GetClientRect(hwnd_, &r);
    TBrushOwner back(CreateSolidBrush(ui::ToColorRef(color_)));
    FillRect(dc, &r, back.Get());
    DrawBevel(dc, r, outer_);
    // Each bevel present takes one pixel per side: with both, a 100x20 panel has its outer bevel
    // on (0,0,100,20), its inner on (1,1,99,19), and its text inside (2,2,98,18).
    if (outer_ != TBevel::None) InflateRect(&r, -1, -1);
    DrawBevel(dc, r, inner_);
    if (inner_ != TBevel::None) InflateRect(&r, -1, -1);

    DrawOwnText(dc, font_, textColor_, r,
                DT_CENTER | DT_VCENTER | (asPath_ ? static_cast<UINT>(DT_PATH_ELLIPSIS) : 0u));
}

void TPanel::ShowAsPath() {
    asPath_ = true;
    if (!tip_ && hwnd_) {
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TAB_CLASSES};
        InitCommonControlsEx(&icc);
        tip_ = CreateWindowExW(
            WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, GetAncestor(hwnd_, GA_ROOT),
            nullptr, GetModuleHandleW(nullptr), nullptr);
        if (tip_) {
            tipText_ = Wide(Text());
            TTTOOLINFOW ti{};
            ti.cbSize = TTTOOLINFOW_V2_SIZE;
            ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
            ti.hwnd = hwnd_;
            ti.uId = reinterpret_cast<UINT_PTR>(hwnd_);
            ti.lpszText = const_cast<wchar_t*>(tipText_.c_str());
            SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
            // A maximum width makes the tooltip break its lines at "\r\n"; wide enough
            // that a path is never wrapped.
            SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, kTipMaxWidth);
        }
    }
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void TPanel::SetTip(const std::string& text) { UpdateTip(text); }

void TPanel::UpdateTip() { UpdateTip(Text()); }

void TPanel::UpdateTip(const std::string& text) {
    if (!tip_) return;
    tipText_ = Wide(text);
    TTTOOLINFOW ti{};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    ti.hwnd = hwnd_;
    ti.uId = reinterpret_cast<UINT_PTR>(hwnd_);
    ti.lpszText = const_cast<wchar_t*>(tipText_.c_str());
    SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
}

LRESULT TPanel::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT painted = 0;
    if (HandlePaintMessage(msg, wParam, painted)) return painted;
    switch (msg) {
        case WM_SETTEXT: {
            // The default handling stores the new caption first; UpdateTip then reads it back
            // through Text().
            LRESULT r = Default(msg, wParam, lParam);
            UpdateTip();
            InvalidateRect(hwnd_, nullptr, FALSE);
            return r;
        }
        case WM_DESTROY:
            // The tooltip is owned by the top-level window, not the panel, so it would otherwise
            // outlive the panel.
            if (tip_) DestroyWindow(tip_);
            tip_ = nullptr;
            return Default(msg, wParam, lParam);
        case WM_SETFONT:
            font_ = reinterpret_cast<HFONT>(wParam);
            // The low word of lParam is the sender's request to redraw at once.
            if (LOWORD(lParam)) InvalidateRect(hwnd_, nullptr, FALSE);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(font_);
        case WM_SIZE:
            // Bevels sit on the edges: a new size moves them.
            InvalidateRect(hwnd_, nullptr, FALSE);
            return 0;
        case WM_LBUTTONDBLCLK:
            if (OnDblClick) OnDblClick();
            return 0;
        case WM_COMMAND:
        case WM_DRAWITEM:
        case WM_MEASUREITEM:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
            // The parent's answer goes back to the child, since the WM_CTLCOLOR messages return
            // the background brush.
            return SendMessageA(GetParent(hwnd_), msg, wParam, lParam);
        default:
            return Default(msg, wParam, lParam);
    }
}
