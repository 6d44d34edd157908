// How the registry values of Total Commander turn into the path of its FTP list file:
// environment variables are expanded, then the ".\" rule (relative to the install
// directory) and the Windows-directory rule apply. Pure functions: the environment and the
// Windows directory are handed in, so the rules are testable without a registry.
#pragma once

#include <functional>
#include <string>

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
