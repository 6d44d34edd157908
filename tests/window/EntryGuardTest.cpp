// The program's entry and start-up guards: a failure while a window is created is no
// window, a failure escaping the run ends in one "Error" box and exit code 1; the
// program's own path however long the buffer must be; panel texts in the system's
// window-text colour.
#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>
#include <string>

#include "Capture.h"
#include "DialogDriver.h"
#include "FormTestBase.h"
#include "app/AppEntry.h"
#include "support/funclib/VnFuncLibWin.h"
#include "ui/Colors.h"
#include "ui/Form.h"

namespace formtest {
namespace {

class TFailingForm : public TForm {
public:
    TFailingForm() : TForm(100, 100) {}
    bool Make() { return CreateForm(nullptr, "Failing"); }

protected:
    void OnCreate() override { throw std::runtime_error("no controls"); }
};

TEST(EntryGuard, AFailureWhileTheWindowIsCreatedIsNoWindow) {
    TFailingForm form;
    try {
        form.Make();
        ADD_FAILURE() << "the creation did not fail";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "no controls");
    }
    EXPECT_EQ(form.Handle(), nullptr);
    EXPECT_EQ(FindWindowA("SitelarkForm", "Failing"), nullptr);
}

struct TGuardCase {
    const char* name;
    bool ownerAlive;  // the application window still exists when the failure is shown
};

void PrintTo(const TGuardCase& c, std::ostream* os) { *os << c.name; }

class EntryGuardBox : public ::testing::TestWithParam<TGuardCase> {};

TEST_P(EntryGuardBox, AFailureEscapingTheRunShowsOneErrorBoxAndExitsWithOne) {
    dlgtest::TOwnerWindow owner;
    HWND ownerSeen = owner.Handle();
    if (!GetParam().ownerAlive) {
        // The run's own application window went with the failure.
        HWND gone =
            CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
        DestroyWindow(gone);
        AppHandle = gone;
        ownerSeen = nullptr;
    }
    dlgtest::TBoxSeen seen;
    int boxes = 0;
    dlgtest::TDialogDriver driver(ownerSeen, {[&](HWND box) {
                                      ++boxes;
                                      seen = dlgtest::ReadBox(box);
                                      PostMessageA(box, WM_COMMAND, IDOK, 0);
                                  }});
    const int code = RunGuarded([]() -> int {
        // As when the main window went down on the way: a quit request is queued.
        PostQuitMessage(0);
        throw std::runtime_error("The main window could not be created.");
    });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(seen.caption, "Error");
    EXPECT_EQ(seen.text, "The main window could not be created.");
}

INSTANTIATE_TEST_SUITE_P(Owner, EntryGuardBox,
                         ::testing::Values(TGuardCase{"OwnerAlive", true},
                                           TGuardCase{"OwnerGone", false}),
                         [](const ::testing::TestParamInfo<TGuardCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(EntryGuard, ARunThatEndsWellShowsNothing) {
    dlgtest::TOwnerWindow owner;
    dlgtest::TDialogDriver driver(owner.Handle(),
                                  {[](HWND box) { PostMessageA(box, WM_COMMAND, IDOK, 0); }});
    EXPECT_EQ(RunGuarded([] { return 7; }), 7);
    EXPECT_EQ(driver.StepsRun(), 0u);
}

TEST(ExePath, GrowsItsBufferUntilThePathFits) {
    const std::string full = ExePath();
    ASSERT_GT(full.size(), 4u);
    EXPECT_EQ(full.substr(full.size() - 4), ".exe");
    for (size_t first : {size_t{1}, size_t{5}, full.size(), full.size() + 1})
        EXPECT_EQ(ExePath(first), full) << "first buffer of " << first;
    const std::string dir = ExeDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '\\');
    EXPECT_EQ(full.rfind(dir, 0), 0u);
    EXPECT_EQ(full.find_first_of("\\/", dir.size()), std::string::npos);
}

class PanelColourTest : public FormTest {};

TEST_F(PanelColourTest, PanelTextsUseTheSystemWindowTextColour) {
    EXPECT_EQ(Form().Cnt_Panel.TextColor(), ui::kColorWindowText);
    // A high-contrast scheme: the count is drawn in its window-text colour.
    const int element = COLOR_WINDOWTEXT;
    const COLORREF saved = GetSysColor(element);
    const COLORREF scheme = RGB(0, 0, 255);
    SetSysColors(1, &element, &scheme);
    Form().Cnt_Panel.SetText("888 Items");
    const TCapture shot(Form().Cnt_Panel.Handle());
    SetSysColors(1, &element, &saved);
    EXPECT_GT(shot.Count(scheme, 0, 0, shot.Width(), shot.Height()), 0);
    EXPECT_EQ(shot.Count(RGB(0, 0, 0), 2, 2, shot.Width() - 2, shot.Height() - 2), 0)
        << "no black text";
}

}  // namespace
}  // namespace formtest
