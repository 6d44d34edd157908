// The about box: template 2001 with the maker's name, credits, two links, the program's icon
// (opens Readme.txt) and the build note.
#include <optional>
#include <string>

#include "resources/resource.h"
#include "support/base/VnDpi.h"
#include "support/base/VnGdiOwnersWin.h"
#include "support/dialogs/VnBuildNote.h"
#include "support/dialogs/VnDialogs.h"
#include "support/dialogs/VnKeepAboveWin.h"
#include "support/funclib/VnFuncLibWin.h"

TShellOpenFn ShellOpenHook = ShellOpen;

namespace {

// Link targets; the texts shown come from the template.
const char kSupportMail[] = "hi@example.com";
const char kHomePage[] = "http://example.com/";

// Text colours of the box's lines (0x00BBGGRR), on the system's button face.
constexpr COLORREF kHeaderColor = 0x00804000;   // the maker's name
constexpr COLORREF kCreditsColor = 0x00000080;  // the credits
constexpr COLORREF kLinkColor = 0x00FF0000;     // the e-mail address and the home page
constexpr COLORREF kBuildColor = 0x00505050;    // the build note

// The header font's character height at 96 dots per inch, in pixels.
constexpr int kHeaderHeightAt96 = 17;

// What one opening of the box holds. Lives in ShowAboutBox, so the header font and the
// background brush are released only after the box and its controls are gone.
struct TAboutState {
    std::string title;
    TFontOwner headerFont;
    TBrushOwner faceBrush;  // created at the first colour request
    HWND above = nullptr;   // the window the box stays in front of
    std::optional<TKeepAbove> keepAbove;
};

// The header's font: Courier New, character height -`height` pixels.
HFONT HeaderFont(int height) {
    return CreateFontA(height, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, ANSI_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, "Courier New");
}

void OnInitAboutBox(HWND dialog, TAboutState& state) {
    SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&state));
    SetWindowTextA(dialog, state.title.c_str());
    state.keepAbove.emplace(dialog, state.above);
    SetDlgItemTextA(dialog, IDT_ABOUT_BUILD, BuildNote(CompilerName(), __DATE__, __TIME__).c_str());
    // kHeaderHeightAt96 scaled as the box's own font is; at a higher resolution never
    // taller than the header's line in the box.
    HWND header = GetDlgItem(dialog, IDT_ABOUT_HEADER);
    int height = -kHeaderHeightAt96;
    {
        const TWindowDC dc(header);
        const int dpi = dc.Get() ? GetDeviceCaps(dc.Get(), LOGPIXELSY) : 0;
        if (dpi > kDesignDpi) {
            RECT line{};
            GetClientRect(header, &line);
            height = ScaleFromDesignDpi(-kHeaderHeightAt96, dpi);
            for (; height < -kHeaderHeightAt96; ++height) {
                TEXTMETRICA tm{};
                const TFontOwner probe(HeaderFont(height));
                const TSelectObject selected(dc.Get(), probe.Get());
                if (GetTextMetricsA(dc.Get(), &tm) && tm.tmHeight <= line.bottom) break;
            }
        }
    }
    state.headerFont.Reset(HeaderFont(height));
    SendDlgItemMessageA(dialog, IDT_ABOUT_HEADER, WM_SETFONT,
                        reinterpret_cast<WPARAM>(state.headerFont.Get()), TRUE);
}

INT_PTR OnStaticColor(HWND dialog, HDC dc, HWND control) {
    auto* state = reinterpret_cast<TAboutState*>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (state == nullptr) return 0;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    SetBkColor(dc, face);
    switch (GetDlgCtrlID(control)) {
        case IDT_ABOUT_HEADER:
            SetTextColor(dc, kHeaderColor);
            break;
        case IDT_ABOUT_CREDITS:
            SetTextColor(dc, kCreditsColor);
            break;
        case IDT_ABOUT_EMAIL:
        case IDT_ABOUT_HOMEPAGE:
            SetTextColor(dc, kLinkColor);
            break;
        case IDT_ABOUT_BUILD:
            SetTextColor(dc, kBuildColor);
            break;
        default:
            break;
    }
    if (state->faceBrush.Get() == nullptr) state->faceBrush.Reset(CreateSolidBrush(face));
    return reinterpret_cast<INT_PTR>(state->faceBrush.Get());
}

void OnAboutCommand(HWND dialog, WORD id) {
    switch (id) {
        case IDCANCEL:
            EndDialog(dialog, 0);
            break;
        case IDT_ABOUT_EMAIL:
            ShellOpenHook(std::string("mailto:") + kSupportMail, "", "", SW_SHOWNORMAL);
            break;
        case IDT_ABOUT_HOMEPAGE:
            ShellOpenHook(kHomePage, "", "", SW_SHOWNORMAL);
            break;
        case IDI_ABOUT_ICON:
            OpenReadme();
            break;
        default:
            break;  // Enter (IDOK) and clicks on the texts do nothing
    }
}

}  // namespace

void OpenReadme() { ShellOpenHook(ExeDir() + "Readme.txt", "", "", SW_SHOWNORMAL); }

INT_PTR CALLBACK AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        switch (message) {
            case WM_INITDIALOG:
                OnInitAboutBox(dialog, *reinterpret_cast<TAboutState*>(lParam));
                return 0;  // the box has no control that takes the focus
            case WM_CTLCOLORSTATIC:
                return OnStaticColor(dialog, reinterpret_cast<HDC>(wParam),
                                     reinterpret_cast<HWND>(lParam));
            case WM_COMMAND:
                // Only clicks (and Escape, which arrives as a click on Cancel); a double
                // click's second notification must not open a link twice.
                if (HIWORD(wParam) == 0) OnAboutCommand(dialog, LOWORD(wParam));
                return 0;
            default:
                return 0;
        }
    } catch (...) {
        return 0;
    }
}

void ShowAboutBox(const std::string& title, HWND above) {
    TAboutState state;
    state.title = title;
    state.above = above;
    // Modal to the hidden application window only: the main window stays usable (Abort
    // during a scan) while the box is open, and the box stays in front of it.
    DialogBoxParamA(ModuleHandle, MAKEINTRESOURCEA(IDD_ABOUTBOX), AppHandle, AboutDlgProc,
                    reinterpret_cast<LPARAM>(&state));
}
