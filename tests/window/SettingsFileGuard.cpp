// Every window test starts and ends without a Sitelark.ini beside the test program: the
// main window reads it at start-up and writes it at every close, so one test's window
// would otherwise shape the next test's.
#include "SettingsFileGuard.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "app/SettingsPathWin.h"
#include "support/base/VnWide.h"

namespace formtest {

std::string SettingsFilePath() { return SettingsPath(); }

void RemoveSettingsFile() {
    const std::wstring path = Wide(SettingsFilePath());
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(path.c_str());
}

std::string FirstRunSettingsText() {
    const int sw = GetSystemMetrics(SM_CXSCREEN);
    const int sh = GetSystemMetrics(SM_CYSCREEN);
    return "[General]\r\nConfirmDelete=1\r\n"
           "[Colors]\r\nBack=$0\r\nNorm=$FFFF\r\nGood=$FF00\r\nBad=$FF\r\n"
           "[Window]\r\nLeft=" +
           std::to_string((sw - 512) / 2) + "\r\nTop=" + std::to_string((sh - 350) / 2) +
           "\r\nWidth=512\r\nHeight=350\r\nState=0\r\n";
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
