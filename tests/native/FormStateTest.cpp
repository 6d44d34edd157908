// The main window's state table: what each state allows.
#include <gtest/gtest.h>

#include <string>

#include "app/FormState.h"

namespace {

using C = TFormCommand;
using S = TFormState;

struct TStateCase {
    const char* name;
    S state;
    // The four buttons whose state changes: Scan All, Abort, Refresh, Delete.
    bool scanAll, abort, refresh, del;
    // The row commands of the context menu: check (one row, the failed ones), delete
    // unreachable.
    bool checks, deleteUnreachable;
};

class FormStateTest : public ::testing::TestWithParam<TStateCase> {};

TEST_P(FormStateTest, ButtonsAndCommands) {
    const TStateCase& c = GetParam();
    EXPECT_EQ(Allows(c.state, C::ScanAll), c.scanAll);
    EXPECT_EQ(Allows(c.state, C::Abort), c.abort);
    EXPECT_EQ(Allows(c.state, C::Refresh), c.refresh);
    EXPECT_EQ(Allows(c.state, C::Delete), c.del);
    EXPECT_EQ(Allows(c.state, C::CheckRow), c.checks);
    EXPECT_EQ(Allows(c.state, C::CheckFailed), c.checks);
    EXPECT_EQ(Allows(c.state, C::DeleteUnreachable), c.deleteUnreachable);
    // Reading and the about box never wait for a scan.
    for (C always : {C::About, C::Copy, C::CopyAll}) EXPECT_TRUE(Allows(c.state, always));
    // Nothing changes the rows under a running scan.
    if (ScanOn(c.state)) {
        for (C rows :
             {C::ScanAll, C::Refresh, C::Delete, C::CheckRow, C::CheckFailed, C::DeleteUnreachable})
            EXPECT_FALSE(Allows(c.state, rows));
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, FormStateTest,
    ::testing::Values(
        //          name         state         scan   abort  refr   del    checks delUnr
        TStateCase{"IdleEmpty", S::IdleEmpty, false, false, true, false, false, false},
        TStateCase{"Idle", S::Idle, true, false, true, true, true, true},
        TStateCase{"Starting", S::Starting, false, false, false, false, false, false},
        TStateCase{"Scanning", S::Scanning, false, true, false, false, false, false},
        TStateCase{"Aborting", S::Aborting, false, false, false, false, false, false}),
    [](const ::testing::TestParamInfo<TStateCase>& info) { return std::string(info.param.name); });

TEST(FormState, IdleStateFollowsTheRowsAndOnlyScanStatesCountAsScanning) {
    EXPECT_EQ(IdleState(0), S::IdleEmpty);
    EXPECT_EQ(IdleState(3), S::Idle);
    EXPECT_FALSE(ScanOn(S::IdleEmpty));
    EXPECT_FALSE(ScanOn(S::Idle));
    EXPECT_TRUE(ScanOn(S::Starting));
    EXPECT_TRUE(ScanOn(S::Scanning));
    EXPECT_TRUE(ScanOn(S::Aborting));
}

}  // namespace
