#include "app/Settings.h"

#include <algorithm>

namespace {
const char kGeneral[] = "General";
const char kColors[] = "Colors";
const char kWindow[] = "Window";
const char kScan[] = "Scan";

uint32_t ReadColor(TVnIni& ini, const char* key, uint32_t def) {
    return static_cast<uint32_t>(ini.ReadInteger(kColors, key, static_cast<int32_t>(def)));
}

void WriteColor(TVnIni& ini, const char* key, uint32_t value) {
    ini.WriteInteger(kColors, key, static_cast<int32_t>(value), true);
}
}  // namespace

int32_t CentredEdge(int screenSize, int32_t size) {
    // 64-bit arithmetic: a huge stored size must not overflow.
    return static_cast<int32_t>((int64_t{screenSize} - size) / 2);
}

void FitToWorkArea(TWindowValues& w, const TWorkArea& work) {
    // 64-bit arithmetic: the stored values may lie anywhere in the 32-bit range.
    const int64_t workWidth = int64_t{work.Right} - work.Left;
    const int64_t workHeight = int64_t{work.Bottom} - work.Top;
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
    const std::string dir = sep == std::string::npos ? std::string() : exePath.substr(0, sep + 1);
    return dir + "Sitelark.ini";
}

void ReadSettings(TVnIni& ini, int screenWidth, int screenHeight, TSettings& s,
                  TWindowValues& w) {
    s.ConfirmDelete = ini.ReadBool(kGeneral, "ConfirmDelete", true);
    s.BackColor = ReadColor(ini, "Back", 0x00000000);
    s.NormColor = ReadColor(ini, "Norm", 0x0000FFFF);
    s.GoodColor = ReadColor(ini, "Good", 0x0000FF00);
    s.BadColor = ReadColor(ini, "Bad", 0x000000FF);
    w.Width = ini.ReadInteger(kWindow, "Width", 512);
    w.Height = ini.ReadInteger(kWindow, "Height", 350);
    w.Left = ini.ReadInteger(kWindow, "Left", CentredEdge(screenWidth, w.Width));
    w.Top = ini.ReadInteger(kWindow, "Top", CentredEdge(screenHeight, w.Height));
    const int32_t state = ini.ReadInteger(kWindow, "State", kShowNormal);
    w.State = (state == kShowMinimized || state == kShowMaximized) ? static_cast<TShowState>(state)
                                                                   : kShowNormal;
    const int32_t parallel = ini.ReadInteger(kScan, "Parallel", kDefaultParallel);
    s.Parallel = parallel < 1 ? kDefaultParallel : std::min(parallel, kMaxParallel);
    const int32_t connectTimeout = ini.ReadInteger(kScan, "ConnectTimeout", kDefaultConnectTimeout);
    s.ConnectTimeout = connectTimeout < 0 ? kDefaultConnectTimeout : connectTimeout;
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
    }
    ini.WriteInteger(kWindow, "State", w.State, false);
}
