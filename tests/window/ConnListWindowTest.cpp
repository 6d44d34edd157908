// The list fill, Refresh and Delete on the real window: rows, selection, count panel,
// buttons, the boxes the user sees, and the FTP list file afterwards.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "DialogDriver.h"
#include "FormTestBase.h"
#include "SettingsFileGuard.h"
#include "support/base/VnFileWin.h"
#include "support/funclib/VnFuncLibWin.h"

namespace formtest {
namespace {

const char kList[] =
    "[CONNECTIONS]\r\n1=Alpha\r\n2=Beta\r\n3=Gamma\r\n"
    "[Alpha]\r\nhost=alpha.example\r\n[Beta]\r\nhost=ftp://bob:secret@beta.example:2121\r\n"
    "[Gamma]\r\nhost=gamma.example\r\n";

using dlgtest::TBoxSeen;

class ConnListWindowTest : public FormTest {
protected:
    void BeforeCreate() override {
        WriteFileBytes(iniPath_, kList);
        if (!confirm_) WriteFileBytes(SettingsFilePath(), "[General]\r\nConfirmDelete=0\r\n");
    }

    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (int i = 0; i < List().Count(); ++i) rows.push_back(List().Text(i));
        return rows;
    }
    TListAccess& List() { return Form().Res_ListBox; }

    // Runs `action`, answering the one message box it opens with `answer`; a second box
    // is a failure.
    TBoxSeen WithBox(const std::function<void()>& action, int answer) {
        const std::vector<TBoxSeen> seen = dlgtest::WithBoxes(AppHandle, action, {answer});
        EXPECT_LE(seen.size(), 1u) << "more than one box";
        return seen.empty() ? TBoxSeen{} : seen.front();
    }

