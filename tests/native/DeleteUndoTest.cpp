// The undo journal of deletes over real FTP list files: the deletes are the real ones, and
// every undo is checked against the whole file text.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "connlist/DeleteMany.h"
#include "connlist/DeleteUndo.h"
#include "support/base/VnFile.h"
#include "support/ini/VnIni.h"
#include "testkit/TestFiles.h"

namespace {

using connlist::TDeleteResult;
using connlist::TDeleteUndo;
using connlist::TUndoResult;

const char kABCD[] =
    "; my sites\r\n[CONNECTIONS]\r\n1=A\r\n2=B\r\n3=C\r\n4=D\r\n"
    "[A]\r\nhost=a\r\n[B]\r\nhost=b\r\n[C]\r\nhost=c\r\n[D]\r\nhost=d\r\n";

class DeleteUndoTest : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = dir_.File("wcx_ftp.ini");
        ASSERT_TRUE(WriteFileBytes(path_, kABCD));
    }
    // Deletes row `row` showing `name`, as the delete command does, and records it.
    void Delete(int row, const std::string& name) {
        const std::string before = ReadFileBytes(path_);
        {
            TVnIni ini(path_);
            ASSERT_EQ(connlist::DeleteEntries(ini, {{row, name}}).result, TDeleteResult::Deleted);
        }
        undo_.Record(path_, before, ReadFileBytes(path_));
    }

    TTempDir dir_;
    std::string path_;
    TDeleteUndo undo_;
};

TEST_F(DeleteUndoTest, NothingToUndoAtFirst) {
    EXPECT_FALSE(undo_.CanUndo());
    EXPECT_EQ(undo_.Undo(path_), TUndoResult::NothingToUndo);
    EXPECT_EQ(ReadFileBytes(path_), kABCD);
}

TEST_F(DeleteUndoTest, UndoOfASingleDeleteBringsBackEveryByte) {
    Delete(1, "B");
    ASSERT_NE(ReadFileBytes(path_), kABCD);
    EXPECT_TRUE(undo_.CanUndo());
    EXPECT_EQ(undo_.Undo(path_), TUndoResult::Restored);
    EXPECT_EQ(ReadFileBytes(path_), kABCD);
    EXPECT_FALSE(undo_.CanUndo());
    EXPECT_EQ(undo_.Undo(path_), TUndoResult::NothingToUndo);
}

TEST_F(DeleteUndoTest, UndoOfABulkDeleteBringsBackEveryEntryAtOnce) {
    const std::string before = ReadFileBytes(path_);
    {
        TVnIni ini(path_);
        const auto outcome = connlist::DeleteEntries(ini, {{0, "A"}, {2, "C"}, {3, "D"}});
        ASSERT_EQ(outcome.result, TDeleteResult::Deleted);
    }
    ASSERT_EQ(ReadFileBytes(path_), "; my sites\r\n[CONNECTIONS]\r\n1=B\r\n[B]\r\nhost=b\r\n");
    undo_.Record(path_, before, ReadFileBytes(path_));
    EXPECT_EQ(undo_.Count(), 1u);
    EXPECT_EQ(undo_.Undo(path_), TUndoResult::Restored);
    EXPECT_EQ(ReadFileBytes(path_), kABCD);
}

TEST_F(DeleteUndoTest, ThreeUndosInARowTakeBackNewestFirst) {
    std::vector<std::string> states{ReadFileBytes(path_)};
    Delete(0, "A");
    states.push_back(ReadFileBytes(path_));
    Delete(1, "C");
    states.push_back(ReadFileBytes(path_));
    Delete(0, "B");
    ASSERT_EQ(ReadFileBytes(path_), "; my sites\r\n[CONNECTIONS]\r\n1=D\r\n[D]\r\nhost=d\r\n");
    EXPECT_EQ(undo_.Count(), 3u);
    for (int k = 2; k >= 0; --k) {
        EXPECT_EQ(undo_.Undo(path_), TUndoResult::Restored) << k;
        EXPECT_EQ(ReadFileBytes(path_), states[static_cast<size_t>(k)]) << k;
    }
    EXPECT_EQ(ReadFileBytes(path_), kABCD);
    EXPECT_FALSE(undo_.CanUndo());
}

// Another program has written the file since the delete: the undo is refused and neither
// the file nor the journal changes, so nothing that program wrote is lost.
TEST_F(DeleteUndoTest, RefusedAfterTheFileChangedWithTheFileUntouched) {
    Delete(1, "B");
    struct TChange {
        const char* what;
        std::string bytes;
    };
    const std::string left = ReadFileBytes(path_);
    std::string sameSize = left;
    sameSize[sameSize.find("host=a")] = 'H';
    const std::vector<TChange> changes = {
        {"an entry appended", left + "[CONNECTIONS]\r\n4=E\r\n"},
        {"one byte changed, same size", sameSize},
        {"emptied", ""},
    };
    for (const TChange& change : changes) {
        ASSERT_TRUE(WriteFileBytes(path_, change.bytes)) << change.what;
        EXPECT_EQ(undo_.Undo(path_), TUndoResult::FileChanged) << change.what;
        EXPECT_EQ(ReadFileBytes(path_), change.bytes) << change.what;
        EXPECT_EQ(undo_.Count(), 1u) << change.what;
    }
    // Gone altogether: refused, and no file is made.
    ASSERT_EQ(std::remove(path_.c_str()), 0);
    EXPECT_EQ(undo_.Undo(path_), TUndoResult::FileChanged);
    bool exists = true;
    ReadFileBytes(path_, &exists);
    EXPECT_FALSE(exists);
    // Back as the delete left it, the undo runs.
    ASSERT_TRUE(WriteFileBytes(path_, left));
    EXPECT_EQ(undo_.Undo(path_), TUndoResult::Restored);
    EXPECT_EQ(ReadFileBytes(path_), kABCD);
}

