// The FTP greeting check through the real window, against loopback listeners that speak as
// FTP servers do: with the check on, the rows' colours, texts, tooltips and Copy all, what
// each server received, and the offline warning when every checked host failed its
// greeting; with it off, nothing sent at all; the menu switch with real input, kept across
// a restart, and a first-run file left as it was when never switched.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "Clipboard.h"
#include "FormTestBase.h"
#include "RowPeek.h"
#include "SettingsFileGuard.h"
#include "support/funclib/VnFuncLibWin.h"
#include "testkit/FtpGreeter.h"

namespace formtest {
namespace {

using TMode = TFtpGreeter::TMode;
using dlgtest::TMenuDriver;

// The menu item's place (after Check and Check failed entries) and caption.
constexpr int kGreetingItem = 2;
const char kGreetingCaption[] = "Read FTP &greetings";
constexpr int kDeleteUnreachableItem = 7;

// One entry of the list and the server behind it.
struct TGreeterRow {
    const char* name;
    std::string greeting;
    TMode mode;
    bool tls;          // the entry's host starts with ftpis://
    bool good;         // the row ends green
    std::string tip;   // the tooltip over the row (also the reason of a failed row)
    std::string copy;  // the row's status in Copy all
};

TGreeterRow Good(const char* name, std::string greeting) {
    std::string line = greeting.substr(0, greeting.find('\r'));
    return {name, std::move(greeting), TMode::Whole, false, true, line, "ok: " + line};
}

TGreeterRow Bad(const char* name, std::string greeting, TMode mode, std::string reason) {
    return {name, std::move(greeting), mode, false, false, reason, "failed: " + reason};
}

// A main window over an FTP list whose entries each point at a greeter of their own, with
// Sitelark.ini holding `settings` at start-up (none when empty).
class GreetingWindowTest : public FormTest {
protected:
    GreetingWindowTest(std::vector<TGreeterRow> rows, std::string settings)
        : rows_(std::move(rows)), settings_(std::move(settings)) {
        for (const TGreeterRow& r : rows_)
            servers_.push_back(std::make_unique<TFtpGreeter>(r.greeting, r.mode));
    }
    void BeforeCreate() override {
        std::string list = "[CONNECTIONS]\r\n";
        for (size_t i = 0; i < rows_.size(); ++i)
            list += std::to_string(i + 1) + "=" + rows_[i].name + "\r\n";
        for (size_t i = 0; i < rows_.size(); ++i)
            list += "[" + std::string(rows_[i].name) +
                    "]\r\nhost=" + (rows_[i].tls ? "ftpis://" : "") + Address(i) + "\r\n";
        WriteFileBytes(iniPath_, list);
        if (!settings_.empty()) WriteFileBytes(SettingsFilePath(), settings_);
    }
    void TearDown() override {
        // No worker may outlive the test's window.
        if (host_ && IsWindow(Hwnd())) PumpUntil([&] { return Form().Refresh_Btn.Enabled(); });
        FormTest::TearDown();
    }

    std::string Address(size_t i) { return "127.0.0.1:" + std::to_string(servers_[i]->Port()); }
    TListAccess& List() { return Form().Res_ListBox; }
    bool Finished() {
        return Form().ScanAll_Btn.Enabled() && Form().Info_Label.Text() == "Finished";
    }
    void ScanAll() {
        for (const auto& s : servers_) ASSERT_TRUE(s->Ok());
        Form().ScanAll_Btn.Click();
        ASSERT_TRUE(PumpUntil([&] { return Finished(); }));
    }
    // Every row as TGreeterRow says, through the window: colour, text, tooltip, Copy all.
    void ExpectRowsAsShown() {
        SetForegroundWindow(Hwnd());
        Pump();
        std::string copyAll;
        for (size_t i = 0; i < rows_.size(); ++i) {
            const TGreeterRow& r = rows_[i];
            SCOPED_TRACE(r.name);
            const int row = static_cast<int>(i);
            const std::string text = List().Text(row);
            EXPECT_EQ(List().Color(row), r.good ? AppSettings.GoodColor : AppSettings.BadColor);
            const std::string shown = std::string(r.name) + "\t" + Address(i);
            if (r.good) {
                // host:port / address / name / time: the connect's, as without the check.
                EXPECT_EQ(text.rfind(shown + " / 127.0.0.1 / ", 0), 0u) << text;
                EXPECT_EQ(text.substr(text.size() - 5), " mSec") << text;
            } else {
                EXPECT_EQ(text, shown) << "a failed row shows host:port only";
            }
            EXPECT_TRUE(HoverRow(Form(), row));
            EXPECT_EQ(TipText(Form()), r.tip);
            copyAll += text + "\t" + r.copy + "\r\n";
        }
        EXPECT_EQ(CopyAllByKeys(), copyAll);
    }
    // Every server saw its client close, having received `expected`, or, for an entry that
    // starts with TLS, nothing.
    void ExpectReceived(const std::string& expected) {
        for (size_t i = 0; i < rows_.size(); ++i) {
            SCOPED_TRACE(rows_[i].name);
            ASSERT_TRUE(servers_[i]->WaitClientClosed());
            EXPECT_EQ(servers_[i]->Received(), rows_[i].tls ? "" : expected);
        }
    }

