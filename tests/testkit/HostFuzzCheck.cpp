/*
 * Checks the number and host parsers against a second, deliberately plain reading of the same
 * rules, returning an empty string when they agree and a description of the first disagreement
 * otherwise. CheckHostInput drives it: the whole input goes through CheckNumber, then through
 * CheckHost, and the text behind the last ":" goes through CheckNumber once more. CheckHost fills
 * a TReference with the same presets it hands to ParseHostAddress, so a value that should be kept
 * compares equal on both sides. The offsets ReferenceParse records also let CheckHost build the
 * masked text it expects.
 */
#include "testkit/HostFuzzCheck.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "support/base/VnAscii.h"
#include "support/base/VnNumber.h"
#include "support/funclib/VnFuncLib.h"
#include "testkit/ShownBytes.h"

namespace {

bool IsDecimal(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDecimal(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The number rule read straight from its wording, with the C library doing the arithmetic.
bool ReferenceNumber(std::string_view text, int32_t& out) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    // The copy gives the C functions below the terminated string they need. Only spaces are
    // skipped, so a leading tab fails the digit check.
    const std::string s(text.substr(i));
    if (s.empty()) return false;
    bool hex = false;
    size_t from = 0;
    if (s[0] == '$' || s[0] == 'x' || s[0] == 'X') {
        hex = true;
        from = 1;
    } else if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        hex = true;
        from = 2;
    } else if (s[0] == '+' || s[0] == '-') {
        from = 1;
    }
    const std::string digits = s.substr(from);
    if (digits.empty()) return false;
    // strtoll and strtoul stop quietly at the first foreign character and skip white space
    // themselves, so every character is checked first; "12a" and "- 5" are refused here.
    for (char c : digits) {
        if (!(hex ? IsHex(c) : IsDecimal(c))) return false;
    }
    if (hex) {
        // Leading zeros do not count towards the limit of eight digits: "$0000000001" shrinks to
        // "1" and is accepted, while "$100000000" has nine significant digits and is refused.
        const size_t first = digits.find_first_not_of('0');
        const std::string significant = first == std::string::npos ? "0" : digits.substr(first);
        if (significant.size() > 8) return false;
        // Eight hex digits fill all 32 bits, so the upper half of the range comes out negative:
        // "$FFFFFFFF" gives -1.
        out = static_cast<int32_t>(
            static_cast<uint32_t>(std::strtoul(significant.c_str(), nullptr, 16)));
        return true;
    }
    // strtoll sets errno only on failure, so a stale ERANGE from an earlier call would otherwise
    // refuse a good number.
    errno = 0;
    const long long v = std::strtoll(s.c_str(), nullptr, 10);  // the sign included
    if (errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int32_t>(v);
    return true;
}

// The host value syntax read straight from its wording, remembering which outputs it set
// and where the user part lay.
struct TReference {
    std::string user, password, host;
    uint16_t port = 0;
    std::string badPort;  // the port text when it is a number outside 1..65535
    bool userSet = false, passwordSet = false;
    size_t prefix = 0;  // bytes of scheme prefixes removed
    size_t colon = 0;   // first ":" and last "@" of the value behind the prefixes,
    size_t at = 0;      //   when passwordSet
};

// Only s goes through LowerAscii, so prefix has to be passed in lower case.
bool StartsWithFolded(const std::string& s, const char* prefix) {
    size_t i = 0;
    for (; prefix[i] != '\0'; ++i) {
        if (i >= s.size()) return false;
        if (LowerAscii(s[i]) != prefix[i]) return false;
    }
    return true;
}

void ReferenceParse(const std::string& value, TReference& r) {
    std::string s = value;
    // One FTP form, then "http://", then "news://".
    for (const char* p : {"ftp://", "ftps://", "ftpes://", "ftpis://"}) {
        if (StartsWithFolded(s, p)) {
            const size_t n = std::char_traits<char>::length(p);
            s.erase(0, n);
            r.prefix += n;
            if (std::string(p) == "ftpis://") r.port = 990;
            break;
        }
    }
    for (const char* p : {"http://", "news://"}) {
        if (StartsWithFolded(s, p)) {
            const size_t n = std::char_traits<char>::length(p);
            s.erase(0, n);
            r.prefix += n;
        }
    }
    const size_t at = s.rfind('@');
    if (at != std::string::npos) {
        const size_t colon = s.find(':');
        r.userSet = true;
        // The first colon splits, so "u:p:q@h" gives user "u" and password "p:q". In "u@h:21" the
        // colon lies behind the "@" and belongs to the port, so the password keeps its preset.
        if (colon != std::string::npos && colon < at) {
            r.user = s.substr(0, colon);
            r.password = s.substr(colon + 1, at - colon - 1);
            r.passwordSet = true;
            r.colon = colon;
            r.at = at;
        } else {
            r.user = s.substr(0, at);
        }
        s.erase(0, at + 1);
    }
    // "[", the literal, "]", then nothing, ":", "/" or "\\".
    std::string portPart;  // ":" and the port text, or empty
    bool bracketed = false;
    if (!s.empty() && s[0] == '[') {
        const size_t close = s.find(']');
        if (close != std::string::npos) {
            const std::string behind = s.substr(close + 1);
            // Anything else behind the bracket makes it ordinary text: "[::1]x" falls through to
            // the plain split and gives host "[", cut at the first colon.
            if (behind.empty() || behind[0] == ':' || behind[0] == '/' || behind[0] == '\\') {
                bracketed = true;
                r.host = s.substr(1, close - 1);
                portPart = behind.substr(0, behind.find_first_of("/\\"));
            }
        }
    }
    if (!bracketed) {
        const std::string hostPart = s.substr(0, s.find_first_of("/\\"));
        const size_t colon = hostPart.find(':');
        r.host = hostPart.substr(0, colon);
        if (colon != std::string::npos) portPart = hostPart.substr(colon);
    }
    if (portPart.empty()) return;
    int32_t n = r.port;
    if (ReferenceNumber(std::string_view(portPart).substr(1), n) && (n < 1 || n > 65535)) {
        r.badPort = portPart.substr(1);
    }
    // An out-of-range number still sets the port, to its low 16 bits: "65557" gives port 21 and is
    // also kept in badPort.
    r.port = static_cast<uint16_t>(static_cast<uint32_t>(n) & 0xFFFFu);
}

std::string Shown(std::string_view s) { return ShownBytes(s, 200); }

std::string Mismatch(const char* what, std::string_view value, std::string_view got,
                     std::string_view want) {
    return std::string(what) + " for " + Shown(value) + ": got " + Shown(got) + ", expected " +
           Shown(want);
}

std::string CheckNumber(std::string_view text) {
    // Both outputs start from the same odd value, so comparing them also shows whether a failed
    // TryParseNumber wrote to its output.
    const int32_t kUntouched = -123456789;
    int32_t got = kUntouched, want = kUntouched;
    const bool ok = TryParseNumber(text, got);
    const bool refOk = ReferenceNumber(text, want);
    if (ok != refOk || got != want) {
        return Mismatch("TryParseNumber", text,
                        ok ? std::to_string(got) : "no number (" + std::to_string(got) + ")",
                        refOk ? std::to_string(want) : "no number");
    }
    if (StrToIntDef(text, 77) != (refOk ? want : 77)) return "StrToIntDef for " + Shown(text);
    return {};
}

std::string CheckHost(const std::string& value, uint16_t presetPort) {
    const std::string presetUser = "\x01user preset", presetPassword = "\x01password preset";
    // Longer than any host the value can give, so an unassigned host shows.
    const std::string presetHost = value + "\x01host preset";
    std::string user = presetUser, password = presetPassword, host = presetHost;
    uint16_t port = presetPort;
    ParseHostAddress(value, user, password, host, port);

    TReference ref;
    ref.user = presetUser;
    ref.password = presetPassword;
    ref.port = presetPort;
    ReferenceParse(value, ref);

    if (host == presetHost) return "ParseHostAddress left the host unassigned for " + Shown(value);
    // Tested without the reference, so this rule holds even if ReferenceParse were wrong about it.
    if (value.find('@') == std::string::npos &&
        (user != presetUser || password != presetPassword)) {
        return "ParseHostAddress changed user or password of " + Shown(value) + ", which has no @";
    }
    if (user != ref.user) return Mismatch("user", value, user, ref.user);
    if (password != ref.password) return Mismatch("password", value, password, ref.password);
    if (host != ref.host) return Mismatch("host", value, host, ref.host);
    if (port != ref.port) {
        return Mismatch("port", value, std::to_string(port), std::to_string(ref.port));
    }

    // Starts non-empty, so the call has to clear it when the port is acceptable; the reference
    // then holds an empty text.
    std::string badPort = presetUser + " as the bad port";
    std::string user6 = presetUser, password6 = presetPassword, host6 = presetHost;
    uint16_t port6 = presetPort;
    ParseHostAddress(value, user6, password6, host6, port6, badPort);
    if (user6 != user || password6 != password || host6 != host || port6 != port) {
        return "ParseHostAddress with the port check splits " + Shown(value) + " differently";
    }
    if (badPort != ref.badPort) return Mismatch("bad port", value, badPort, ref.badPort);

    const std::string masked = MaskHostPassword(value);
    const bool hasPassword = ref.passwordSet && !ref.password.empty();
    if (!hasPassword) {
        if (masked != value) return Mismatch("MaskHostPassword", value, masked, value);
        return {};
    }
    const size_t passwordAt = ref.prefix + ref.colon + 1;
    const std::string expected =
        value.substr(0, passwordAt) + "***" + value.substr(ref.prefix + ref.at);
    if (masked != expected) return Mismatch("MaskHostPassword", value, masked, expected);

    std::string mUser, mPassword, mHost;
    // The same preset as in the first parse, so a port that is merely kept compares equal.
    uint16_t mPort = presetPort;
    ParseHostAddress(masked, mUser, mPassword, mHost, mPort);
    if (mUser != user || mPassword != "***" || mHost != host || mPort != port) {
        return "the masked value " + Shown(masked) + " parses differently from " + Shown(value);
    }
    return {};
}

}  // namespace

std::string CheckHostInput(std::string_view data) {
    std::string r = CheckNumber(data);
    if (!r.empty()) return r;
    // The port preset varies with the input, so that kept presets are told apart from 21.
    const uint16_t preset =
        data.empty() ? 21
                     : static_cast<uint16_t>(static_cast<unsigned char>(data.front()) * 257u +
                                             static_cast<unsigned char>(data.back()));
    const std::string value(data);
    r = CheckHost(value, preset);
    if (!r.empty()) return r;
    // The port text alone, as the parser reads it.
    const size_t colon = value.rfind(':');
    // Without a colon r is still empty from the checks above, which reports success.
    if (colon != std::string::npos) r = CheckNumber(std::string_view(value).substr(colon + 1));
    return r;
}
