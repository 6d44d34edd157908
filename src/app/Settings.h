// Sitelark.ini beside the executable: the delete confirmation, the four list colours, the
// main window's size, position and show state, and the FTP list path the user last typed. This half
// is portable: it maps the file to values; the window side applies them.
#pragma once

#include <cstdint>
#include <string>

#include "support/base/VnDpi.h"
#include "support/ini/VnIni.h"
#include "support/net/VnProbeOptions.h"

// The settings held in memory. A default-constructed TSettings holds every default: the
// reads take their defaults from it, and the program's values start from it.
struct TSettings {
    bool ConfirmDelete = true;
    uint32_t BackColor = 0x00000000;
    uint32_t NormColor = 0x0000FFFF;
    uint32_t GoodColor = 0x0000FF00;
    uint32_t BadColor = 0x000000FF;
    // [Scan], read only (never written, so a first run's file has no such section).
    int32_t Parallel = 16;  // probes at once, 1..64
    // ms; 0: the platform's own wait. The default is the scan's (TProbeOptions).
    int32_t ConnectTimeout = TProbeOptions{}.ConnectTimeout;
    // [Scan] Greeting: read the FTP server's greeting after each connect. Written only once
    // the user has toggled it (GreetingToggled), so a first run's file stays as it was.
    bool Greeting = false;
    bool GreetingToggled = false;
};

// The user's toggle of the greeting check: switched, and from now on written at close.
inline void ToggleGreeting(TSettings& settings) {
    settings.Greeting = !settings.Greeting;
    settings.GreetingToggled = true;
}

// Probes at once: at most 64; anything below 1 gives the default.
constexpr int32_t kMaxParallel = 64;

// Show state of the main window, with the numbers the file stores.
enum TShowState : int32_t { kShowNormal = 0, kShowMinimized = 1, kShowMaximized = 2 };

// Outer bounds of the window in screen pixels and its show state; a default-constructed
// TWindowValues holds the default size and state (the default position depends on the
// screen, see ReadSettings). `Dpi`: the resolution the window had when its size was taken;
// a size the file states none for was taken at kDesignDpi (96).
struct TWindowValues {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 512;
    int32_t Height = 350;
    TShowState State = kShowNormal;
    int32_t Dpi = kDesignDpi;
};

// The default size scaled from 96 dots per inch to `dpi` (rounded to the nearest pixel),
// for a first run on a monitor of that resolution, with that resolution; the default state.
TWindowValues DefaultWindowAt(int dpi);

// Left (or top) edge that centres a window of `size` on a screen of `screenSize` pixels:
// the difference halved, truncating toward zero, so a window larger than the screen gets a
// negative edge.
int32_t CentredEdge(int screenSize, int32_t size);

// A monitor's work area in screen pixels: right and bottom lie just outside it.
struct TWorkArea {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
};

// A window wider (or taller) than `work` is made as wide (or tall) as `work` and put at
// its left (or top) edge, so that all of it can be seen and reached. Sizes that fit, and
// the position along them, are left alone.
void FitToWorkArea(TWindowValues& window, const TWorkArea& work);

// The settings file beside `exePath`: its directory (with separator) + "Sitelark.ini".
std::string SettingsPathFor(const std::string& exePath);

// Reads every key with its default; Width, Height and State default to `defaults`, whose
// Dpi is the resolution the window opens at. A stored Width and Height were taken at the
// stored Dpi (96 when none, or one of 0 or less, is stored) and are scaled from there to
// that resolution, so a window keeps its size on the screen: 512 x 350 saved at 96 opens
// 1024 x 700 at 192. Left and Top are screen positions, never scaled, and default to the
// window centred on a primary screen of `screenWidth` x `screenHeight`, using the width
// and height just read. A State other than 0, 1 or 2 opens the window normally. [Scan]
// Parallel above 64 is 64, below 1 the default; a negative ConnectTimeout gives the
// default; Greeting is on for 1 only, anything else reads as 0.
void ReadSettings(TVnIni& ini, int screenWidth, int screenHeight, TSettings& settings,
                  TWindowValues& window, const TWindowValues& defaults = TWindowValues{});

// Writes the settings in the file's order: General, Colors (hex), then Window: the bounds
// only when the window is not maximized, with them Dpi, the window's resolution, only when
// it is not 96 (a stored one is removed at 96, so a first run's file at 96 dpi holds no
// Dpi); the state always. Of [Scan], only Greeting is written, and only when the user has
// toggled it.
void WriteSettings(TVnIni& ini, const TSettings& settings, const TWindowValues& window);

// [General] LastFtpIni: the last path typed in the input box that named an existing FTP
// list ("" when none is stored), in UTF-8. Read at start-up before the input box would ask;
// written only when the user has typed such a path, never by WriteSettings, so a first
// run's file does not hold it.
std::string ReadLastFtpIni(TVnIni& ini);
void WriteLastFtpIni(TVnIni& ini, const std::string& path);
