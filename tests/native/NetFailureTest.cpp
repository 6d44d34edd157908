// Why a probe failed: the kind TNetBasic keeps beside its result and its text, against
// real cases on the loopback range (a closed port, a listener whose accept queue is full,
// an empty host, port 0, a name under .invalid), and carried by the probe pool to the row.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "scan/ProbePool.h"
#include "support/net/VnNetBasic.h"
#include "support/net/VnNetFailure.h"
#include "testkit/HeldListener.h"
#include "testkit/Loopback.h"

namespace {

struct TFailureCase {
    const char* label;
    std::string host;
    uint16_t port;
    int32_t connectTimeout;
    std::vector<TNetFailure> kinds;  // any of these (a name lookup depends on the machine)
    std::vector<std::string> texts;  // the matching texts
};

TEST(NetFailure, EachFailedProbeTellsWhy) {
    TLoopbackListener open;
    ASSERT_TRUE(open.Ok());
    THeldListener held;
    ASSERT_TRUE(held.Ok());
    const TClosedLoopbackPort closed;
    ASSERT_TRUE(closed.Ok());

    const std::vector<TFailureCase> cases = {
        {"closed port",
         "127.0.0.1",
         closed.Port(),
         0,
         {TNetFailure::Refused},
         {"connection refused"}},
        {"closed port, bounded wait",
         "127.0.0.1",
         closed.Port(),
         10000,
         {TNetFailure::Refused},
         {"connection refused"}},
        {"full accept queue",
         "127.0.0.1",
         held.Port(),
         300,
         {TNetFailure::TimedOut},
         {"timed out"}},
        {"empty host", "", 21, 0, {TNetFailure::NoHost}, {"no host"}},
        {"blank host", "   ", 21, 0, {TNetFailure::NoHost}, {"no host"}},
        {"port 0", "127.0.0.1", 0, 0, {TNetFailure::InvalidPort}, {"invalid port"}},
        {"name too long",
         std::string(300, 'a'),
         21,
         0,
         {TNetFailure::NameNotFound},
         {"name not found"}},
        {"name under .invalid",
         "no-such-host.invalid",
         21,
         0,
         {TNetFailure::NameNotFound, TNetFailure::NameLookupFailed},
         {"name not found", "name lookup failed"}},
    };
    for (const TFailureCase& c : cases) {
        SCOPED_TRACE(c.label);
        TNetBasic net;
        // A successful probe first: its cleared reason must not survive into the failure,
        // and the failure must not survive into the next success.
        ASSERT_TRUE(net.Connect("127.0.0.1", open.Port()));
        EXPECT_EQ(net.Failure.Kind, TNetFailure::None);
        EXPECT_EQ(net.FailureText(), "");
        net.ConnectTimeout = c.connectTimeout;
        EXPECT_FALSE(net.Connect(c.host, c.port));
        bool known = false;
        for (size_t i = 0; i < c.kinds.size(); ++i) {
            if (net.Failure.Kind != c.kinds[i]) continue;
            known = true;
            EXPECT_EQ(net.FailureText(), c.texts[i]);
        }
        EXPECT_TRUE(known) << "kind " << static_cast<int>(net.Failure.Kind) << ", text "
                           << net.FailureText();
        EXPECT_FALSE(net.IsConnected);
        EXPECT_EQ(net.Socket, 0u);
        net.ConnectTimeout = 0;
        ASSERT_TRUE(net.Connect("127.0.0.1", open.Port()));
        EXPECT_EQ(net.Failure.Kind, TNetFailure::None);
    }
}

// A host that can be no name fails before any lookup: the lookup hooks are never called,
// and the address of the probe before stays. An address is looked up (the control).
TEST(NetFailure, NoNameIsEverLookedUp) {
    const TLoopbackListener open;
    ASSERT_TRUE(open.Ok());
    const struct {
        const char* label;
        std::string host;
        TNetFailure kind;
        int lookups;
    } cases[] = {
        {"empty host", "", TNetFailure::NoHost, 0},
        {"spaces only", "    ", TNetFailure::NoHost, 0},
        {"longer than a name", std::string(TNetBasic::kMaxHostName + 1, 'a'),
         TNetFailure::NameNotFound, 0},
        {"an address, looked up", "127.0.0.1", TNetFailure::Refused, 1},
    };
    const TClosedLoopbackPort closed;
    ASSERT_TRUE(closed.Ok());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TNetBasic net;
        ASSERT_TRUE(net.Connect("127.0.0.1", open.Port()));
        const std::string ip = net.HostIP, name = net.HostName;
        int lookups = 0, held = 0;
        net.LookupPhase = [&lookups](bool inLookup) { lookups += inLookup ? 1 : 0; };
        net.HoldLookup = [&held](const std::string&) { ++held; };
        EXPECT_FALSE(net.Connect(c.host, closed.Port()));
        EXPECT_EQ(net.Failure.Kind, c.kind);
        EXPECT_EQ(lookups, c.lookups);
        EXPECT_EQ(held, c.lookups);
        if (c.lookups == 0) {
            EXPECT_EQ(net.HostIP, ip);
            EXPECT_EQ(net.HostName, name);
        }
    }
}

