// A main window over a ten-entry FTP list whose rows 1, 4, 5 and 9 point at closed
// 127.0.0.1 ports and the others at a real 127.0.0.1 listener, with helpers to scan it and
// to answer the message box an action opens.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "DialogDriver.h"
#include "FormTestBase.h"
#include "SettingsFileGuard.h"
#include "support/funclib/VnFuncLibWin.h"
#include "testkit/Loopback.h"

namespace formtest {

using dlgtest::TBoxSeen;

class ScannedListTest : public FormTest {
protected:
    static constexpr int kEntries = 10;

    static bool FailsCheck(int row) { return row == 1 || row == 4 || row == 5 || row == 9; }
    static std::string Name(int row) { return "Site" + std::to_string(row + 1); }

    void BeforeCreate() override {
        original_ = "[CONNECTIONS]\r\n";
        for (int i = 0; i < kEntries; ++i)
            original_ += std::to_string(i + 1) + "=" + Name(i) + "\r\n";
        for (int i = 0; i < kEntries; ++i) {
            const uint16_t port = FailsCheck(i) ? closed_.Port() : open_.Port();
            original_ += "[" + Name(i) + "]\r\nhost=127.0.0.1:" + std::to_string(port) + "\r\n";
        }
        WriteFileBytes(iniPath_, original_);
        if (!confirm_) WriteFileBytes(SettingsFilePath(), "[General]\r\nConfirmDelete=0\r\n");
    }
    void TearDown() override {
        // No worker may outlive the test's window.
        PumpUntil([&] { return Form().Refresh_Btn.Enabled(); });
        FormTest::TearDown();
    }

    TListAccess& List() { return Form().Res_ListBox; }
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (int i = 0; i < List().Count(); ++i) rows.push_back(List().Text(i));
        return rows;
    }
    std::vector<uint32_t> Colors() {
        std::vector<uint32_t> colors;
        for (int i = 0; i < List().Count(); ++i) colors.push_back(List().Color(i));
        return colors;
    }

    // Scan All, up to "Finished" (Scan All is off from the click on, so only this scan's
    // end counts).
    void ScanAll() {
        Form().ScanAll_Btn.Click();
        ASSERT_TRUE(PumpUntil([&] {
            return Form().ScanAll_Btn.Enabled() && Form().Info_Label.Text() == "Finished";
        }));
        for (int i = 0; i < kEntries; ++i)
            ASSERT_EQ(List().Color(i), FailsCheck(i) ? AppSettings.BadColor : AppSettings.GoodColor)
                << "row " << i;
    }

    // Runs `action`, answering the message boxes it opens with `answers` in order; returns
    // what each box showed.
    std::vector<TBoxSeen> WithBoxes(const std::function<void()>& action, std::vector<int> answers) {
        return dlgtest::WithBoxes(AppHandle, action, std::move(answers));
    }

    bool confirm_ = true;
    TLoopbackListener open_;
    TClosedLoopbackPort closed_;
    std::string original_;
};

}  // namespace formtest
