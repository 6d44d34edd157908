// Locating Total Commander's FTP list file through the registry, beside Total Commander's
// own settings file and the leads a portable Total Commander leaves (FtpIniRule.h), the
// start-up prompt, the path panel with its tooltip and the path correction.
#include <vector>

#include "app/FormSitelark.h"
#include "app/FtpIniRule.h"
#include "app/Settings.h"
#include "app/SettingsPathWin.h"
#include "connlist/ConnList.h"
#include "support/base/VnFileWin.h"
#include "support/base/VnWide.h"
#include "support/dialogs/VnDialogs.h"
#include "support/funclib/VnFuncLib.h"
#include "support/funclib/VnFuncLibWin.h"
#include "support/ini/VnIni.h"

namespace {

const uint32_t kPathTextColor = 0x0080FFFF;
const uint32_t kPathFound = 0x00008000;
const uint32_t kPathMissing = 0x002020C0;

// Two calls do the work: the first gives the length with its NUL, the second fills the buffer.
// When either fails, or the result has outgrown the buffer in between, the text comes back
// unexpanded.
std::string ExpandEnvironment(const std::string& text) {
    const std::wstring wide = Wide(text);
    DWORD n = ExpandEnvironmentStringsW(wide.c_str(), nullptr, 0);
    if (n == 0) return text;
    std::vector<wchar_t> buf(n + 1);
    DWORD got = ExpandEnvironmentStringsW(wide.c_str(), buf.data(), n + 1);
    if (got == 0 || got > n + 1) return text;
    return Utf8(buf.data());
}

// A variable set to nothing still counts as defined, since the size asked for includes the NUL and
// is then 1. The last error is cleared first so that an old code can't pass for this call's
// answer.
bool EnvironmentDefines(const std::string& name) {
    SetLastError(ERROR_SUCCESS);
    wchar_t probe[1];
    DWORD n = GetEnvironmentVariableW(Wide(name).c_str(), probe, 0);
    return n > 0 || GetLastError() != ERROR_ENVVAR_NOT_FOUND;
}

// The variable's value; "" when it is not defined.
std::string EnvironmentValue(const char* name) {
    const std::wstring wide = Wide(name);
    const DWORD n = GetEnvironmentVariableW(wide.c_str(), nullptr, 0);
    if (n == 0) return std::string();
    std::vector<wchar_t> buf(n + 1);
    const DWORD got = GetEnvironmentVariableW(wide.c_str(), buf.data(), n + 1);
    // On success the count leaves out the NUL: a value of 5 characters gives n = 6 and got = 5. A
    // count above n means the value grew between the calls, and it is then treated as undefined.
    return got == 0 || got > n ? std::string() : Utf8(buf.data());
}

TPathEnvironment SystemPathEnvironment() {
    TPathEnvironment env;
    env.windowsDir = WindowsDir();
    env.expand = ExpandEnvironment;
    env.defines = EnvironmentDefines;
    return env;
}

}  // namespace

// Overwritten by each lookup whose key opens, even when that lookup finds no list.
std::string InstallDirPath;

// The path is cleared first, so a key that doesn't open leaves it empty, while a key that names a
// missing file leaves that file's path in it.
bool TFormSitelark::FindFtpIni(std::string& path, TVnReg::Key root, const std::string& keyPath) {
    bool found = false;
    TVnReg reg;
    path.clear();
    if (reg.OpenKeyAt(root, keyPath)) {
        TPathEnvironment env = SystemPathEnvironment();
        // The install directory must be expanded before the name is resolved against it: "C:\tc"
        // with ".\wcx_ftp.ini" gives "C:\tc\wcx_ftp.ini".
        InstallDirPath = ExpandInstallDir(reg.ReadString("InstallDir", ""), env);
        path = ResolveFtpIniName(InstallDirPath, reg.ReadString("FtpIniName", ""), env);
        found = LocateIniFile(path).exists;
    }
    return found;
}

