// Host texts that cannot be host names: the probe fails at once, without a lookup, and
// keeps what the last good lookup found.
#include <gtest/gtest.h>

#include <string>

#include "support/net/VnNetBasic.h"
#include "testkit/Loopback.h"

namespace {

struct TBadHostCase {
    const char* title;
    std::string host;
};

void PrintTo(const TBadHostCase& c, std::ostream* os) { *os << c.title; }

// The platform's address reading takes "127.0.0.1" followed by blanks for 127.0.0.1, so a
// long text of that form would reach the listener if it were handed on.
const TBadHostCase kBadHosts[] = {
    {"empty", ""},
    {"blanks", "   "},
    {"256 characters", "127.0.0.1" + std::string(247, ' ')},
    {"2,000 characters", "127.0.0.1" + std::string(1991, ' ')},
    {"10,000 characters", "127.0.0.1" + std::string(9991, ' ')},
    {"10 MB", "127.0.0.1" + std::string(10 * 1024 * 1024, ' ')},
};

class ProbeBadHost : public ::testing::TestWithParam<TBadHostCase> {};

TEST_P(ProbeBadHost, FailsWithoutLookupAndKeepsTheLastLookup) {
    TLoopbackListener listener;
    ASSERT_TRUE(listener.Ok());
    TNetBasic net;
    ASSERT_TRUE(net.Connect("127.0.0.1", listener.Port()));
    ASSERT_TRUE(listener.WaitAccepted(1));
    net.HostName = "kept name";
    net.HostIP = "kept address";

    const std::string& host = GetParam().host;
    EXPECT_FALSE(net.Connect(host, listener.Port()));
    EXPECT_FALSE(net.IsConnected);
    EXPECT_EQ(net.Socket, 0u);
    EXPECT_EQ(net.ConnectTime, 0u);
    EXPECT_TRUE(net.Host == host);
    EXPECT_EQ(net.Port, listener.Port());
    EXPECT_EQ(net.HostName, "kept name");
    EXPECT_EQ(net.HostIP, "kept address");
    EXPECT_EQ(listener.Accepted(), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, ProbeBadHost, ::testing::ValuesIn(kBadHosts));

}  // namespace
