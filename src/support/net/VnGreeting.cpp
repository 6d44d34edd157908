#include "support/net/VnGreeting.h"

#include "support/base/IniUtf16.h"
#include "support/base/VnCodePage.h"
#include "support/base/VnUtf8.h"
#include "support/net/VnNetFailure.h"

const char kTlsGreetingNotRead[] = "TLS from the start: greeting not read";

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// True when `s` can no longer be the start of an FTP reply: three digits, then a space or
// a hyphen.
bool CannotBeReply(std::string_view s) {
    for (size_t i = 0; i < 3 && i < s.size(); ++i) {
        if (!IsDigit(s[i])) return true;
    }
    return s.size() >= 4 && s[3] != ' ' && s[3] != '-';
}

// The first line of `s` without its line end (CR LF, or a bare LF).
std::string_view FirstLine(std::string_view s) {
    std::string_view line = s.substr(0, s.find('\n'));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

bool HasFirstLine(std::string_view s) { return s.find('\n') != std::string_view::npos; }

// The code point of the UTF-8 character at `s[i]`, its length in `len`; false when the
// bytes there are no valid UTF-8 (overlong forms, surrogates and values past U+10FFFF).
bool DecodeUtf8(std::string_view s, size_t i, uint32_t& cp, size_t& len) {
    len = DecodeUtf8Char(s.data() + i, s.size() - i, cp);
    return len != 0 && (cp < 0xD800 || cp > 0xDFFF);
}

bool IsValidUtf8(std::string_view s) {
    uint32_t cp = 0;
    size_t len = 0;
    for (size_t i = 0; i < s.size(); i += len) {
        if (!DecodeUtf8(s, i, cp, len)) return false;
    }
    return true;
}

// Characters never shown: the C0 and C1 controls, DEL, and the marks and overrides that
// change the direction of the text around them.
bool IsHidden(uint32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x200E || cp == 0x200F ||
           (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

TGreetingOutcome Failed(std::string reason) {
    TGreetingOutcome o;
    o.Verdict = TGreetingVerdict::Failed;
    o.TipLine = reason;
    o.Reason = std::move(reason);
    return o;
}

TGreetingOutcome Answered(std::string_view received) {
    const std::string line = GreetingLineText(FirstLine(received));
    if (received[0] != '2') return Failed("FTP server answered: " + line);
    TGreetingOutcome o;
    o.Verdict = TGreetingVerdict::Good;
    o.TipLine = line;
    return o;
}

}  // namespace

TGreetingProgress GreetingProgress(std::string_view received) {
    if (!HasFirstLine(received)) return TGreetingProgress::NeedMore;
    if (CannotBeReply(received)) return TGreetingProgress::NotFtp;
    if (received[3] == ' ') return TGreetingProgress::Complete;
    // A multi-line reply ends with a whole line that starts with its code and a space.
    const std::string_view code = received.substr(0, 3);
    size_t next = received.find('\n') + 1;
    for (;;) {
        const size_t end = received.find('\n', next);
        if (end == std::string_view::npos) return TGreetingProgress::NeedMore;
        const std::string_view line = received.substr(next, end - next);
        if (line.size() >= 4 && line.substr(0, 3) == code && line[3] == ' ')
            return TGreetingProgress::Complete;
        next = end + 1;
    }
}

TGreetingOutcome JudgeGreeting(std::string_view received, TGreetingEnd end, int32_t waitMs) {
    if (received.empty() || (end != TGreetingEnd::Full && !CannotBeReply(received) &&
                             GreetingProgress(received) == TGreetingProgress::NeedMore)) {
        // No whole reply: why not.
        switch (end) {
            case TGreetingEnd::Closed:
                return Failed("closed without a greeting");
            case TGreetingEnd::GaveUp:
                return Failed(NetFailureText({TNetFailure::TimedOut, 0}));
            default:
                return Failed("no greeting in " + WaitSecondsText(waitMs) + " s");
        }
    }
    // A first line longer than everything read can be no reply line.
    if (CannotBeReply(received) || !HasFirstLine(received))
        return Failed("not an FTP server: " + GreetingLineText(FirstLine(received)));
    return Answered(received);
}

TGreetingOutcome TlsGreetingOutcome() {
    TGreetingOutcome o;
    o.Verdict = TGreetingVerdict::TlsNotRead;
    o.TipLine = kTlsGreetingNotRead;
    return o;
}

std::string GreetingLineText(std::string_view line) {
    const std::string text =
        IsValidUtf8(line) ? std::string(line) : Utf16ToUtf8(AnsiToUtf16Le(line), false);
    std::string shown;
    uint32_t cp = 0;
    size_t len = 0;
    for (size_t i = 0; i < text.size(); i += len) {
        if (!DecodeUtf8(text, i, cp, len)) {
            // Not reached for converted text; a byte that starts nothing is dropped.
            len = 1;
            continue;
        }
        if (!IsHidden(cp)) shown.append(text, i, len);
    }
    return Utf8Prefix(shown, kGreetingShownChars);
}

std::string WaitSecondsText(int32_t waitMs) {
    if (waitMs < 0) waitMs = 0;
    std::string text = std::to_string(waitMs / 1000);
    const int32_t rest = waitMs % 1000;
    if (rest == 0) return text;
    std::string digits = std::to_string(1000 + rest).substr(1);  // three digits
    while (digits.back() == '0') digits.pop_back();
    return text + "." + digits;
}
