// The result list's rows: one record a row, its text and colour derived from it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/ResultRows.h"

namespace {

// The colour the drawing gives row `row`'s name.
uint32_t NameColor(const TResultRows& rows, int row, const TSettings& s) {
    return connlist::RowColors(rows.At(row).Check, false, RowPalette(s)).Name;
}

// Builds a row whose detail is the name and ":21", so expected texts follow from the name alone.
// The values are matched to the members by position, and the greeting members keep their defaults
// until a test sets them.
TResultRow Row(const std::string& name, TRowCheck check = TRowCheck::Unchecked,
               const std::string& failure = std::string()) {
    return TResultRow{name, name + ":21", check, failure};
}

TEST(ResultRows, TextIsNameTabDetailAndColourFollowsTheCheck) {
    TResultRows rows;
    rows.Assign({Row("Home"), Row("a\tb", TRowCheck::Ok), Row("Gone", TRowCheck::Failed, "x")});
    TSettings s;
    s.NormColor = 1;
    s.GoodColor = 2;
    s.BadColor = 3;
    EXPECT_EQ(rows.Text(0), "Home\tHome:21");
    // A name holding a TAB stays whole: nothing is split back out of the text.
    EXPECT_EQ(rows.At(1).Name, "a\tb");
    EXPECT_EQ(rows.Text(1), "a\tb\ta\tb:21");
    EXPECT_EQ(NameColor(rows, 0, s), 1u);
    EXPECT_EQ(NameColor(rows, 1, s), 2u);
    EXPECT_EQ(NameColor(rows, 2, s), 3u);
    // Out of range: no text, an unchecked empty row, the normal colour.
    for (int out : {-1, 3}) {
        EXPECT_EQ(rows.Text(out), "");
        EXPECT_EQ(rows.At(out).Name, "");
        EXPECT_EQ(rows.At(out).Check, TRowCheck::Unchecked);
        EXPECT_EQ(NameColor(rows, out, s), 1u);
    }
}

TEST(ResultRows, ChecksReplaceAppendAtTheEndOnlyAndKeepAFailureOnlyWhenFailed) {
    TResultRows rows;
    rows.Assign({Row("A"), Row("B")});
    EXPECT_TRUE(rows.SetChecked(1, Row("B2", TRowCheck::Failed, "timed out")));
    EXPECT_TRUE(rows.SetChecked(2, Row("C", TRowCheck::Ok, "ignored")));
    EXPECT_FALSE(rows.SetChecked(4, Row("far", TRowCheck::Ok)));
    EXPECT_FALSE(rows.SetChecked(-1, Row("neg", TRowCheck::Ok)));
    ASSERT_EQ(rows.Count(), 3);
    EXPECT_EQ(rows.At(1).Name, "B2");
    EXPECT_EQ(rows.At(1).Failure, "timed out");
    EXPECT_EQ(rows.At(2).Failure, "") << "a reached host has no failure reason";
    TResultRow good = Row("C", TRowCheck::Ok, "ignored");
    good.FailureKind = TNetFailure::TimedOut;
    EXPECT_TRUE(rows.SetChecked(2, good));
    EXPECT_EQ(rows.At(2).FailureKind, TNetFailure::None) << "nor a failure's kind";
    TResultRow failed = Row("B2", TRowCheck::Failed, "timed out");
    failed.FailureKind = TNetFailure::TimedOut;
    EXPECT_TRUE(rows.SetChecked(1, failed));
    EXPECT_EQ(rows.At(1).FailureKind, TNetFailure::TimedOut);
    EXPECT_EQ(rows.FailedRows(), std::vector<int32_t>{1});
    EXPECT_TRUE(rows.AnyReached());
    // A row checked again drops its old reason.
    EXPECT_TRUE(rows.SetChecked(1, Row("B2", TRowCheck::Ok)));
    EXPECT_TRUE(rows.FailedRows().empty());
}

TEST(ResultRows, EraseAndKeep) {
    TResultRows rows;
    rows.Assign({Row("A", TRowCheck::Failed, "r"), Row("B"), Row("C", TRowCheck::Failed, "r")});
    // Unchecked rows don't count as reached, only checked ones that are Ok.
    EXPECT_FALSE(rows.AnyReached());
    EXPECT_EQ(rows.FailedRows(), (std::vector<int32_t>{0, 2}));
    EXPECT_FALSE(rows.Erase(3));
    EXPECT_TRUE(rows.Erase(0));
    EXPECT_EQ(rows.At(0).Name, "B");
    // Erasing row 0 moved C from index 2 to 1.
    EXPECT_EQ(rows.FailedRows(), std::vector<int32_t>{1});
    // Keep cuts from the end down to the given count; a count above the present one changes
    // nothing.
    rows.Keep(5);
    EXPECT_EQ(rows.Count(), 2);
    rows.Keep(1);
    EXPECT_EQ(rows.Count(), 1);
    EXPECT_EQ(rows.At(0).Name, "B");
}

}  // namespace

namespace {

// A line is name, TAB, detail, TAB, status and CR LF, the last line included. An unchecked row has
// an empty status but keeps the TAB before it, so the columns stay aligned. An empty list gives an
// empty text.
TEST(ResultRows, CopyAllHoldsEveryRowsLineInOrder) {
    TResultRows rows;
    EXPECT_EQ(rows.CopyAllText(), "");
    rows.Assign({Row("A"), Row("B", TRowCheck::Ok), Row("C", TRowCheck::Failed, "timed out")});
    EXPECT_EQ(rows.CopyAllText(), "A\tA:21\t\r\nB\tB:21\tok\r\nC\tC:21\tfailed: timed out\r\n");
}

// SetChecked tidies what it stores: a failed row loses its greeting and its not-read flag even
// when the caller filled them in, while a good row keeps both. A good row without a greeting
// copies as plain "ok", with no colon.
TEST(ResultRows, AGreetingIsKeptForAGoodRowOnlyAndCopiedAfterOk) {
    TResultRows rows;
    TResultRow good = Row("A", TRowCheck::Ok);
    good.Greeting = "220 Ready";
    TResultRow bad = Row("B", TRowCheck::Failed, "closed without a greeting");
    bad.Greeting = "220 stale";
    bad.GreetingNotRead = true;
    TResultRow tls = Row("C", TRowCheck::Ok);
    tls.GreetingNotRead = true;
    // The rows start unchecked, so all that is seen later came in through SetChecked.
    rows.Assign({Row("A"), Row("B"), Row("C")});
    EXPECT_TRUE(rows.SetChecked(0, good));
    EXPECT_TRUE(rows.SetChecked(1, bad));
    EXPECT_TRUE(rows.SetChecked(2, tls));
    EXPECT_EQ(rows.At(0).Greeting, "220 Ready");
    EXPECT_EQ(rows.At(1).Greeting, "") << "a failed row has no greeting";
    EXPECT_FALSE(rows.At(1).GreetingNotRead);
    EXPECT_TRUE(rows.At(2).GreetingNotRead);
    EXPECT_EQ(rows.CopyAllText(),
              "A\tA:21\tok: 220 Ready\r\nB\tB:21\tfailed: closed without a greeting\r\n"
              "C\tC:21\tok\r\n");
    // Checked again without the greeting check: the old greeting is gone.
    EXPECT_TRUE(rows.SetChecked(0, Row("A", TRowCheck::Ok)));
    // The new row replaces the old one whole; nothing of the earlier check is merged into it.
    EXPECT_EQ(rows.At(0).Greeting, "");
}

}  // namespace
