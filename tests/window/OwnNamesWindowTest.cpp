// Names and paths the ANSI code page cannot show (Polish, Greek, Cyrillic, Japanese on a
// Western system): the rows keep and draw them in their own characters, the list box gives
// them in UTF-16 (and in the code page's best form to an ANSI reader), a scan and a delete
// handle them, and a list file in a folder with such a name is found through the registry.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "Capture.h"
#include "FormTestBase.h"
#include "SettingsFileGuard.h"
#include "UserInput.h"
#include "support/base/VnOwnerWin.h"
#include "support/base/VnWide.h"
#include "testkit/Loopback.h"

namespace formtest {
namespace {

// The names, in UTF-16 and UTF-8.
const wchar_t* const kWideNames[] = {L"\u0141\u00f3d\u017a",                   // Łódź
                                     L"\u0395\u03bb\u03bb\u03ac\u03b4\u03b1",  // Ελλάδα
                                     L"\u0421\u0435\u0440\u0432\u0435\u0440",  // Сервер
                                     L"\u6771\u4eac"};                         // 東京
constexpr int kNames = 4;

std::string Name(int i) { return Utf8(kWideNames[i]); }

// UTF-16 LE bytes with a byte-order mark.
std::string Utf16File(const std::wstring& text) {
    std::string out = "\xFF\xFE";
    for (wchar_t c : text) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>((c >> 8) & 0xFF);
    }
    return out;
}

// A list of the entries `order` (indexes into the names) with their hosts.
std::wstring ListText(const std::vector<int>& order, const std::vector<std::wstring>& hosts) {
    std::wstring text = L"[CONNECTIONS]\r\n";
    for (size_t k = 0; k < order.size(); ++k)
        text += std::to_wstring(k + 1) + L"=" + kWideNames[order[k]] + L"\r\n";
    for (size_t k = 0; k < order.size(); ++k)
        text += std::wstring(L"[") + kWideNames[order[k]] + L"]\r\nhost=" +
                hosts[static_cast<size_t>(order[k])] + L"\r\n";
    return text;
}

class OwnNamesWindowTest : public FormTest {
protected:
    void BeforeCreate() override {
        // Odd entries answer, even ones are refused.
        for (int i = 0; i < kNames; ++i) {
            const uint16_t port = i % 2 == 0 ? open_.Port() : closed_.Port();
            hosts_.push_back(L"127.0.0.1:" + std::to_wstring(port));
        }
        WriteFileBytes(iniPath_, Utf16File(ListText({0, 1, 2, 3}, hosts_)));
        WriteFileBytes(SettingsFilePath(), "[General]\r\nConfirmDelete=0\r\n");
    }
    void TearDown() override {
        FormTest::TearDown();
        RemoveSettingsFile();
    }

    TListAccess& List() { return Form().Res_ListBox; }
    std::string Fresh(int i) { return Name(i) + "\t" + Utf8(hosts_[static_cast<size_t>(i)]); }
    std::wstring WideRow(int row) {
        const LRESULT n = SendMessageW(List().Handle(), LB_GETTEXTLEN, row, 0);
        if (n < 0) return L"<LB_ERR>";
        std::wstring text(static_cast<size_t>(n) + 1, L'x');
        const LRESULT got =
            SendMessageW(List().Handle(), LB_GETTEXT, row, reinterpret_cast<LPARAM>(&text[0]));
        EXPECT_EQ(got, n);
        text.resize(got < 0 ? 0 : static_cast<size_t>(got));
        return text;
    }
    std::string AnsiRow(int row) {
        std::vector<char> text(4096, 'x');
        const LRESULT got =
            SendMessageA(List().Handle(), LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()));
        return got < 0 ? "<LB_ERR>" : std::string(text.data());
    }

    TLoopbackListener open_;
    TClosedLoopbackPort closed_;
    std::vector<std::wstring> hosts_;
};

TEST_F(OwnNamesWindowTest, WineRunsTheTestsWithTheWesternCodePage) {
    // The names below are the ones this code page cannot show.
    EXPECT_EQ(GetACP(), 1252u);
}