    std::vector<TGreeterRow> rows_;
    std::string settings_;
    std::vector<std::unique_ptr<TFtpGreeter>> servers_;
};

// The check on in Sitelark.ini; the wait a bound against hanging only.
const char kGreetingOn[] = "[Scan]\r\nGreeting=1\r\nConnectTimeout=10000\r\n";

class GreetingOnTest : public GreetingWindowTest {
protected:
    GreetingOnTest()
        : GreetingWindowTest({Good("Ready", "220 Sitelark test server ready\r\n"),
                              Good("Welcome", "220-Welcome\r\n220 Ready\r\n"),
                              Bad("Busy", "421 Too many users\r\n", TMode::Whole,
                                  "FTP server answered: 421 Too many users"),
                              Bad("Ssh", "SSH-2.0-OpenSSH_9.6\r\n", TMode::Whole,
                                  "not an FTP server: SSH-2.0-OpenSSH_9.6"),
                              Bad("Gone", "", TMode::CloseFirst, "closed without a greeting"),
                              {"Implicit", "220 never read\r\n", TMode::Whole, true, true,
                               "TLS from the start: greeting not read", "ok"}},
                             kGreetingOn) {}
};

TEST_F(GreetingOnTest, ScanShowsEachVerdictAndSendsOnlyQuit) {
    ASSERT_TRUE(AppSettings.Greeting);
    ScanAll();
    ExpectRowsAsShown();
    ExpectReceived("QUIT\r\n");
    // The failed greetings count as failed: Check failed entries and Delete unreachable
    // act on them.
    TMenuDriver driver({dlgtest::PressEscape()});
    RightClickRow(List().Handle(), List().RowRect(0));
    ASSERT_TRUE(PumpUntil([&] { return driver.MenusSeen() == 1; }));
    Pump();
    const auto& items = driver.FirstItems();
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(items[kGreetingItem].caption, kGreetingCaption);
    EXPECT_TRUE(items[kGreetingItem].checked);
    EXPECT_FALSE(items[1].grayed) << "Check failed entries";
    EXPECT_FALSE(items[kDeleteUnreachableItem].grayed) << "Delete unreachable entries";
}

class GreetingSilenceTest : public GreetingWindowTest {
protected:
    GreetingSilenceTest()
        : GreetingWindowTest({Bad("Quiet", "", TMode::Silent, "no greeting in 0.25 s")},
                             "[Scan]\r\nGreeting=1\r\nConnectTimeout=250\r\n") {}
};

TEST_F(GreetingSilenceTest, ASilentServerFailsAfterTheConnectWait) {
    ScanAll();
    ExpectRowsAsShown();
    ExpectReceived("QUIT\r\n");
}

class GreetingAllFailedTest : public GreetingWindowTest {
protected:
    GreetingAllFailedTest()
        : GreetingWindowTest({Bad("Busy", "421 Too many users\r\n", TMode::Whole,
                                  "FTP server answered: 421 Too many users"),
                              Bad("Ssh", "SSH-2.0-OpenSSH_9.6\r\n", TMode::Whole,
                                  "not an FTP server: SSH-2.0-OpenSSH_9.6")},
                             kGreetingOn) {}
};

TEST_F(GreetingAllFailedTest, TheDeleteQuestionWarnsOfAnOfflineComputerAndEscapeKeepsAll) {
    ScanAll();
    const std::string before = ReadFileBytes(iniPath_);
    std::string text;
    dlgtest::TDialogDriver box(AppHandle, {[&](HWND b) { text = dlgtest::ReadBox(b).text; },
                                           [](HWND b) { dlgtest::PostKey(b, VK_ESCAPE); }});
    TMenuDriver driver({dlgtest::ClickItem(kDeleteUnreachableItem)});
    RightClickRow(List().Handle(), List().RowRect(1));
    ASSERT_TRUE(PumpUntil(
        [&] { return driver.MenusSeen() == 1 && box.StepsRun() == 2 && !IsWindow(box.Box()); }));
    EXPECT_EQ(text,
              "None of the checked hosts could be reached: this computer may be offline."
              "\r\n\r\nDelete the 2 unreachable entries?\r\n\r\n"
              "Busy - FTP server answered: 421 Too many users\r\n"
              "Ssh - not an FTP server: SSH-2.0-OpenSSH_9.6");
    EXPECT_EQ(ReadFileBytes(iniPath_), before);
    EXPECT_EQ(List().Count(), 2);
}

class GreetingOffTest : public GreetingWindowTest {
protected:
    GreetingOffTest()
        : GreetingWindowTest(
              {{"Ready", "220 Ready\r\n", TMode::Whole, false, true, "", "ok"},
               {"Busy", "421 Too many users\r\n", TMode::Whole, false, true, "", "ok"}},
              "") {}
};

TEST_F(GreetingOffTest, OffByDefaultTheServersReceiveNothingAndTheRowsStayAsEver) {
    ASSERT_FALSE(AppSettings.Greeting);
    ScanAll();
    ExpectRowsAsShown();
    ExpectReceived("");
}

// One entry whose server greets once: a check reads it only with the check on.
class GreetingSwitchTest : public GreetingWindowTest {
protected:
    GreetingSwitchTest()
        : GreetingWindowTest({Good("Ready", "220 Sitelark test server ready\r\n")}, "") {}