TEST(NetFailure, FailedStartupIsNetworkUnavailable) {
    TNetBasic net(0x0000);  // version 0.0: refused
    ASSERT_NE(net.StartupError, 0);
    EXPECT_FALSE(net.Connect("127.0.0.1", 21));
    EXPECT_EQ(net.Failure.Kind, TNetFailure::NetworkUnavailable);
    EXPECT_EQ(net.FailureText(), "network unavailable");
}

TEST(NetFailure, TextOfEveryKind) {
    const struct {
        TNetError error;
        const char* text;
    } cases[] = {
        {{TNetFailure::None, 0}, ""},
        {{TNetFailure::NoHost, 0}, "no host"},
        {{TNetFailure::InvalidPort, 0}, "invalid port"},
        {{TNetFailure::NameNotFound, 0}, "name not found"},
        {{TNetFailure::NameLookupFailed, 11002}, "name lookup failed"},
        {{TNetFailure::Refused, 111}, "connection refused"},
        {{TNetFailure::TimedOut, 0}, "timed out"},
        {{TNetFailure::NetworkUnreachable, 10051}, "network unreachable"},
        {{TNetFailure::HostUnreachable, 10065}, "host unreachable"},
        {{TNetFailure::Other, 10049}, "connection failed (error 10049)"},
        {{TNetFailure::Other, 0}, "connection failed (error 0)"},
        {{TNetFailure::NetworkUnavailable, 10092}, "network unavailable"},
        {{TNetFailure::OutOfMemory, 0}, "out of memory"},
    };
    for (const auto& c : cases) EXPECT_EQ(NetFailureText(c.error), c.text);
}

// Only a failure that may pass by itself (no name server, no network, a time-out) is
// told apart, by its kind.
TEST(NetFailure, WhichFailuresMayPass) {
    const struct {
        TNetFailure kind;
        bool mayPass;
    } cases[] = {
        {TNetFailure::None, false},
        {TNetFailure::NoHost, false},
        {TNetFailure::InvalidPort, false},
        {TNetFailure::NameNotFound, false},
        {TNetFailure::NameLookupFailed, true},
        {TNetFailure::Refused, false},
        {TNetFailure::TimedOut, true},
        {TNetFailure::NetworkUnreachable, true},
        {TNetFailure::HostUnreachable, true},
        {TNetFailure::Other, false},
        {TNetFailure::NetworkUnavailable, false},
        {TNetFailure::OutOfMemory, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        EXPECT_EQ(NetFailureMayPass(c.kind), c.mayPass);
    }
}

// The pool hands each job's reason and its kind back with its row: a refused connect, a
// port written outside 1..65535 (never connected to), and none for a job that connected.
TEST(NetFailure, PoolCarriesTheReasonToTheJob) {
    TLoopbackListener open;
    ASSERT_TRUE(open.Ok());
    const TClosedLoopbackPort closed;
    ASSERT_TRUE(closed.Ok());
    auto job = [](int index, uint16_t port, const std::string& badPort) {
        auto j = std::make_shared<TProbeJob>();
        j->Index = index;
        j->Result.Name = "E" + std::to_string(index);
        j->Host = "127.0.0.1";
        j->Port = port;
        j->BadPort = badPort;
        return j;
    };
    const std::vector<std::shared_ptr<TProbeJob>> jobs = {
        job(0, closed.Port(), ""), job(1, 4464, "70000"), job(2, open.Port(), "")};
    {
        TProbePool pool(2, TProbeSettings{});
        for (const auto& j : jobs) pool.Submit(j);
        for (const auto& j : jobs) ASSERT_TRUE(pool.WaitDone(*j, std::chrono::seconds(30)));
    }
    EXPECT_EQ(jobs[0]->Result.Check, TRowCheck::Failed);
    EXPECT_EQ(jobs[0]->Result.Failure, "connection refused");
    EXPECT_EQ(jobs[0]->Result.FailureKind, TNetFailure::Refused);
    EXPECT_EQ(jobs[0]->Result.Detail, "127.0.0.1:" + std::to_string(closed.Port()))
        << "detail as before";
    EXPECT_EQ(jobs[1]->Result.Check, TRowCheck::Failed);
    EXPECT_EQ(jobs[1]->Result.Failure, "invalid port");
    EXPECT_EQ(jobs[1]->Result.FailureKind, TNetFailure::InvalidPort);
    EXPECT_EQ(jobs[1]->Result.Detail, "127.0.0.1:70000");
    EXPECT_EQ(jobs[2]->Result.Check, TRowCheck::Ok);
    EXPECT_EQ(jobs[2]->Result.Failure, "");
    EXPECT_EQ(jobs[2]->Result.FailureKind, TNetFailure::None);
}

}  // namespace
