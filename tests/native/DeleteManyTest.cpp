// Deleting several entries at once: the whole file text afterwards, the synchronisation
// check, the step before the rewrite, one write, and the question's text.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "connlist/DeleteMany.h"
#include "support/ini/VnIni.h"
#include "testkit/AnsiText.h"
#include "testkit/TestFiles.h"

namespace {

using connlist::TDeleteResult;
using connlist::TRowToDelete;

// S1..S10, each with its own section.
std::string TenEntries() {
    std::string f = "[CONNECTIONS]\r\n";
    for (int k = 1; k <= 10; ++k) f += std::to_string(k) + "=S" + std::to_string(k) + "\r\n";
    for (int k = 1; k <= 10; ++k)
        f += "[S" + std::to_string(k) + "]\r\nhost=h" + std::to_string(k) + "\r\n";
    return f;
}

// Rows 1, 4, 5 and 9 gone: S1, S3, S4, S7, S8, S9 remain as 1..6.
const char kTenAfterFour[] =
    "[CONNECTIONS]\r\n1=S1\r\n2=S3\r\n3=S4\r\n4=S7\r\n5=S8\r\n6=S9\r\n"
    "[S1]\r\nhost=h1\r\n[S3]\r\nhost=h3\r\n[S4]\r\nhost=h4\r\n"
    "[S7]\r\nhost=h7\r\n[S8]\r\nhost=h8\r\n[S9]\r\nhost=h9\r\n";

// Where a delete out of step with the file stops: the row reported, the name the file
// holds at its number ("" beyond the entries) and the name the row shows.
struct TRefusedAt {
    int row = -1;
    std::string fileName;
    std::string rowName;
};

struct TManyCase {
    TManyCase(const char* title, std::string before, std::vector<TRowToDelete> rows,
              TDeleteResult deleted, std::string after)
        : title(title),
          before(std::move(before)),
          rows(std::move(rows)),
          result(deleted),
          after(std::move(after)) {}
    // Refused: the file stays byte for byte as it was.
    TManyCase(const char* title, std::string before, std::vector<TRowToDelete> rows,
              TDeleteResult outOfSync, TRefusedAt refused)
        : title(title),
          before(std::move(before)),
          rows(std::move(rows)),
          result(outOfSync),
          refused(std::move(refused)) {}

