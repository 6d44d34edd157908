// The copy of the FTP list kept before the first rewrite in a run.
#include <gtest/gtest.h>

#include <filesystem>

#include "connlist/ConnList.h"
#include "connlist/DeleteMany.h"
#include "support/base/VnBackup.h"
#include "support/ini/VnIni.h"
#include "testkit/TestFiles.h"

namespace {

// Three entries, so that deleting one leaves others to renumber and a shortened list is easy to
// tell from the full one.
const char kList[] =
    "[CONNECTIONS]\r\n1=A\r\n2=B\r\n3=C\r\n[A]\r\nhost=a\r\n[B]\r\nhost=b\r\n[C]\r\nhost=c\r\n";

TEST(Backup, FirstCallKeepsTheFileLaterCallsKeepThatCopy) {
    TTempDir dir;
    const std::string path = dir.File("wcx_ftp.ini");
    ASSERT_TRUE(WriteFileBytes(path, kList));
    EXPECT_EQ(BackupPathOf(path), path + ".bak");
    EXPECT_TRUE(KeepBackupOnce(path));
    EXPECT_EQ(ReadFileBytes(path + ".bak"), kList);
    // The list now differs from its copy, so a second call that copied again would be caught by
    // the last check.
    ASSERT_TRUE(WriteFileBytes(path, "[CONNECTIONS]\r\n"));
    EXPECT_TRUE(KeepBackupOnce(path));
    EXPECT_EQ(ReadFileBytes(path + ".bak"), kList) << "the run's first copy stays";
}

TEST(Backup, OlderCopyIsReplaced) {
    TTempDir dir;
    const std::string path = dir.File("wcx_ftp.ini");
    ASSERT_TRUE(WriteFileBytes(path, kList));
    // A copy already on disk does not count as this run's copy; only a successful call in the run
    // does.
    ASSERT_TRUE(WriteFileBytes(path + ".bak", "from an earlier run"));
    EXPECT_TRUE(KeepBackupOnce(path));
    EXPECT_EQ(ReadFileBytes(path + ".bak"), kList);
}

TEST(Backup, CopyThatCannotBeWrittenFailsAndIsTriedAgain) {
    TTempDir dir;
    const std::string path = dir.File("wcx_ftp.ini");
    ASSERT_TRUE(WriteFileBytes(path, kList));
    // A directory under the copy's name makes writing the copy fail. Once it is removed the same
    // call succeeds, so a failed try is not remembered as done.
    std::filesystem::create_directory(path + ".bak");
    EXPECT_FALSE(KeepBackupOnce(path));
    std::filesystem::remove(path + ".bak");
    EXPECT_TRUE(KeepBackupOnce(path));
    EXPECT_EQ(ReadFileBytes(path + ".bak"), kList);
}

TEST(Backup, MissingFileHasNothingToKeep) {
    TTempDir dir;
    const std::string path = dir.File("wcx_ftp.ini");
    // True here means that a rewrite may go ahead, not that a copy exists.
    EXPECT_TRUE(KeepBackupOnce(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".bak"));
}

TEST(Backup, TwoDeletesKeepTheListAsItWasBeforeTheFirstRewrite) {
    TTempDir dir;
    const std::string path = dir.File("wcx_ftp.ini");
    ASSERT_TRUE(WriteFileBytes(path, kList));
    const auto backup = [&] { return KeepBackupOnce(path); };
    {
        TVnIni ini(path);
        ASSERT_EQ(connlist::DeleteEntries(ini, {{0, "A"}}, backup).result,
                  connlist::TDeleteResult::Deleted);
    }
    {
        TVnIni ini(path);
        ASSERT_EQ(connlist::DeleteEntries(ini, {{1, "C"}}, backup).result,
                  connlist::TDeleteResult::Deleted);
    }
    EXPECT_EQ(ReadFileBytes(path), "[CONNECTIONS]\r\n1=B\r\n[B]\r\nhost=b\r\n");
    EXPECT_EQ(ReadFileBytes(path + ".bak"), kList);
}

TEST(Backup, FailedCopyStopsTheRewrite) {
    TTempDir dir;
    const std::string path = dir.File("wcx_ftp.ini");
    ASSERT_TRUE(WriteFileBytes(path, kList));
    std::filesystem::create_directory(path + ".bak");
    const auto backup = [&] { return KeepBackupOnce(path); };
    {
        TVnIni ini(path);
        EXPECT_EQ(connlist::DeleteEntries(ini, {{0, "A"}, {2, "C"}}, backup).result,
                  connlist::TDeleteResult::BackupFailed);
    }
    EXPECT_EQ(ReadFileBytes(path), kList);
}

}  // namespace
