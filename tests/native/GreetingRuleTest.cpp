// The greeting's bytes and what they say: when a reply is whole, the verdicts and their
// texts, and how the greeting's text is made safe to show.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/base/IniUtf16.h"
#include "support/base/VnCodePage.h"
#include "support/net/VnGreeting.h"
#include "testkit/AnsiText.h"
#include "testkit/GreetingCopyAll.h"
#include "testkit/ShownBytes.h"

namespace {

TEST(GreetingProgress, AReplyIsWholeOnlyWithItsLastLine) {
    // Two lines look like an end and are none: "220-220 is" has a hyphen after its code, and " 220
    // nor this" starts with a blank. The reply ends with the line that has the opening code at its
    // very start and a blank after it.
    const std::string multi =
        "220-Welcome\r\n220-220 is not the end\r\n 220 nor this\r\n220 Ready\r\n";
    // Fed one byte at a time, nothing before the last byte makes it whole.
    for (size_t n = 0; n < multi.size(); ++n) {
        EXPECT_EQ(GreetingProgress(multi.substr(0, n)), TGreetingProgress::NeedMore)
            << ShownBytes(multi.substr(0, n));
    }
    // The loop stops one byte short of the full text, so this is the step where the final LF turns
    // NeedMore into Complete.
    EXPECT_EQ(GreetingProgress(multi), TGreetingProgress::Complete);
    EXPECT_EQ(GreetingProgress("220 Ready\r\n"), TGreetingProgress::Complete);
    EXPECT_EQ(GreetingProgress("220 Ready\n"), TGreetingProgress::Complete)
        << "a bare LF ends a line";
    EXPECT_EQ(GreetingProgress("220 Ready"), TGreetingProgress::NeedMore);
    EXPECT_EQ(GreetingProgress("220-A\r\n221 B\r\n"), TGreetingProgress::NeedMore)
        << "the last line carries the first line's code";
    EXPECT_EQ(GreetingProgress("SSH-2.0-OpenSSH_9.6\r\n"), TGreetingProgress::NotFtp);
    EXPECT_EQ(GreetingProgress("SSH-2.0"), TGreetingProgress::NeedMore)
        << "no FTP reply, but its first line is not in yet";
    // Three digits must be followed by a blank or a hyphen in these replies; here a fourth digit
    // follows, so the finished line is judged to be no FTP.
    EXPECT_EQ(GreetingProgress("2200 x\r\n"), TGreetingProgress::NotFtp);
}

// One greeting as it came in, how the reading ended, and everything the program then says about
// it.
struct TJudgeCase {
    const char* title;
    std::string received;
    // Needed beside the bytes, because the same text can mean different things: "220 Rea" gives
    // one reason when the time ran out and another when the server closed.
    TGreetingEnd end;
    // Shows up in the reason when no greeting came in time; in the other rows it has no effect on
    // the texts.
    int32_t waitMs;
    TGreetingVerdict verdict;
    std::string reason;
    std::string tip;
    std::string copy;
};

void PrintTo(const TJudgeCase& c, std::ostream* os) { *os << c.title; }

const TGreetingVerdict kGood = TGreetingVerdict::Good;
const TGreetingVerdict kFailed = TGreetingVerdict::Failed;

// A good greeting has no reason; its first line is both the tip and the part after "ok: ". line is
// used twice, so it is copied and not moved.
TJudgeCase Good(const char* title, std::string received, TGreetingEnd end, std::string line) {
    return {title, std::move(received), end, 10000, kGood, "", line, "ok: " + line};
}

// A failure shows one and the same text as reason and tip, and after "failed: " in the copied
// status, so a row states it once.
TJudgeCase Bad(const char* title, std::string received, TGreetingEnd end, int32_t waitMs,
               std::string reason) {
    return {title, std::move(received), end, waitMs, kFailed, reason, reason, "failed: " + reason};
}

// A whole first line is enough when the buffer fills up: the 220-Banner row is good although its
// last line never came. A full buffer without any line end, 4 + 4092 = 4096 bytes, is no FTP
// server, and its text is cut to 4 + 116 = 120 characters. An unfinished "SSH-2.0" is already
// named as foreign, while an unfinished "220 Rea" could still have become a greeting and counts as
// none.
const TJudgeCase kJudgeCases[] = {
    Good("Ready", "220 Ready\r\n", TGreetingEnd::Complete, "220 Ready"),
    Good("MultiLine", "220-Welcome\r\n220 Ready\r\n", TGreetingEnd::Complete, "220-Welcome"),
    Good("OtherTwoHundred", "230 Logged in\r\n", TGreetingEnd::Complete, "230 Logged in"),
    Good("FullWithWholeFirstLine", "220-Banner\r\n" + std::string(4000, 'b'), TGreetingEnd::Full,
         "220-Banner"),
    Bad("Preliminary", "120 Ready in 5 minutes\r\n", TGreetingEnd::Complete, 10000,
        "FTP server answered: 120 Ready in 5 minutes"),
    Bad("TooManyUsers", "421 Too many users\r\n", TGreetingEnd::Complete, 10000,
        "FTP server answered: 421 Too many users"),
    Bad("NotAllowed", "530 Not allowed from your address\r\n", TGreetingEnd::Complete, 10000,
        "FTP server answered: 530 Not allowed from your address"),
    Bad("ThreeHundred", "331 Password\r\n", TGreetingEnd::Complete, 10000,
        "FTP server answered: 331 Password"),
    Bad("Ssh", "SSH-2.0-OpenSSH_9.6\r\n", TGreetingEnd::Complete, 10000,
        "not an FTP server: SSH-2.0-OpenSSH_9.6"),
    Bad("SshUnended", "SSH-2.0", TGreetingEnd::TimedOut, 10000, "not an FTP server: SSH-2.0"),
    Bad("SshClosed", "SSH-2.0", TGreetingEnd::Closed, 10000, "not an FTP server: SSH-2.0"),
    Bad("FourDigits", "2200 Ready\r\n", TGreetingEnd::Complete, 10000,
        "not an FTP server: 2200 Ready"),
    Bad("EndlessLine", "220 " + std::string(4092, 'x'), TGreetingEnd::Full, 10000,
        "not an FTP server: 220 " + std::string(116, 'x')),
    Bad("Nothing", "", TGreetingEnd::TimedOut, 10000, "no greeting in 10 s"),
    Bad("NothingShortWait", "", TGreetingEnd::TimedOut, 250, "no greeting in 0.25 s"),
    Bad("HalfALine", "220 Rea", TGreetingEnd::TimedOut, 1500, "no greeting in 1.5 s"),
    Bad("MultiLineUnended", "220-Welcome\r\n", TGreetingEnd::TimedOut, 10000,
        "no greeting in 10 s"),
    Bad("ClosedFirst", "", TGreetingEnd::Closed, 10000, "closed without a greeting"),
    Bad("ClosedInTheLine", "220 Rea", TGreetingEnd::Closed, 10000, "closed without a greeting"),
    Bad("GivenUp", "", TGreetingEnd::GaveUp, 10000, "timed out"),
};

class GreetingJudge : public ::testing::TestWithParam<TJudgeCase> {};

TEST_P(GreetingJudge, VerdictReasonTipAndCopyText) {
    const TJudgeCase& c = GetParam();
    // The outcome is worked out from the bytes, the kind of end and the wait alone, so the table
    // needs no socket and no real waiting.
    const TGreetingOutcome o = JudgeGreeting(c.received, c.end, c.waitMs);
    EXPECT_EQ(o.Verdict, c.verdict);
    EXPECT_EQ(o.Reason, c.reason);
    EXPECT_EQ(o.TipLine, c.tip);
    EXPECT_EQ(CopyAllStatus(o), c.copy);
}

INSTANTIATE_TEST_SUITE_P(Table, GreetingJudge, ::testing::ValuesIn(kJudgeCases),
                         [](const ::testing::TestParamInfo<TJudgeCase>& info) {
                             // GoogleTest accepts letters, digits and underscores in these names
                             // and wants each one once, which binds the titles of the table.
                             return std::string(info.param.title);
                         });

TEST(GreetingJudge, TlsFromTheStartReadsNothing) {
    // No bytes go in, as nothing was read. The verdict is one of its own, neither Good nor Failed,
    // and the copied status is a bare "ok" with no line behind it.
    const TGreetingOutcome o = TlsGreetingOutcome();
    EXPECT_EQ(o.Verdict, TGreetingVerdict::TlsNotRead);
    EXPECT_EQ(o.Reason, "");
    EXPECT_EQ(o.TipLine, "TLS from the start: greeting not read");
    EXPECT_EQ(CopyAllStatus(o), "ok");
}

TEST(GreetingLineText, ControlsRemovedAndCutByCharacters) {
    // Control characters are taken out without a blank in their place, so "Hi\tthere" closes up.
    // Of the colour sequence just the escape byte goes; "[31m" is printable and stays.
    EXPECT_EQ(GreetingLineText("220 Hi\tthere\x01\x1b[31mred\x7f"), "220 Hithere[31mred");
    // C1 controls and direction overrides, as UTF-8, go too.
    EXPECT_EQ(GreetingLineText("220 a\xC2\x85"
                               "b\xE2\x80\xAE"
                               "c\xE2\x81\xA6"
                               "d"),
              "220 abcd");
    // One character of two UTF-8 bytes, which tells a limit in characters from one in bytes: the
    // expected line has 4 + 116 = 120 characters but 236 bytes.
    const std::string e = Utf8Text(u"\u00E9");
    std::string many;
    for (int i = 0; i < 200; ++i) many += e;
    std::string cut;
    for (int i = 0; i < 116; ++i) cut += e;
    EXPECT_EQ(GreetingLineText("220 " + many), "220 " + cut);
    // Exactly at the limit nothing is cut.
    EXPECT_EQ(GreetingLineText(std::string(120, 'a')), std::string(120, 'a'));
}

TEST(GreetingLineText, InvalidUtf8IsReadInTheAnsiCodePage) {
    // Letters of the ANSI code page (UTF-8 itself on POSIX) come out as the same letters.
    EXPECT_EQ(GreetingLineText("220 " + AnsiText(u"Gr\u00FC\u00DFe")),
              "220 " + Utf8Text(u"Gr\u00FC\u00DFe"));
    // Bytes that are no UTF-8: decoded by the code page (on POSIX, whose code page is UTF-8,
    // as the replacement character), never passed on as they are.
    const std::string shown = GreetingLineText("220 caf\xE9 \xC3(");
    // The expected text goes through the same code page conversion, so the check holds whichever
    // ANSI code page the machine uses.
    EXPECT_EQ(shown, "220 " + Utf16ToUtf8(AnsiToUtf16Le("caf\xE9 \xC3("), false));
    // With UTF-8 as the code page the result is known byte for byte: \xE9 and \xC3 each lack the
    // continuation bytes they announce and turn into one replacement character (EF BF BD), while
    // the blank and the bracket after them survive.
    if (AnsiCodePageIsUtf8()) {
        EXPECT_EQ(shown, "220 caf\xEF\xBF\xBD \xEF\xBF\xBD(") << ShownBytes(shown);
    }
    // An overlong form and a surrogate are no valid UTF-8 either.
    EXPECT_NE(GreetingLineText("220 \xC0\xAF"), "220 \xC0\xAF");
    // What comes out depends on the code page, so the check is just that the raw bytes do not pass
    // through unchanged.
    EXPECT_NE(GreetingLineText("220 \xED\xA0\x80"), "220 \xED\xA0\x80");
}

TEST(WaitSecondsText, WholeAndPartSeconds) {
    // Milliseconds are shown as seconds without trailing zeros: 10000 gives "10" and not "10.000",
    // and 1500 gives "1.5".
    EXPECT_EQ(WaitSecondsText(10000), "10");
    EXPECT_EQ(WaitSecondsText(1500), "1.5");
    EXPECT_EQ(WaitSecondsText(250), "0.25");
    // The zeros between the point and the digit must stay; dropping them would turn a thousandth
    // of a second into a tenth.
    EXPECT_EQ(WaitSecondsText(1), "0.001");
    EXPECT_EQ(WaitSecondsText(0), "0");
}

}  // namespace
