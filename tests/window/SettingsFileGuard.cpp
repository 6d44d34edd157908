// Every window test starts and ends without a Sitelark.ini beside the test program: the
// main window reads it at start-up and writes it at every close, so one test's window
// would otherwise shape the next test's.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "SettingsFileGuard.h"
#include "support/VnWide.h"

namespace formtest {

std::string SettingsFilePath() {
    wchar_t buf[MAX_PATH * 4];
    const DWORD n = GetModuleFileNameW(nullptr, buf, MAX_PATH * 4);
    std::wstring path(buf, n);
    return Utf8(path.substr(0, path.find_last_of(L'\\') + 1) + L"Sitelark.ini");
}

void RemoveSettingsFile() {
    const std::wstring path = Wide(SettingsFilePath());
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(path.c_str());
}

namespace {

class TSettingsFileGuard : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { RemoveSettingsFile(); }
    void OnTestEnd(const ::testing::TestInfo&) override { RemoveSettingsFile(); }
};

// Registered before main runs the tests; GoogleTest owns the listener.
const bool kRegistered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new TSettingsFileGuard);
    return true;
}();

}  // namespace
}  // namespace formtest
