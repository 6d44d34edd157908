#include "app/FtpIniRule.h"

#include "support/base/VnAscii.h"
#include "support/base/VnUtf8.h"

namespace {

const char kCommanderPath[] = "%COMMANDER_PATH%";

// The ".\" rule keeps at most this many characters of the value, from its backslash on: a
// path buffer of 260 (MAX_PATH) less its NUL.
constexpr size_t kDotRuleTailChars = 259;

// Replaces every %COMMANDER_PATH% (any letter case) in `text` by `value`.
std::string ReplaceCommanderPath(const std::string& text, const std::string& value) {
    const std::string token = kCommanderPath;
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        bool match = i + token.size() <= text.size();
        for (size_t k = 0; match && k < token.size(); ++k) {
            match = LowerAscii(text[i + k]) == LowerAscii(token[k]);
        }
        if (match) {
            out += value;
            i += token.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

// The folder part of a file's path, without the separator; "" when it has none.
std::string FolderOf(const std::string& file) {
    const size_t sep = file.find_last_of("\\/");
    return sep == std::string::npos ? std::string() : file.substr(0, sep);
}

std::string Expand(const std::string& text, const TPathEnvironment& env) {
    return env.expand ? env.expand(text) : text;
}

}  // namespace

const char kFtpIniFile[] = "wcx_ftp.ini";

std::string FtpIniInFolder(std::string folder) {
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    return folder.empty() ? std::string() : folder + "\\" + kFtpIniFile;
}

std::string ExpandInstallDir(const std::string& installDir, const TPathEnvironment& env) {
    if (installDir.find('%') == std::string::npos) return installDir;
    return Expand(installDir, env);
}

std::string ResolveFtpIniName(const std::string& installDirPath, const std::string& ftpIniName,
                              const TPathEnvironment& env) {
    std::string path = ftpIniName;
    if (path.find('%') != std::string::npos) {
        if (!(env.defines && env.defines("COMMANDER_PATH")))
            path = ReplaceCommanderPath(path, installDirPath);
        path = Expand(path, env);
    }
    if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') return path;
    // The rules count characters, not the bytes of their UTF-8 form.
    const bool longerThanTwo = Utf8Prefix(path, 2).size() < path.size();
    if (!longerThanTwo) return path;
    if (path[0] == '.' && path[1] == '\\')
        return installDirPath + Utf8Prefix(path.substr(1), kDotRuleTailChars);
    const size_t second = Utf8Prefix(path, 1).size();  // where the second character begins
    if (path[second] != ':') return env.windowsDir + "\\" + path;
    return path;
}

std::string CleanTypedPath(const std::string& typed) {
    static const char kAround[] = " \t\"";
    const size_t first = typed.find_first_not_of(kAround);
    if (first == std::string::npos) return std::string();
    const size_t last = typed.find_last_not_of(kAround);
    return typed.substr(first, last - first + 1);
}

std::vector<std::string> FtpIniPlacesAfterRegistry(const TFtpIniLeads& leads) {
    std::vector<std::string> places;
    const auto add = [&places](const std::string& place) {
        if (!place.empty()) places.push_back(place);
    };
    for (const std::string& settings : leads.commanderSettings)
        add(FtpIniInFolder(FolderOf(settings)));
    add(FtpIniInFolder(FolderOf(leads.commanderIni)));
    add(FtpIniInFolder(leads.commanderPath));
    add(leads.remembered);
    return places;
}

std::string TypedListPath(const std::string& path,
                          const std::function<bool(const std::string&)>& isFolder,
                          const std::function<bool(const std::string&)>& isFile) {
    if (!isFolder(path)) return path;
    const std::string inside = FtpIniInFolder(path);
    return !inside.empty() && isFile(inside) ? inside : path;
}

std::string PathPanelTip(const std::string& shown, const std::string& path, TListPlace place,
                         int countBeforeGap) {
    std::string tip;
    switch (place) {
        case TListPlace::File:
            tip = shown;
            break;
        case TListPlace::Missing:
            tip = "Not found: " + path;
            break;
        case TListPlace::EmptyFolder:
            tip = std::string("A folder, with no ") + kFtpIniFile + " in it: " + path;
            break;
    }
    if (countBeforeGap >= 0) {
        tip += "\r\nEntries after " + std::to_string(countBeforeGap) + " are not listed: number " +
               std::to_string(countBeforeGap + 1) + " is missing.";
    }
    return tip;
}

std::string FirstExistingPlace(const std::vector<std::string>& places,
                               const std::function<bool(const std::string&)>& isFile) {
    for (const std::string& place : places) {
        if (isFile(place)) return place;
    }
    return std::string();
}
