// The scan's side of the greeting check: what the probe pool makes of each greeting in the
// row record it hands over (check, detail, reason, greeting line), for an entry whose
// connection starts with TLS too. What each greeting means is the probe's table
// (NetGreetingTest); this shows the records a scan hands to the window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "testkit/FtpGreeter.h"
#include "testkit/ListScan.h"

namespace {

// Every row record handed over, by row index.
std::vector<TResultRow> Kept(const TScanRecorder& view) {
    std::vector<TResultRow> kept;
    for (const TScanRow& r : view.ShownRows()) {
        if (r.Index >= static_cast<int>(kept.size())) kept.resize(static_cast<size_t>(r.Index) + 1);
        kept[static_cast<size_t>(r.Index)] = r.Result;
    }
    return kept;
}

TEST(ScanGreeting, TheRowRecordsCarryTheVerdictTheReasonAndTheGreeting) {
    TFtpGreeter ready("220 Ready\r\n");
    TFtpGreeter busy("421 Too many users\r\n");
    TFtpGreeter tls("220 never read\r\n");
    ASSERT_TRUE(ready.Ok() && busy.Ok() && tls.Ok());
    const auto at = [](const TFtpGreeter& g) { return "127.0.0.1:" + std::to_string(g.Port()); };
    auto view = std::make_shared<TScanRecorder>();
    TScanRequest request;
    request.Parallel = 3;
    request.Probe.Greeting = true;
    request.Probe.ConnectTimeout = 10000;  // a bound against hanging only
    ScanRows(ListText({{"Ready", at(ready)}, {"Busy", at(busy)}, {"Tls", "ftpis://" + at(tls)}}),
             request, view);
    const std::vector<TResultRow> rows = Kept(*view);
    ASSERT_EQ(rows.size(), 3u);

    EXPECT_EQ(rows[0].Check, TRowCheck::Ok);
    EXPECT_EQ(rows[0].Detail.rfind(at(ready) + " / 127.0.0.1 / ", 0), 0u) << rows[0].Detail;
    EXPECT_EQ(rows[0].Failure, "");
    EXPECT_EQ(rows[0].Greeting, "220 Ready");
    EXPECT_FALSE(rows[0].GreetingNotRead);

    EXPECT_EQ(rows[1].Check, TRowCheck::Failed);
    EXPECT_EQ(rows[1].Detail, at(busy)) << "a failed row's detail: host:port only";
    EXPECT_EQ(rows[1].Failure, "FTP server answered: 421 Too many users");
    EXPECT_EQ(rows[1].Greeting, "");

    EXPECT_EQ(rows[2].Check, TRowCheck::Ok);
    EXPECT_EQ(rows[2].Greeting, "");
    EXPECT_TRUE(rows[2].GreetingNotRead);

    for (TFtpGreeter* g : {&ready, &busy, &tls}) ASSERT_TRUE(g->WaitClientClosed());
    EXPECT_EQ(ready.Received(), "QUIT\r\n");
    EXPECT_EQ(busy.Received(), "QUIT\r\n");
    EXPECT_EQ(tls.Received(), "") << "nothing is sent on a connection that starts with TLS";
}

}  // namespace
