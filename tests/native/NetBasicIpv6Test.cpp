// The connection probe over IPv6, against real listeners on ::1, and the choice of address
// for a name.
#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <string>
#include <vector>

#include "support/net/VnNetBasic.h"
#include "support/net/VnNetOs.h"
#include "testkit/Loopback.h"

namespace {

using vnnet_os::TFamily;

class NetBasicIpv6 : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HasIpv6Loopback()) GTEST_SKIP() << "this machine has no IPv6 loopback (::1)";
    }
};

// What the probe shows as the name of ::1: the platform's reverse name, or the address
// itself when there is none.
std::string ShownNameOfLoopback6() {
    TNetBasic started;  // the socket library must be up for the lookups
    vnnet_os::TNetAddr addr;
    std::string name;
    if (!vnnet_os::ParseIp6("::1", addr)) return "(no address)";
    return vnnet_os::ReverseName6(addr, name) ? name : "::1";
}

TEST_F(NetBasicIpv6, ConnectsToTheLoopbackAddress) {
    TLoopbackListener listener("::1");
    ASSERT_TRUE(listener.Ok());
    TNetBasic net;
    net.Timeout = 1500;
    ASSERT_TRUE(net.Connect("::1", listener.Port()));
    EXPECT_TRUE(net.IsConnected);
    EXPECT_NE(net.Socket, 0u);
    EXPECT_EQ(net.Host, "::1");
    EXPECT_EQ(net.Port, listener.Port());
    EXPECT_EQ(net.HostIP, "::1");
    EXPECT_EQ(net.HostName, ShownNameOfLoopback6());
    EXPECT_TRUE(listener.WaitAccepted(1));
    net.Disconnect();
    EXPECT_EQ(net.Socket, 0u);
    EXPECT_EQ(net.HostIP, "::1");
}

// Every way of writing the address shows it in the standard form.
TEST_F(NetBasicIpv6, ShowsTheAddressInItsStandardForm) {
    TLoopbackListener listener("::1");
    ASSERT_TRUE(listener.Ok());
    TNetBasic net;
    int connects = 0;
    for (const char* written :
         {"0:0:0:0:0:0:0:1", "0000:0000:0000:0000:0000:0000:0000:0001", "::0001", "0::1"}) {
        ASSERT_TRUE(net.Connect(written, listener.Port())) << written;
        ++connects;
        EXPECT_EQ(net.Host, written);
        EXPECT_EQ(net.HostIP, "::1") << written;
        EXPECT_EQ(net.HostName, ShownNameOfLoopback6()) << written;
    }
    EXPECT_TRUE(listener.WaitAccepted(connects));
}

TEST_F(NetBasicIpv6, ClosedPortFailsAndClosesTheSocket) {
    TLoopbackListener listener("::1");
    ASSERT_TRUE(listener.Ok());
    TNetBasic net;
    ASSERT_TRUE(net.Connect("::1", listener.Port()));
    net.ConnectTime = 77;

    const uint16_t closed = ClosedLoopbackPort("::1");
    ASSERT_NE(closed, 0);
    EXPECT_FALSE(net.Connect("::1", closed));
    EXPECT_FALSE(net.IsConnected);
    EXPECT_EQ(net.Socket, 0u);
    EXPECT_EQ(net.ConnectTime, 0u);
    EXPECT_EQ(net.HostIP, "::1");  // the address itself was read
    // Over IPv4 and back: the object serves both families in turn.
    TLoopbackListener four;
    ASSERT_TRUE(four.Ok());
    EXPECT_TRUE(net.Connect("127.0.0.1", four.Port()));
    EXPECT_EQ(net.HostIP, "127.0.0.1");
    EXPECT_TRUE(net.Connect("::1", listener.Port()));
    EXPECT_EQ(net.HostIP, "::1");
}

TEST_F(NetBasicIpv6, UnresolvableNameKeepsTheLastLookup) {
    TLoopbackListener listener("::1");
    ASSERT_TRUE(listener.Ok());
    TNetBasic net;
    ASSERT_TRUE(net.Connect("::1", listener.Port()));
    const std::string name = net.HostName;
    EXPECT_FALSE(net.Connect("no-such-host.invalid", 2121));
    EXPECT_EQ(net.HostIP, "::1");
    EXPECT_EQ(net.HostName, name);
    EXPECT_EQ(net.Socket, 0u);
}

