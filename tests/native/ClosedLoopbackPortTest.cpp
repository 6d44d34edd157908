// The test kit's closed port, on 127.0.0.1 and ::1: every connect to it is refused for as
// long as it is held, and no other socket can take its port meanwhile (so no other test
// process, and no outgoing connect using it as its own port, can make it answer).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/net/VnNetBasic.h"
#include "support/net/VnNetFailure.h"
#include "testkit/Loopback.h"
#include "testkit/LoopbackOs.h"

namespace {

struct TAddressCase {
    const char* name;
    const char* ip;
};

void PrintTo(const TAddressCase& c, std::ostream* os) { *os << c.name; }

class ClosedLoopbackPortTest : public ::testing::TestWithParam<TAddressCase> {
protected:
    void SetUp() override {
        if (std::string(GetParam().ip) == "::1" && !HasIpv6Loopback()) {
            GTEST_SKIP() << "this machine has no IPv6 loopback (::1)";
        }
        ASSERT_TRUE(netUp_);
    }
    void TearDown() override {
        if (netUp_) loopback_os::NetCleanup();
    }
    const std::string ip_ = GetParam().ip;
    const bool netUp_ = loopback_os::NetInit();
};

TEST_P(ClosedLoopbackPortTest, EveryConnectIsRefusedWhileItIsHeld) {
    const TClosedLoopbackPort closed(ip_);
    ASSERT_TRUE(closed.Ok());
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        TNetBasic net;
        EXPECT_FALSE(net.Connect(ip_, closed.Port()));
        EXPECT_EQ(net.Failure.Kind, TNetFailure::Refused);
    }
}

TEST_P(ClosedLoopbackPortTest, NoOtherSocketCanTakeItsPort) {
    const TClosedLoopbackPort closed(ip_);
    ASSERT_TRUE(closed.Ok());
    for (const bool reuse : {false, true}) {
        SCOPED_TRACE(reuse ? "asking to reuse the address" : "a plain bind");
        uint16_t port = closed.Port();
        const intptr_t other = loopback_os::BindOnly(ip_, port, reuse);
        EXPECT_EQ(other, loopback_os::kNoSocket) << "another socket was bound to the held port";
        if (other != loopback_os::kNoSocket) loopback_os::Close(other);
    }
    // The refusal is the held port's doing: a port bound for sharing lets a second socket
    // that asks to reuse the address bind it as well.
    uint16_t shared = 0;
    const intptr_t first = loopback_os::BindOnly(ip_, shared, true);
    ASSERT_NE(first, loopback_os::kNoSocket);
    uint16_t again = shared;
    const intptr_t second = loopback_os::BindOnly(ip_, again, true);
    EXPECT_NE(second, loopback_os::kNoSocket);
    EXPECT_EQ(again, shared);
    if (second != loopback_os::kNoSocket) loopback_os::Close(second);
    loopback_os::Close(first);
}

TEST(ClosedLoopbackPort, OnlyALoopbackAddressIsBound) {
    for (const char* ip : {"0.0.0.0", "10.0.0.1", "::", "not an address"}) {
        SCOPED_TRACE(ip);
        const TClosedLoopbackPort closed(ip);
        EXPECT_FALSE(closed.Ok());
        EXPECT_EQ(closed.Port(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Families, ClosedLoopbackPortTest,
                         ::testing::Values(TAddressCase{"Ipv4", "127.0.0.1"},
                                           TAddressCase{"Ipv6", "::1"}),
                         [](const ::testing::TestParamInfo<TAddressCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
