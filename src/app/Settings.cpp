#include "app/Settings.h"

#include <algorithm>
#include <limits>

#include "connlist/ConnList.h"
#include "support/base/VnDpi.h"

namespace {
const char kGeneral[] = "General";
const char kColors[] = "Colors";
const char kWindow[] = "Window";
const char kScan[] = "Scan";
const char kLastFtpIni[] = "LastFtpIni";
const char kDpi[] = "Dpi";

// What a read of a key that is absent or no number gives, so the reader can tell it from a
// stored value.
constexpr int32_t kNotStored = std::numeric_limits<int32_t>::min();

uint32_t ReadColor(TVnIni& ini, const char* key, uint32_t def) {
    // Colours travel as signed integers: one above 0x7FFFFFFF passes as a negative number, and the
    // cast back restores its bits.
    return static_cast<uint32_t>(ini.ReadInteger(kColors, key, static_cast<int32_t>(def)));
}

void WriteColor(TVnIni& ini, const char* key, uint32_t value) {
    ini.WriteInteger(kColors, key, static_cast<int32_t>(value), true);
}
}  // namespace

TWindowValues DefaultWindowAt(int dpi) {
    TWindowValues w;
    if (dpi <= 0) return w;
    w.Width = ScaleFromDesignDpi(w.Width, dpi);
    w.Height = ScaleFromDesignDpi(w.Height, dpi);
    w.Dpi = dpi;
    return w;
}

int32_t CentredEdge(int screenSize, int32_t size) {
    // 64-bit arithmetic: a huge stored size must not overflow.
    return static_cast<int32_t>((int64_t{screenSize} - size) / 2);
}

void FitToWorkArea(TWindowValues& w, const TWorkArea& work) {
    // 64-bit arithmetic: the stored values may lie anywhere in the 32-bit range.
    const int64_t workWidth = int64_t{work.Right} - work.Left;
    const int64_t workHeight = int64_t{work.Bottom} - work.Top;
    // A work area without a positive width is ignored, so an empty one cannot shrink the window to
    // nothing. The cast below loses nothing, since workWidth is smaller than an int32_t here.
    if (workWidth > 0 && w.Width > workWidth) {
        w.Width = static_cast<int32_t>(workWidth);
        w.Left = work.Left;
    }
    if (workHeight > 0 && w.Height > workHeight) {
        w.Height = static_cast<int32_t>(workHeight);
        w.Top = work.Top;
    }
}

std::string SettingsPathFor(const std::string& exePath) {
    const size_t sep = exePath.find_last_of("\\/");
    // The separator stays in the directory part. A path without one gives an empty directory, and
    // so a bare file name.
    const std::string dir = sep == std::string::npos ? std::string() : exePath.substr(0, sep + 1);
    return dir + "Sitelark.ini";
}

void ReadSettings(TVnIni& ini, int screenWidth, int screenHeight, TSettings& s, TWindowValues& w,
                  const TWindowValues& defWindow) {
    const TSettings def{};
    s.ConfirmDelete = ini.ReadBool(kGeneral, "ConfirmDelete", def.ConfirmDelete);
    s.BackColor = ReadColor(ini, "Back", def.BackColor);
    s.NormColor = ReadColor(ini, "Norm", def.NormColor);
    s.GoodColor = ReadColor(ini, "Good", def.GoodColor);
    s.BadColor = ReadColor(ini, "Bad", def.BadColor);
    // A stored size is scaled from the resolution it was taken at to the window's.
    const int32_t storedDpi = ini.ReadInteger(kWindow, kDpi, kDesignDpi);
    const int32_t fromDpi = storedDpi > 0 ? storedDpi : kDesignDpi;
    w.Dpi = defWindow.Dpi > 0 ? defWindow.Dpi : kDesignDpi;
    const auto readSize = [&](const char* key, int32_t def) {
        const int32_t stored = ini.ReadInteger(kWindow, key, kNotStored);
        return stored == kNotStored ? def : ScaleBetweenDpi(stored, fromDpi, w.Dpi);
    };
    w.Width = readSize("Width", defWindow.Width);
    w.Height = readSize("Height", defWindow.Height);
    w.Left = ini.ReadInteger(kWindow, "Left", CentredEdge(screenWidth, w.Width));
    w.Top = ini.ReadInteger(kWindow, "Top", CentredEdge(screenHeight, w.Height));
    const int32_t state = ini.ReadInteger(kWindow, "State", defWindow.State);
    w.State = (state == kShowMinimized || state == kShowMaximized) ? static_cast<TShowState>(state)
                                                                   : defWindow.State;
    const int32_t parallel = ini.ReadInteger(kScan, "Parallel", def.Parallel);
    s.Parallel = parallel < 1 ? def.Parallel : std::min(parallel, kMaxParallel);
    const int32_t connectTimeout = ini.ReadInteger(kScan, "ConnectTimeout", def.ConnectTimeout);
    s.ConnectTimeout = connectTimeout < 0 ? def.ConnectTimeout : connectTimeout;
    s.Greeting = ini.ReadInteger(kScan, "Greeting", 0) == 1;
    s.GreetingToggled = false;
}

void WriteSettings(TVnIni& ini, const TSettings& s, const TWindowValues& w) {
    ini.WriteBool(kGeneral, "ConfirmDelete", s.ConfirmDelete);
    WriteColor(ini, "Back", s.BackColor);
    WriteColor(ini, "Norm", s.NormColor);
    WriteColor(ini, "Good", s.GoodColor);
    WriteColor(ini, "Bad", s.BadColor);
    if (w.State != kShowMaximized) {
        ini.WriteInteger(kWindow, "Left", w.Left, false);
        ini.WriteInteger(kWindow, "Top", w.Top, false);
        ini.WriteInteger(kWindow, "Width", w.Width, false);
        ini.WriteInteger(kWindow, "Height", w.Height, false);
        if (w.Dpi != kDesignDpi)
            ini.WriteInteger(kWindow, kDpi, w.Dpi, false);
        else if (ini.KeyExists(kWindow, kDpi))
            ini.DeleteKey(kWindow, kDpi);
    }
    ini.WriteInteger(kWindow, "State", w.State, false);
    if (s.GreetingToggled) ini.WriteInteger(kScan, "Greeting", s.Greeting ? 1 : 0, false);
}

// The path is kept in the file's own text (UTF-8 bytes in an ANSI file), so that a path the
// ANSI code page cannot show comes back whole.
std::string ReadLastFtpIni(TVnIni& ini) {
    connlist::TFileTextView view(ini);
    return ini.ReadWholeString(kGeneral, kLastFtpIni, "");
}

void WriteLastFtpIni(TVnIni& ini, const std::string& path) {
    connlist::TFileTextView view(ini);
    ini.WriteString(kGeneral, kLastFtpIni, path);
}
