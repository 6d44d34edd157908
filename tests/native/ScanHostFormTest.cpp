// Host values with a TLS scheme, a path tail or an IPv6 literal: the worker probes the
// host and port they name, and the row shows the host (an IPv6 one in brackets) and port.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "support/net/VnNetBasic.h"
#include "support/net/VnNetOs.h"
#include "testkit/ListScan.h"
#include "testkit/Loopback.h"

namespace {

std::string Fill(std::string text, uint16_t port) {
    for (size_t at; (at = text.find("PORT")) != std::string::npos;)
        text.replace(at, 4, std::to_string(port));
    return text;
}

// Scans a list of one entry "Six" with `host` stored; its one row.
std::string ScanOne(const std::string& host) {
    const std::vector<std::string> rows = ScanRows(ListText({{"Six", host}}));
    EXPECT_EQ(rows.size(), 1u);
    return rows.empty() ? std::string() : rows[0];
}

// PORT stands for the listener's port; `row` is the start of the row, up to the name found
// by the reverse lookup.
struct TGoodFormCase {
    const char* title;
    const char* host;
    const char* row;
};

void PrintTo(const TGoodFormCase& c, std::ostream* os) { *os << c.title; }

const TGoodFormCase kGoodForms[] = {
    {"explicit TLS", "ftpes://127.0.0.1:PORT", "0 good Six\t127.0.0.1:PORT / 127.0.0.1 / "},
    {"TLS, upper case", "FTPS://127.0.0.1:PORT", "0 good Six\t127.0.0.1:PORT / 127.0.0.1 / "},
    {"implicit TLS with a port", "ftpis://u:p@127.0.0.1:PORT",
     "0 good Six\t127.0.0.1:PORT / 127.0.0.1 / "},
    {"a path behind the port", "127.0.0.1:PORT/pub/incoming",
     "0 good Six\t127.0.0.1:PORT / 127.0.0.1 / "},
    {"a backslash path", "ftp://127.0.0.1:PORT\\pub", "0 good Six\t127.0.0.1:PORT / 127.0.0.1 / "},
    {"an IPv4 address in brackets", "[127.0.0.1]:PORT/pub",
     "0 good Six\t127.0.0.1:PORT / 127.0.0.1 / "},
};

class ScanGoodHostForm : public ::testing::TestWithParam<TGoodFormCase> {};

TEST_P(ScanGoodHostForm, ReachesTheListenerAndShowsHostAndPort) {
    const TGoodFormCase& c = GetParam();
    TLoopbackListener listener;
    ASSERT_TRUE(listener.Ok());
    const std::string row = ScanOne(Fill(c.host, listener.Port()));
    EXPECT_EQ(row.rfind(Fill(c.row, listener.Port()), 0), 0u) << row;
    EXPECT_TRUE(listener.WaitAccepted(1));
}

INSTANTIATE_TEST_SUITE_P(Table, ScanGoodHostForm, ::testing::ValuesIn(kGoodForms));

// An IPv6 host is shown in brackets before the port, also when it fails without a connect.
TEST(ScanHostForm, ShowsAnIpv6HostInBracketsWhenThePortIsUnusable) {
    EXPECT_EQ(ScanOne("[::1]:0"), "0 bad Six\t[::1]:0");
    EXPECT_EQ(ScanOne("ftpis://u:pw@[2001:db8::1]:70000/pub"), "0 bad Six\t[2001:db8::1]:70000");
}

// An IPv6 host is probed over IPv6 and shown in brackets before the port; the row goes
// on with the address, the name (the address itself where ::1 has no reverse name) and
// the time.
TEST(ScanHostForm, ProbesAnIpv6HostAndShowsItInBrackets) {
    if (!HasIpv6Loopback()) GTEST_SKIP() << "this machine has no IPv6 loopback (::1)";
    TLoopbackListener listener("::1");
    ASSERT_TRUE(listener.Ok());
    std::string name = "::1";
    {
        TNetBasic started;
        vnnet_os::TNetAddr addr;
        ASSERT_TRUE(vnnet_os::ParseIp6("::1", addr));
        vnnet_os::ReverseName6(addr, name);
    }
    const std::string port = std::to_string(listener.Port());
    const std::string row = ScanOne("ftp://user@[::1]:" + port + "/pub");
    const std::string good = "0 good Six\t[::1]:" + port + " / ::1 / " + name + " / ";
    EXPECT_EQ(row.rfind(good, 0), 0u) << row;
    EXPECT_EQ(row.substr(row.size() - 5), " mSec") << row;
    EXPECT_TRUE(listener.WaitAccepted(1));

    const TClosedLoopbackPort closed("::1");
    ASSERT_TRUE(closed.Ok());
    EXPECT_EQ(ScanOne("[::1]:" + std::to_string(closed.Port())),
              "0 bad Six\t[::1]:" + std::to_string(closed.Port()));
}

}  // namespace
