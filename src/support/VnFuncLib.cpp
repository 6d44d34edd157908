// The portable helpers of VnFuncLib: string list look-up, text replacement, colour
// blending and the host value parser.
#include "support/VnFuncLib.h"

#include <cstddef>
#include <string_view>
#include <utility>

#include "support/VnCaseFold.h"
#include "support/VnNumber.h"

namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// True when `s` starts with `prefix`, ASCII letters compared without case.
bool StartsWithNoCase(const std::string& s, size_t from, const char* prefix) {
    size_t i = 0;
    for (; prefix[i] != '\0'; ++i) {
        if (from + i >= s.size()) return false;
        if (LowerAscii(s[from + i]) != LowerAscii(prefix[i])) return false;
    }
    return true;
}

// Length of the scheme prefixes "ftp://", "http://" and "news://" at the start of `s`,
// each tested once and in that order, each on what the previous one left.
size_t SchemePrefixLength(const std::string& s) {
    size_t skip = 0;
    static const char* const kPrefixes[] = {"ftp://", "http://", "news://"};
    for (const char* p : kPrefixes) {
        if (StartsWithNoCase(s, skip, p)) skip += std::char_traits<char>::length(p);
    }
    return skip;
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

int TStrList::IndexOfNoCase(const std::string& s) const {
    for (size_t i = 0; i < items_.size(); ++i) {
        if (SameFoldedText(items_[i], s, TTextCoding::Ansi)) return static_cast<int>(i);
    }
    return -1;
}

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

void ParseHostAddress(std::string value, std::string& user, std::string& password,
                      std::string& host, uint16_t& port, std::string& badPort) {
    badPort.clear();
    std::string s = value.substr(SchemePrefixLength(value));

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

    const size_t colon = s.find(':');
    if (colon == std::string::npos) {
        host = s;
        return;
    }
    host = s.substr(0, colon);
    const std::string_view portText = std::string_view(s).substr(colon + 1);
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
    const size_t from = SchemePrefixLength(value);
    const TUserPart u = FindUserPart(value, from);
    if (!u.HasPassword() || u.at == u.colon + 1) return value;
    std::string shown = value.substr(0, u.colon + 1);
    shown += "***";
    shown.append(value, u.at, std::string::npos);
    return shown;
}

bool SameTextAscii(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}
