// Deleting several entries at once: one read and one write, no rows, the step before the
// rewrite, a file another program writes meanwhile, and the question's text. The file
// texts a delete leaves are in ConnListDeleteTest.cpp, for one row and several.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "connlist/DeleteMany.h"
#include "support/ini/VnIni.h"
#include "testkit/ListTexts.h"
#include "testkit/TestFiles.h"

namespace {

using connlist::TDeleteResult;

TEST(DeleteMany, ReadsOnceAndWritesOnce) {
    TTempDir dir;
    const std::string path = dir.File("wcx_ftp.ini");
    ASSERT_TRUE(WriteFileBytes(path, TenEntries()));
    const TIniIoCounts before = IniIoCounts();
    {
        TVnIni ini(path);
        EXPECT_EQ(
            connlist::DeleteEntries(ini, {{1, "S2"}, {4, "S5"}, {5, "S6"}, {9, "S10"}}).result,
            TDeleteResult::Deleted);
    }
    const TIniIoCounts after = IniIoCounts();
    EXPECT_EQ(after.fileReads - before.fileReads, 1u);
    EXPECT_EQ(after.fileWrites - before.fileWrites, 1u);
}

TEST(DeleteMany, NoRowsWritesNothing) {
    TTempDir dir;
    const std::string path = dir.File("wcx_ftp.ini");
    ASSERT_TRUE(WriteFileBytes(path, TenEntries()));
    const TIniIoCounts before = IniIoCounts();
    bool asked = false;
    {
        TVnIni ini(path);
        EXPECT_EQ(connlist::DeleteEntries(ini, {}, [&] { return asked = true; }).result,
                  TDeleteResult::Deleted);
    }
    EXPECT_FALSE(asked);
    EXPECT_EQ(IniIoCounts().fileWrites, before.fileWrites);
    EXPECT_EQ(ReadFileBytes(path), TenEntries());
}

TEST(DeleteMany, StepBeforeTheRewriteRunsOnlyWhenInStepAndCanStopIt) {
    TTempDir dir;
    const std::string path = dir.File("wcx_ftp.ini");
    ASSERT_TRUE(WriteFileBytes(path, TenEntries()));
    int calls = 0;
    {
        TVnIni ini(path);
        EXPECT_EQ(
            connlist::DeleteEntries(ini, {{1, "other"}}, [&] { return ++calls, true; }).result,
            TDeleteResult::OutOfSync);
    }
    EXPECT_EQ(calls, 0);
    {
        TVnIni ini(path);
        EXPECT_EQ(connlist::DeleteEntries(ini, {{1, "S2"}}, [&] { return ++calls, false; }).result,
                  TDeleteResult::BackupFailed);
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ReadFileBytes(path), TenEntries());
    {
        TVnIni ini(path);
        EXPECT_EQ(connlist::DeleteEntry(ini, 1, "S2", [&] { return ++calls, false; }).result,
                  TDeleteResult::BackupFailed);
    }
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(ReadFileBytes(path), TenEntries());
}

TEST(DeleteMany, AFileWrittenByAnotherProgramMeanwhileIsKeptAsThatProgramLeftIt) {
    // The file manager saves its list between our read and our write; or had only written
    // part of it when we read it, and finishes meanwhile.
    const std::string full = TenEntries();
    const std::string theirs = full + "[S11]\r\nhost=h11\r\n";
    const struct {
        const char* title;
        std::string readByUs;
    } cases[] = {{"saved meanwhile", full}, {"cut off when read", full.substr(0, 60)}};
    for (const auto& c : cases) {
        TTempDir dir;
        const std::string path = dir.File("wcx_ftp.ini");
        ASSERT_TRUE(WriteFileBytes(path, c.readByUs));
        connlist::TDeleteManyOutcome out;
        {
            TVnIni ini(path);
            out = connlist::DeleteEntries(ini, {{0, "S1"}},
                                          [&] { return WriteFileBytes(path, theirs); });
        }
        EXPECT_EQ(out.result, TDeleteResult::WriteFailed) << c.title;
        EXPECT_EQ(ReadFileBytes(path), theirs) << c.title;
    }
}

TEST(DeleteMany, QuestionText) {
    std::vector<std::string> many;
    for (int i = 1; i <= 17; ++i) many.push_back("N" + std::to_string(i));
    std::string fifteen;
    for (int i = 1; i <= 15; ++i) fifteen += "\r\nN" + std::to_string(i);
    const std::vector<std::string> exactlyFifteen(many.begin(), many.begin() + 15);
    struct {
        std::vector<std::string> names;
        std::string text;
    } cases[] = {
        {{"Solo"}, "Delete the unreachable entry?\r\n\r\nSolo"},
        {{"A", "B\\n", "C"}, "Delete the 3 unreachable entries?\r\n\r\nA\r\nB\\n\r\nC"},
        {exactlyFifteen, "Delete the 15 unreachable entries?\r\n" + fifteen},
        {many, "Delete the 17 unreachable entries?\r\n" + fifteen + "\r\n... and 2 more"},
    };
    for (const auto& c : cases) EXPECT_EQ(connlist::DeleteUnreachableQuestion(c.names), c.text);
}

TEST(DeleteMany, QuestionTextWithReasonsAndTheOfflineLine) {
    const std::string offline =
        "None of the checked hosts could be reached: this computer may be offline.\r\n\r\n";
    std::vector<std::string> many, why;
    for (int i = 1; i <= 16; ++i) {
        many.push_back("N" + std::to_string(i));
        why.push_back("timed out");
    }
    std::string fifteen;
    for (int i = 1; i <= 15; ++i) fifteen += "\r\nN" + std::to_string(i) + " - timed out";
    // Every one of them timed out, which may pass: the line about it follows the question.
    const std::string sixteenMayPass =
        "\r\n16 of them failed for a reason that may pass (no name server, no network, a "
        "time-out): check them again before deleting.\r\n";
    struct {
        std::vector<std::string> names;
        std::vector<std::string> reasons;
        bool noneReached;
        std::string text;
    } cases[] = {
        {{"Solo"},
         {"name not found"},
         false,
         "Delete the unreachable entry?\r\n\r\nSolo - name not found"},
        {{"A", "B"},
         {"connection refused", ""},
         true,
         offline + "Delete the 2 unreachable entries?\r\n\r\nA - connection refused\r\nB"},
        {many, why, true,
         offline + "Delete the 16 unreachable entries?\r\n" + sixteenMayPass + fifteen +
             "\r\n... and 1 more"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(connlist::DeleteUnreachableQuestion(c.names, c.reasons, c.noneReached), c.text);
}

// Some of the rows failed for a reason that may pass: the question says how many, on a
// line of its own between the count question and the names; other reasons add nothing.
TEST(DeleteMany, QuestionTextCountsTheFailuresThatMayPass) {
    const std::string offline =
        "None of the checked hosts could be reached: this computer may be offline.\r\n\r\n";
    const std::string advice =
        " for a reason that may pass (no name server, no network, a time-out): check ";
    struct {
        const char* title;
        std::vector<std::string> names;
        std::vector<std::string> reasons;
        bool noneReached;
        std::string text;
    } cases[] = {
        {"none may pass",
         {"A", "B", "C"},
         {"connection refused", "name not found", "connection failed (error 10049)"},
         false,
         "Delete the 3 unreachable entries?\r\n\r\nA - connection refused\r\nB - name not "
         "found\r\nC - connection failed (error 10049)"},
        {"each reason that may pass counts",
         {"A", "B", "C", "D", "E"},
         {"name lookup failed", "connection refused", "timed out", "network unreachable",
          "host unreachable"},
         false,
         "Delete the 5 unreachable entries?\r\n\r\n4 of them failed" + advice +
             "them again before deleting.\r\n\r\nA - name lookup failed\r\nB - "
             "connection refused\r\nC - timed out\r\nD - network unreachable\r\nE - host "
             "unreachable"},
        {"one of several",
         {"A", "B"},
         {"connection refused", "timed out"},
         false,
         "Delete the 2 unreachable entries?\r\n\r\n1 of them failed" + advice +
             "it again before deleting.\r\n\r\nA - connection refused\r\nB - timed "
             "out"},
        {"the only one",
         {"Solo"},
         {"name lookup failed"},
         false,
         "Delete the unreachable entry?\r\n\r\nIt failed" + advice +
             "it again before deleting.\r\n\r\nSolo - name lookup failed"},
        {"the offline line first, then the question",
         {"A", "B"},
         {"timed out", "timed out"},
         true,
         offline + "Delete the 2 unreachable entries?\r\n\r\n2 of them failed" + advice +
             "them again before deleting.\r\n\r\nA - timed out\r\nB - timed out"},
        {"rows beyond the names shown count too", std::vector<std::string>(17, "N"),
         std::vector<std::string>(17, "host unreachable"), false,
         "Delete the 17 unreachable entries?\r\n\r\n17 of them failed" + advice +
             "them again before deleting.\r\n" +
             [] {
                 std::string shown;
                 for (int i = 0; i < 15; ++i) shown += "\r\nN - host unreachable";
                 return shown;
             }() +
             "\r\n... and 2 more"},
        {"no reasons given",
         {"A", "B"},
         {},
         false,
         "Delete the 2 unreachable entries?\r\n\r\nA\r\nB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(connlist::DeleteUnreachableQuestion(c.names, c.reasons, c.noneReached), c.text)
            << c.title;
}

// The one write of a delete reports the file's bytes before and after it: what an undo
// of that delete gives back, and what it finds when nothing has changed the file since.
TEST(DeleteMany, TheWriteReportsTheBytesBeforeAndAfter) {
    TTempDir dir;
    const std::string path = dir.File("wcx_ftp.ini");
    ASSERT_TRUE(WriteFileBytes(path, TenEntries()));
    TIniWrite written;
    {
        TVnIni ini(path);
        ASSERT_EQ(connlist::DeleteEntries(ini, {{1, "S2"}, {4, "S5"}, {5, "S6"}, {9, "S10"}},
                                          nullptr, &written)
                      .result,
                  TDeleteResult::Deleted);
    }
    EXPECT_EQ(written.before, TenEntries());
    EXPECT_EQ(written.after, kTenAfterFour);
    EXPECT_EQ(ReadFileBytes(path), written.after);

    // Refused or failed: nothing is reported.
    TIniWrite untouched{"mark", "mark"};
    {
        TVnIni ini(path);
        EXPECT_EQ(connlist::DeleteEntries(ini, {{0, "other"}}, nullptr, &untouched).result,
                  TDeleteResult::OutOfSync);
    }
    ASSERT_TRUE(SetReadOnly(path, true));
    {
        TVnIni ini(path);
        EXPECT_EQ(connlist::DeleteEntries(ini, {{0, "S1"}}, nullptr, &untouched).result,
                  TDeleteResult::WriteFailed);
    }
    SetReadOnly(path, false);
    EXPECT_EQ(untouched.before, "mark");
    EXPECT_EQ(untouched.after, "mark");
}

}  // namespace
