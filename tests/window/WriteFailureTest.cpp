// A delete, a bulk delete and an undo that cannot write the FTP list, through the real
// window after a real scan: each message ends in the platform's own words for why (a
// read-only file, a file another program holds open), and the file and the rows stay as
// they were.
#include <gtest/gtest.h>
#include <windows.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "ScannedListFixture.h"
#include "support/base/VnFile.h"
#include "support/base/VnOwnerWin.h"

namespace formtest {
namespace {

using TRows = std::vector<std::string>;

// How the list is kept from being written.
struct TBlockCase {
    const char* name;
    enum { ReadOnly, HeldWithoutSharing, HeldSharingReadAndWrite } how;
    // The errors whose words may end the message (the systems differ for a shared handle).
    std::set<DWORD> errors;
    bool readFails;  // the file cannot even be read
};

void PrintTo(const TBlockCase& c, std::ostream* os) { *os << c.name; }

// Keeps the list from being written for as long as it lives.
class TBlock {
public:
    TBlock(const std::string& path, const TBlockCase& c) : path_(path), c_(c) {
        if (c.how == TBlockCase::ReadOnly) {
            ok_ = SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY) != FALSE;
            return;
        }
        // As an editor or a backup tool might hold it.
        const DWORD share =
            c.how == TBlockCase::HeldWithoutSharing ? 0 : FILE_SHARE_READ | FILE_SHARE_WRITE;
        handle_ = TFileHandleOwner(
            CreateFileA(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr));
        ok_ = handle_.Valid();
    }
    ~TBlock() {
        if (c_.how == TBlockCase::ReadOnly)
            SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    TBlock(const TBlock&) = delete;
    TBlock& operator=(const TBlock&) = delete;
    bool Ok() const { return ok_; }

private:
    std::string path_;
    const TBlockCase& c_;
    TFileHandleOwner handle_;
    bool ok_ = false;
};

class WriteFailureTest : public ScannedListTest, public ::testing::WithParamInterface<TBlockCase> {
protected:
    void SetUp() override {
        ScannedListTest::SetUp();
        AppSettings.ConfirmDelete = false;  // the Del key deletes without a question
        ScanAll();
        rows_ = Rows();
        colors_ = Colors();
    }
    void FocusList() {
        SetForegroundWindow(Hwnd());
        SetFocus(List().Handle());
        Pump();
        ASSERT_EQ(GetFocus(), List().Handle());
    }
    // `text` is `head`, the path, a blank line and the words of one of the case's errors.
    void ExpectReason(const std::string& text, const std::string& head) {
        const std::string start = head + "\r\n\r\n" + iniPath_ + "\r\n\r\n";
        ASSERT_EQ(text.rfind(start, 0), 0u) << text;
        const std::string words = text.substr(start.size());
        bool known = false;
        for (DWORD e : GetParam().errors) known = known || words == FileErrorText(e);
        EXPECT_TRUE(known) << "the platform's words: " << words;
        EXPECT_EQ(words.find("error "), std::string::npos) << "the system has words for it";
    }
    void ExpectRowsAsScanned() {
        EXPECT_EQ(Rows(), rows_);
        EXPECT_EQ(Colors(), colors_);
    }

    TRows rows_;
    std::vector<uint32_t> colors_;
};

TEST_P(WriteFailureTest, DeleteSaysWhyAndChangesNothing) {
    List().Select(2);
    FocusList();
    std::vector<TBoxSeen> seen;
    {
        TBlock block(iniPath_, GetParam());
        ASSERT_TRUE(block.Ok());
        seen = WithBoxes([&] { PressKeys({VK_DELETE}); }, {IDOK});
    }
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Error");
    ExpectReason(seen[0].text,
                 "The FTP list file could not be written, so the entry was not deleted:");
    EXPECT_EQ(ReadFileBytes(iniPath_), original_);
    ExpectRowsAsScanned();
    EXPECT_EQ(List().Selected(), 2);
}

TEST_P(WriteFailureTest, BulkDeleteSaysWhyAndChangesNothing) {
    std::vector<TBoxSeen> seen;
    {
        TBlock block(iniPath_, GetParam());
        ASSERT_TRUE(block.Ok());
        seen = WithBoxes([&] { Form().DelUnreachable_Cmd(); }, {IDYES, IDOK});
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].caption, "Error");
    ExpectReason(seen[1].text,
                 "The FTP list file could not be written, so the entries were not deleted:");
    EXPECT_EQ(ReadFileBytes(iniPath_), original_);
    ExpectRowsAsScanned();
}

TEST_P(WriteFailureTest, UndoSaysWhyAndChangesNothing) {
    List().Select(0);
    FocusList();
    PressKeys({VK_DELETE});
    ASSERT_EQ(List().Count(), kEntries - 1);
    const std::string left = ReadFileBytes(iniPath_);
    const TRows rows = Rows();
    std::vector<TBoxSeen> seen;
    {
        TBlock block(iniPath_, GetParam());
        ASSERT_TRUE(block.Ok());
        FocusList();
        seen = WithBoxes([&] { PressKeys({VK_CONTROL, 'Z'}); }, {IDOK});
    }
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Error");
    ExpectReason(seen[0].text,
                 GetParam().readFails
                     ? "The FTP list file could not be read, so the delete was not undone."
                     : "The FTP list file could not be written, so the delete was not undone.");
    EXPECT_EQ(ReadFileBytes(iniPath_), left);
    EXPECT_EQ(Rows(), rows);

    // Once the file can be written again, the undo goes through.
    EXPECT_TRUE(WithBoxes([&] { PressKeys({VK_CONTROL, 'Z'}); }, {IDOK}).empty());
    EXPECT_EQ(ReadFileBytes(iniPath_), original_);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, WriteFailureTest,
    ::testing::Values(TBlockCase{"ReadOnly", TBlockCase::ReadOnly, {ERROR_ACCESS_DENIED}, false},
                      TBlockCase{"HeldWithoutSharing",
                                 TBlockCase::HeldWithoutSharing,
                                 {ERROR_SHARING_VIOLATION},
                                 true},
                      // Windows refuses the replace as a sharing violation, Wine as access
                      // denied.
                      TBlockCase{"HeldSharingReadAndWrite",
                                 TBlockCase::HeldSharingReadAndWrite,
                                 {ERROR_SHARING_VIOLATION, ERROR_ACCESS_DENIED},
                                 false}),
    [](const ::testing::TestParamInfo<TBlockCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace formtest
