// The greeting check of the probe against loopback listeners that speak as FTP servers
// do: what each greeting gives, and that the probe sends "QUIT" CR LF and nothing else
// (nothing at all with the check off or on a connection that starts with TLS).
#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <string>
#include <thread>

#include "support/base/IniUtf16.h"
#include "support/base/VnCodePage.h"
#include "support/funclib/VnFuncLib.h"
#include "support/net/VnNetBasic.h"
#include "support/net/VnNetGreeting.h"
#include "testkit/AnsiText.h"
#include "testkit/FtpGreeter.h"
#include "testkit/GreetingCopyAll.h"
#include "testkit/ShownBytes.h"

namespace {

using TMode = TFtpGreeter::TMode;

// The wait of every row but the silent one: a bound against hanging only.
constexpr int32_t kLongWaitMs = 10000;
// The silent row's wait: the probe gives up after it.
constexpr int32_t kShortWaitMs = 250;

// One row of the greeting table: what the server sends and in which manner, how long the probe
// waits, and what must come out. Of the two texts only one is filled, since Good leaves reason
// empty and Bad leaves line empty; the test picks the one to compare by verdict.
struct TGreetCase {
    const char* title;
    std::string greeting;
    TMode mode;
    int32_t waitMs;
    TGreetingVerdict verdict;
    std::string reason;  // also the tooltip; Copy all says "failed: " and it
    std::string line;    // on a good row: the tooltip; Copy all says "ok: " and it
};

// GoogleTest finds this through the argument's namespace and prints the title on a failure;
// without it the row would be shown as raw bytes.
void PrintTo(const TGreetCase& c, std::ostream* os) { *os << c.title; }

// A row that must pass. It takes no wait, because its greeting does arrive and the long bound
// should not be reached.
TGreetCase Good(const char* title, std::string greeting, TMode mode, std::string line) {
    return {title, std::move(greeting), mode, kLongWaitMs, TGreetingVerdict::Good, "", line};
}

// A row that must fail. The wait is a parameter here because the silent row has to run out its
// time, which would cost ten seconds with the long one.
TGreetCase Bad(const char* title, std::string greeting, TMode mode, int32_t waitMs,
               std::string reason) {
    return {title, std::move(greeting), mode, waitMs, TGreetingVerdict::Failed, reason, ""};
}

// Repeats a whole string, where the count constructor of std::string repeats one char only: a
// letter such as U+00E9 takes two bytes in UTF-8. Zero or a negative n gives an empty string.
std::string Repeated(const std::string& piece, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += piece;
    return s;
}

// The shown line is the first one, cut to 120 characters, not bytes: "220 " and 116 letters U+00E9
// make 120 characters but 4 + 232 = 236 bytes. EndlessLine sends 4 + 4092 = 4096 bytes with no
// line end and fails in spite of its 220. Control characters are dropped singly, U+0085 (the bytes
// C2 85) among them, so of an escape sequence the printable "[31m" stays. A line that is not valid
// UTF-8 is read as ANSI as a whole.
const TGreetCase kGreetCases[] = {
    Good("Ready", "220 Sitelark test server ready\r\n", TMode::Whole,
         "220 Sitelark test server ready"),
    Good("MultiLine", "220-Welcome\r\n220-Second line\r\n220 Ready\r\n", TMode::Whole,
         "220-Welcome"),
    Bad("TooManyUsers", "421 Too many users\r\n", TMode::Whole, kLongWaitMs,
        "FTP server answered: 421 Too many users"),
    Bad("NotAllowed", "530 Not allowed from your address\r\n", TMode::Whole, kLongWaitMs,
        "FTP server answered: 530 Not allowed from your address"),
    Bad("SshBanner", "SSH-2.0-OpenSSH_9.6\r\n", TMode::Whole, kLongWaitMs,
        "not an FTP server: SSH-2.0-OpenSSH_9.6"),
    Bad("HttpReply", "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n", TMode::Whole,
        kLongWaitMs, "not an FTP server: HTTP/1.1 400 Bad Request"),
    Bad("Silence", "", TMode::Silent, kShortWaitMs, "no greeting in 0.25 s"),
    Bad("ClosedBeforeAnyReply", "", TMode::CloseFirst, kLongWaitMs, "closed without a greeting"),
    Good("OneByteAtATime", "220-Hello\r\n220-there\r\n220 Ready\r\n", TMode::ByteAtATime,
         "220-Hello"),
    Bad("EndlessLine", "220 " + std::string(4092, 'x'), TMode::Whole, kLongWaitMs,
        "not an FTP server: 220 " + std::string(116, 'x')),
    Good("ControlCharacters", "220 Hi\tthere\x01\x1b[31mred\x7f\xC2\x85!\r\n", TMode::Whole,
         "220 Hithere[31mred!"),
    Good("LongLineCutByCharacters", "220 " + Repeated(Utf8Text(u"\u00E9"), 200) + "\r\n",
         TMode::Whole, "220 " + Repeated(Utf8Text(u"\u00E9"), 116)),
    Good("AnsiLetters", "220 " + AnsiText(u"Gr\u00FC\u00DFe") + "\r\n", TMode::Whole,
         "220 " + Utf8Text(u"Gr\u00FC\u00DFe")),
    Good("InvalidUtf8", "220 caf\xE9 \xC3(\r\n", TMode::Whole,
         "220 " + Utf16ToUtf8(AnsiToUtf16Le("caf\xE9 \xC3("), false)),
};

// A probe set up as a scan sets it up, with the greeting check on and the row's wait.
TProbeOptions GreetingOptions(int32_t waitMs) {
    TProbeOptions o;
    o.Greeting = true;
    // The connect's own time limit also bounds the wait for the greeting, so the silent row's 250
    // ms comes back as "no greeting in 0.25 s".
    o.ConnectTimeout = waitMs;
    return o;
}

class NetGreeting : public ::testing::TestWithParam<TGreetCase> {};

// Runs one row through a real connect. A bad greeting does not make the connect fail: Connect
// still returns true and Failure stays None, and the bad news is found in Greeting alone. With the
// check on, the probe has also closed its socket by the time Connect returns, whatever the
// verdict.
TEST_P(NetGreeting, VerdictTextsAndOnlyQuitSent) {
    const TGreetCase& c = GetParam();
    TFtpGreeter server(c.greeting, c.mode);
    ASSERT_TRUE(server.Ok());
    TNetBasic net(GreetingOptions(c.waitMs));
    ASSERT_TRUE(net.Connect("127.0.0.1", server.Port())) << net.FailureText();
    EXPECT_FALSE(net.IsConnected) << "closed at once after QUIT";
    EXPECT_EQ(net.Socket, 0u);
    EXPECT_EQ(net.Failure.Kind, TNetFailure::None);

    const TGreetingOutcome& g = net.Greeting;
    EXPECT_EQ(g.Verdict, c.verdict);
    EXPECT_EQ(g.Reason, c.reason);
    if (c.verdict == TGreetingVerdict::Good) {
        EXPECT_EQ(g.TipLine, c.line) << ShownBytes(g.TipLine);
        EXPECT_EQ(CopyAllStatus(g), "ok: " + c.line);
    } else {
        // On a failed row the tooltip repeats the reason, so the row's empty line field is not
        // compared.
        EXPECT_EQ(g.TipLine, c.reason);
        EXPECT_EQ(CopyAllStatus(g), "failed: " + c.reason);
    }

    // The server's record is complete only when the client's side has closed; read earlier, it
    // could miss the QUIT or extra bytes after it.
    ASSERT_TRUE(server.WaitClientClosed());
    EXPECT_EQ(server.Received(), "QUIT\r\n") << ShownBytes(server.Received());
}

// The titles become parts of test names, so they have to be unique and made of letters and digits,
// without blanks.
INSTANTIATE_TEST_SUITE_P(Table, NetGreeting, ::testing::ValuesIn(kGreetCases),
                         [](const ::testing::TestParamInfo<TGreetCase>& info) {
                             return std::string(info.param.title);
                         });

// Guards the default: with the option untouched, a connect leaves the socket open for the caller
// and the greeting unread, although the server has one to send.
TEST(NetGreetingOff, NothingReadNothingSent) {
    TFtpGreeter server("220 Ready\r\n");
    ASSERT_TRUE(server.Ok());
    TProbeOptions o;
    ASSERT_FALSE(o.Greeting) << "off by default";
    TNetBasic net(o);
    ASSERT_TRUE(net.Connect("127.0.0.1", server.Port()));
    EXPECT_TRUE(net.IsConnected) << "the connect alone, as without the check";
    EXPECT_EQ(net.Greeting.Verdict, TGreetingVerdict::NotChecked);
    EXPECT_EQ(net.Greeting.TipLine, "");
    EXPECT_EQ(net.Greeting.Reason, "");
    // The probe has not closed this connection itself, so the test must do it before it waits for
    // the server to see the close.
    net.Disconnect();
    ASSERT_TRUE(server.WaitClientClosed());
    EXPECT_EQ(server.Received(), "");
}

// The check is switched on here, yet TLS from the start overrides it: a plain-text QUIT has no
// place before a TLS handshake. The outcome is a verdict of its own, neither Good nor Failed, and
// the tooltip says why there is no greeting.
TEST(NetGreetingTls, NoGreetingReadNothingSent) {
    TFtpGreeter server("220 Ready\r\n");
    ASSERT_TRUE(server.Ok());
    TNetBasic net(GreetingOptions(kLongWaitMs));
    // Set before Connect, which does the greeting check as part of its work.
    net.TlsFromStart = true;
    ASSERT_TRUE(net.Connect("127.0.0.1", server.Port()));
    EXPECT_TRUE(net.IsConnected) << "the connect's verdict stands";
    EXPECT_EQ(net.Greeting.Verdict, TGreetingVerdict::TlsNotRead);
    EXPECT_EQ(net.Greeting.TipLine, "TLS from the start: greeting not read");
    net.Disconnect();
    ASSERT_TRUE(server.WaitClientClosed());
    EXPECT_EQ(server.Received(), "");
}

// Either sign is enough by itself. Port 2990 counts through its prefix, in capitals too, and
// "server1" through port 990 alone. The prefixes ftps and ftpes on port 21 do not count: there the
// session starts in plain text and changes to TLS later.
TEST(NetGreetingTls, ImplicitTlsPrefixOrPort990) {
    EXPECT_TRUE(HostStartsWithTls("ftpis://server1", 990));
    EXPECT_TRUE(HostStartsWithTls("FTPIS://server1:2990", 2990));
    EXPECT_TRUE(HostStartsWithTls("ftp://server1:990", 990));
    EXPECT_TRUE(HostStartsWithTls("server1", 990));
    EXPECT_FALSE(HostStartsWithTls("ftps://server1", 21));
    EXPECT_FALSE(HostStartsWithTls("ftpes://server1", 21));
    EXPECT_FALSE(HostStartsWithTls("server1:2121", 2121));
    EXPECT_FALSE(HostStartsWithTls("http://ftpis://server1", 21)) << "only a leading prefix counts";
}

TEST(NetGreetingFailedConnect, NoGreetingOutcome) {
    TFtpGreeter server("220 Ready\r\n");
    ASSERT_TRUE(server.Ok());
    TNetBasic net(GreetingOptions(kLongWaitMs));
    ASSERT_TRUE(net.Connect("127.0.0.1", server.Port()));
    // The first greeting has to be good, or the NotChecked below would prove nothing about
    // clearing it.
    ASSERT_EQ(net.Greeting.Verdict, TGreetingVerdict::Good);
    // The next connect fails: what the last greeting said is gone.
    EXPECT_FALSE(net.Connect("", 21));
    EXPECT_EQ(net.Greeting.Verdict, TGreetingVerdict::NotChecked);
    EXPECT_EQ(net.Greeting.TipLine, "");
}

// Calls CheckGreeting directly so that it can pass a cancel flag. The probe has default options,
// so Connect skips its own check and leaves an open socket to work on. Giving up ends the wait
// early with "timed out", but QUIT is still sent.
TEST(NetGreetingCancel, AGivenUpProbeStopsWaitingAndStillSaysQuit) {
    TFtpGreeter server("", TMode::Silent);
    ASSERT_TRUE(server.Ok());
    TNetBasic net;
    ASSERT_TRUE(net.Connect("127.0.0.1", server.Port()));
    std::atomic<bool> cancel{false};
    // Given up once the server holds the connection, silent; the wait (10 s) never ends.
    std::thread giveUp([&] {
        // The flag is set only after the accept, so the cancel meets a connection the server
        // already holds. Should the accept fail, the flag stays false and CheckGreeting is left to
        // its time limit.
        if (server.WaitAccepted()) cancel = true;
    });
    // A wait of 0 stands for ten seconds, as GreetingWaitMs(0) shows, so an early end can come
    // only from the flag.
    const TGreetingOutcome g = CheckGreeting(net.Socket, 0, &cancel);
    // The thread uses server and cancel by reference, so it must end before they go. No ASSERT may
    // stand between its start and this join: returning with a joinable thread ends the whole
    // program.
    giveUp.join();
    net.Disconnect();
    EXPECT_EQ(g.Verdict, TGreetingVerdict::Failed);
    EXPECT_EQ(g.Reason, "timed out");
    ASSERT_TRUE(server.WaitClientClosed());
    EXPECT_EQ(server.Received(), "QUIT\r\n");
}

// Zero and negative waits both become 10000 ms, and a positive one is taken as it is. The last row
// ties the rule to the default options, which must also give ten seconds.
TEST(GreetingWait, TheConnectWaitOrTenSeconds) {
    EXPECT_EQ(GreetingWaitMs(0), 10000);
    EXPECT_EQ(GreetingWaitMs(-5), 10000);
    EXPECT_EQ(GreetingWaitMs(2500), 2500);
    EXPECT_EQ(GreetingWaitMs(TProbeOptions{}.ConnectTimeout), 10000);
}

}  // namespace
