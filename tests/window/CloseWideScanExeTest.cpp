// The real program, closed while a wide scan waits on hosts that never answer, ends every
// time: exit code 0 within a few seconds, and the FTP list byte for byte as it was. Every
// host is a loopback listener whose accept queue is full, so each connect waits for the
// whole connect time-out; the window is closed at a different stage of the scan each time.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "FormHost.h"
#include "support/base/VnOwnerWin.h"
#include "testkit/HeldListener.h"
#include "testkit/MainWindowOfProcess_win.h"
#include "testkit/PollUntil.h"
#include "testkit/TestFiles.h"

namespace formtest {
namespace {

constexpr int kEntries = 300;
constexpr int kParallel = 64;
constexpr int kCloses = 50;
// Connects waiting (the probe threads in their connect waits) when the window is closed,
// taken in turn: from the first probe to every thread of the widest pool.
constexpr int kWaitingAtClose[] = {1, 2, 8, 24, 40, kParallel};

std::string ProgramPath() {
    std::string path = SITELARK_EXE;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

std::string TextOf(HWND hwnd) {
    char buf[128] = "";
    DWORD_PTR got = 0;
    SendMessageTimeoutA(hwnd, WM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf),
                        SMTO_ABORTIFHUNG, 2000, &got);
    return buf;
}

TEST(CloseWideScanExe, EveryCloseDuringAWideScanEndsTheProcessAndLeavesTheList) {
    THeldListener held;
    ASSERT_TRUE(held.Ok());
    const int before = held.WaitingConnects();
    ASSERT_GE(before, 0) << "the connection table cannot be read";
    TTempDir dir;
    const std::string exe = dir.File("Sitelark.exe");
    ASSERT_TRUE(CopyFileA(ProgramPath().c_str(), exe.c_str(), FALSE)) << ProgramPath();
    ASSERT_TRUE(WriteFileBytes(
        dir.File("Sitelark.ini"),
        "[Scan]\r\nParallel=" + std::to_string(kParallel) + "\r\nConnectTimeout=60000\r\n"));
    std::string list = "[CONNECTIONS]\r\n";
    for (int k = 1; k <= kEntries; ++k)
        list += std::to_string(k) + "=Site" + std::to_string(k) + "\r\n";
    for (int k = 1; k <= kEntries; ++k)
        list += "[Site" + std::to_string(k) + "]\r\nhost=127.0.0.1:" + std::to_string(held.Port()) +
                "\r\n";
    const std::string listPath = dir.File("wcx_ftp.ini");
    ASSERT_TRUE(WriteFileBytes(listPath, list));
    TGhislerRegistry registry;
    registry.Set(kCurrentUserTC, dir.Path(), ".\\wcx_ftp.ini");

    int clean = 0;
    for (int run = 0; run < kCloses; ++run) {
        const int waiting = kWaitingAtClose[run % (sizeof kWaitingAtClose / sizeof(int))];
        SCOPED_TRACE("close " + std::to_string(run + 1) + ", " + std::to_string(waiting) +
                     " connects waiting");
        STARTUPINFOA si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        std::string command = "\"" + exe + "\"";
        const BOOL started = CreateProcessA(exe.c_str(), &command[0], nullptr, nullptr, FALSE, 0,
                                            nullptr, dir.Path().c_str(), &si, &pi);
        const DWORD startError = started ? 0 : GetLastError();
        ASSERT_TRUE(started) << "CreateProcessA failed, error " << startError;
        const TFileHandleOwner process(pi.hProcess);
        const TFileHandleOwner thread(pi.hThread);
        HWND main = nullptr;
        PollUntil([&] {
            if (!main) main = MainWindowOfProcess(pi.dwProcessId);
            return main != nullptr || WaitForSingleObject(process.Get(), 0) != WAIT_TIMEOUT;
        });
        if (!main) {
            DWORD early = STILL_ACTIVE;
            GetExitCodeProcess(process.Get(), &early);
            if (early == STILL_ACTIVE) {
                TerminateProcess(process.Get(), 99);
                WaitForSingleObject(process.Get(), 10000);
            }
            FAIL() << (early == STILL_ACTIVE
                           ? std::string("the started program showed no window in time")
                           : "the started program ended before showing its window, exit code " +
                                 std::to_string(early));
        }
        // Scan All, as its button tells the window it was clicked.
        HWND scanAll = GetDlgItem(main, TFormSitelark::idScanAll);
        PostMessageA(main, WM_COMMAND, MAKEWPARAM(TFormSitelark::idScanAll, BN_CLICKED),
                     reinterpret_cast<LPARAM>(scanAll));
        const bool reached = PollUntil([&] {
            return held.WaitingConnects() >= before + waiting ||
                   WaitForSingleObject(process.Get(), 0) != WAIT_TIMEOUT;
        });
        EXPECT_TRUE(reached) << "the scan did not reach " << waiting
                             << " waiting connects; status \""
                             << TextOf(GetDlgItem(main, TFormSitelark::idInfoLabel))
                             << "\", count \""
                             << TextOf(GetDlgItem(main, TFormSitelark::idCntPanel)) << "\"";
        PostMessageA(main, WM_CLOSE, 0, 0);
        // A few seconds: the close waits for no connect.
        const DWORD ended = WaitForSingleObject(process.Get(), 5000);
        EXPECT_EQ(ended, WAIT_OBJECT_0) << "the process stayed after its window closed";
        if (ended != WAIT_OBJECT_0) {
            TerminateProcess(process.Get(), 99);
            WaitForSingleObject(process.Get(), 10000);
        }
        DWORD code = 99;
        GetExitCodeProcess(process.Get(), &code);
        EXPECT_EQ(code, 0u);
        EXPECT_EQ(ReadFileBytes(listPath), list) << "the FTP list changed";
        if (ended == WAIT_OBJECT_0 && code == 0) ++clean;
        // The next run starts with none of this one's connects left.
        EXPECT_TRUE(PollUntil([&] { return held.WaitingConnects() == before; }));
    }
    EXPECT_EQ(clean, kCloses);
    RecordProperty("clean_closes", clean);
}

}  // namespace
}  // namespace formtest
