// The connection probe against real listeners on the IPv4 loopback range. What holds for
// both address families is in NetBasicFamiliesTest.cpp.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <thread>

#include "support/net/VnNetBasic.h"
#include "support/net/VnNetOs.h"
#include "testkit/Loopback.h"
#include "testkit/LoopbackOs.h"

namespace {

// Drives one TNetBasic at a time against local listeners and checks both sides: the probe's public
// fields, and what the listener saw accepted or closed. The cases follow the probe's life, from
// its idle defaults through connects by name and by address, a refused startup, reconnects and
// destruction, to a probe built from options. A connect replaces the connection before it, so one
// object can be used again without a Disconnect in between. The last test checks the millisecond
// tick by itself.
TEST(TNetBasic, StartsIdle) {
    TNetBasic net;
    EXPECT_EQ(net.StartupError, 0);
    EXPECT_EQ(net.Port, 21);
    EXPECT_EQ(net.Timeout, 5000);
    EXPECT_FALSE(net.IsConnected);
    EXPECT_FALSE(net.UseUdp);
    EXPECT_EQ(net.Socket, 0u);
    EXPECT_EQ(net.ConnectTime, 0u);
    EXPECT_TRUE(net.Host.empty());
    EXPECT_TRUE(net.HostIP.empty());
    EXPECT_TRUE(net.HostName.empty());
}

TEST(TNetBasic, ConnectsByName) {
    TLoopbackListener listener;
    ASSERT_TRUE(listener.Ok());
    TNetBasic net;
    ASSERT_TRUE(net.Connect("localhost", listener.Port()));
    EXPECT_EQ(net.Host, "localhost");
    EXPECT_EQ(net.HostIP, "127.0.0.1");
    EXPECT_FALSE(net.HostName.empty());
    EXPECT_TRUE(listener.WaitAccepted(1));
}

// An address of 127.0.0.0/8 that the platform's reverse lookup finds no name for, or "".
std::string LoopbackAddressWithoutName() {
    TNetBasic started;  // the socket library must be up for the lookups
    for (int last = 2; last < 40; ++last) {
        const std::string ip = "127.0.0." + std::to_string(last);
        uint32_t addr = 0, first = 0;
        std::string name;
        if (vnnet_os::ParseDotted(ip, addr) && !vnnet_os::LookupAddress(addr, first, name)) {
            return ip;
        }
    }
    return "";
}

// A failed reverse lookup must not fail the connect: the address text takes the place of the name.
TEST(TNetBasic, DottedAddressWithoutReverseNameStillConnects) {
    const std::string ip = LoopbackAddressWithoutName();
    if (ip.empty()) GTEST_SKIP() << "every address tried has a reverse name here";
    TLoopbackListener listener(ip);
    ASSERT_TRUE(listener.Ok()) << ip;
    TNetBasic net;
    ASSERT_TRUE(net.Connect(ip, listener.Port()));
    EXPECT_EQ(net.HostIP, ip);
    EXPECT_EQ(net.HostName, ip);
    EXPECT_TRUE(net.IsConnected);
    EXPECT_TRUE(listener.WaitAccepted(1));
}

TEST(TNetBasic, FailedStartupRefusesEveryConnect) {
    TLoopbackListener listener;
    ASSERT_TRUE(listener.Ok());
    TNetBasic net(0x0000);
    EXPECT_NE(net.StartupError, 0);
    // Marker values show that a refused Connect returns before it stores its arguments or resets
    // the time.
    net.Host = "before";
    net.Port = 99;
    net.ConnectTime = 7;
    EXPECT_FALSE(net.Connect("127.0.0.1", listener.Port()));
    EXPECT_EQ(net.Host, "before");
    EXPECT_EQ(net.Port, 99);
    EXPECT_EQ(net.ConnectTime, 7u);
    EXPECT_TRUE(net.HostIP.empty());
    EXPECT_FALSE(net.IsConnected);
    EXPECT_EQ(net.Socket, 0u);
    EXPECT_EQ(listener.Accepted(), 0);
}

TEST(TNetBasic, ConnectWhileConnectedClosesTheFirstConnection) {
    TLoopbackListener listener("127.0.0.1", /*holdConnections=*/true);
    ASSERT_TRUE(listener.Ok());
    TNetBasic net;
    ASSERT_TRUE(net.Connect("127.0.0.1", listener.Port()));
    ASSERT_TRUE(listener.WaitAccepted(1));
    EXPECT_EQ(listener.ClosedByPeer(), 0);

    // No Disconnect comes before this call, so the first close the listener sees must come from
    // Connect itself.
    ASSERT_TRUE(net.Connect("127.0.0.1", listener.Port()));
    EXPECT_TRUE(listener.WaitAccepted(2));
    EXPECT_TRUE(listener.WaitClosedByPeer(1));
    EXPECT_TRUE(net.IsConnected);

    net.Disconnect();
    EXPECT_TRUE(listener.WaitClosedByPeer(2));
    EXPECT_EQ(listener.ClosedByPeer(), 2);
}

TEST(TNetBasic, DestructorClosesTheConnection) {
    TLoopbackListener listener("127.0.0.1", /*holdConnections=*/true);
    ASSERT_TRUE(listener.Ok());
    {
        TNetBasic net;
        ASSERT_TRUE(net.Connect("127.0.0.1", listener.Port()));
        ASSERT_TRUE(listener.WaitAccepted(1));
    }
    EXPECT_TRUE(listener.WaitClosedByPeer(1));
}

TEST(TNetBasic, ServesManyConnectsInTurn) {
    TLoopbackListener listener;
    ASSERT_TRUE(listener.Ok());
    const TClosedLoopbackPort closed;
    ASSERT_TRUE(closed.Ok());
    TNetBasic net;
    net.Timeout = 1500;
    constexpr int kRounds = 40;
    int connected = 0;
    for (int i = 0; i < kRounds; ++i) {
        // Every fourth attempt goes to the closed port.
        const bool open = i % 4 != 3;
        const bool ok = net.Connect("127.0.0.1", open ? listener.Port() : closed.Port());
        EXPECT_EQ(ok, open) << "round " << i;
        EXPECT_EQ(net.IsConnected, open);
        if (ok) ++connected;
        if (i % 2 == 0) net.Disconnect();  // the others are closed by the next Connect
        EXPECT_EQ(net.Socket != 0, ok && i % 2 != 0);
    }
    EXPECT_TRUE(listener.WaitAccepted(connected));
    EXPECT_EQ(connected, kRounds * 3 / 4);
}

// A probe set up from options, as a scan sets up each of its probes: every option lands,
// and the time-out reaches the socket it connects with.
struct TOptionsCase {
    const char* name;
    TProbeOptions options;
    // Whether startup is expected to succeed with these options; Connect must then give the same
    // result.
    bool starts;
};

// GoogleTest finds this overload by argument type and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const TOptionsCase& c, std::ostream* os) { *os << c.name; }

class NetBasicOptions : public ::testing::TestWithParam<TOptionsCase> {};

TEST_P(NetBasicOptions, EveryOptionReachesTheProbe) {
    const TOptionsCase& c = GetParam();
    TLoopbackListener listener;
    ASSERT_TRUE(listener.Ok());
    TNetBasic net(c.options);
    EXPECT_EQ(net.StartupError == 0, c.starts);
    EXPECT_EQ(net.Timeout, c.options.Timeout);
    EXPECT_EQ(net.ConnectTimeout, c.options.ConnectTimeout);
    ASSERT_EQ(net.Connect("127.0.0.1", listener.Port()), c.starts);
    if (c.starts) {
        // Reads the time-out back from the socket, not from the probe's field, so it needs the
        // live connection asserted above.
        EXPECT_EQ(loopback_os::ReceiveTimeoutMs(static_cast<intptr_t>(net.Socket)),
                  c.options.Timeout);
    }
}

// The case names become part of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, NetBasicOptions,
    ::testing::Values(
        TOptionsCase{"ScanDefaults", TProbeOptions{}, true},
        TOptionsCase{"OwnTimeouts", TProbeOptions{0x0202, 700, 4000, false, {}}, true},
        TOptionsCase{"VersionThatCannotStart", TProbeOptions{0x0000, 900, 0, false, {}}, false}),
    [](const ::testing::TestParamInfo<TOptionsCase>& info) { return info.param.name; });

TEST(TickCountMs, CountsMilliseconds) {
    const uint32_t a = TickCountMs();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    // Unsigned subtraction stays right when the counter wraps: from 0xFFFFFFF0 to 0x2C is still
    // 60.
    const uint32_t elapsed = TickCountMs() - a;
    // A sleep lasts at least as long as asked; the tick may lag by one timer period.
    EXPECT_GE(elapsed, 40u);
    // A tick in microseconds would give at least 60000 for this sleep and fail here; one in
    // seconds would fail the lower bound.
    EXPECT_LT(elapsed, 60000u);
}

}  // namespace
