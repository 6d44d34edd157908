// The delete question through the real window, with real mouse and keys: it names the entry
// it deletes (its name and the detail its row shows, a password masked); a click on Delete
// and the Del key keep Yes as its default, while Escape, which presses Delete when it is the
// first enabled cancel button, opens it with No as the default, so Escape then Enter deletes
// nothing, also when Escape meant Abort and the scan had just ended.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "DialogDriver.h"
#include "FormTestBase.h"
#include "SettingsFileGuard.h"
#include "support/funclib/VnFuncLibWin.h"
#include "testkit/HeldListener.h"
#include "testkit/Loopback.h"

namespace formtest {
namespace {

const char kList[] =
    "[CONNECTIONS]\r\n1=Alpha\r\n2=Beta\r\n3=Gamma\r\n"
    "[Alpha]\r\nhost=alpha.example\r\n[Beta]\r\nhost=ftp://bob:secret@beta.example:2121\r\n"
    "[Gamma]\r\nhost=gamma.example\r\n";
const char kBetaQuestion[] =
    "Delete the selected entry?\r\n\r\nBeta\r\nftp://bob:***@beta.example:2121";

// What a question showed and which button it would press on Enter.
struct TQuestionSeen {
    dlgtest::TBoxSeen box;
    int defaultButton = 0;  // IDYES or IDNO: the one drawn as the default
    bool yesAndNoOnly = false;
    bool enterIgnored = false;  // the box was still open 5 s after the Enter
};

// The button of `box` drawn as its default push button (0: none).
int DefaultButtonOf(HWND box) {
    for (int id : {IDYES, IDNO}) {
        HWND b = GetDlgItem(box, id);
        if (b && (GetWindowLongA(b, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON) return id;
    }
    return 0;
}

class DeleteQuestionTest : public FormTest {
protected:
    void BeforeCreate() override { WriteFileBytes(iniPath_, kList); }

    TListAccess& List() { return Form().Res_ListBox; }
    void FocusList() {
        SetForegroundWindow(Hwnd());
        SetFocus(List().Handle());
        Pump();
        ASSERT_EQ(GetFocus(), List().Handle());
    }
    // Runs `action`, which opens the question; reads it and answers it with a real Enter.
    // A box still open 5 s later is answered No, so a broken build fails instead of hanging.
    TQuestionSeen AnswerWithEnter(const std::function<void()>& action) {
        TQuestionSeen seen;
        std::vector<dlgtest::TDialogDriver::TStep> steps{[&](HWND box) {
            seen.box = dlgtest::ReadBox(box);
            seen.defaultButton = DefaultButtonOf(box);
            seen.yesAndNoOnly = GetDlgItem(box, IDYES) && GetDlgItem(box, IDNO) &&
                                !GetDlgItem(box, IDCANCEL) && !GetDlgItem(box, IDOK);
            SendKeys({VK_RETURN});
        }};
        steps.resize(501, [](HWND) {});
        steps.push_back([&](HWND box) {
            seen.enterIgnored = true;
            PostMessageA(box, WM_COMMAND, IDNO, 0);
        });
        dlgtest::TDialogDriver driver(AppHandle, std::move(steps));
        action();
        EXPECT_TRUE(PumpUntil([&] { return driver.Box() && !IsWindow(driver.Box()); }, 10000));
        Pump();
        EXPECT_FALSE(seen.enterIgnored);
        return seen;
    }
    void ClickDelete() {
        RECT r;
        GetWindowRect(Form().Del_Btn.Handle(), &r);
        ClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, false);
    }
};

struct TWayCase {
    const char* name;
    enum { Click, DelKey, Escape } way;
    int defaultButton;  // and so what Enter answers
};

void PrintTo(const TWayCase& c, std::ostream* os) { *os << c.name; }

class DeleteQuestionWayTest : public DeleteQuestionTest,
                              public ::testing::WithParamInterface<TWayCase> {};

TEST_P(DeleteQuestionWayTest, NamesTheEntryAndEnterAnswersTheDefault) {
    const TWayCase& c = GetParam();
    ASSERT_TRUE(AppSettings.ConfirmDelete);
    List().Select(1);
    FocusList();
    const TQuestionSeen seen = AnswerWithEnter([&] {
        if (c.way == TWayCase::Click) ClickDelete();
        if (c.way == TWayCase::DelKey) PressKeys({VK_DELETE});
        if (c.way == TWayCase::Escape) PressKeys({VK_ESCAPE});
    });
    ASSERT_TRUE(seen.box.shown);
    EXPECT_EQ(seen.box.caption, "Confirm");
    EXPECT_EQ(seen.box.text, kBetaQuestion);
    EXPECT_TRUE(seen.yesAndNoOnly);
    EXPECT_EQ(seen.defaultButton, c.defaultButton);
    if (c.defaultButton == IDYES) {
        EXPECT_EQ(List().Count(), 2);
        EXPECT_EQ(ReadFileBytes(iniPath_),
                  "[CONNECTIONS]\r\n1=Alpha\r\n2=Gamma\r\n"
                  "[Alpha]\r\nhost=alpha.example\r\n[Gamma]\r\nhost=gamma.example\r\n");
    } else {
        EXPECT_EQ(List().Count(), 3);
        EXPECT_EQ(List().Selected(), 1);
        EXPECT_EQ(ReadFileBytes(iniPath_), kList) << "Escape then Enter deletes nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, DeleteQuestionWayTest,
                         ::testing::Values(TWayCase{"ClickOnDelete", TWayCase::Click, IDYES},
                                           TWayCase{"DelKey", TWayCase::DelKey, IDYES},
                                           TWayCase{"Escape", TWayCase::Escape, IDNO}),
                         [](const ::testing::TestParamInfo<TWayCase>& info) {
                             return std::string(info.param.name);
                         });

// A scan held on its second entry until the test lets it end; Escape right after the end
// (meant as Abort) presses Delete, whose question names the row the scan selected last and
// answers Enter with No.
class EscapeAfterScanTest : public DeleteQuestionTest {
protected:
    void BeforeCreate() override {
        ASSERT_TRUE(held_.Ok());
        list_ =
            "[CONNECTIONS]\r\n1=Down\r\n2=Held\r\n3=Up\r\n"
            "[Down]\r\nhost=127.0.0.1:" +
            std::to_string(closed_.Port()) +
            "\r\n[Held]\r\nhost=127.0.0.1:" + std::to_string(held_.Port()) +
            "\r\n[Up]\r\nhost=127.0.0.1:" + std::to_string(open_.Port()) + "\r\n";
        WriteFileBytes(iniPath_, list_);
    }
    void TearDown() override {
        held_.Release();
        PumpUntil([&] { return Form().Refresh_Btn.Enabled(); });
        DeleteQuestionTest::TearDown();
    }
    THeldListener held_;
    TLoopbackListener open_;
    TClosedLoopbackPort closed_;
    std::string list_;
};

TEST_F(EscapeAfterScanTest, EscapeJustAfterTheEndAsksWithNoAsTheDefault) {
    List().Select(0);
    FocusList();
    Form().ScanAll_Btn.Click();
    // Row 0 has failed; the scan holds on entry 2, and Escape would be Abort now.
    ASSERT_TRUE(PumpUntil([&] { return List().Color(0) == AppSettings.BadColor; }));
    ASSERT_TRUE(Form().ScanRunning());
    ASSERT_TRUE(Form().Abort_Btn.Enabled());
    held_.Release();
    ASSERT_TRUE(PumpUntil(
        [&] { return Form().ScanAll_Btn.Enabled() && Form().Info_Label.Text() == "Finished"; }));
    ASSERT_EQ(List().Selected(), 2) << "the scan selected the last row it checked";
    ASSERT_EQ(List().Color(2), AppSettings.GoodColor);
    const std::string upDetail = List().Row(2).Detail;

    FocusList();
    const TQuestionSeen seen = AnswerWithEnter([&] { PressKeys({VK_ESCAPE}); });
    ASSERT_TRUE(seen.box.shown) << "Escape pressed Delete, the first enabled cancel button";
    EXPECT_EQ(seen.box.text, "Delete the selected entry?\r\n\r\nUp\r\n" + upDetail);
    EXPECT_EQ(seen.defaultButton, IDNO);
    EXPECT_EQ(ReadFileBytes(iniPath_), list_) << "nothing deleted";
    EXPECT_EQ(List().Count(), 3);
    EXPECT_EQ(List().Color(2), AppSettings.GoodColor);

    // The Del key right after it asks with Yes as the default, as ever.
    const TQuestionSeen del = AnswerWithEnter([&] { PressKeys({VK_DELETE}); });
    EXPECT_EQ(del.defaultButton, IDYES);
    EXPECT_EQ(List().Count(), 2);
    EXPECT_EQ(ReadFileBytes(iniPath_).find("=Up\r\n"), std::string::npos);
}

}  // namespace
}  // namespace formtest
