// Deleting every unreachable entry at once through the real window, after a real scan of a
// ten-entry list with four failed rows: the question, the file, the rows, the backup copy,
// a file changed behind the other rows, and the failures (out of step, a failed write, a
// failed backup); and the question's line about failures that may pass, after a real
// time-out.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ScannedListFixture.h"
#include "support/ini/VnIni.h"
#include "testkit/HeldListener.h"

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
        dlgtest::TMenuDriver menu({dlgtest::ClickItem(7)});
        seen = WithBoxes(
            [&] {
                RightClickRow(List().Handle(), List().RowRect(7));
                PumpUntil([&] { return List().Count() != 10; }, 10000);
            },
            {IDYES});
        ASSERT_EQ(menu.MenusSeen(), 1);
        ASSERT_EQ(menu.FirstItems().size(), 10u);
        EXPECT_FALSE(menu.FirstItems()[7].grayed) << "rows are shown failed";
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

TEST_F(DeleteUnreachableNoConfirmTest, AFileChangedBehindTheOtherRowsIsShownAsItIsNow) {
    ScanAll();
    // Another program renamed entry 1 (row 0, reached): the failed rows are still in step.
    std::string changed = original_;
    changed.replace(changed.find("1=Site1"), 7, "1=Other");
    WriteFileBytes(iniPath_, changed);
    List().Select(7);
    const auto seen = WithBoxes([&] { Form().DelUnreachable_Cmd(); }, {IDYES});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, kFourGoneQuestion);
    // The list is read again from the file as the delete left it.
    const std::string host = "127.0.0.1:" + std::to_string(open_.Port());
    EXPECT_EQ(Rows(), (TRows{"Other\t", "Site3\t" + host, "Site4\t" + host, "Site7\t" + host,
                             "Site8\t" + host, "Site9\t" + host}));
    for (int i = 0; i < List().Count(); ++i) EXPECT_EQ(List().Color(i), AppSettings.NormColor);
    EXPECT_EQ(List().Selected(), 4) << "the row that was selected";
    EXPECT_EQ(Form().Cnt_Panel.Text(), "6 Items");
    const std::string after = ReadFileBytes(iniPath_);
    EXPECT_EQ(
        after.substr(0, after.find("[Site1]")),
        "[CONNECTIONS]\r\n1=Other\r\n2=Site3\r\n3=Site4\r\n4=Site7\r\n5=Site8\r\n6=Site9\r\n");
}

}  // namespace
}  // namespace formtest

namespace formtest {
namespace {

// Three entries: one refused, one whose connect times out (a listener that never accepts),
// one reached.
class MayPassQuestionTest : public FormTest {
protected:
    void BeforeCreate() override {
        ASSERT_TRUE(held_.Ok());
        WriteFileBytes(iniPath_,
                       "[CONNECTIONS]\r\n1=Down\r\n2=Held\r\n3=Up\r\n"
                       "[Down]\r\nhost=127.0.0.1:" +
                           std::to_string(closed_.Port()) +
                           "\r\n[Held]\r\nhost=127.0.0.1:" + std::to_string(held_.Port()) +
                           "\r\n[Up]\r\nhost=127.0.0.1:" + std::to_string(open_.Port()) + "\r\n");
    }
    THeldListener held_;
    TLoopbackListener open_;
    TClosedLoopbackPort closed_;
};

TEST_F(MayPassQuestionTest, AFailureThatMayPassIsCountedAndEnterStillAnswersNo) {
    AppSettings.ConnectTimeout = 300;
    Form().ScanAll_Btn.Click();
    ASSERT_TRUE(PumpUntil(
        [&] { return Form().ScanAll_Btn.Enabled() && Form().Info_Label.Text() == "Finished"; }));
    TListAccess& list = Form().Res_ListBox;
    ASSERT_EQ(list.Row(0).Failure, "connection refused");
    ASSERT_EQ(list.Row(1).Failure, "timed out");
    ASSERT_EQ(list.Row(1).FailureKind, TNetFailure::TimedOut);
    ASSERT_EQ(list.Row(2).Check, TRowCheck::Ok);
    const std::string file = ReadFileBytes(iniPath_);

    // Enter in the question presses its default button, No.
    TBoxSeen seen;
    dlgtest::TDialogDriver driver(AppHandle, {[&](HWND box) {
                                      seen = dlgtest::ReadBox(box);
                                      SendKeys({VK_RETURN});
                                  }});
    Form().DelUnreachable_Cmd();
    Pump();
    EXPECT_EQ(driver.StepsRun(), 1u);
    EXPECT_EQ(seen.caption, "Confirm");
    EXPECT_EQ(seen.text,
              "Delete the 2 unreachable entries?\r\n\r\n"
              "1 of them failed for a reason that may pass (no name server, no network, a "
              "time-out): check it again before deleting.\r\n\r\n"
              "Down - connection refused\r\nHeld - timed out");
    EXPECT_EQ(ReadFileBytes(iniPath_), file);
    EXPECT_EQ(list.Count(), 3);
}

}  // namespace
}  // namespace formtest
