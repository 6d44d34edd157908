// Deleting every unreachable entry at once through the real window, after a real scan of a
// ten-entry list with four failed rows: the question, the file, the rows, the backup copy,
// and the failures (out of step, a failed write, a failed backup).
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ScannedListFixture.h"
#include "support/ini/VnIni.h"

namespace formtest {
namespace {

using TRows = std::vector<std::string>;

// Each name with why its check failed; some rows were reached, so no offline line.
const char kFourGoneQuestion[] =
    "Delete the 4 unreachable entries?\r\n\r\nSite2 - connection refused\r\nSite5 - connection "
    "refused\r\nSite6 - connection refused\r\nSite10 - connection refused";

class DeleteUnreachableTest : public ScannedListTest {
protected:
    // The file with rows 1, 4, 5 and 9 gone.
    std::string Expected() {
        std::string f = "[CONNECTIONS]\r\n";
        int k = 0;
        for (int i = 0; i < kEntries; ++i)
            if (!FailsCheck(i)) f += std::to_string(++k) + "=" + Name(i) + "\r\n";
        for (int i = 0; i < kEntries; ++i)
            if (!FailsCheck(i))
                f += "[" + Name(i) + "]\r\nhost=127.0.0.1:" + std::to_string(open_.Port()) + "\r\n";
        return f;
    }
    // Rows and colours of the rows that stay.
    void KeptRows(TRows& rows, std::vector<uint32_t>& colors) {
        for (int i = 0; i < kEntries; ++i) {
            if (FailsCheck(i)) continue;
            rows.push_back(List().Text(i));
            colors.push_back(List().Color(i));
        }
    }
    // Asserts that the file, the rows and their colours are as the scan left them.
    void ExpectNothingChanged(const TRows& rows, const std::vector<uint32_t>& colors) {
        EXPECT_EQ(ReadFileBytes(iniPath_), original_);
        EXPECT_EQ(Rows(), rows);
        EXPECT_EQ(Colors(), colors);
        EXPECT_EQ(Form().Cnt_Panel.Text(), "10 Items");
    }
};

TEST_F(DeleteUnreachableTest, MenuItemAsksOnceWritesOnceAndKeepsTheOtherRows) {
    ScanAll();
    TRows keptRows;
    std::vector<uint32_t> keptColors;
    KeptRows(keptRows, keptColors);
    List().Select(7);
    const TIniIoCounts before = IniIoCounts();

    std::vector<TBoxSeen> seen;
    {
        dlgtest::TMenuDriver menu({dlgtest::ClickItem(6)});
        seen = WithBoxes(
            [&] {
                RightClickRow(List().Handle(), List().RowRect(7));
                PumpUntil([&] { return List().Count() != 10; }, 10000);
            },
            {IDYES});
        ASSERT_EQ(menu.MenusSeen(), 1);
        ASSERT_EQ(menu.FirstItems().size(), 7u);
        EXPECT_FALSE(menu.FirstItems()[6].grayed) << "rows are shown failed";
    }
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Confirm");
    EXPECT_EQ(seen[0].text, kFourGoneQuestion);

    EXPECT_EQ(ReadFileBytes(iniPath_), Expected());
    EXPECT_EQ(IniIoCounts().fileWrites - before.fileWrites, 1u) << "one write";
    EXPECT_EQ(Rows(), keptRows);
    EXPECT_EQ(Colors(), keptColors);
    EXPECT_EQ(List().Text(List().Selected()), keptRows[4]) << "the selected row stays selected";
    EXPECT_EQ(Form().Cnt_Panel.Text(), "6 Items");
    EXPECT_TRUE(Form().ScanAll_Btn.Enabled());
    EXPECT_TRUE(Form().Del_Btn.Enabled());
    EXPECT_EQ(ReadFileBytes(iniPath_ + ".bak"), original_) << "the list as it was";
}

TEST_F(DeleteUnreachableTest, NoChangesNothing) {
    ScanAll();
    const TRows rows = Rows();
    const std::vector<uint32_t> colors = Colors();
    const auto seen = WithBoxes([&] { Form().DelUnreachable_Cmd(); }, {IDNO});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, kFourGoneQuestion);
    ExpectNothingChanged(rows, colors);
    EXPECT_FALSE(std::filesystem::exists(iniPath_ + ".bak"));
}

class DeleteUnreachableNoConfirmTest : public DeleteUnreachableTest {
protected:
    void BeforeCreate() override {
        confirm_ = false;
        DeleteUnreachableTest::BeforeCreate();
    }
};

TEST_F(DeleteUnreachableNoConfirmTest, AsksAllTheSame) {
    ScanAll();
    ASSERT_FALSE(AppSettings.ConfirmDelete);
    const auto seen = WithBoxes([&] { Form().DelUnreachable_Cmd(); }, {IDYES});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Confirm");
    EXPECT_EQ(seen[0].text, kFourGoneQuestion);
    EXPECT_EQ(ReadFileBytes(iniPath_), Expected());
    EXPECT_EQ(List().Count(), 6);
}

TEST_F(DeleteUnreachableNoConfirmTest, OutOfStepShowsTheNamesAndChangesNothing) {
    ScanAll();
    const TRows rows = Rows();
    const std::vector<uint32_t> colors = Colors();
    // Another program renamed entry 6 (row 5, shown failed).
    std::string changed = original_;
    changed.replace(changed.find("6=Site6"), 7, "6=site6");
    original_ = changed;
    WriteFileBytes(iniPath_, changed);
    const auto seen = WithBoxes([&] { Form().DelUnreachable_Cmd(); }, {IDYES, IDOK});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].caption, "Confirm");
    EXPECT_EQ(seen[1].caption, "Error");
    EXPECT_EQ(seen[1].text,
              "List is not synchronized, please refresh the list first.\r\n\r\nsite6\r\nSite6");
    ExpectNothingChanged(rows, colors);
}

