// The form's settings: Sitelark.ini beside the executable, read once at start-up and
// written at every close. The mapping of keys to values lives in Settings.cpp.
#include <string>
#include <vector>

#include "app/FormSitelark.h"
#include "app/Settings.h"
#include "support/VnFuncLibWin.h"
#include "support/VnIni.h"

namespace {

// True when some part of the window would lie on a monitor.
bool OnSomeScreen(const TWindowValues& w) {
    RECT r{w.Left, w.Top, w.Left + (w.Width > 0 ? w.Width : 1), w.Top + (w.Height > 0 ? w.Height : 1)};
    return MonitorFromRect(&r, MONITOR_DEFAULTTONULL) != nullptr;
}

}  // namespace

void TFormSitelark::LoadSettings() {
    TVnIni ini(SettingsPathFor(ExePath()));
    const int screenW = GetSystemMetrics(SM_CXSCREEN);
    const int screenH = GetSystemMetrics(SM_CYSCREEN);
    TSettings s;
    TWindowValues w;
    ReadSettings(ini, screenW, screenH, s, w);
    ConfirmDeleteFlag = s.ConfirmDelete;
    BackColor = s.BackColor;
    NormColor = s.NormColor;
    GoodColor = s.GoodColor;
    BadColor = s.BadColor;
    // A position left over from a monitor that is gone would put the window where the
    // user cannot reach it: such a window opens centred on the primary screen instead.
    if (!OnSomeScreen(w)) {
        w.Left = CentredEdge(screenW, w.Width);
        w.Top = CentredEdge(screenH, w.Height);
    }
    SetOuterBounds(w.Left, w.Top, w.Width, w.Height);
    WindowState = static_cast<TWindowState>(w.State);
}

void TFormSitelark::SaveSettings() {
    TVnIni ini(SettingsPathFor(ExePath()));
    TSettings s;
    s.ConfirmDelete = ConfirmDeleteFlag;
    s.BackColor = BackColor;
    s.NormColor = NormColor;
    s.GoodColor = GoodColor;
    s.BadColor = BadColor;
    const RECT b = NormalBounds();
    TWindowValues w;
    w.Left = b.left;
    w.Top = b.top;
    w.Width = b.right - b.left;
    w.Height = b.bottom - b.top;
    w.State = static_cast<TShowState>(CurrentWindowState());
    WriteSettings(ini, s, w);
}