    const char* title;
    std::string before;
    std::vector<TRowToDelete> rows;
    TDeleteResult result;
    std::string after;   // Deleted: the file afterwards
    TRefusedAt refused;  // OutOfSync: where it stopped
};

std::vector<TManyCase> Cases() {
    const std::string ten = TenEntries();
    const std::string abcd =
        "[CONNECTIONS]\r\n1=A\r\n2=B\r\n3=C\r\n4=D\r\n"
        "[A]\r\nhost=a\r\n[B]\r\nhost=b\r\n[C]\r\nhost=c\r\n[D]\r\nhost=d\r\n";
    return {
        {"four scattered rows of ten",
         ten,
         {{1, "S2"}, {4, "S5"}, {5, "S6"}, {9, "S10"}},
         TDeleteResult::Deleted,
         kTenAfterFour},
        {"rows in any order, one given twice",
         ten,
         {{9, "S10"}, {4, "S5"}, {1, "S2"}, {5, "S6"}, {4, "S5"}},
         TDeleteResult::Deleted,
         kTenAfterFour},
        {"every entry",
         abcd,
         {{0, "A"}, {1, "B"}, {2, "C"}, {3, "D"}},
         TDeleteResult::Deleted,
         "[CONNECTIONS]\r\n"},
        {"entries at the end: the others are not rewritten",
         "[CONNECTIONS]\r\n1 = A "
         "\r\n2=B\r\n3=C\r\n[A]\r\nhost=a\r\n[B]\r\nhost=b\r\n[C]\r\nhost=c\r\n",
         {{1, "B"}, {2, "C"}},
         TDeleteResult::Deleted,
         "[CONNECTIONS]\r\n1 = A \r\n[A]\r\nhost=a\r\n"},
        {"a section another remaining entry names stays",
         "[CONNECTIONS]\r\n1=A\r\n2=B\r\n3=a\r\n4=C\r\n[A]\r\nhost=a\r\n[B]\r\nhost=b\r\n[C]"
         "\r\nhost=c\r\n",
         {{0, "A"}, {3, "C"}},
         TDeleteResult::Deleted,
         "[CONNECTIONS]\r\n1=B\r\n2=a\r\n[A]\r\nhost=a\r\n[B]\r\nhost=b\r\n"},
        {"two deleted entries naming one section erase it once",
         "[CONNECTIONS]\r\n1=A\r\n2=B\r\n3=a\r\n[A]\r\nhost=a\r\n[B]\r\nhost=b\r\n",
         {{0, "A"}, {2, "a"}},
         TDeleteResult::Deleted,
         "[CONNECTIONS]\r\n1=B\r\n[B]\r\nhost=b\r\n"},
        {"the file manager's own sections stay",
         "[CONNECTIONS]\r\n1=general\r\n2=connections\r\n3=ServerType2\r\n4=|empty|\r\n5=X\r\n"
         "default=X\r\n[General]\r\ng=1\r\n[ServerType2]\r\nt=2\r\n[|empty|]\r\ne=3\r\n[X]\r\nhost="
         "x\r\n",
         {{0, "general"}, {1, "connections"}, {2, "ServerType2"}, {3, "|empty|"}},
         TDeleteResult::Deleted,
         "[CONNECTIONS]\r\n1=X\r\ndefault=X\r\n[General]\r\ng=1\r\n[ServerType2]\r\nt=2\r\n"
         "[|empty|]\r\ne=3\r\n[X]\r\nhost=x\r\n"},
        {"stored names move byte for byte, quotes and blanks inside them included",
         "[CONNECTIONS]\r\n1=A\r\n2=\"'q'\"\r\n3=C\r\n4=\" x  y \"\r\n5=  \"B\"  \r\n"
         "[A]\r\nhost=a\r\n['q']\r\nhost=q\r\n[C]\r\nhost=c\r\n[x  y]\r\nhost=xy\r\n[B]"
         "\r\nhost=b\r\n",
         {{0, "A"}, {2, "C"}},
         TDeleteResult::Deleted,
         "[CONNECTIONS]\r\n1=\"'q'\"\r\n2=\" x  y \"\r\n3=\"B\"\r\n"
         "['q']\r\nhost=q\r\n[x  y]\r\nhost=xy\r\n[B]\r\nhost=b\r\n"},
        {"keys after a gap are no entries and stay",
         "[CONNECTIONS]\r\n1=A\r\n2=B\r\n3=C\r\n5=E\r\n[A]\r\nhost=a\r\n[B]\r\nhost=b\r\n[C]"
         "\r\nhost=c\r\n",
         {{0, "A"}},
         TDeleteResult::Deleted,
         "[CONNECTIONS]\r\n1=B\r\n2=C\r\n5=E\r\n[B]\r\nhost=b\r\n[C]\r\nhost=c\r\n"},
        {"one name out of step changes nothing",
         ten,
         {{1, "S2"}, {4, "s5"}, {9, "S10"}},
         TDeleteResult::OutOfSync,
         TRefusedAt{4, "S5", "s5"}},
        {"a row beyond the entries is out of step",
         abcd,
         {{0, "A"}, {4, "E"}},
         TDeleteResult::OutOfSync,
         TRefusedAt{4, "", "E"}},
        {"an entry gained in front shifts every row",
         "[CONNECTIONS]\r\n1=New\r\n2=A\r\n3=B\r\n[A]\r\nhost=a\r\n[B]\r\nhost=b\r\n",
         {{0, "A"}, {1, "B"}},
         TDeleteResult::OutOfSync,
         TRefusedAt{0, "New", "A"}},
    };
}

TEST(DeleteMany, TableOfLists) {
    for (const TManyCase& c : Cases()) {
        SCOPED_TRACE(c.title);
        TTempDir dir;
        const std::string path = dir.File("wcx_ftp.ini");
        ASSERT_TRUE(WriteFileBytes(path, c.before));
        connlist::TDeleteManyOutcome out;
        {
            TVnIni ini(path);
            out = connlist::DeleteEntries(ini, c.rows);
        }
        EXPECT_EQ(out.result, c.result);
        if (c.result == TDeleteResult::OutOfSync) {
            EXPECT_EQ(ReadFileBytes(path), c.before);
            EXPECT_EQ(out.row, c.refused.row);
            EXPECT_EQ(out.fileName, c.refused.fileName);
            EXPECT_EQ(out.rowName, c.refused.rowName);
        } else {
            EXPECT_EQ(ReadFileBytes(path), c.after);
        }
    }
}

TEST(DeleteMany, NameInAnotherLetterCaseOutsideAsciiKeepsTheSection) {
    const std::string lower = AnsiText(u"M\u00fcller"), upper = AnsiText(u"M\u00dcLLER");
    TTempDir dir;
    const std::string path = dir.File("wcx_ftp.ini");
    const std::string rest = "[" + upper + "]\r\nhost=m\r\n[B]\r\nhost=b\r\n";
    ASSERT_TRUE(WriteFileBytes(
        path, "[CONNECTIONS]\r\n1=" + lower + "\r\n2=B\r\n3=" + upper + "\r\n" + rest));
    {
        TVnIni ini(path);
        // The row shows the name in UTF-8.
        EXPECT_EQ(connlist::DeleteEntries(ini, {{0, Utf8Text(u"M\u00fcller")}}).result,
                  TDeleteResult::Deleted);
    }
    EXPECT_EQ(ReadFileBytes(path), "[CONNECTIONS]\r\n1=B\r\n2=" + upper + "\r\n" + rest);
}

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

TEST(DeleteMany, ReadOnlyFileIsAWriteFailureAndStaysAsItWas) {
    TTempDir dir;
    const std::string path = dir.File("wcx_ftp.ini");
    ASSERT_TRUE(WriteFileBytes(path, TenEntries()));
    ASSERT_TRUE(SetReadOnly(path, true));
    connlist::TDeleteManyOutcome out;
    {
        TVnIni ini(path);
        out = connlist::DeleteEntries(ini, {{1, "S2"}, {4, "S5"}});
    }
    SetReadOnly(path, false);
    EXPECT_EQ(out.result, TDeleteResult::WriteFailed);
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
    // Every one of them timed out, which may pass: the line about it follows the offline one.
    const std::string sixteenMayPass =
        "16 of them failed for a reason that may pass (no name server, no network, a "
        "time-out): check them again before deleting.\r\n\r\n";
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
         offline + sixteenMayPass + "Delete the 16 unreachable entries?\r\n" + fifteen +
             "\r\n... and 1 more"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(connlist::DeleteUnreachableQuestion(c.names, c.reasons, c.noneReached), c.text);
}

// Some of the rows failed for a reason that may pass: the question says how many, on a
// line of its own before the usual question; other reasons add nothing.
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
         "4 of them failed" + advice + "them again before deleting.\r\n\r\n" +
             "Delete the 5 unreachable entries?\r\n\r\nA - name lookup failed\r\nB - "
             "connection refused\r\nC - timed out\r\nD - network unreachable\r\nE - host "
             "unreachable"},
        {"one of several",
         {"A", "B"},
         {"connection refused", "timed out"},
         false,
         "1 of them failed" + advice + "it again before deleting.\r\n\r\n" +
             "Delete the 2 unreachable entries?\r\n\r\nA - connection refused\r\nB - timed "
             "out"},
        {"the only one",
         {"Solo"},
         {"name lookup failed"},
         false,
         "It failed" + advice + "it again before deleting.\r\n\r\n" +
             "Delete the unreachable entry?\r\n\r\nSolo - name lookup failed"},
        {"after the offline line",
         {"A", "B"},
         {"timed out", "timed out"},
         true,
         offline + "2 of them failed" + advice + "them again before deleting.\r\n\r\n" +
             "Delete the 2 unreachable entries?\r\n\r\nA - timed out\r\nB - timed out"},
        {"rows beyond the names shown count too", std::vector<std::string>(17, "N"),
         std::vector<std::string>(17, "host unreachable"), false,
         "17 of them failed" + advice + "them again before deleting.\r\n\r\n" +
             "Delete the 17 unreachable entries?\r\n" +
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