TEST_F(OwnNamesWindowTest, RowsKeepEveryCharacterAndTheListBoxGivesThemInBothCharacterSets) {
    ASSERT_EQ(List().Count(), kNames);
    for (int i = 0; i < kNames; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(List().Text(i), Fresh(i));
        const std::wstring want = kWideNames[i] + (L"\t" + hosts_[static_cast<size_t>(i)]);
        EXPECT_EQ(WideRow(i), want);
        // An ANSI reader gets the code page's best form of the same row.
        const int n =
            WideCharToMultiByte(CP_ACP, 0, want.c_str(), -1, nullptr, 0, nullptr, nullptr);
        std::string ansi(static_cast<size_t>(n), '\0');
        WideCharToMultiByte(CP_ACP, 0, want.c_str(), -1, &ansi[0], n, nullptr, nullptr);
        ansi.resize(ansi.size() - 1);
        EXPECT_EQ(AnsiRow(i), ansi);
    }
    EXPECT_EQ(Form().Cnt_Panel.Text(), "4 Items");
}

TEST_F(OwnNamesWindowTest, LongRowsAnswerWholeInUtf16) {
    // Longer than the 512-character buffers a system may map a text through.
    std::string longDetail;
    std::wstring wideText = std::wstring(kWideNames[2]) + L"\t";
    for (int i = 0; i < 300; ++i) {
        longDetail += Name(0);
        wideText += kWideNames[0];
    }
    ASSERT_TRUE(List().SetRow(1, TResultRow{Name(2), longDetail, TRowCheck::Unchecked, ""}));
    EXPECT_EQ(WideRow(1), wideText);
}

TEST_F(OwnNamesWindowTest, CopyPutsTheRowOnTheClipboardInItsOwnCharacters) {
    List().Select(2);
    SetForegroundWindow(Hwnd());
    SetFocus(List().Handle());
    Pump();
    SendKeys({VK_CONTROL, 'C'});
    Pump();
    std::wstring copied;
    ASSERT_TRUE(OpenClipboard(nullptr));
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* p = static_cast<const wchar_t*>(GlobalLock(data))) copied = p;
        GlobalUnlock(data);
    }
    CloseClipboard();
    EXPECT_EQ(copied, kWideNames[2] + (L"\t" + hosts_[2]));
}

TEST_F(OwnNamesWindowTest, TypedLetterSelectsTheRowBeginningWithIt) {
    SetFocus(List().Handle());
    List().Select(0);
    PostMessageW(List().Handle(), WM_CHAR, L'\u0441', 0);  // с, lower case
    Pump();
    EXPECT_EQ(List().Selected(), 2) << "Сервер";
    PostMessageW(List().Handle(), WM_CHAR, L'\u03b5', 0);  // ε
    Pump();
    EXPECT_EQ(List().Selected(), 1) << "Ελλάδα";
}

TEST_F(OwnNamesWindowTest, NamesAreDrawnInTheirOwnCharactersNotAsQuestionMarks) {
    ASSERT_EQ(List().Count(), kNames);
    List().Select(-1);
    const RECT row = List().RowRect(2);  // Сервер
    auto nameLine = [&] {
        UpdateWindow(List().Handle());
        const TCapture capture(List().Handle());
        std::vector<COLORREF> pixels;
        for (int y = row.top; y < row.top + (row.bottom - row.top) / 2; ++y)
            for (int x = row.left; x < row.right; ++x) pixels.push_back(capture.Pixel(x, y));
        return pixels;
    };
    const std::vector<COLORREF> own = nameLine();
    // The same row as the code page would show it.
    const TResultRow fresh = List().Row(2);
    TResultRow asCodePage = fresh;
    asCodePage.Name = Utf8ToAnsi(fresh.Name);
    ASSERT_TRUE(List().SetRow(2, asCodePage));
    const std::vector<COLORREF> asAnsi = nameLine();
    ASSERT_TRUE(List().SetRow(2, fresh));
    EXPECT_EQ(nameLine(), own) << "the same text draws the same pixels";
    EXPECT_NE(own, asAnsi) << "the name is not drawn as the code page shows it";
}

