// The portable helpers of VnFuncLib: where an INI file is, text replacement, colour
// blending and the host value parser.
#include "support/funclib/VnFuncLib.h"

#include <cstddef>
#include <string_view>
#include <utility>

#include "support/base/VnAscii.h"
#include "support/base/VnBackup.h"
#include "support/base/VnFile.h"
#include "support/base/VnNumber.h"

namespace {

// True when `s` starts with `prefix`, ASCII letters compared without case.
bool StartsWithNoCase(const std::string& s, size_t from, const char* prefix) {
    size_t i = 0;
    for (; prefix[i] != '\0'; ++i) {
        if (from + i >= s.size()) return false;
        if (LowerAscii(s[from + i]) != LowerAscii(prefix[i])) return false;
    }
    return true;
}

// The scheme prefixes at the start of a host value: first one of "ftp://" and the TLS
// forms "ftps://", "ftpes://" (explicit TLS) and "ftpis://" (implicit TLS), then
// "http://", then "news://"; each test is made once, on what the previous one left.
struct TSchemePrefixes {
    size_t length = 0;         // bytes the prefixes take
    bool implicitTls = false;  // "ftpis://" was among them: the default port is 990
};

TSchemePrefixes FindSchemePrefixes(const std::string& s) {
    TSchemePrefixes r;
    // The four FTP forms differ in their fourth byte, so at most one of them matches.
    static const char* const kFtpForms[] = {"ftp://", "ftps://", "ftpes://", "ftpis://"};
    for (const char* p : kFtpForms) {
        if (StartsWithNoCase(s, 0, p)) {
            r.length = std::char_traits<char>::length(p);
            r.implicitTls = p == kFtpForms[3];
            break;
        }
    }
    static const char* const kOthers[] = {"http://", "news://"};
    for (const char* p : kOthers) {
        if (StartsWithNoCase(s, r.length, p)) r.length += std::char_traits<char>::length(p);
    }
    return r;
}

const uint16_t kImplicitTlsPort = 990;

// Where the host part behind the user part ends: at the first '/' or '\' (a path the
// file manager ignores when it connects), else at the end.
size_t PathTailAt(const std::string& s, size_t from) {
    const size_t slash = s.find_first_of("/\\", from);
    return slash == std::string::npos ? s.size() : slash;
}

// Where the user part of a host value lies, relative to the text behind the scheme
// prefixes: `at` is the last '@' (npos: none), `colon` the first ':' anywhere. The user
// part ends at the last '@', as URL parsers read it: a password may itself hold an '@'.
struct TUserPart {
    size_t at;
    size_t colon;
    bool HasUser() const { return at != std::string::npos; }
    bool HasPassword() const { return HasUser() && colon != std::string::npos && colon < at; }
};

TUserPart FindUserPart(const std::string& s, size_t from) {
    TUserPart u;
    const size_t at = s.rfind('@');
    u.at = at != std::string::npos && at >= from ? at : std::string::npos;
    u.colon = s.find(':', from);
    return u;
}

}  // namespace

TIniFileAt LocateIniFile(const std::string& name) {
    TIniFileAt at;
    at.path = ResolveIniPath(name);
    at.backupPath = BackupPathOf(at.path);
    at.exists = IsFile(at.path);
    at.folder = !at.exists && IsFolder(at.path);
    return at;
}

bool TIniFileAt::SameFile(const std::string& other) const { return SameFilePath(path, other); }

int ReplaceStr(std::string& text, const std::string& find, const std::string& replacement,
               int startPos, int maxCount) {
    if (find.empty() || startPos < 1) return -1;
    int count = 0;
    // Zero-based index of the 1-based position.
    size_t pos = static_cast<size_t>(startPos) - 1;
    while (pos < text.size() && (maxCount == 0 || count < maxCount)) {
        // A piece cut short by the end of the text compares unequal (shorter length).
        if (text.compare(pos, find.size(), find) == 0) {
            text.replace(pos, find.size(), replacement);
            pos += replacement.size();
            ++count;
        } else {
            ++pos;
        }
    }
    return count;
}

uint32_t BlendColor(uint32_t base, uint32_t target, uint8_t weight) {
    uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int32_t b = static_cast<int32_t>((base >> shift) & 0xFFu);
        const int32_t t = static_cast<int32_t>((target >> shift) & 0xFFu);
        const int32_t d = (t - b) * static_cast<int32_t>(weight);
        const int32_t q = d / 255;  // C++ division truncates toward zero
        result |= static_cast<uint32_t>(b + q) << shift;
    }
    return result;
}

bool HostStartsWithTls(const std::string& value, uint16_t port) {
    return port == kImplicitTlsPort || FindSchemePrefixes(value).implicitTls;
}

void ParseHostAddress(std::string value, std::string& user, std::string& password,
                      std::string& host, uint16_t& port, std::string& badPort) {
    badPort.clear();
    const TSchemePrefixes prefixes = FindSchemePrefixes(value);
    if (prefixes.implicitTls) port = kImplicitTlsPort;
    std::string s = value.substr(prefixes.length);

    const TUserPart u = FindUserPart(s, 0);
    if (u.HasUser()) {
        if (u.HasPassword()) {
            user = s.substr(0, u.colon);
            password = s.substr(u.colon + 1, u.at - u.colon - 1);
        } else {
            user = s.substr(0, u.at);
        }
        s.erase(0, u.at + 1);
    }

    // An IPv6 literal stands in brackets; the brackets count as one only when the ']' is
    // followed by nothing, the port or a path. The port text then begins behind "]:".
    size_t hostEnd = std::string::npos;  // where a bracketed host's closing ']' lies
    if (!s.empty() && s[0] == '[') {
        const size_t close = s.find(']');
        if (close != std::string::npos &&
            (close + 1 == s.size() ||
             std::string_view("/\\:").find(s[close + 1]) != std::string_view::npos)) {
            hostEnd = close;
        }
    }
    std::string_view rest;  // what follows the host: empty, or ':' and the port text
    if (hostEnd != std::string::npos) {
        host = s.substr(1, hostEnd - 1);
        rest = std::string_view(s).substr(hostEnd + 1);
        rest = rest.substr(0, PathTailAt(s, hostEnd + 1) - hostEnd - 1);
    } else {
        const std::string_view hostPart = std::string_view(s).substr(0, PathTailAt(s, 0));
        const size_t colon = hostPart.find(':');
        host = std::string(hostPart.substr(0, colon));
        if (colon != std::string_view::npos) rest = hostPart.substr(colon);
    }
    if (rest.empty()) return;

    const std::string_view portText = rest.substr(1);
    int32_t n = port;
    if (TryParseNumber(portText, n) && (n < 1 || n > 65535)) badPort = std::string(portText);
    port = static_cast<uint16_t>(static_cast<uint32_t>(n) & 0xFFFFu);
}

void ParseHostAddress(std::string value, std::string& user, std::string& password,
                      std::string& host, uint16_t& port) {
    std::string badPort;
    ParseHostAddress(std::move(value), user, password, host, port, badPort);
}

std::string MaskHostPassword(const std::string& value) {
    const size_t from = FindSchemePrefixes(value).length;
    const TUserPart u = FindUserPart(value, from);
    if (!u.HasPassword() || u.at == u.colon + 1) return value;
    std::string shown = value.substr(0, u.colon + 1);
    shown += "***";
    shown.append(value, u.at, std::string::npos);
    return shown;
}
