// The program's list fill, delete with renumbering and settings load/save written once
// more, step for step, over any class with TVnIni's operations. The benchmark runs them
// over TProfileIni (the platform's profile functions) as the reference for the program's
// own code over TVnIni.
#pragma once

#include <string>
#include <vector>

#include "app/Settings.h"
#include "connlist/RowLook.h"
#include "support/funclib/VnFuncLib.h"

namespace reference {

inline const char kSection[] = "CONNECTIONS";

// Counts by KeyExists 1, 2, 3, ... and reads each entry's name and host into a row text.
template <typename TIni>
std::vector<std::string> FillList(TIni& ini) {
    std::vector<std::string> rows;
    for (int k = 1; ini.KeyExists(kSection, std::to_string(k)); ++k) {
        const std::string name = ini.ReadString(kSection, std::to_string(k), "");
        const std::string host = ini.ReadString(name, "host", "");
        rows.push_back(connlist::RowText(name, connlist::RowDetail(host)));
    }
    return rows;
}

// Deletes entry s+1 whose row shows `rowName`: count, read the N names, check the name,
// delete key N, erase the entry's section, write the names behind it one number down,
// flush. False when the file holds another name at that number.
template <typename TIni>
bool DeleteEntry(TIni& ini, int s, const std::string& rowName) {
    int n = 0;
    while (ini.KeyExists(kSection, std::to_string(n + 1))) ++n;
    std::vector<std::string> names;
    for (int k = 1; k <= n; ++k) names.push_back(ini.ReadString(kSection, std::to_string(k), ""));
    if (s < 0 || s >= n || names[s] != rowName) return false;
    ini.DeleteKey(kSection, std::to_string(n));
    ini.EraseSection(rowName);
    for (int i = 0; i < n; ++i) {
        if (i == s) continue;
        ini.WriteString(kSection, std::to_string(i < s ? i + 1 : i), names[i]);
    }
    ini.Flush();
    return true;
}

// The reads of ReadSettings, in its order.
template <typename TIni>
void LoadSettings(TIni& ini, int screenWidth, int screenHeight, TSettings& s, TWindowValues& w) {
    s.ConfirmDelete = ini.ReadBool("General", "ConfirmDelete", true);
    s.BackColor = static_cast<uint32_t>(ini.ReadInteger("Colors", "Back", 0));
    s.NormColor = static_cast<uint32_t>(ini.ReadInteger("Colors", "Norm", 0x0000FFFF));
    s.GoodColor = static_cast<uint32_t>(ini.ReadInteger("Colors", "Good", 0x0000FF00));
    s.BadColor = static_cast<uint32_t>(ini.ReadInteger("Colors", "Bad", 0x000000FF));
    w.Width = ini.ReadInteger("Window", "Width", 512);
    w.Height = ini.ReadInteger("Window", "Height", 350);
    w.Left = ini.ReadInteger("Window", "Left", (screenWidth - w.Width) / 2);
    w.Top = ini.ReadInteger("Window", "Top", (screenHeight - w.Height) / 2);
    const int32_t state = ini.ReadInteger("Window", "State", kShowNormal);
    w.State = (state == kShowMinimized || state == kShowMaximized) ? static_cast<TShowState>(state)
                                                                   : kShowNormal;
}

// The writes of WriteSettings, in its order.
template <typename TIni>
void SaveSettings(TIni& ini, const TSettings& s, const TWindowValues& w) {
    ini.WriteBool("General", "ConfirmDelete", s.ConfirmDelete);
    ini.WriteInteger("Colors", "Back", static_cast<int32_t>(s.BackColor), true);
    ini.WriteInteger("Colors", "Norm", static_cast<int32_t>(s.NormColor), true);
    ini.WriteInteger("Colors", "Good", static_cast<int32_t>(s.GoodColor), true);
    ini.WriteInteger("Colors", "Bad", static_cast<int32_t>(s.BadColor), true);
    if (w.State != kShowMaximized) {
        ini.WriteInteger("Window", "Left", w.Left, false);
        ini.WriteInteger("Window", "Top", w.Top, false);
        ini.WriteInteger("Window", "Width", w.Width, false);
        ini.WriteInteger("Window", "Height", w.Height, false);
    }
    ini.WriteInteger("Window", "State", w.State, false);
}

}  // namespace reference
