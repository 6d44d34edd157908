// The main window's command gate: the rules its state table, the rows' needs and what holds
// the window must keep, over every state, every command and every combination of facts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FormState.h"

namespace {

using C = TFormCommand;
using S = TFormState;

const S kStates[] = {S::IdleEmpty, S::Idle, S::Starting, S::Scanning, S::Aborting};
const C kCommands[] = {C::ScanAll,     C::Abort,    C::Refresh,        C::Delete,
                       C::About,       C::CheckRow, C::CheckFailed,    C::DeleteUnreachable,
                       C::Copy,        C::CopyAll,  C::ToggleGreeting, C::UndoDelete,
                       C::CorrectPath, C::ListMenu, C::Close,          C::UserGuide};
// The commands that change the rows or the file behind them.
const C kChangesRows[] = {C::ScanAll,     C::Refresh,           C::Delete,    C::CheckRow,
                          C::CheckFailed, C::DeleteUnreachable, C::UndoDelete};

// Every combination of rows (none, one, several), a selected row, a failed row and a
// delete to take back, with nothing holding the window.
std::vector<TFormFacts> AllFacts() {
    std::vector<TFormFacts> all;
    for (int rows : {0, 1, 5})
        for (bool selected : {false, true})
            for (bool failed : {false, true})
                for (bool undo : {false, true})
                    all.push_back(TFormFacts{rows, selected, failed, undo});
    return all;
}

std::string Describe(S s, C c, const TFormFacts& f) {
    return "state " + std::to_string(static_cast<int>(s)) + ", command " +
           std::to_string(static_cast<int>(c)) + ", rows " + std::to_string(f.rows) +
           (f.rowSelected ? ", selected" : "") + (f.anyFailed ? ", failed" : "") +
           (f.undoAvailable ? ", undo" : "") + (f.boxOpen ? ", box open" : "") +
           (f.menuOpen ? ", menu open" : "");
}

TEST(FormGate, ReadingTheAboutBoxAndTheGuideNeverWaitForAScan) {
    for (S s : kStates) {
        for (const TFormFacts& f : AllFacts()) {
            SCOPED_TRACE(Describe(s, C::About, f));
            EXPECT_TRUE(CommandAvailable(s, C::About, f));
            EXPECT_TRUE(CommandAvailable(s, C::UserGuide, f));
            // A setting for the next check: never waits for a scan, needs no row.
            EXPECT_TRUE(CommandAvailable(s, C::ToggleGreeting, f));
            EXPECT_EQ(CommandAvailable(s, C::Copy, f), f.rows > 0 && f.rowSelected);
            EXPECT_EQ(CommandAvailable(s, C::CopyAll, f), f.rows > 0);
        }
    }
}

TEST(FormGate, NothingChangesTheRowsUnderARunningScan) {
    for (S s : kStates) {
        if (!ScanOn(s)) continue;
        for (C c : kChangesRows)
            for (const TFormFacts& f : AllFacts()) {
                SCOPED_TRACE(Describe(s, c, f));
                EXPECT_FALSE(CommandAvailable(s, c, f));
            }
    }
}

TEST(FormGate, AbortFromTheScansStartUntilAskedAndRefreshOnlyOutsideAScan) {
    for (S s : kStates)
        for (const TFormFacts& f : AllFacts()) {
            SCOPED_TRACE(Describe(s, C::Abort, f));
            // From the moment a scan is asked for, before its worker has begun too; once
            // asked, the scan ends by itself: Abort goes with Aborting.
            EXPECT_EQ(CommandAvailable(s, C::Abort, f), s == S::Starting || s == S::Scanning);
            EXPECT_EQ(CommandAvailable(s, C::Refresh, f), !ScanOn(s));
        }
}

// Scan All, then an Abort before the worker has begun: the Abort is taken, and the worker's
// beginning keeps it (the scan stops as soon as it runs); without one the scan goes on.
TEST(FormGate, AnAbortWhileTheScanStartsIsTakenAndKeptWhenTheWorkerBegins) {
    const TFormFacts rows{5, true, false, false};
    ASSERT_TRUE(CommandAvailable(S::Idle, C::ScanAll, rows));
    EXPECT_TRUE(CommandAvailable(S::Starting, C::Abort, rows));
    EXPECT_FALSE(CommandAvailable(S::Starting, C::ScanAll, rows)) << "one scan at a time";
    EXPECT_EQ(BegunState(S::Aborting), S::Aborting);
    EXPECT_FALSE(CommandAvailable(BegunState(S::Aborting), C::Abort, rows)) << "asked once";
    EXPECT_EQ(BegunState(S::Starting), S::Scanning);
    EXPECT_TRUE(CommandAvailable(BegunState(S::Starting), C::Abort, rows));
    // Only the start moves on; the idle states and a running scan stay as they are.
    for (S s : {S::IdleEmpty, S::Idle, S::Scanning}) EXPECT_EQ(BegunState(s), s);
}

TEST(FormGate, ThePathCorrectionTheMenuAndTheCloseNeverWaitForAScanNorNeedARow) {
    for (S s : kStates)
        for (C c : {C::CorrectPath, C::ListMenu, C::Close})
            for (const TFormFacts& f : AllFacts()) {
                SCOPED_TRACE(Describe(s, c, f));
                EXPECT_TRUE(CommandAvailable(s, c, f));
            }
}

// The path's input box open: only the correction waits (a second box would open inside
// the first); every other command stays as it is.
TEST(FormGate, NoSecondCorrectionWhileThePathBoxIsOpen) {
    for (S s : kStates)
        for (C c : kCommands)
            for (const TFormFacts& free : AllFacts()) {
                TFormFacts open = free;
                open.pathBoxOpen = true;
                SCOPED_TRACE(Describe(s, c, free) + ", path box open");
                if (c == C::CorrectPath)
                    EXPECT_FALSE(CommandAvailable(s, c, open));
                else
                    EXPECT_EQ(CommandAvailable(s, c, open), CommandAvailable(s, c, free));
            }
}

// A box or the menu holding the window refuses every command, in every state with every
// row: each command the free window allows, the held one refuses.
TEST(FormGate, NothingRunsWhileABoxOrTheMenuHoldsTheWindow) {
    int allowedWhenFree = 0;
    for (S s : kStates)
        for (C c : kCommands)
            for (const TFormFacts& free : AllFacts()) {
                if (CommandAvailable(s, c, free)) ++allowedWhenFree;
                for (int hold = 1; hold <= 3; ++hold) {
                    TFormFacts held = free;
                    held.boxOpen = (hold & 1) != 0;
                    held.menuOpen = (hold & 2) != 0;
                    SCOPED_TRACE(Describe(s, c, held));
                    EXPECT_FALSE(CommandAvailable(s, c, held));
                }
            }
    // Every command runs somewhere when nothing holds the window.
    EXPECT_GT(allowedWhenFree, static_cast<int>(sizeof kCommands / sizeof kCommands[0]));
    for (C c : kCommands) {
        bool somewhere = false;
        for (S s : kStates)
            for (const TFormFacts& f : AllFacts())
                somewhere = somewhere || CommandAvailable(s, c, f);
        EXPECT_TRUE(somewhere) << "command " << static_cast<int>(c);
    }
}

TEST(FormGate, ACommandThatChangesTheRowsRunsOnlyIdleWithRows) {
    for (S s : kStates)
        for (C c : kChangesRows) {
            // A new read needs no rows; an undo may bring back the rows of an emptied list.
            if (c == C::Refresh || c == C::UndoDelete) continue;
            for (const TFormFacts& f : AllFacts()) {
                SCOPED_TRACE(Describe(s, c, f));
                if (CommandAvailable(s, c, f)) {
                    EXPECT_EQ(s, S::Idle);
                    EXPECT_GT(f.rows, 0);
                }
            }
        }
}

TEST(FormGate, EachCommandHasWhatItWorksOn) {
    for (S s : kStates)
        for (C c : kCommands)
            for (const TFormFacts& f : AllFacts()) {
                if (!CommandAvailable(s, c, f)) continue;
                SCOPED_TRACE(Describe(s, c, f));
                if (c == C::Delete || c == C::CheckRow || c == C::Copy) {
                    EXPECT_TRUE(f.rowSelected) << "acts on the selected row";
                }
                if (c == C::CheckFailed || c == C::DeleteUnreachable) {
                    EXPECT_TRUE(f.anyFailed) << "acts on the failed rows";
                }
                if (c == C::ScanAll || c == C::CopyAll) {
                    EXPECT_GT(f.rows, 0);
                }
                if (c == C::UndoDelete) {
                    EXPECT_TRUE(f.undoAvailable) << "takes back a delete";
                }
            }
}

TEST(FormGate, IdleWithEverythingToWorkOnAllowsAllButAbort) {
    const TFormFacts full{5, true, true, true};
    for (C c : kCommands) {
        SCOPED_TRACE(Describe(S::Idle, c, full));
        EXPECT_EQ(CommandAvailable(S::Idle, c, full), c != C::Abort);
    }
    // An empty list: a new read, the about box, the greeting switch, the path correction,
    // the menu, the close and the guide, and nothing that needs a row.
    for (C c : kCommands) {
        SCOPED_TRACE(Describe(S::IdleEmpty, c, TFormFacts{}));
        const bool needsNoRow = c == C::Refresh || c == C::About || c == C::ToggleGreeting ||
                                c == C::CorrectPath || c == C::ListMenu || c == C::Close ||
                                c == C::UserGuide;
        EXPECT_EQ(CommandAvailable(S::IdleEmpty, c, TFormFacts{}), needsNoRow);
        // Rows asked for in the idle state that have gone meanwhile: the same.
        EXPECT_EQ(CommandAvailable(S::Idle, c, TFormFacts{}), needsNoRow);
    }
}

// Undo delete needs a delete to take back, and runs outside a scan only, with or without rows.
TEST(FormGate, UndoDeleteOnlyOutsideAScanWithADeleteToTakeBack) {
    for (S s : kStates)
        for (const TFormFacts& f : AllFacts()) {
            SCOPED_TRACE(Describe(s, C::UndoDelete, f));
            EXPECT_EQ(CommandAvailable(s, C::UndoDelete, f), !ScanOn(s) && f.undoAvailable);
        }
}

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
