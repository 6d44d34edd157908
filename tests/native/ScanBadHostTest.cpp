// Entries whose host value names no usable host or port: the worker reports each as a
// failed check without connecting anywhere, and the row shows what was written.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "testkit/ListScan.h"
#include "testkit/Loopback.h"

namespace {

// `section` is the entry's section as stored ("" for none); PORT in it and in `row` stands
// for the listener's port, PORT+65536 for that port plus 65536.
struct TBadHostCase {
    const char* title;
    std::string section;
    std::string row;
};

void PrintTo(const TBadHostCase& c, std::ostream* os) { *os << c.title; }

const std::string kBlanks2000(2000, ' ');

const TBadHostCase kCases[] = {
    // No host: the platform would take the empty text for this machine.
    {"empty host, listener's port", "host=:PORT", ":PORT"},
    {"empty host", "host=", ":21"},
    {"no host key", "user=me", ":21"},
    {"blanks only", "host=    ", ":21"},
    {"an @ only", "host=@", ":21"},
    {"a scheme only", "host=ftp://", ":21"},
    {"no section", "", ":21"},
    {"user part, then an empty host", "host=u:pw@:PORT", ":PORT"},
    {"blanks for a host", "host=u@   :PORT", "   :PORT"},
    // Ports outside 1..65535: their low 16 bits would name the listener's port or another.
    {"port plus 65536", "host=127.0.0.1:PORT+65536", "127.0.0.1:PORT+65536"},
    {"99999", "host=127.0.0.1:99999", "127.0.0.1:99999"},
    {"minus one", "host=127.0.0.1:-1", "127.0.0.1:-1"},
    {"zero", "host=127.0.0.1:0", "127.0.0.1:0"},
    {"hexadecimal beyond the range", "host=127.0.0.1:$1FFFF", "127.0.0.1:$1FFFF"},
    // Longer than any host name; the platform would read it as 127.0.0.1.
    {"a 2,000 character host", "host=127.0.0.1" + kBlanks2000 + ":PORT",
     "127.0.0.1" + kBlanks2000 + ":PORT"},
};

std::string Fill(std::string text, uint16_t port) {
    const std::string plus = "PORT+65536";
    for (size_t at; (at = text.find(plus)) != std::string::npos;)
        text.replace(at, plus.size(), std::to_string(port + 65536));
    for (size_t at; (at = text.find("PORT")) != std::string::npos;)
        text.replace(at, 4, std::to_string(port));
    return text;
}

class ScanBadHost : public ::testing::TestWithParam<TBadHostCase> {};

TEST_P(ScanBadHost, FailsWithoutConnectingAndShowsWhatWasWritten) {
    const TBadHostCase& c = GetParam();
    TLoopbackListener listener;
    ASSERT_TRUE(listener.Ok());
    std::string file = "[CONNECTIONS]\r\n1=Site\r\n2=Check\r\n";
    if (!c.section.empty()) file += "[Site]\r\n" + Fill(c.section, listener.Port()) + "\r\n";
    // A good entry behind it shows that the listener answers.
    file += "[Check]\r\nhost=127.0.0.1:" + std::to_string(listener.Port()) + "\r\n";
    const std::vector<std::string> rows = ScanRows(file);
    ASSERT_EQ(rows.size(), 2u) << ::testing::PrintToString(rows);
    EXPECT_TRUE(rows[0] == "0 bad Site\t" + Fill(c.row, listener.Port())) << rows[0].substr(0, 80);
    EXPECT_EQ(rows[1].rfind("1 good Check\t", 0), 0u) << rows[1];
    EXPECT_TRUE(listener.WaitAccepted(1));
}

INSTANTIATE_TEST_SUITE_P(Table, ScanBadHost, ::testing::ValuesIn(kCases));

// A password holding "@": the probe goes to the host after the last "@", and the row shows
// no byte of the password.
TEST(ScanPassword, HoldingAnAtSignReachesTheHostAndStaysHidden) {
    TLoopbackListener listener;
    ASSERT_TRUE(listener.Ok());
    const std::string port = std::to_string(listener.Port());
    const std::vector<std::string> rows =
        ScanRows(ListText({{"Site", "ftp://u:top@SECRET@127.0.0.1:" + port}}));
    ASSERT_EQ(rows.size(), 1u) << ::testing::PrintToString(rows);
    const std::string good = "0 good Site\t127.0.0.1:" + port + " / 127.0.0.1 / ";
    EXPECT_EQ(rows[0].rfind(good, 0), 0u) << rows[0];
    EXPECT_EQ(rows[0].find("SECRET"), std::string::npos);
    EXPECT_EQ(rows[0].find("top"), std::string::npos);
    EXPECT_TRUE(listener.WaitAccepted(1));
}

}  // namespace