namespace {

// The registry keys of the lookups, in their order.
struct TLookupKey {
    TVnReg::Key root;
    const char* keyPath;
};

std::vector<TLookupKey> LookupKeys() {
    static const char kTotalCommander[] = "\\Software\\Ghisler\\Total Commander\\";
    static const char kWindowsCommander[] = "\\Software\\Ghisler\\Windows Commander\\";
    return {{TVnReg::CurrentUser(), kTotalCommander},
            {TVnReg::LocalMachine(), kTotalCommander},
            {TVnReg::CurrentUser(), kWindowsCommander},
            {TVnReg::LocalMachine(), kWindowsCommander}};
}

// Total Commander's own settings file as the key's IniFileName value names it, resolved by
// the FtpIniName rules with the key's InstallDir; "" when the key does not open or holds no
// such value. InstallDirPath stays as the lookups left it.
std::string CommanderSettingsOf(const TLookupKey& key) {
    TVnReg reg;
    if (!reg.OpenKeyAt(key.root, key.keyPath)) return std::string();
    const std::string name = reg.ReadString("IniFileName", "");
    if (name.empty()) return std::string();
    const TPathEnvironment env = SystemPathEnvironment();
    return ResolveFtpIniName(ExpandInstallDir(reg.ReadString("InstallDir", ""), env), name, env);
}

bool ListFileExists(const std::string& path) { return LocateIniFile(path).exists; }

bool FolderThere(const std::string& path) { return LocateIniFile(path).folder; }

// Holds a flag set for a scope, also when the scope is left by an exception.
class TFlagScope {
public:
    explicit TFlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~TFlagScope() { flag_ = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& flag_;
};

}  // namespace

void TFormSitelark::LocateFtpIni() {
    IniFile_Panel.SetTextColor(kPathTextColor);
    const std::vector<TLookupKey> keys = LookupKeys();
    bool found = false;
    for (const TLookupKey& key : keys) {
        found = FindFtpIni(FtpIniPath, key.root, key.keyPath);
        if (found) break;
    }
    if (!found) {
        TFtpIniLeads leads;
        for (const TLookupKey& key : keys)
            leads.commanderSettings.push_back(CommanderSettingsOf(key));
        leads.commanderIni = EnvironmentValue("COMMANDER_INI");
        leads.commanderPath = EnvironmentValue("COMMANDER_PATH");
        {
            TVnIni settings(SettingsPath());
            leads.remembered = ReadLastFtpIni(settings);
        }
        const std::string place =
            FirstExistingPlace(FtpIniPlacesAfterRegistry(leads), ListFileExists);
        if (!place.empty()) {
            FtpIniPath = place;
        } else {
            // The box starts with the remembered path, where one is kept.
            if (!leads.remembered.empty()) FtpIniPath = leads.remembered;
            AskPath("Unable to find TC's ftp ini file, please type its path...");
        }
    }
    // The path panel follows with the list's first fill, from the same read.
}

void TFormSitelark::UpdatePathPanel() {
    const TIniFileAt file = LocateIniFile(FtpIniPath);
    if (!file.exists) {
        ShowPathPanel(file, -1);
        return;
    }
    // No list read beside this one: the file is read for the gap note alone.
    TVnIni ini(file.path);
    ShowPathPanel(file, connlist::CountBeforeGap(ini));
}

void TFormSitelark::UpdatePathPanel(TVnIni& read) {
    const TIniFileAt file = LocateIniFile(FtpIniPath);
    ShowPathPanel(file, file.exists ? connlist::CountBeforeGap(read) : -1);
}

void TFormSitelark::ShowPathPanel(const TIniFileAt& file, int countBeforeGap) {
    IniFile_Panel.SetText(FtpIniPath);
    IniFile_Panel.SetColor(static_cast<uint32_t>(
        Choose(static_cast<int>(kPathMissing), static_cast<int>(kPathFound), file.exists)));
    const TListPlace place = file.exists   ? TListPlace::File
                             : file.folder ? TListPlace::EmptyFolder
                                           : TListPlace::Missing;
    IniFile_Panel.SetTip(PathPanelTip(FtpIniPath, file.path, place, countBeforeGap));
}

void TFormSitelark::IniFile_Panel_DblClick() {
    if (AskPath("Please correct this, so it points to your wcx_ftp.ini file...")) {
        // The deletes that could be taken back were of the list as it was before the
        // correction.
        undo_.Clear();
        // A list without rows has nothing to keep: it shows the list just chosen. Rows stay
        // as they are until Refresh.
        if (Res_ListBox.Count() == 0 && !ScanRunning()) {
            Refresh_Cmd();
            return;
        }
    }
    UpdatePathPanel();
}

bool TFormSitelark::AskPath(const std::string& prompt) {
    {
        // The box's modal loop still serves the window: the gate refuses a second
        // correction meanwhile.
        const TFlagScope open(pathBoxOpen_);
        if (!AskValue(prompt, FtpIniPath)) return false;
    }
    FtpIniPath = CleanTypedPath(FtpIniPath);
    // A typed folder that holds the list stands for that file; any other path stays as typed.
    const std::string typed = LocateIniFile(FtpIniPath).path;
    const std::string list = TypedListPath(typed, FolderThere, ListFileExists);
    if (list != typed) FtpIniPath = list;
    // A typed path that names a list is remembered for a start that finds none.
    if (!ListFileExists(FtpIniPath)) return true;
    TVnIni settings(SettingsPath());
    if (ReadLastFtpIni(settings) != FtpIniPath) WriteLastFtpIni(settings, FtpIniPath);
    return true;
}
