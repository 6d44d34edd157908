// A program in a folder whose name the ANSI code page cannot show (Проекты on a Western
// system) finds its own path and keeps Sitelark.ini beside itself: a copy of this test
// program runs from such a folder and opens and closes the main window there.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "FormHost.h"
#include "SettingsFileGuard.h"
#include "support/base/VnOwnerWin.h"
#include "support/base/VnWide.h"
#include "support/funclib/VnFuncLibWin.h"
#include "testkit/TestFiles.h"

namespace formtest {
namespace {

const wchar_t kFolder[] = L"\u041f\u0440\u043e\u0435\u043a\u0442\u044b";  // Проекты

// Runs inside the copy only (the parent asks for it by name).
TEST(OwnFolderExeChild, DISABLED_SettingsLiveBesideTheProgram) {
    ASSERT_NE(ExePath().find(Utf8(std::wstring(L"\\") + kFolder + L"\\")), std::string::npos)
        << ExePath();
    const std::wstring settings = Wide(SettingsFilePath());
    ASSERT_EQ(settings.substr(settings.size() - 13), std::wstring(L"\\Sitelark.ini"));
    // A settings file in the code page's bytes, as it has always been written.
    ASSERT_TRUE(
        WriteFileBytes(Utf8(settings), "[General]\r\nConfirmDelete=0\r\n[Colors]\r\nBack=$FF\r\n"))
        << "error " << GetLastError();
    {
        TFormHost host;
        EXPECT_EQ(AppSettings.BackColor, 0x000000FFu) << "read from beside the program";
        EXPECT_FALSE(AppSettings.ConfirmDelete);
        SendMessageW(host.Hwnd(), WM_CLOSE, 0, 0);
        EXPECT_FALSE(IsWindow(host.Hwnd()));
    }
    const std::string written = ReadFileBytes(Utf8(settings));
    EXPECT_EQ(written.substr(0, written.find("[Window]")),
              "[General]\r\nConfirmDelete=0\r\n"
              "[Colors]\r\nBack=$FF\r\nNorm=$FFFF\r\nGood=$FF00\r\nBad=$FF\r\n");
    EXPECT_NE(written.find("[Window]\r\nLeft="), std::string::npos) << written;
}

TEST(OwnFolderExe, ProgramInAFolderTheCodePageCannotShowKeepsItsSettingsThere) {
    TTempDir dir;
    // A list the copy finds, so no input box waits for an answer.
    TGhislerRegistry registry;
    ASSERT_TRUE(WriteFileBytes(dir.File("wcx_ftp.ini"), "[CONNECTIONS]\r\n"));
    registry.Set(kCurrentUserTC, dir.Path(), ".\\wcx_ftp.ini");

    const std::wstring folder = Wide(dir.Path()) + L"\\" + kFolder;
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    const std::wstring exe = folder + L"\\window_tests.exe";
    const std::wstring out = folder + L"\\out.txt";
    ASSERT_TRUE(CopyFileW(Wide(ExePath()).c_str(), exe.c_str(), TRUE));

    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    TFileHandleOwner output(CreateFileW(out.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(output.Valid());
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = output.Get();
    si.hStdError = output.Get();
    std::wstring command =
        L"\"" + exe + L"\" --gtest_filter=OwnFolderExeChild.* --gtest_also_run_disabled_tests";
    PROCESS_INFORMATION pi{};
    const BOOL started = CreateProcessW(exe.c_str(), &command[0], nullptr, nullptr, TRUE, 0,
                                        nullptr, folder.c_str(), &si, &pi);
    output.Close();  // the child holds its own copy
    ASSERT_TRUE(started);
    const TFileHandleOwner process(pi.hProcess);
    const TFileHandleOwner thread(pi.hThread);
    // A bound against a broken build hanging the run, not a timing check.
    EXPECT_EQ(WaitForSingleObject(process.Get(), 120000), WAIT_OBJECT_0);
    DWORD code = 1;
    GetExitCodeProcess(process.Get(), &code);
    const std::string log = ReadFileBytes(Utf8(out));
    EXPECT_EQ(code, 0u) << log;
    EXPECT_NE(log.find("[  PASSED  ] 1 test."), std::string::npos) << log;

    DeleteFileW(exe.c_str());
    DeleteFileW(out.c_str());
    DeleteFileW((folder + L"\\Sitelark.ini").c_str());
    RemoveDirectoryW(folder.c_str());
}

}  // namespace
}  // namespace formtest
