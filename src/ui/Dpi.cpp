#include "ui/Dpi.h"

#include <cstring>

namespace ui {

namespace {

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);

GetDpiForWindowFn LookUpGetDpiForWindow() {
    HMODULE user32 = GetModuleHandleA("user32.dll");
    if (!user32) return nullptr;
    return reinterpret_cast<GetDpiForWindowFn>(
        reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForWindow")));
}

}  // namespace

UINT WindowDpi(HWND hwnd) {
    static const GetDpiForWindowFn getDpiForWindow = LookUpGetDpiForWindow();
    // A null window, a system without the function and a result of 0 all fall through to the
    // screen's resolution.
    if (getDpiForWindow && hwnd) {
        UINT dpi = getDpiForWindow(hwnd);
        if (dpi) return dpi;
    }
    TWindowDC screen(nullptr);
    int dpi = screen.Get() ? GetDeviceCaps(screen.Get(), LOGPIXELSY) : 0;
    return dpi > 0 ? static_cast<UINT>(dpi) : kDesignDpi;
}

TFontOwner CreateWindowFont(UINT dpi, bool bold) {
    LOGFONTA lf{};
    // Negative means character height without leading: at 192 dpi, -11 becomes -22.
    lf.lfHeight = Scale(-11, dpi);
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::strcpy(lf.lfFaceName, "Tahoma");
    return TFontOwner(CreateFontIndirectA(&lf));
}

TFontOwner CreateFontVariant(HFONT font, bool bold) {
    LOGFONTA lf{};
    if (!font || !GetObjectA(font, sizeof lf, &lf)) return TFontOwner();
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    return TFontOwner(CreateFontIndirectA(&lf));
}

TFontOwner CreateFontOfHeight(HFONT font, int height) {
    LOGFONTA lf{};
    if (!font || !GetObjectA(font, sizeof lf, &lf)) return TFontOwner();
    lf.lfHeight = -height;
    // Width 0 lets GDI choose the width matching the new height.
    lf.lfWidth = 0;
    return TFontOwner(CreateFontIndirectA(&lf));
}

int FontHeight(HFONT font) {
    LOGFONTA lf{};
    if (!font || !GetObjectA(font, sizeof lf, &lf)) return 0;
    return lf.lfHeight;
}

int LineHeight(HFONT font) {
    const TWindowDC screen(nullptr);
    if (!screen.Get()) return 0;
    const TSelectObject selected(screen.Get(), font);
    TEXTMETRICW tm{};
    return selected.Selected() && GetTextMetricsW(screen.Get(), &tm) ? tm.tmHeight : 0;
}

}  // namespace ui
