// Every window test starts and ends without a Sitelark.ini beside the test program: the
// main window reads it at start-up and writes it at every close, so one test's window
// would otherwise shape the next test's.
#include "SettingsFileGuard.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "app/Settings.h"
#include "support/base/VnWide.h"
#include "support/funclib/VnFuncLibWin.h"

namespace formtest {

std::string SettingsFilePath() { return SettingsPathFor(ExePath()); }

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