TEST_F(DeleteUnreachableNoConfirmTest, FailedWriteNamesThePathAndChangesNothing) {
    ScanAll();
    const TRows rows = Rows();
    const std::vector<uint32_t> colors = Colors();
    SetFileAttributesA(iniPath_.c_str(), FILE_ATTRIBUTE_READONLY);
    const auto seen = WithBoxes([&] { Form().DelUnreachable_Cmd(); }, {IDYES, IDOK});
    SetFileAttributesA(iniPath_.c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].caption, "Error");
    EXPECT_NE(seen[1].text.find("could not be written"), std::string::npos) << seen[1].text;
    EXPECT_NE(seen[1].text.find(iniPath_), std::string::npos) << seen[1].text;
    ExpectNothingChanged(rows, colors);
}

TEST_F(DeleteUnreachableNoConfirmTest, AListFileGoneSinceTheScanIsReportedAndNotMadeAgain) {
    ScanAll();
    const TRows rows = Rows();
    const std::vector<uint32_t> colors = Colors();
    ASSERT_TRUE(DeleteFileA(iniPath_.c_str()));
    const auto seen = WithBoxes([&] { Form().DelUnreachable_Cmd(); }, {IDYES, IDOK});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].caption, "Error");
    EXPECT_EQ(seen[1].text, "The FTP list file was not found:\r\n\r\n" + iniPath_);
    EXPECT_EQ(GetFileAttributesA(iniPath_.c_str()), INVALID_FILE_ATTRIBUTES) << "no file made";
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(Colors(), colors);
}

TEST_F(DeleteUnreachableNoConfirmTest, FailedBackupStopsTheRewrite) {
    ScanAll();
    const TRows rows = Rows();
    const std::vector<uint32_t> colors = Colors();
    ASSERT_TRUE(CreateDirectoryA((iniPath_ + ".bak").c_str(), nullptr));
    const auto seen = WithBoxes([&] { Form().DelUnreachable_Cmd(); }, {IDYES, IDOK});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].caption, "Error");
    EXPECT_NE(seen[1].text.find(iniPath_ + ".bak"), std::string::npos) << seen[1].text;
    ExpectNothingChanged(rows, colors);
    RemoveDirectoryA((iniPath_ + ".bak").c_str());
}

TEST_F(DeleteUnreachableNoConfirmTest, OneBackupOfTheListBeforeTheFirstRewriteByEitherDelete) {
    ScanAll();
    // The single Delete first (row 0, no question), then every unreachable entry.
    List().Select(0);
    Form().Del_Btn.Click();
    ASSERT_EQ(List().Count(), 9);
    EXPECT_EQ(ReadFileBytes(iniPath_ + ".bak"), original_);
    const auto seen = WithBoxes([&] { Form().DelUnreachable_Cmd(); }, {IDYES});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, kFourGoneQuestion);
    EXPECT_EQ(List().Count(), 5);
    EXPECT_EQ(ReadFileBytes(iniPath_ + ".bak"), original_) << "the run's first copy stays";
}

}  // namespace
}  // namespace formtest