TEST_F(OwnNamesWindowTest, ScanShowsEachNameWithItsResult) {
    ASSERT_EQ(List().Count(), kNames);
    Form().ScanAll_Btn.Click();
    ASSERT_TRUE(PumpUntil(
        [&] { return Form().ScanAll_Btn.Enabled() && Form().Info_Label.Text() == "Finished"; }));
    for (int i = 0; i < kNames; ++i) {
        SCOPED_TRACE(i);
        if (i % 2 == 0) {
            const std::string prefix = Fresh(i) + " / 127.0.0.1 / ";
            EXPECT_EQ(List().Text(i).substr(0, prefix.size()), prefix);
            EXPECT_EQ(List().Color(i), AppSettings.GoodColor);
        } else {
            EXPECT_EQ(List().Text(i), Fresh(i));
            EXPECT_EQ(List().Color(i), AppSettings.BadColor);
        }
        EXPECT_EQ(WideRow(i).substr(0, wcslen(kWideNames[i]) + 1),
                  kWideNames[i] + std::wstring(L"\t"));
    }
    EXPECT_TRUE(open_.WaitAccepted(kNames / 2));
    EXPECT_EQ(open_.Accepted(), kNames / 2);
}

TEST_F(OwnNamesWindowTest, DeleteRemovesEachEntryAndKeepsTheOtherNamesByteForByte) {
    ASSERT_EQ(List().Count(), kNames);
    std::vector<int> left = {0, 1, 2, 3};
    // Second, then first, then last, then the only one left.
    for (int row : {1, 0, 1, 0}) {
        SCOPED_TRACE(row);
        List().Select(row);
        Form().Del_Btn.Click();
        Pump();
        left.erase(left.begin() + row);
        const std::string want =
            left.empty() ? Utf16File(L"[CONNECTIONS]\r\n") : Utf16File(ListText(left, hosts_));
        EXPECT_EQ(ReadFileBytes(iniPath_), want);
        ASSERT_EQ(List().Count(), static_cast<int>(left.size()));
        for (size_t k = 0; k < left.size(); ++k)
            EXPECT_EQ(List().Text(static_cast<int>(k)), Fresh(left[k]));
    }
}

// Sets FtpIniName of HKEY_CURRENT_USER's Total Commander key to `path` through the Unicode
// entry point (the key exists: the fixture made it).
bool SetFtpIniNameW(const std::wstring& path) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Ghisler\\Total Commander", 0, KEY_SET_VALUE,
                      &opened) != ERROR_SUCCESS)
        return false;
    const TRegKeyOwner key(opened);
    return RegSetValueExW(key.Get(), L"FtpIniName", 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(path.c_str()),
                          static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

// The list file lies in a folder named Проекты, named by the registry in full.
class OwnFolderWindowTest : public FormTest {
protected:
    void BeforeCreate() override {
        folder_ = Wide(dir_.Path()) + L"\\\u041f\u0440\u043e\u0435\u043a\u0442\u044b";
        list_ = folder_ + L"\\wcx_ftp.ini";
        ASSERT_TRUE(CreateDirectoryW(folder_.c_str(), nullptr));
        const std::string bytes = Utf16File(L"[CONNECTIONS]\r\n1=" + std::wstring(kWideNames[2]) +
                                            L"\r\n[" + kWideNames[2] + L"]\r\nhost=srv:21\r\n");
        ASSERT_TRUE(WriteFileBytes(Utf8(list_), bytes));
        ASSERT_TRUE(SetFtpIniNameW(list_));
    }
    void TearDown() override {
        FormTest::TearDown();
        DeleteFileW(list_.c_str());
        DeleteFileW((list_ + L".bak").c_str());
        RemoveDirectoryW(folder_.c_str());
    }
    std::wstring folder_;
    std::wstring list_;
};

TEST_F(OwnFolderWindowTest, ListInAFolderTheCodePageCannotShowIsFoundAndListed) {
    EXPECT_EQ(Form().IniFile_Panel.Text(), Utf8(list_));
    EXPECT_EQ(Form().IniFile_Panel.Color(), 0x00008000u) << "green: the file exists";
    EXPECT_EQ(FtpIniPath, Utf8(list_));
    ASSERT_EQ(Form().Res_ListBox.Count(), 1);
    EXPECT_EQ(Form().Res_ListBox.Text(0), Name(2) + "\tsrv:21");
    // The panel keeps the path in UTF-16, every character whole.
    wchar_t shown[MAX_PATH] = {};
    GetWindowTextW(Form().IniFile_Panel.Handle(), shown, MAX_PATH);
    EXPECT_EQ(std::wstring(shown), list_);
}

}  // namespace
}  // namespace formtest