    bool confirm_ = true;
};

using TRows = std::vector<std::string>;

TEST_F(ConnListWindowTest, StartUpFillsTheListWithMaskedPasswords) {
    EXPECT_EQ(Rows(), (TRows{"Alpha\talpha.example", "Beta\tftp://bob:***@beta.example:2121",
                             "Gamma\tgamma.example"}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(List().Color(i), 0x0000FFFFu);
    EXPECT_EQ(List().Selected(), 0);
    EXPECT_EQ(Form().Cnt_Panel.Text(), "3 Items");
    EXPECT_TRUE(Form().ScanAll_Btn.Enabled());
    EXPECT_TRUE(Form().Del_Btn.Enabled());
}

TEST_F(ConnListWindowTest, RefreshKeepsTheRowNumberAndLowersItWhenRowsAreGone) {
    List().Select(2);
    WriteFileBytes(iniPath_, "[CONNECTIONS]\r\n1=A\r\n2=B\r\n3=C\r\n4=D\r\n");
    Form().Refresh_Btn.Click();
    EXPECT_EQ(Rows(), (TRows{"A\t", "B\t", "C\t", "D\t"}));
    EXPECT_EQ(List().Selected(), 2) << "the same row number, not the same entry";
    EXPECT_EQ(Form().Cnt_Panel.Text(), "4 Items");

    List().Select(3);
    WriteFileBytes(iniPath_, "[CONNECTIONS]\r\n1=A\r\n");
    Form().Refresh_Btn.Click();
    EXPECT_EQ(List().Selected(), 0);
    EXPECT_EQ(Form().Cnt_Panel.Text(), "1 Items");

    WriteFileBytes(iniPath_, "");
    Form().Refresh_Btn.Click();
    EXPECT_EQ(List().Count(), 0);
    EXPECT_EQ(List().Selected(), -1);
    EXPECT_EQ(Form().Cnt_Panel.Text(), "0 Items");
    EXPECT_FALSE(Form().ScanAll_Btn.Enabled());
    EXPECT_FALSE(Form().Del_Btn.Enabled());
    EXPECT_TRUE(Form().Refresh_Btn.Enabled());
}

TEST_F(ConnListWindowTest, DeleteAsksFirstAndNoChangesNothing) {
    List().Select(1);
    const TBoxSeen seen = WithBox([&] { Form().Del_Btn.Click(); }, IDNO);
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.caption, "Confirm");
    EXPECT_EQ(seen.text,
              "Delete the selected entry?\r\n\r\nBeta\r\nftp://bob:***@beta.example:2121")
        << "the name and the host value as the row shows it";
    EXPECT_EQ(List().Count(), 3);
    EXPECT_EQ(ReadFileBytes(iniPath_), kList);
}

TEST_F(ConnListWindowTest, DeleteWithYesRenumbersTheFileAndSelectsTheNextRow) {
    List().Select(1);
    const TBoxSeen seen = WithBox([&] { Form().Del_Btn.Click(); }, IDYES);
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(Rows(), (TRows{"Alpha\talpha.example", "Gamma\tgamma.example"}));
    EXPECT_EQ(List().Selected(), 1);
    EXPECT_EQ(Form().Cnt_Panel.Text(), "2 Items");
    EXPECT_EQ(ReadFileBytes(iniPath_),
              "[CONNECTIONS]\r\n1=Alpha\r\n2=Gamma\r\n"
              "[Alpha]\r\nhost=alpha.example\r\n[Gamma]\r\nhost=gamma.example\r\n");
}

class ConnListNoConfirmTest : public ConnListWindowTest {
protected:
    void BeforeCreate() override {
        confirm_ = false;
        ConnListWindowTest::BeforeCreate();
    }
};

TEST_F(ConnListNoConfirmTest, EscapeDeletesAtOnceWithoutAsking) {
    List().Select(2);
    SetForegroundWindow(Hwnd());
    SetFocus(List().Handle());
    Pump();
    PressKeys({VK_ESCAPE});
    EXPECT_EQ(Rows(), (TRows{"Alpha\talpha.example", "Beta\tftp://bob:***@beta.example:2121"}));
    EXPECT_EQ(List().Selected(), 1) << "the new last row";
    EXPECT_EQ(
        ReadFileBytes(iniPath_),
        "[CONNECTIONS]\r\n1=Alpha\r\n2=Beta\r\n"
        "[Alpha]\r\nhost=alpha.example\r\n[Beta]\r\nhost=ftp://bob:secret@beta.example:2121\r\n");
}

TEST_F(ConnListNoConfirmTest, OutOfStepMessageNamesTheFileEntryAndTheRow) {
    WriteFileBytes(iniPath_, "[CONNECTIONS]\r\n1=Alpha\r\n2=beta\r\n3=Gamma\r\n");
    List().Select(1);
    const TBoxSeen seen = WithBox([&] { Form().Del_Btn.Click(); }, IDOK);
    EXPECT_EQ(seen.caption, "Error");
    EXPECT_EQ(seen.text,
              "List is not synchronized, please refresh the list first.\r\n\r\nbeta\r\nBeta");
    EXPECT_EQ(ReadFileBytes(iniPath_), "[CONNECTIONS]\r\n1=Alpha\r\n2=beta\r\n3=Gamma\r\n");
    EXPECT_EQ(List().Count(), 3);
}

TEST_F(ConnListNoConfirmTest, RowBeyondTheFileIsOutOfStepWithAnEmptyName) {
    WriteFileBytes(iniPath_, "[CONNECTIONS]\r\n1=Alpha\r\n");
    List().Select(2);
    const TBoxSeen seen = WithBox([&] { Form().Del_Btn.Click(); }, IDOK);
    EXPECT_EQ(seen.text,
              "List is not synchronized, please refresh the list first.\r\n\r\n\r\nGamma");
    EXPECT_EQ(ReadFileBytes(iniPath_), "[CONNECTIONS]\r\n1=Alpha\r\n");
}

TEST_F(ConnListNoConfirmTest, ReadOnlyFileKeepsTheRowAndSaysSo) {
    SetFileAttributesA(iniPath_.c_str(), FILE_ATTRIBUTE_READONLY);
    List().Select(0);
    const TBoxSeen seen = WithBox([&] { Form().Del_Btn.Click(); }, IDOK);
    SetFileAttributesA(iniPath_.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(seen.caption, "Error");
    EXPECT_NE(seen.text.find("could not be written"), std::string::npos) << seen.text;
    EXPECT_NE(seen.text.find(iniPath_), std::string::npos) << seen.text;
    EXPECT_EQ(ReadFileBytes(iniPath_), kList);
    EXPECT_EQ(List().Count(), 3);
    EXPECT_EQ(List().Selected(), 0);
}

TEST_F(ConnListNoConfirmTest, DeletingTheOnlyRowEmptiesTheList) {
    WriteFileBytes(iniPath_, "[CONNECTIONS]\r\n1=Solo\r\n[Solo]\r\nhost=s\r\n");
    Form().Refresh_Btn.Click();
    ASSERT_EQ(List().Count(), 1);
    Form().Del_Btn.Click();
    EXPECT_EQ(List().Count(), 0);
    EXPECT_EQ(List().Selected(), -1);
    EXPECT_EQ(Form().Cnt_Panel.Text(), "0 Items");
    EXPECT_FALSE(Form().ScanAll_Btn.Enabled());
    EXPECT_FALSE(Form().Del_Btn.Enabled());
    EXPECT_EQ(ReadFileBytes(iniPath_), "[CONNECTIONS]\r\n");
}

TEST_F(ConnListNoConfirmTest, ADeleteInAFileChangedBehindTheRowsShowsTheFileAsItIsNow) {
    // Beta is still number 2, so the delete goes ahead; the other rows were stale.
    WriteFileBytes(iniPath_,
                   "[CONNECTIONS]\r\n1=Other\r\n2=Beta\r\n3=Third\r\n[Other]\r\nhost=o\r\n"
                   "[Beta]\r\nhost=b\r\n[Third]\r\nhost=t\r\n");
    List().Select(1);
    const TBoxSeen seen = WithBox([&] { Form().Del_Btn.Click(); }, IDOK);
    EXPECT_FALSE(seen.shown) << seen.text;
    EXPECT_EQ(ReadFileBytes(iniPath_),
              "[CONNECTIONS]\r\n1=Other\r\n2=Third\r\n[Other]\r\nhost=o\r\n[Third]\r\nhost=t\r\n");
    EXPECT_EQ(Rows(), (TRows{"Other\to", "Third\tt"}));
    EXPECT_EQ(List().Selected(), 1) << "the same row number";
    EXPECT_EQ(Form().Cnt_Panel.Text(), "2 Items");
    // The rows now match the file: the next delete goes through as well.
    Form().Del_Btn.Click();
    EXPECT_EQ(Rows(), (TRows{"Other\to"}));
    EXPECT_EQ(ReadFileBytes(iniPath_), "[CONNECTIONS]\r\n1=Other\r\n[Other]\r\nhost=o\r\n");
}

TEST_F(ConnListNoConfirmTest, ANameWithATabIsDeletedByItsStoredName) {
    WriteFileBytes(iniPath_,
                   std::string("[CONNECTIONS]\r\n1=Al\tpha\r\n2=Beta\r\n[Al\tpha]\r\nhost=a\r\n") +
                       "[Beta]\r\nhost=b\r\n");
    Form().Refresh_Btn.Click();
    ASSERT_EQ(Rows(), (TRows{"Al\tpha\ta", "Beta\tb"}));
    List().Select(0);
    const TBoxSeen seen = WithBox([&] { Form().Del_Btn.Click(); }, IDOK);
    EXPECT_FALSE(seen.shown) << seen.text;
    EXPECT_EQ(Rows(), (TRows{"Beta\tb"}));
    EXPECT_EQ(ReadFileBytes(iniPath_), "[CONNECTIONS]\r\n1=Beta\r\n[Beta]\r\nhost=b\r\n");
}

TEST_F(ConnListNoConfirmTest, AListFileGoneSinceTheFillIsReportedAndNotMadeAgain) {
    ASSERT_TRUE(DeleteFileA(iniPath_.c_str()));
    List().Select(0);
    const TBoxSeen seen = WithBox([&] { Form().Del_Btn.Click(); }, IDOK);
    EXPECT_EQ(seen.caption, "Error");
    EXPECT_EQ(seen.text, "The FTP list file was not found:\r\n\r\n" + FtpIniPath);
    EXPECT_EQ(GetFileAttributesA(iniPath_.c_str()), INVALID_FILE_ATTRIBUTES) << "no file made";
    EXPECT_EQ(List().Count(), 3);
}

TEST_F(ConnListNoConfirmTest, ABareFileNameDeletesFromTheFileTheRowsCameFrom) {
    // A path typed without a folder names a file in the Windows folder, for reading and
    // writing alike.
    const std::string name = "sitelark-bare-" + std::to_string(GetCurrentProcessId()) + ".ini";
    const std::string inWindows = WindowsDir() + "\\" + name;
    ASSERT_TRUE(WriteFileBytes(inWindows, kList));
    FtpIniPath = name;
    Form().Refresh_Btn.Click();
    ASSERT_EQ(List().Count(), 3);
    List().Select(0);
    const TBoxSeen seen = WithBox([&] { Form().Del_Btn.Click(); }, IDOK);
    const std::string after = ReadFileBytes(inWindows);
    DeleteFileA(inWindows.c_str());
    DeleteFileA((inWindows + ".bak").c_str());
    EXPECT_FALSE(seen.shown) << seen.text;
    EXPECT_EQ(Rows(), (TRows{"Beta\tftp://bob:***@beta.example:2121", "Gamma\tgamma.example"}));
    EXPECT_EQ(after,
              "[CONNECTIONS]\r\n1=Beta\r\n2=Gamma\r\n"
              "[Beta]\r\nhost=ftp://bob:secret@beta.example:2121\r\n"
              "[Gamma]\r\nhost=gamma.example\r\n");
}

TEST_F(ConnListNoConfirmTest, ABareFileNamesBackupIsNamedWhereTheBackupReallyGoes) {
    // The list of a bare name lies in the Windows folder, and so does its backup copy: the
    // box that says the copy could not be written names that very place.
    const std::string name = "sitelark-bak-" + std::to_string(GetCurrentProcessId()) + ".ini";
    const std::string inWindows = WindowsDir() + "\\" + name;
    ASSERT_TRUE(WriteFileBytes(inWindows, kList));
    // A folder where the copy would go makes the copy fail.
    ASSERT_TRUE(CreateDirectoryA((inWindows + ".bak").c_str(), nullptr));
    FtpIniPath = name;
    Form().Refresh_Btn.Click();
    ASSERT_EQ(List().Count(), 3);
    List().Select(0);
    const TBoxSeen seen = WithBox([&] { Form().Del_Btn.Click(); }, IDOK);
    const std::string after = ReadFileBytes(inWindows);
    RemoveDirectoryA((inWindows + ".bak").c_str());
    DeleteFileA(inWindows.c_str());
    EXPECT_EQ(seen.caption, "Error");
    EXPECT_EQ(seen.text.rfind("The backup copy of the FTP list file could not be written", 0), 0u)
        << seen.text;
    EXPECT_NE(seen.text.find("\r\n\r\n" + inWindows + ".bak"), std::string::npos) << seen.text;
    EXPECT_EQ(after, kList) << "nothing deleted";
    EXPECT_EQ(List().Count(), 3);
}

TEST_F(ConnListWindowTest, RefreshColoursThePathPanelAgain) {
    const uint32_t found = Form().IniFile_Panel.Color();
    ASSERT_TRUE(DeleteFileA(iniPath_.c_str()));
    Form().Refresh_Btn.Click();
    const uint32_t missing = Form().IniFile_Panel.Color();
    EXPECT_NE(missing, found);
    EXPECT_EQ(missing, 0x002020C0u);
    WriteFileBytes(iniPath_, kList);
    Form().Refresh_Btn.Click();
    EXPECT_EQ(Form().IniFile_Panel.Color(), found);
    EXPECT_EQ(found, 0x00008000u);
}

}  // namespace
}  // namespace formtest