// A listener whose accept queue is full holds the connect: the probe's own time-out ends
// it, and the socket is closed.
TEST_F(NetBasicIpv6, TimeOutEndsAHeldConnect) {
    TLoopbackListener gate(TLoopbackListener::TGated{}, "::1");
    ASSERT_TRUE(gate.Ok());
    TNetBasic net;
    net.ConnectTimeout = 300;
    EXPECT_FALSE(net.Connect("::1", gate.Port()));
    EXPECT_FALSE(net.IsConnected);
    EXPECT_EQ(net.Socket, 0u);
    EXPECT_EQ(net.HostIP, "::1");
}

// A probe given up before its connect makes none.
TEST_F(NetBasicIpv6, CancelledProbeDoesNotConnect) {
    TLoopbackListener gate(TLoopbackListener::TGated{}, "::1");
    ASSERT_TRUE(gate.Ok());
    const std::atomic<bool> cancel{true};
    TNetBasic net;
    net.Cancel = &cancel;
    EXPECT_FALSE(net.Connect("::1", gate.Port()));
    EXPECT_FALSE(net.IsConnected);
    EXPECT_EQ(net.Socket, 0u);
}

TEST_F(NetBasicIpv6, UdpSocketOfTheAddressFamily) {
    TNetBasic net;
    net.UseUdp = true;
    EXPECT_TRUE(net.Connect("::1", ClosedLoopbackPort("::1")));
    EXPECT_NE(net.Socket, 0u);
    EXPECT_EQ(net.HostIP, "::1");
}

// A name with IPv6 addresses only is connected over IPv6. Only where the machine knows
// such a name for ::1.
TEST_F(NetBasicIpv6, NameWithOnlyAnIpv6AddressConnectsOverIpv6) {
    std::string name;
    {
        TNetBasic started;
        for (const char* candidate : {"ip6-localhost", "ip6-loopback", "localhost6"}) {
            vnnet_os::TNetAddr addr;
            std::string official;
            if (vnnet_os::LookupName(candidate, addr, official) && addr.v6 &&
                vnnet_os::AddressText(addr) == "::1") {
                name = candidate;
                break;
            }
        }
    }
    if (name.empty()) GTEST_SKIP() << "no name of this machine has only the address ::1";
    TLoopbackListener listener("::1");
    ASSERT_TRUE(listener.Ok());
    TNetBasic net;
    ASSERT_TRUE(net.Connect(name, listener.Port()));
    EXPECT_EQ(net.HostIP, "::1");
    EXPECT_FALSE(net.HostName.empty());
    EXPECT_TRUE(listener.WaitAccepted(1));
}

// The address a name lookup's list gives the connect: the first IPv4 one, else the first
// IPv6 one.
struct TPickCase {
    const char* title;
    std::vector<TFamily> families;
    int picked;
};

void PrintTo(const TPickCase& c, std::ostream* os) { *os << c.title; }

const TPickCase kPickCases[] = {
    {"IPv4 only", {TFamily::V4, TFamily::V4}, 0},
    {"IPv6 first, then IPv4", {TFamily::V6, TFamily::V6, TFamily::V4}, 2},
    {"IPv6 only", {TFamily::V6, TFamily::V6}, 0},
    {"another family first", {TFamily::Other, TFamily::V6}, 1},
    {"mixed", {TFamily::V6, TFamily::Other, TFamily::V4, TFamily::V4}, 2},
    {"no address", {}, -1},
    {"other families only", {TFamily::Other}, -1},
};

class PickAddress : public ::testing::TestWithParam<TPickCase> {};

TEST_P(PickAddress, PrefersTheFirstIpv4Address) {
    EXPECT_EQ(vnnet_os::PickAddress(GetParam().families), GetParam().picked);
}

INSTANTIATE_TEST_SUITE_P(Table, PickAddress, ::testing::ValuesIn(kPickCases));

}  // namespace
