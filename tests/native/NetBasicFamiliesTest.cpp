// The connection probe over both address families, against real listeners on 127.0.0.1
// and ::1; what only IPv6 has; and the choice of address for a name.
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

// A loopback address of each family: what holds for both is run over this table.
struct TFamilyCase {
    const char* name;
    const char* address;
    bool v6;
};

void PrintTo(const TFamilyCase& c, std::ostream* os) { *os << c.name; }

const TFamilyCase kFamilies[] = {{"Ipv4", "127.0.0.1", false}, {"Ipv6", "::1", true}};

class NetBasicFamily : public ::testing::TestWithParam<TFamilyCase> {
protected:
    void SetUp() override {
        if (GetParam().v6 && !HasIpv6Loopback()) {
            GTEST_SKIP() << "this machine has no IPv6 loopback (::1)";
        }
    }
    // The name a connect to the loopback address shows: for ::1 the platform's reverse
    // name or the address; for 127.0.0.1 some name.
    void ExpectShownName(const std::string& shown) const {
        if (GetParam().v6) {
            EXPECT_EQ(shown, ShownNameOfLoopback6());
        } else {
            EXPECT_FALSE(shown.empty());
        }
    }
};

// Generous bound on a loopback connect: it shows the time is measured in milliseconds
// and not some other unit, without making the test depend on the machine's speed.
constexpr uint32_t kLoopbackConnectBoundMs = 3000;

TEST_P(NetBasicFamily, ConnectsToTheLoopbackAddress) {
    const std::string address = GetParam().address;
    TLoopbackListener listener(address);
    ASSERT_TRUE(listener.Ok());
    TNetBasic net;
    net.Timeout = 1500;
    ASSERT_TRUE(net.Connect(address, listener.Port()));
    EXPECT_TRUE(net.IsConnected);
    EXPECT_NE(net.Socket, 0u);
    EXPECT_EQ(net.Host, address);
    EXPECT_EQ(net.Port, listener.Port());
    EXPECT_EQ(net.HostIP, address);
    ExpectShownName(net.HostName);
    EXPECT_LT(net.ConnectTime, kLoopbackConnectBoundMs);
    EXPECT_TRUE(listener.WaitAccepted(1));

    net.Disconnect();
    EXPECT_FALSE(net.IsConnected);
    EXPECT_EQ(net.Socket, 0u);
    // What the lookup found stays for the caller to read.
    EXPECT_EQ(net.HostIP, address);
}

TEST_P(NetBasicFamily, ClosedPortFailsAndClosesTheSocket) {
    const std::string address = GetParam().address;
    TLoopbackListener listener(address);
    ASSERT_TRUE(listener.Ok());
    TNetBasic net;
    // A successful connect first, so that the reset of ConnectTime shows.
    ASSERT_TRUE(net.Connect(address, listener.Port()));
    net.ConnectTime = 77;

    const TClosedLoopbackPort closed(address);
    ASSERT_TRUE(closed.Ok());
    EXPECT_FALSE(net.Connect(address, closed.Port()));
    EXPECT_FALSE(net.IsConnected);
    EXPECT_EQ(net.Socket, 0u);
    EXPECT_EQ(net.ConnectTime, 0u);
    EXPECT_EQ(net.Port, closed.Port());
    EXPECT_EQ(net.HostIP, address);  // the lookup itself succeeded
    // The object stays usable after a failure, over IPv4 and back: it serves both
    // families in turn.
    TLoopbackListener four;
    ASSERT_TRUE(four.Ok());
    EXPECT_TRUE(net.Connect("127.0.0.1", four.Port()));
    EXPECT_EQ(net.HostIP, "127.0.0.1");
    EXPECT_TRUE(net.Connect(address, listener.Port()));
    EXPECT_EQ(net.HostIP, address);
}

TEST_P(NetBasicFamily, UnresolvableNameKeepsTheLastLookup) {
    const std::string address = GetParam().address;
    TLoopbackListener listener(address);
    ASSERT_TRUE(listener.Ok());
    TNetBasic net;
    ASSERT_TRUE(net.Connect(address, listener.Port()));
    const std::string ip = net.HostIP;
    const std::string name = net.HostName;
    EXPECT_EQ(ip, address);

    EXPECT_FALSE(net.Connect("no-such-host.invalid", 2121));
    EXPECT_EQ(net.Host, "no-such-host.invalid");
    EXPECT_EQ(net.Port, 2121);
    EXPECT_EQ(net.HostIP, ip);
    EXPECT_EQ(net.HostName, name);
    EXPECT_FALSE(net.IsConnected);
    EXPECT_EQ(net.Socket, 0u);
    EXPECT_EQ(net.ConnectTime, 0u);
}

// A UDP connect only records the peer, so even a closed port "connects", with a socket of
// the address's family.
TEST_P(NetBasicFamily, UdpSocketConnectsWithoutAListener) {
    const std::string address = GetParam().address;
    TNetBasic net;
    const TClosedLoopbackPort closed(address);
    ASSERT_TRUE(closed.Ok());
    net.UseUdp = true;
    EXPECT_TRUE(net.Connect(address, closed.Port()));
    EXPECT_NE(net.Socket, 0u);
    EXPECT_EQ(net.HostIP, address);
}

INSTANTIATE_TEST_SUITE_P(Table, NetBasicFamily, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<TFamilyCase>& info) {
                             return std::string(info.param.name);
                         });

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
