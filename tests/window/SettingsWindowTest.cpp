// Sitelark.ini through the real window: what start-up applies and what every close writes.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "FormTestBase.h"
#include "SettingsFileGuard.h"

namespace formtest {
namespace {

// Opens the real main window over a settings file laid down beforehand, then checks its rectangle,
// colours and show state, and the bytes its close leaves behind. Derived fixtures fill settings_
// in BeforeCreate and only then call the base version, which writes that text and a one-site list
// before the window exists. Tests that inspect the saved file go through CloseWindow first,
// because the close is what writes it.
class SettingsWindowTest : public FormTest {
protected:
    void BeforeCreate() override {
        // With settings_ empty no file is made, and the listener has removed any older one, so the
        // window sees a first run.
        if (!settings_.empty()) WriteFileBytes(SettingsFilePath(), settings_);
        WriteFileBytes(iniPath_, "[CONNECTIONS]\r\n1=Home\r\n[Home]\r\nhost=srv1:21\r\n");
    }
    RECT Outer() {
        RECT r;
        GetWindowRect(Hwnd(), &r);
        return r;
    }
    void CloseWindow() {
        // SendMessage returns only after the window procedure has handled WM_CLOSE, so the window
        // must already be gone on the next line without pumping messages.
        SendMessageA(Hwnd(), WM_CLOSE, 0, 0);
        ASSERT_FALSE(IsWindow(Hwnd()));
    }
    std::string settings_;
};

TEST_F(SettingsWindowTest, FirstRunOpensCentredAndTheCloseWritesEveryKey) {
    const int sw = GetSystemMetrics(SM_CXSCREEN);
    const int sh = GetSystemMetrics(SM_CYSCREEN);
    const RECT r = Outer();
    EXPECT_EQ(r.right - r.left, 512);
    EXPECT_EQ(r.bottom - r.top, 350);
    // On a 1920x1080 screen this is (1920 - 512) / 2 = 704, and the top is (1080 - 350) / 2 = 365.
    EXPECT_EQ(r.left, (sw - 512) / 2);
    EXPECT_EQ(r.top, (sh - 350) / 2);
    EXPECT_EQ(Form().Res_ListBox.Color(0), 0x0000FFFFu);
    CloseWindow();
    EXPECT_EQ(ReadFileBytes(SettingsFilePath()), FirstRunSettingsText());
}

class SettingsStoredTest : public SettingsWindowTest {
protected:
    void BeforeCreate() override {
        // Back is decimal and Norm is hexadecimal, while Good, Bad and the whole [General] section
        // are left out, so one file covers both notations and the defaults.
        settings_ =
            "; my colours\r\n[Colors]\r\nBack=255\r\nNorm=$123456\r\n"
            "[Window]\r\nLeft=40\r\nTop=30\r\nWidth=600\r\nHeight=400\r\nState=0\r\n";
        SettingsWindowTest::BeforeCreate();
    }
};

TEST_F(SettingsStoredTest, StoredValuesAreAppliedAndWrittenBackInTheirStoredForms) {
    const RECT r = Outer();
    EXPECT_EQ(r.left, 40);
    EXPECT_EQ(r.top, 30);
    EXPECT_EQ(r.right - r.left, 600);
    EXPECT_EQ(r.bottom - r.top, 400);
    EXPECT_EQ(Form().Res_ListBox.BackColor(), 255u);
    EXPECT_EQ(Form().Res_ListBox.Color(0), 0x00123456u);
    // Moves and resizes away from the stored bounds, so the saved numbers can only come from the
    // live window.
    SetWindowPos(Hwnd(), nullptr, 50, 60, 700, 450, SWP_NOZORDER);
    CloseWindow();
    // The leading comment and section order survive, 255 comes back as $FF, missing keys join
    // their section and the missing [General] goes at the end.
    EXPECT_EQ(ReadFileBytes(SettingsFilePath()),
              "; my colours\r\n[Colors]\r\nBack=$FF\r\nNorm=$123456\r\nGood=$FF00\r\nBad=$FF\r\n"
              "[Window]\r\nLeft=50\r\nTop=60\r\nWidth=700\r\nHeight=450\r\nState=0\r\n"
              "[General]\r\nConfirmDelete=1\r\n");
}

TEST_F(SettingsStoredTest, MaximizedCloseRewritesOnlyTheState) {
    ShowWindow(Hwnd(), SW_MAXIMIZE);
    Pump();
    CloseWindow();
    const std::string text = ReadFileBytes(SettingsFilePath());
    // The stored normal bounds stay, not the maximized rectangle; only State goes from 0 to 2.
    EXPECT_NE(text.find("[Window]\r\nLeft=40\r\nTop=30\r\nWidth=600\r\nHeight=400\r\nState=2\r\n"),
              std::string::npos)
        << text;
}

class SettingsMaximizedTest : public SettingsWindowTest {
protected:
    void BeforeCreate() override {
        settings_ = "[Window]\r\nLeft=40\r\nTop=30\r\nWidth=600\r\nHeight=400\r\nState=2\r\n";
        SettingsWindowTest::BeforeCreate();
    }
};

TEST_F(SettingsMaximizedTest, OpensMaximizedAndRestoresToTheStoredBounds) {
    EXPECT_TRUE(IsZoomed(Hwnd()));
    // Restoring reveals the normal bounds kept behind the maximized window.
    ShowWindow(Hwnd(), SW_RESTORE);
    Pump();
    const RECT r = Outer();
    EXPECT_EQ(r.left, 40);
    EXPECT_EQ(r.top, 30);
    EXPECT_EQ(r.right - r.left, 600);
    EXPECT_EQ(r.bottom - r.top, 400);
}

class SettingsOffScreenTest : public SettingsWindowTest {
protected:
    void BeforeCreate() override {
        // A monitor that was left of the primary one is gone.
        settings_ = "[Window]\r\nLeft=-3000\r\nTop=100\r\nWidth=600\r\nHeight=400\r\nState=7\r\n";
        SettingsWindowTest::BeforeCreate();
    }
};

TEST_F(SettingsOffScreenTest, WindowOffEveryScreenOpensCentredAndABadStateOpensNormally) {
    const RECT r = Outer();
    // The size is kept but both coordinates are replaced, even the usable Top=100: a 1920x1080
    // screen gives 660 and 340.
    EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - 600) / 2);
    EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - 400) / 2);
    EXPECT_EQ(r.right - r.left, 600);
    EXPECT_FALSE(IsZoomed(Hwnd()));
    EXPECT_FALSE(IsIconic(Hwnd()));
}

