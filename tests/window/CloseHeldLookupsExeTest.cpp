// The program closed while its probes wait in name lookups that do not return: the close
// waits for them once, at most TScanControl::kEndWaitMs, and the process ends within that
// bound once the window has gone. The program is this test binary started a second time,
// where the window is made and served as the program makes and serves it, with every lookup
// held by the probes' lookup hook (no name server is asked). The hosts are loopback names;
// nothing connects.
#include <gtest/gtest.h>
#include <windows.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "FormHost.h"
#include "SettingsFileGuard.h"
#include "support/base/VnOwnerWin.h"
#include "testkit/Loopback.h"
#include "testkit/MainWindowOfProcess_win.h"
#include "testkit/PollUntil.h"
#include "testkit/TestFiles.h"
#include "ui/MessageLoop.h"

namespace formtest {
namespace {

// Names the event the program's side sets once its lookups are held.
constexpr char kHeldEventVariable[] = "SITELARK_TEST_HELD_LOOKUPS";
// Lookups held when the window is closed: the pool's first threads.
constexpr int kHeldAtClose = 3;

std::string EnvironmentValue(const char* name) {
    char buf[256] = "";
    const DWORD n = GetEnvironmentVariableA(name, buf, sizeof buf);
    return n > 0 && n < sizeof buf ? std::string(buf) : std::string();
}

// Holds every lookup for good (it stands for one that never returns); sets the event once
// `count` are held. Shared with the probe threads, which outlive the window.
class THeldLookups {
public:
    THeldLookups(HANDLE event, int count) : event_(event), count_(count) {}

    void Hold() {
        std::unique_lock<std::mutex> lock(mutex_);
        if (++held_ == count_) SetEvent(event_.Get());
        never_.wait(lock, [] { return false; });
    }

private:
    TFileHandleOwner event_;
    const int count_;
    std::mutex mutex_;
    std::condition_variable never_;
    int held_ = 0;
};

// The program's side, run only by the test below in a process of its own: the window as
// the program makes it, Scan All, then the program's message loop until the window goes;
// then everything the program frees on its way out, and the process ends.
TEST(CloseHeldLookupsExe, DISABLED_ProgramSide) {
    const std::string eventName = EnvironmentValue(kHeldEventVariable);
    ASSERT_FALSE(eventName.empty()) << "started only by the test below";
    const HANDLE event = OpenEventA(EVENT_MODIFY_STATE, FALSE, eventName.c_str());
    ASSERT_NE(event, nullptr);
    // Never freed: the threads it holds are still there when the process ends.
    auto held = std::make_shared<THeldLookups>(event, kHeldAtClose);
    TFormHost host;
    host.Form().HoldLookups([held](const std::string&) { held->Hold(); });
    host.Form().Window.OnWindowDestroyed = [] { PostQuitMessage(0); };
    host.Form().Run(TFormCommand::ScanAll);
    ASSERT_TRUE(host.Form().ScanRunning());
    ui::RunMessageLoop();
}

TEST(CloseHeldLookupsExe, TheProcessEndsWithinTheBoundOnceTheWindowHasGone) {
    TLoopbackListener listener;  // where the held lookups would connect
    ASSERT_TRUE(listener.Ok());
    TTempDir dir;
    std::string list = "[CONNECTIONS]\r\n";
    for (int k = 1; k <= 20; ++k) list += std::to_string(k) + "=Site" + std::to_string(k) + "\r\n";
    for (int k = 1; k <= 20; ++k)
        list += "[Site" + std::to_string(k) +
                "]\r\nhost=localhost:" + std::to_string(listener.Port()) + "\r\n";
    const std::string listPath = dir.File("wcx_ftp.ini");
    ASSERT_TRUE(WriteFileBytes(listPath, list));
    TGhislerRegistry registry;
    registry.Set(kCurrentUserTC, dir.Path(), ".\\wcx_ftp.ini");
    // The close writes the settings beside the program, which no window test starts with.
    struct TSettingsGone {
        ~TSettingsGone() { RemoveSettingsFile(); }
    } settingsGone;

    const std::string eventName = "SitelarkHeldLookups" + std::to_string(GetCurrentProcessId());
    const TFileHandleOwner event(CreateEventA(nullptr, TRUE, FALSE, eventName.c_str()));
    ASSERT_NE(event.Get(), nullptr);
    char self[MAX_PATH] = "";
    ASSERT_GT(GetModuleFileNameA(nullptr, self, sizeof self), 0u);
    std::string command = std::string("\"") + self +
                          "\" --gtest_filter=CloseHeldLookupsExe.DISABLED_ProgramSide"
                          " --gtest_also_run_disabled_tests --gtest_brief=1";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    SetEnvironmentVariableA(kHeldEventVariable, eventName.c_str());
    const BOOL started = CreateProcessA(self, &command[0], nullptr, nullptr, FALSE, 0, nullptr,
                                        dir.Path().c_str(), &si, &pi);
    SetEnvironmentVariableA(kHeldEventVariable, nullptr);
    ASSERT_TRUE(started);
    const TFileHandleOwner process(pi.hProcess);
    const TFileHandleOwner thread(pi.hThread);
    struct TEnd {  // a failure below must not leave the program running
        HANDLE process;
        ~TEnd() {
            if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT) {
                TerminateProcess(process, 99);
                WaitForSingleObject(process, 10000);
            }
        }
    } end{process.Get()};

    // The scan's probes wait in their lookups; the window is there.
    const HANDLE both[] = {event.Get(), process.Get()};
    ASSERT_EQ(WaitForMultipleObjects(2, both, FALSE, 60000), WAIT_OBJECT_0)
        << "the lookups were not held";
    HWND main = nullptr;
    ASSERT_TRUE(PollUntil([&] { return (main = MainWindowOfProcess(pi.dwProcessId)) != nullptr; }));

    PostMessageA(main, WM_CLOSE, 0, 0);
    const DWORD closed = GetTickCount();
    ASSERT_TRUE(PollUntil([&] { return !IsWindow(main); })) << "the window stayed";
    const DWORD gone = GetTickCount();
    ASSERT_EQ(WaitForSingleObject(process.Get(), 10000), WAIT_OBJECT_0)
        << "the process stayed after its window went";
    const DWORD ended = GetTickCount();
    DWORD code = 99;
    GetExitCodeProcess(process.Get(), &code);
    EXPECT_EQ(code, 0u) << "the program's side failed";
    EXPECT_LE(ended - gone, TScanControl::kEndWaitMs)
        << "the window went " << gone - closed << " ms after the close, the process "
        << ended - gone << " ms after that";
    EXPECT_EQ(listener.Accepted(), 0) << "a held lookup went on to connect";
    EXPECT_EQ(ReadFileBytes(listPath), list);
    RecordProperty("window_gone_ms", static_cast<int>(gone - closed));
    RecordProperty("process_end_after_window_ms", static_cast<int>(ended - gone));
}

}  // namespace
}  // namespace formtest
