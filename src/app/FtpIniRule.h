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

// What the search looks at after the four registry lookups found no file: Total Commander
// sets COMMANDER_INI (its main settings file) and COMMANDER_PATH (its own folder) for
// every program it starts, and a portable copy, kept without registry keys, keeps its FTP
// list beside them. An empty text stands for an undefined variable or nothing remembered.
struct TFtpIniLeads {
    std::string commanderIni;   // the value of COMMANDER_INI
    std::string commanderPath;  // the value of COMMANDER_PATH
    std::string remembered;     // the last typed path that named an existing file
};

// The places to try, in order: wcx_ftp.ini in the folder of the file COMMANDER_INI names,
// wcx_ftp.ini in the folder COMMANDER_PATH names, then the remembered path. A lead that
// names no folder (empty, or a COMMANDER_INI without a backslash) gives no place.
std::vector<std::string> FtpIniPlacesAfterRegistry(const TFtpIniLeads& leads);

// The first of `places` for which `isFile` holds; "" when none does.
std::string FirstExistingPlace(const std::vector<std::string>& places,
                               const std::function<bool(const std::string&)>& isFile);