class SettingsReadOnlyTest : public SettingsWindowTest {
protected:
    void BeforeCreate() override {
        settings_ = "[General]\r\nConfirmDelete=0\r\n";
        SettingsWindowTest::BeforeCreate();
        // Must follow the base call, since a file already read-only could not be written with the
        // test's text.
        SetFileAttributesA(SettingsFilePath().c_str(), FILE_ATTRIBUTE_READONLY);
    }
};

TEST_F(SettingsReadOnlyTest, ReadOnlyFileStillClosesAndKeepsItsContent) {
    EXPECT_FALSE(AppSettings.ConfirmDelete);
    CloseWindow();
    EXPECT_EQ(ReadFileBytes(SettingsFilePath()), "[General]\r\nConfirmDelete=0\r\n");
}

class SettingsTooLargeTest : public SettingsWindowTest {
protected:
    void BeforeCreate() override {
        // Stored on a monitor larger than this one.
        settings_ = "[Window]\r\nLeft=40\r\nTop=30\r\nWidth=5000\r\nHeight=4000\r\nState=0\r\n";
        SettingsWindowTest::BeforeCreate();
    }
};

TEST_F(SettingsTooLargeTest, SizeLargerThanTheWorkAreaOpensAtMostThatSize) {
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    // The clamp is exercised only where the work area is narrower than the stored 5000.
    ASSERT_LT(work.right - work.left, 5000);
    const RECT r = Outer();
    // The position gives way too: at Left=40 a window as wide as the work area would run past its
    // right edge.
    EXPECT_EQ(r.left, work.left);
    EXPECT_EQ(r.top, work.top);
    EXPECT_EQ(r.right - r.left, work.right - work.left);
    EXPECT_EQ(r.bottom - r.top, work.bottom - work.top);
}

}  // namespace
}  // namespace formtest