    // The menu opened by a right-click on the row; `step` runs inside it. Its items.
    std::vector<dlgtest::TMenuItem> WithMenu(TMenuDriver::TStep step) {
        TMenuDriver driver({std::move(step)});
        RightClickRow(List().Handle(), List().RowRect(0));
        EXPECT_TRUE(PumpUntil([&] { return driver.MenusSeen() == 1 && !driver.ForcedClose(); }));
        Pump();
        Pump();
        EXPECT_FALSE(driver.ForcedClose());
        return driver.FirstItems();
    }
    void CloseWindow() {
        SendMessageA(Hwnd(), WM_CLOSE, 0, 0);
        ASSERT_FALSE(IsWindow(Hwnd()));
    }
};

TEST_F(GreetingSwitchTest, TheMenuSwitchTakesEffectFromTheNextCheckAndIsKeptAcrossARestart) {
    ASSERT_FALSE(AppSettings.Greeting);
    auto items = WithMenu(dlgtest::PressEscape());
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(items[kGreetingItem].caption, kGreetingCaption);
    EXPECT_FALSE(items[kGreetingItem].checked);
    EXPECT_FALSE(items[kGreetingItem].grayed);

    // Its access key, pressed inside the menu, switches it on.
    WithMenu([](HMENU) { SendKeys({'G'}); });
    EXPECT_TRUE(AppSettings.Greeting);
    items = WithMenu(dlgtest::PressEscape());
    EXPECT_TRUE(items[kGreetingItem].checked);

    // The next check reads the greeting.
    Form().ScanAll_Btn.Click();
    ASSERT_TRUE(PumpUntil([&] { return Finished(); }));
    ExpectRowsAsShown();
    ExpectReceived("QUIT\r\n");

    // Written back at close, and read at the next start.
    CloseWindow();
    const std::string written = ReadFileBytes(SettingsFilePath());
    EXPECT_NE(written.find("[Scan]\r\nGreeting=1\r\n"), std::string::npos) << written;
    AppSettings = savedSettings_;
    host_.reset();
    host_ = std::make_unique<TFormHost>();
    EXPECT_TRUE(AppSettings.Greeting);
    // A click on the checked item switches it off again, and the close writes that.
    items = WithMenu(dlgtest::ClickItem(kGreetingItem));
    EXPECT_TRUE(items[kGreetingItem].checked);
    EXPECT_FALSE(AppSettings.Greeting);
    CloseWindow();
    EXPECT_NE(ReadFileBytes(SettingsFilePath()).find("[Scan]\r\nGreeting=0\r\n"),
              std::string::npos);
}

TEST_F(GreetingSwitchTest, NeverSwitchedTheFirstRunFileStaysAsItWas) {
    const auto items = WithMenu(dlgtest::PressEscape());
    EXPECT_FALSE(items[kGreetingItem].checked);
    CloseWindow();
    EXPECT_EQ(ReadFileBytes(SettingsFilePath()), FirstRunSettingsText());
}

}  // namespace
}  // namespace formtest
