// The form's settings: Sitelark.ini beside the executable, read once at start-up and
// written at every close. The mapping of keys to values lives in Settings.cpp.
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "app/FormSitelark.h"
#include "app/Settings.h"
#include "app/SettingsPathWin.h"
#include "support/funclib/VnFuncLibWin.h"
#include "support/ini/VnIni.h"
#include "ui/Monitors.h"

// The program's settings start as TSettings{} holds them.
TSettings AppSettings;

std::string SettingsPath() { return SettingsPathFor(ExePath()); }

namespace {

// The stored window's rectangle: a size of 0 or less counts as 1, and the far edges stay
// within 32 bits.
RECT StoredRect(const TWindowValues& w) {
    const auto farEdge = [](int32_t from, int32_t size) {
        const int64_t edge = int64_t{from} + (size > 0 ? size : 1);
        return static_cast<LONG>(std::min<int64_t>(edge, std::numeric_limits<int32_t>::max()));
    };
    return RECT{w.Left, w.Top, farEdge(w.Left, w.Width), farEdge(w.Top, w.Height)};
}

// The work area of the monitor nearest to the window.
TWorkArea WorkAreaNear(const TWindowValues& w) {
    const RECT work = ui::WorkAreaNear(StoredRect(w));
    return TWorkArea{work.left, work.top, work.right, work.bottom};
}

}  // namespace

void TFormSitelark::LoadSettings() {
    TVnIni ini(SettingsPath());
    const int screenW = GetSystemMetrics(SM_CXSCREEN);
    const int screenH = GetSystemMetrics(SM_CYSCREEN);
    TSettings s;
    TWindowValues w;
    // With no stored size the window opens at the default size scaled to its resolution.
    ReadSettings(ini, screenW, screenH, s, w, DefaultWindowAt(static_cast<int>(Dpi())));
    AppSettings = s;
    // A position left over from a monitor that is gone would put the window where the
    // user cannot reach it: such a window opens centred on the primary screen instead.
    // A size left over from a larger monitor is cut to the work area of the one it opens on.
    if (!ui::OnSomeMonitor(StoredRect(w))) {
        w.Left = CentredEdge(screenW, w.Width);
        w.Top = CentredEdge(screenH, w.Height);
    }
    FitToWorkArea(w, WorkAreaNear(w));
    SetOuterBounds(w.Left, w.Top, w.Width, w.Height);
    WindowState = w.State;
}

void TFormSitelark::SaveSettings() {
    TVnIni ini(SettingsPath());
    const RECT b = NormalBounds();
    TWindowValues w;
    w.Left = b.left;
    w.Top = b.top;
    w.Width = b.right - b.left;
    w.Height = b.bottom - b.top;
    w.State = CurrentWindowState();
    w.Dpi = static_cast<int32_t>(Dpi());  // the resolution of these bounds
    WriteSettings(ini, AppSettings, w);
}
