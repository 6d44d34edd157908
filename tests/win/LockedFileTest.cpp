// An FTP list that another program holds open without sharing: Delete must report the
// failure, with the platform's reason, and leave the file exactly as it was.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "connlist/ConnList.h"
#include "connlist/DeleteMany.h"
#include "support/base/VnFile.h"
#include "support/base/VnOwnerWin.h"
#include "support/ini/VnIni.h"
#include "testkit/TestFiles.h"

namespace {

const char kList[] = "[CONNECTIONS]\r\n1=A\r\n2=B\r\n[A]\r\nhost=a\r\n[B]\r\nhost=b\r\n";

// Holds the file open for reading with no sharing, as an editor or a backup tool might.
TFileHandleOwner OpenExclusive(const std::string& path) {
    return TFileHandleOwner(
        CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
}

TEST(LockedFile, DeleteReportsTheFailureAndKeepsTheFile) {
    TTempDir dir;
    const std::string path = dir.File("wcx_ftp.ini");
    ASSERT_TRUE(WriteFileBytes(path, kList));
    connlist::TDeleteResult result;
    {
        TVnIni ini(path);
        // The list is read before the other program takes the file.
        ASSERT_EQ(connlist::CountEntries(ini), 2);
        const TFileHandleOwner lock = OpenExclusive(path);
        ASSERT_TRUE(lock.Valid());
        result = connlist::DeleteEntries(ini, {{0, "A"}}).result;
    }
    EXPECT_EQ(result, connlist::TDeleteResult::WriteFailed);
    EXPECT_EQ(ReadFileBytes(path), kList);
    WIN32_FIND_DATAA fd;
    HANDLE find = FindFirstFileA((dir.Path() + "\\*.tmp").c_str(), &fd);
    EXPECT_EQ(find, INVALID_HANDLE_VALUE) << "a temporary file was left: " << fd.cFileName;
    if (find != INVALID_HANDLE_VALUE) FindClose(find);
}

// Held open before the delete reads it: the file cannot be read, so it is not taken for an
// empty list out of step with the rows; the delete fails with the platform's reason.
TEST(LockedFile, ADeleteOfAFileThatCannotBeReadSaysWhy) {
    TTempDir dir;
    const std::string path = dir.File("wcx_ftp.ini");
    ASSERT_TRUE(WriteFileBytes(path, kList));
    connlist::TDeleteManyOutcome out;
    {
        const TFileHandleOwner lock = OpenExclusive(path);
        ASSERT_TRUE(lock.Valid());
        TVnIni ini(path);
        out = connlist::DeleteEntries(ini, {connlist::TRowToDelete{0, "A"}});
    }
    EXPECT_EQ(out.result, connlist::TDeleteResult::WriteFailed);
    EXPECT_EQ(out.error, static_cast<TFileError>(ERROR_SHARING_VIOLATION));
    EXPECT_FALSE(FileErrorText(out.error).empty());
    EXPECT_EQ(ReadFileBytes(path), kList);
}

}  // namespace