// The journal knows a file by the list file's one rule of "the same file": on Windows
// another spelling of the path (letter case, slashes) is the same file, on POSIX it is not.
TEST_F(DeleteUndoTest, AnotherSpellingOfThePathIsTheSameFileWhereThePlatformSaysSo) {
    Delete(1, "B");
    std::string spelled = path_;
    spelled.replace(spelled.size() - 11, 11, "WCX_FTP.INI");
#ifdef _WIN32
    for (char& ch : spelled)
        if (ch == '\\') ch = '/';
    EXPECT_EQ(undo_.Undo(spelled), TUndoResult::Restored);
    EXPECT_EQ(ReadFileBytes(path_), kABCD);
#else
    EXPECT_EQ(undo_.Undo(spelled), TUndoResult::OtherFile);
    EXPECT_EQ(undo_.Count(), 1u);
#endif
}

TEST_F(DeleteUndoTest, AnotherPathOrAFileThatCannotBeWrittenChangesNothing) {
    Delete(1, "B");
    const std::string left = ReadFileBytes(path_);
    EXPECT_EQ(undo_.Undo(dir_.File("other.ini")), TUndoResult::OtherFile);
    ASSERT_TRUE(SetReadOnly(path_, true));
    // The refusal says why, in the platform's words.
    TFileError why = 0;
    EXPECT_EQ(undo_.Undo(path_, &why), TUndoResult::WriteFailed);
    EXPECT_NE(why, 0u);
    EXPECT_FALSE(FileErrorText(why).empty());
    ASSERT_TRUE(SetReadOnly(path_, false));
    EXPECT_EQ(ReadFileBytes(path_), left);
    EXPECT_EQ(undo_.Count(), 1u);
    EXPECT_EQ(undo_.Undo(path_), TUndoResult::Restored);
    EXPECT_EQ(ReadFileBytes(path_), kABCD);
}

TEST_F(DeleteUndoTest, ClearForgetsEveryDelete) {
    Delete(1, "B");
    Delete(0, "A");
    undo_.Clear();
    EXPECT_FALSE(undo_.CanUndo());
    EXPECT_EQ(undo_.Undo(path_), TUndoResult::NothingToUndo);
    EXPECT_EQ(ReadFileBytes(path_),
              "; my sites\r\n[CONNECTIONS]\r\n1=C\r\n2=D\r\n"
              "[C]\r\nhost=c\r\n[D]\r\nhost=d\r\n");
}

// Each delete keeps the row its undo brings back; the newest one's is offered, and a
// refused undo keeps it.
TEST_F(DeleteUndoTest, TheNewestDeleteTellsWhichRowItsUndoBringsBack) {
    EXPECT_EQ(undo_.NewestRow(), -1);
    const std::string before = ReadFileBytes(path_);
    {
        TVnIni ini(path_);
        ASSERT_EQ(connlist::DeleteEntries(ini, {{2, "C"}}).result, TDeleteResult::Deleted);
    }
    const std::string left = ReadFileBytes(path_);
    undo_.Record(path_, before, left, {2});
    undo_.Record(path_, left, left, {0});
    EXPECT_EQ(undo_.NewestRow(), 0);
    ASSERT_EQ(undo_.Undo(path_), TUndoResult::Restored);
    EXPECT_EQ(undo_.NewestRow(), 2);
    ASSERT_TRUE(WriteFileBytes(path_, left + "[E]\r\n"));
    ASSERT_EQ(undo_.Undo(path_), TUndoResult::FileChanged);
    EXPECT_EQ(undo_.NewestRow(), 2);
    undo_.Clear();
    EXPECT_EQ(undo_.NewestRow(), -1);
}

// The bounds, with no file: entries are only counted.
TEST(DeleteUndoBoundsTest, KeepsTheLastSixteenAndDropsTheOldest) {
    TDeleteUndo undo;
    for (int k = 0; k < 40; ++k) undo.Record("f", std::string(10, 'x'), "y", {k});
    EXPECT_EQ(undo.Count(), 16u) << "a journal made with the defaults keeps sixteen deletes";
    EXPECT_EQ(undo.NewestRow(), 39) << "the newest delete is among them";
}

TEST(DeleteUndoBoundsTest, TheMemoryBoundDropsTheOldestButKeepsTheNewest) {
    TDeleteUndo undo(16, 100);
    for (int k = 0; k < 5; ++k) undo.Record("f", std::string(30, 'x'), "y");
    EXPECT_EQ(undo.Count(), 3u) << "three of 30 bytes fit in 100";
    undo.Record("f", std::string(500, 'x'), "y");
    EXPECT_EQ(undo.Count(), 1u) << "a file larger than the bound is still undoable once";
}

// The newest of a full journal is the one taken back.
TEST(DeleteUndoBoundsTest, AFullJournalUndoesItsNewest) {
    TTempDir dir;
    const std::string path = dir.File("wcx_ftp.ini");
    TDeleteUndo undo;
    std::string now = "0";
    ASSERT_TRUE(WriteFileBytes(path, now));
    for (int k = 1; k <= 20; ++k) {
        const std::string next = std::to_string(k);
        ASSERT_TRUE(WriteFileBytes(path, next));
        undo.Record(path, now, next);
        now = next;
    }
    for (int k = 19; k >= 4; --k) {
        ASSERT_EQ(undo.Undo(path), TUndoResult::Restored) << k;
        EXPECT_EQ(ReadFileBytes(path), std::to_string(k));
    }
    EXPECT_EQ(undo.Undo(path), TUndoResult::NothingToUndo);
    EXPECT_EQ(ReadFileBytes(path), "4");
}

}  // namespace
