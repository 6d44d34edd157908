// How the registry values of Total Commander turn into the path of its FTP list file:
// environment variables are expanded, then the ".\" rule (relative to the install
// directory) and the Windows-directory rule apply. Pure functions: the environment and the
// Windows directory are handed in, so the rules are testable without a registry.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct TPathEnvironment {
    // The Windows directory (WindowsDir of VnFileWin.h), without a trailing backslash as a
    // rule.
    std::string windowsDir;
    // Expands every %NAME% reference that the environment defines (as
    // ExpandEnvironmentStringsW does); unknown references stay as they are.
    std::function<std::string(const std::string&)> expand;
    // True when the environment defines `name`.
    std::function<bool(const std::string&)> defines;
};

// The install directory as the path rules use it: `installDir` with its environment
// variables expanded. A value without '%' comes back unchanged.
std::string ExpandInstallDir(const std::string& installDir, const TPathEnvironment& env);

// The FTP list path for the registry value `ftpIniName`, given the (expanded) install
// directory:
//  - environment variables are expanded first; %COMMANDER_PATH% stands for
//    `installDirPath` when the environment does not define it (the program is not always
//    started by Total Commander). A value without '%' is not touched;
//  - a network path (two leading backslashes) is used unchanged;
//  - longer than 2 characters and starting with ".\": `installDirPath` followed by the
//    value from its backslash on, at most 259 characters of it;
//  - longer than 2 characters with a second character other than ':': the Windows
//    directory, a backslash and the value;
//  - anything else (a full path with a drive, 2 characters or fewer) unchanged.
std::string ResolveFtpIniName(const std::string& installDirPath, const std::string& ftpIniName,
                              const TPathEnvironment& env);

// A path as typed into the input box, made usable: blanks and tabs around it and the
// double quotes around it (Explorer's "Copy as path" quotes a path) are removed, however
// they are mixed. A Windows path holds no double quote, so nothing of the path is lost.
std::string CleanTypedPath(const std::string& typed);

// The file name of Total Commander's FTP list.
extern const char kFtpIniFile[];  // "wcx_ftp.ini"

// `folder` without the separators at its end, a backslash and kFtpIniFile; "" when no
// folder is left.
std::string FtpIniInFolder(std::string folder);

// What the search looks at after the four registry lookups found no file. Total Commander
// keeps its FTP list beside its own settings file when no FtpIniName is written: the
// registry keys' IniFileName values name that file. It sets COMMANDER_INI (its main
// settings file) and COMMANDER_PATH (its own folder) for every program it starts, and a
// portable copy, kept without registry keys, keeps its FTP list beside them. An empty text
// stands for a missing value, an undefined variable or nothing remembered.
struct TFtpIniLeads {
    std::string commanderIni;   // the value of COMMANDER_INI
    std::string commanderPath;  // the value of COMMANDER_PATH
    std::string remembered;     // the last typed path that named an existing file
    // The IniFileName value of each registry key of the lookups, in their order, resolved
    // as ResolveFtpIniName resolves FtpIniName (with that key's InstallDir).
    std::vector<std::string> commanderSettings;
};

// The places to try, in order: wcx_ftp.ini in the folder of each file commanderSettings
// names, in the folder of the file COMMANDER_INI names, in the folder COMMANDER_PATH names,
// then the remembered path. A lead that names no folder (empty, or a settings file without
// a backslash) gives no place.
std::vector<std::string> FtpIniPlacesAfterRegistry(const TFtpIniLeads& leads);

// The list a typed path stands for (`path` as the reader resolves it): a folder that holds
// kFtpIniFile stands for that file; any other path, a folder without one included, for
// itself.
std::string TypedListPath(const std::string& path,
                          const std::function<bool(const std::string&)>& isFolder,
                          const std::function<bool(const std::string&)>& isFile);

// Why the path panel is red or what the list leaves out, as its tooltip says it. `path` is
// the list's path as the reader resolves it, `shown` the panel's text.
enum class TListPlace {
    File,        // a file is there: the tooltip is `shown`, the whole path
    Missing,     // "Not found: <path>"
    EmptyFolder  // a folder without kFtpIniFile: "A folder, with no wcx_ftp.ini in it: <path>"
};
// `countBeforeGap` (CountBeforeGap of the file, -1: no gap) adds, on a line of its own,
// "Entries after <n> are not listed: number <n+1> is missing."
std::string PathPanelTip(const std::string& shown, const std::string& path, TListPlace place,
                         int countBeforeGap);

// The first of `places` for which `isFile` holds; "" when none does.
std::string FirstExistingPlace(const std::vector<std::string>& places,
                               const std::function<bool(const std::string&)>& isFile);
