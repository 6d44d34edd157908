/*
 * Runs the greeting functions over one input and returns a text naming the first property that
 * fails. CheckGreetingInput drives it: first the progress over growing prefixes, then the verdict
 * for each way of ending through CheckOutcome, which passes failures on to CheckReason, and last
 * the shown text. The checks measure text with ShownChars and keep no state between calls.
 * UnescapeSeed is separate and turns a written seed into input bytes.
 */
#include "testkit/GreetingFuzzCheck.h"

#include <cstdint>
#include <vector>

#include "support/net/VnGreeting.h"

namespace {

// The characters of `s` when it is valid UTF-8 without control characters; -1 otherwise.
long ShownChars(std::string_view s) {
    // Walks one character at a time: the lead byte gives the length, the following bytes are
    // checked, then the whole character counts as one. C3 A9 moves i by 2 and adds 1.
    long chars = 0;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // 0 marks a byte that cannot start a character: 80 to BF only continue one, C0 and C1
        // would be overlong, and F5 upwards lies beyond U+10FFFF.
        size_t len = b < 0x80                ? 1
                     : b >= 0xC2 && b < 0xE0 ? 2
                     : b >= 0xE0 && b < 0xF0 ? 3
                     : b >= 0xF0 && b < 0xF5 ? 4
                                             : 0;
        // Also refuses a character cut off by the end of the text, which keeps the reads of s[i +
        // k] in range.
        if (len == 0 || i + len > s.size()) return -1;
        for (size_t k = 1; k < len; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return -1;
        }
        if (b < 0x20 || b == 0x7F) return -1;
        // C2 80 to C2 9F encode the control characters U+0080 to U+009F; C2 A0 is the first one
        // allowed.
        if (b == 0xC2 && static_cast<unsigned char>(s[i + 1]) < 0xA0) return -1;  // C1
        i += len;
        ++chars;
    }
    return chars;
}

const char* const kReasonPrefixes[] = {"FTP server answered: ", "not an FTP server: "};
const char* const kWholeReasons[] = {"closed without a greeting", "timed out"};

// "" when `reason` is one of the known reasons with a shown part of at most 120 characters.
std::string CheckReason(const std::string& reason, int32_t waitMs) {
    for (const char* whole : kWholeReasons) {
        if (reason == whole) return "";
    }
    if (reason == "no greeting in " + WaitSecondsText(waitMs) + " s") return "";
    for (const char* prefix : kReasonPrefixes) {
        const std::string p(prefix);
        if (reason.compare(0, p.size(), p) != 0) continue;
        // Only the part after the prefix comes from the server, so only that part is measured
        // against the limit.
        const long chars = ShownChars(std::string_view(reason).substr(p.size()));
        if (chars < 0) return "reason shows bytes it must not: " + reason;
        if (chars > static_cast<long>(kGreetingShownChars)) return "reason too long: " + reason;
        return "";
    }
    return "unknown reason: " + reason;
}

std::string CheckOutcome(std::string_view data, TGreetingEnd end, int32_t waitMs) {
    const TGreetingOutcome o = JudgeGreeting(data, end, waitMs);
    if (o.Verdict == TGreetingVerdict::Good) {
        if (data.empty() || data[0] != '2') return "good without a 2xx reply";
        if (!o.Reason.empty()) return "good with a reason";
        const long chars = ShownChars(o.TipLine);
        if (chars < 0) return "tooltip shows bytes it must not";
        if (chars > static_cast<long>(kGreetingShownChars)) return "tooltip too long";
        return "";
    }
    if (o.Verdict != TGreetingVerdict::Failed) return "neither good nor failed";
    if (o.TipLine != o.Reason) return "failed, tooltip is not the reason";
    return CheckReason(o.Reason, waitMs);
}

// The value 0 to 15 of a hex digit in either case ('b' gives 11), or -1, which callers test before
// using it.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string CheckGreetingInput(std::string_view data) {
    // Longer input is cut here, so the checks below see at most kGreetingMaxBytes.
    data = data.substr(0, kGreetingMaxBytes);
    // Every prefix up to 512 bytes, then the whole: the progress never goes back.
    std::vector<size_t> lengths;
    // Starts at the empty prefix; 600 bytes give the lengths 0 to 512 and then 600.
    for (size_t n = 0; n <= data.size() && n <= 512; ++n) lengths.push_back(n);
    if (data.size() > 512) lengths.push_back(data.size());
    TGreetingProgress settled = TGreetingProgress::NeedMore;
    for (size_t n : lengths) {
        const TGreetingProgress p = GreetingProgress(data.substr(0, n));
        // Once an answer other than NeedMore was given, any different one is a fault, a return to
        // NeedMore as well as a switch to another answer.
        if (settled != TGreetingProgress::NeedMore && p != settled)
            return "progress went back at " + std::to_string(n) + " bytes";
        settled = p;
    }
    const TGreetingEnd ends[] = {TGreetingEnd::Complete, TGreetingEnd::Full, TGreetingEnd::Closed,
                                 TGreetingEnd::TimedOut, TGreetingEnd::GaveUp};
    // Each end is tried whatever the data looks like, so Complete is also judged with an
    // unfinished reply.
    for (TGreetingEnd end : ends) {
        const std::string fault = CheckOutcome(data, end, 1500);
        if (!fault.empty()) return fault + " (end " + std::to_string(static_cast<int>(end)) + ")";
    }
    const std::string once = GreetingLineText(data);
    // Text that was already made showable must pass through unchanged.
    if (GreetingLineText(once) != once) return "the shown text changes when shown again";
    return "";
}

std::string UnescapeSeed(std::string_view line) {
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept.
        if (line[i] != '\\' || i + 1 >= line.size()) {
            out += line[i];
            continue;
        }
        const char c = line[++i];
        if (c == 'r') {
            out += '\r';
        } else if (c == 'n') {
            out += '\n';
        } else if (c == 't') {
            out += '\t';
        } else if (c == 'x' && i + 2 < line.size() && HexDigit(line[i + 1]) >= 0 &&
                   HexDigit(line[i + 2]) >= 0) {
            // \x41 gives 4 * 16 + 1 = 65, the letter A; i then skips both digits.
            out += static_cast<char>(HexDigit(line[i + 1]) * 16 + HexDigit(line[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}
