// Deleting several entries at once: one read and one write, no rows, the step before the
// rewrite, a file another program writes meanwhile, and the question's text. The file
// texts a delete leaves are in ConnListDeleteTest.cpp.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "connlist/ConnList.h"
#include "connlist/DeleteMany.h"
#include "support/ini/VnIni.h"
#include "support/net/VnNetFailure.h"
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

// The document a delete has written tells the gap behind the moved numbers as a new read
// of the file does, without that read: the path panel's note is taken from it.
TEST(DeleteMany, TheWrittenDocumentTellsTheGapAsTheFileDoes) {
    TTempDir dir;
    const std::string path = dir.File("wcx_ftp.ini");
    struct TCase {
        const char* text;
        std::vector<connlist::TRowToDelete> rows;
        int before;  // CountBeforeGap before the delete
        int after;   // ... and after it
    };
    const TCase cases[] = {
        {"[CONNECTIONS]\r\n1=A\r\n2=B\r\n4=D\r\n[A]\r\nhost=a\r\n[B]\r\nhost=b\r\n",
         {{0, "A"}},
         2,
         1},
        {"[CONNECTIONS]\r\n1=A\r\n2=B\r\n3=C\r\n9=I\r\n[A]\r\nhost=a\r\n[B]\r\n"
         "host=b\r\n[C]\r\nhost=c\r\n",
         {{0, "A"}, {2, "C"}},
         3,
         1},
        // No gap before, none after.
        {"[CONNECTIONS]\r\n1=A\r\n2=B\r\n[A]\r\nhost=a\r\n[B]\r\nhost=b\r\n", {{1, "B"}}, -1, -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(WriteFileBytes(path, c.text));
        TVnIni ini(path);
        EXPECT_EQ(connlist::CountBeforeGap(ini), c.before);
        ASSERT_EQ(connlist::DeleteEntries(ini, c.rows).result, TDeleteResult::Deleted);
        const uint64_t reads = IniIoCounts().fileReads;
        EXPECT_EQ(connlist::CountBeforeGap(ini), c.after);
        EXPECT_EQ(IniIoCounts().fileReads, reads) << "the file was read again";
        TVnIni fresh(path);
        EXPECT_EQ(connlist::CountBeforeGap(fresh), c.after);
    }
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

// The bulk delete's question: one case a line, each named.
struct TQuestionCase {
    const char* title;
    std::vector<connlist::TUnreachableRow> rows;
    bool noneReached;
    std::string text;
};

void PrintTo(const TQuestionCase& c, std::ostream* os) { *os << c.title; }

// A row whose check failed with `kind`, its reason the text a probe gives it.
connlist::TUnreachableRow Failed(const std::string& name, TNetFailure kind, int32_t code = 0) {
    return connlist::TUnreachableRow{name, NetFailureText(TNetError{kind, code}), kind};
}

// `count` rows N1, N2, ... failed with `kind` (None: rows without a reason).
std::vector<connlist::TUnreachableRow> Numbered(int count, TNetFailure kind, bool sameName) {
    std::vector<connlist::TUnreachableRow> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back(Failed(sameName ? "N" : "N" + std::to_string(i), kind));
    return rows;
}

// The lines of the first `count` such rows as the question shows them.
std::string NumberedLines(int count, const std::string& reason, bool sameName) {
    std::string lines;
    for (int i = 1; i <= count; ++i)
        lines += "\r\n" + (sameName ? std::string("N") : "N" + std::to_string(i)) +
                 (reason.empty() ? "" : " - " + reason);
    return lines;
}

const char kOffline[] =
    "None of the checked hosts could be reached: this computer may be offline.\r\n\r\n";
const char kAdvice[] =
    " for a reason that may pass (no name server, no network, a time-out): check ";

std::vector<TQuestionCase> QuestionCases() {
    const std::string offline = kOffline;
    const std::string advice = kAdvice;
    return {
        {"one entry", {{"Solo"}}, false, "Delete the unreachable entry?\r\n\r\nSolo"},
        {"names shown as they are",
         {{"A"}, {"B\\n"}, {"C"}},
         false,
         "Delete the 3 unreachable entries?\r\n\r\nA\r\nB\\n\r\nC"},
        {"fifteen names all shown", Numbered(15, TNetFailure::None, false), false,
         "Delete the 15 unreachable entries?\r\n" + NumberedLines(15, "", false)},
        {"names beyond fifteen counted", Numbered(17, TNetFailure::None, false), false,
         "Delete the 17 unreachable entries?\r\n" + NumberedLines(15, "", false) +
             "\r\n... and 2 more"},
        {"a reason after the name",
         {Failed("Solo", TNetFailure::NameNotFound)},
         false,
         "Delete the unreachable entry?\r\n\r\nSolo - name not found"},
        {"the offline line first, a row without a reason",
         {Failed("A", TNetFailure::Refused), {"B"}},
         true,
         offline + "Delete the 2 unreachable entries?\r\n\r\nA - connection refused\r\nB"},
        {"offline, then the question, the failures that may pass and the names",
         Numbered(16, TNetFailure::TimedOut, false), true,
         offline + "Delete the 16 unreachable entries?\r\n\r\n16 of them failed" + advice +
             "them again before deleting.\r\n" + NumberedLines(15, "timed out", false) +
             "\r\n... and 1 more"},
        {"none may pass",
         {Failed("A", TNetFailure::Refused), Failed("B", TNetFailure::NameNotFound),
          Failed("C", TNetFailure::Other, 10049)},
         false,
         "Delete the 3 unreachable entries?\r\n\r\nA - connection refused\r\nB - name not "
         "found\r\nC - connection failed (error 10049)"},
        {"each failure that may pass counts",
         {Failed("A", TNetFailure::NameLookupFailed), Failed("B", TNetFailure::Refused),
          Failed("C", TNetFailure::TimedOut), Failed("D", TNetFailure::NetworkUnreachable),
          Failed("E", TNetFailure::HostUnreachable)},
         false,
         "Delete the 5 unreachable entries?\r\n\r\n4 of them failed" + advice +
             "them again before deleting.\r\n\r\nA - name lookup failed\r\nB - "
             "connection refused\r\nC - timed out\r\nD - network unreachable\r\nE - host "
             "unreachable"},
        {"one of several may pass",
         {Failed("A", TNetFailure::Refused), Failed("B", TNetFailure::TimedOut)},
         false,
         "Delete the 2 unreachable entries?\r\n\r\n1 of them failed" + advice +
             "it again before deleting.\r\n\r\nA - connection refused\r\nB - timed "
             "out"},
        {"the only one may pass",
         {Failed("Solo", TNetFailure::NameLookupFailed)},
         false,
         "Delete the unreachable entry?\r\n\r\nIt failed" + advice +
             "it again before deleting.\r\n\r\nSolo - name lookup failed"},
        {"may pass after the offline line",
         {Failed("A", TNetFailure::TimedOut), Failed("B", TNetFailure::TimedOut)},
         true,
         offline + "Delete the 2 unreachable entries?\r\n\r\n2 of them failed" + advice +
             "them again before deleting.\r\n\r\nA - timed out\r\nB - timed out"},
        {"rows beyond the names shown count too", Numbered(17, TNetFailure::HostUnreachable, true),
         false,
         "Delete the 17 unreachable entries?\r\n\r\n17 of them failed" + advice +
             "them again before deleting.\r\n" + NumberedLines(15, "host unreachable", true) +
             "\r\n... and 2 more"},
        // The kind decides, not the words: a greeting's failure reads like a time-out but
        // is none, and a time-out counts whatever its text says.
        {"a reason that reads like a time-out but is not one",
         {{"A", "timed out", TNetFailure::None}},
         false,
         "Delete the unreachable entry?\r\n\r\nA - timed out"},
        {"a time-out whatever its text",
         {{"A", "no answer in time", TNetFailure::TimedOut}},
         false,
         "Delete the unreachable entry?\r\n\r\nIt failed" + advice +
             "it again before deleting.\r\n\r\nA - no answer in time"},
    };
}

class DeleteQuestion : public ::testing::TestWithParam<TQuestionCase> {};

TEST_P(DeleteQuestion, TextAsExpected) {
    const TQuestionCase& c = GetParam();
    EXPECT_EQ(connlist::DeleteUnreachableQuestion(c.rows, c.noneReached), c.text);
}

INSTANTIATE_TEST_SUITE_P(Table, DeleteQuestion, ::testing::ValuesIn(QuestionCases()));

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
