// A row's texts, colours and geometry, from their one home.
#include <gtest/gtest.h>

#include <string>

#include "connlist/RowLook.h"
#include "support/ini/IniDocument.h"

namespace {

using connlist::TRowCheck;

struct TDetailCase {
    const char* host;
    const char* port;
    bool connected;
    const char* detail;
};

class ResultDetailTest : public ::testing::TestWithParam<TDetailCase> {};

TEST_P(ResultDetailTest, HostPortAndWhatAConnectFound) {
    const TDetailCase& c = GetParam();
    EXPECT_EQ(connlist::ResultDetail(c.host, c.port, c.connected, "10.1.2.3", "server1", 16),
              c.detail);
}

INSTANTIATE_TEST_SUITE_P(Rows, ResultDetailTest,
                         ::testing::Values(TDetailCase{"server1", "21", true,
                                                       "server1:21 / 10.1.2.3 / server1 / 16 mSec"},
                                           TDetailCase{"server1", "21", false, "server1:21"},
                                           TDetailCase{"::1", "2121", false, "[::1]:2121"},
                                           TDetailCase{"::1", "2121", true,
                                                       "[::1]:2121 / 10.1.2.3 / server1 / 16 mSec"},
                                           TDetailCase{"h", "70000", false, "h:70000"}));

TEST(RowLook, AFreshRowShowsTheHostMaskedAndCutAsAReadWould) {
    EXPECT_EQ(connlist::RowDetail("ftp://user:pw@srv:21"), "ftp://user:***@srv:21");
    const std::string longHost(5000, 'h');
    EXPECT_EQ(connlist::RowDetail(longHost), std::string(kValueReadLength, 'h'));
    EXPECT_EQ(connlist::RowDetail(connlist::TEntry{"Site", "ftp://u:p@h"}), "ftp://u:***@h");
}

TEST(RowLook, AnEmptyListSaysWhetherAListWasFound) {
    EXPECT_STREQ(connlist::EmptyListNote(false),
                 "No FTP list. Double-click the path bar below to choose one.");
    EXPECT_STREQ(connlist::EmptyListNote(true), "This FTP list holds no connections.");
}

TEST(RowLook, TheNameLineIsTheNameInBrackets) {
    EXPECT_EQ(connlist::NameLine("Site 1"), "[Site 1]");
    EXPECT_EQ(connlist::NameLine(""), "[]");
    EXPECT_EQ(connlist::NameLine("a\tb"), "[a\tb]");
}

struct TCopyCase {
    TRowCheck check;
    const char* failure;
    const char* line;
    const char* greeting = "";
};

class CopyAllLineTest : public ::testing::TestWithParam<TCopyCase> {};

TEST_P(CopyAllLineTest, RowTextTabWordAndReason) {
    const TCopyCase& c = GetParam();
    EXPECT_EQ(connlist::CopyAllLine("Site", "h:21", c.check, c.failure, c.greeting), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CopyAllLineTest,
    ::testing::Values(TCopyCase{TRowCheck::Unchecked, "", "Site\th:21\t\r\n"},
                      TCopyCase{TRowCheck::Ok, "", "Site\th:21\tok\r\n"},
                      TCopyCase{TRowCheck::Failed, "", "Site\th:21\tfailed\r\n"},
                      TCopyCase{TRowCheck::Failed, "connection refused",
                                "Site\th:21\tfailed: connection refused\r\n"},
                      // A good row whose greeting was read says its first line.
                      TCopyCase{TRowCheck::Ok, "", "Site\th:21\tok: 220 Ready\r\n", "220 Ready"},
                      // Only the side that fits the check is written.
                      TCopyCase{TRowCheck::Failed, "closed without a greeting",
                                "Site\th:21\tfailed: closed without a greeting\r\n", "220 Ready"},
                      TCopyCase{TRowCheck::Unchecked, "", "Site\th:21\t\r\n", "220 Ready"}));

TEST(RowLook, ATipShowsACutRowWholeAndAFailedRowsReason) {
    EXPECT_EQ(connlist::RowTipText("Site", "h:21", false, ""), "");
    EXPECT_EQ(connlist::RowTipText("Site", "h:21", false, "timed out"), "timed out");
    EXPECT_EQ(connlist::RowTipText("Site", "h:21", true, ""), "Site\r\nh:21");
    EXPECT_EQ(connlist::RowTipText("Site", "h:21", true, "timed out"), "Site\r\nh:21\r\ntimed out");
}

TEST(RowLook, AGoodRowsTipShowsItsGreetingNote) {
    EXPECT_EQ(connlist::GreetingNote("", false), "") << "no greeting read: no note";
    EXPECT_EQ(connlist::GreetingNote("220 Ready", false), "220 Ready");
    EXPECT_EQ(connlist::GreetingNote("", true), "TLS from the start: greeting not read");
    EXPECT_EQ(connlist::RowTipText("Site", "h:21", false, "", "220 Ready"), "220 Ready");
    EXPECT_EQ(connlist::RowTipText("Site", "h:21", true, "", "220 Ready"),
              "Site\r\nh:21\r\n220 Ready");
}

TEST(RowLook, ColoursFollowTheCheckAndTheSelection) {
    const connlist::TRowPalette palette{0x00000000, 0x0000FFFF, 0x0000FF00, 0x000000FF};
    EXPECT_EQ(connlist::RowColor(TRowCheck::Unchecked, palette), 0x0000FFFFu);
    EXPECT_EQ(connlist::RowColor(TRowCheck::Ok, palette), 0x0000FF00u);
    EXPECT_EQ(connlist::RowColor(TRowCheck::Failed, palette), 0x000000FFu);

    const connlist::TRowColors plain = connlist::RowColors(TRowCheck::Ok, false, palette);
    EXPECT_EQ(plain.Fill, 0x00000000u);
    EXPECT_EQ(plain.Name, 0x0000FF00u);
    // Half way to white (128/255 of 255 is 128), per byte.
    EXPECT_EQ(plain.Detail, 0x0080FF80u);
    const connlist::TRowColors selected = connlist::RowColors(TRowCheck::Failed, true, palette);
    EXPECT_EQ(selected.Fill, 0x00202020u);  // 32/255 of the way to white
    EXPECT_EQ(selected.Name, 0x000000FFu);
    EXPECT_EQ(selected.Detail, 0x008080FFu);
}

struct TGeometryCase {
    int nameLine, detailLine;
    int dpi;
    int height, left, nameTop, detailTop;
};

class RowGeometryTest : public ::testing::TestWithParam<TGeometryCase> {};

TEST_P(RowGeometryTest, TwoWholeLinesFromTheMeasuredLineHeights) {
    const TGeometryCase& c = GetParam();
    const connlist::TRowGeometry g = connlist::RowGeometry(c.nameLine, c.detailLine, c.dpi);
    EXPECT_EQ(g.Height, c.height);
    EXPECT_EQ(g.TextLeft, c.left);
    EXPECT_EQ(g.NameTop, c.nameTop);
    EXPECT_EQ(g.DetailTop, c.detailTop);
    // Both lines inside the row, the detail below the whole name line.
    EXPECT_GE(g.NameTop, 1);
    EXPECT_GE(g.DetailTop, g.NameTop + c.nameLine);
    EXPECT_LT(g.DetailTop + c.detailLine, g.Height);
}

// The window font's line heights: 13 pixels at 96 dpi, 16, 20 and 25 at 120, 144, 192.
INSTANTIATE_TEST_SUITE_P(Rows, RowGeometryTest,
                         ::testing::Values(TGeometryCase{13, 13, 96, 29, 3, 1, 14},
                                           TGeometryCase{16, 16, 120, 36, 4, 1, 17},
                                           TGeometryCase{20, 20, 144, 45, 5, 2, 22},
                                           TGeometryCase{25, 25, 192, 56, 6, 2, 27},
                                           TGeometryCase{14, 12, 96, 29, 3, 1, 15}));

}  // namespace
