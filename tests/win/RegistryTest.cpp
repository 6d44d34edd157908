// TVnReg against keys and values that the test writes into its own (Wine) registry below
// HKCU\Software\SitelarkTest\<unique> and HKLM\Software\SitelarkViewTest-<unique>, removed
// again at the end. The reader itself never writes.
#include <gtest/gtest.h>

// sddl.h needs the types of windows.h.
// clang-format off
#include <windows.h>
#include <sddl.h>
// clang-format on

#include <algorithm>
#include <string>

#include "support/base/VnOwnerWin.h"
#include "support/registry/VnRegistry.h"

namespace {

const std::string kParent = "Software\\SitelarkTest";

// A key of our own with values of every kind the reader meets; deleted in TearDown.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        sub_ = kParent + "\\" + std::to_string(GetCurrentProcessId()) + "-" +
               std::to_string(GetTickCount());
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, sub_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        key_.Reset(key);
        Set("InstallDir", REG_SZ, std::string("C:\\totalcmd\0", 12));
        Set("FtpIniName", REG_SZ, std::string(".\\wcx_ftp.ini\0", 14));
        Set("EmptySz", REG_SZ, std::string("\0", 1));
        Set("NoData", REG_BINARY, std::string());
        Set("Expand", REG_EXPAND_SZ, std::string("%WINDIR%\\wcx_ftp.ini\0", 21));
        Set("Binary", REG_BINARY, std::string("ab\0cd", 5));
        Set("BinaryNoZero", REG_BINARY, std::string("abc", 3));
        Set("SzNoZero", REG_SZ, std::string("xyz", 3));
        Set("Dword", REG_DWORD, std::string("ABC\0", 4));
    }

    void TearDown() override {
        key_.Close();
        RegDeleteTreeA(HKEY_CURRENT_USER, sub_.c_str());
        // The parent goes too unless another run still has its key there.
        RegDeleteKeyA(HKEY_CURRENT_USER, kParent.c_str());
    }

    void Set(const char* name, DWORD type, const std::string& bytes) {
        ASSERT_EQ(
            RegSetValueExA(key_.Get(), name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                           static_cast<DWORD>(bytes.size())),
            ERROR_SUCCESS)
            << name;
    }

    // The key path as the program writes it: a leading and a trailing backslash.
    std::string KeyPath() const { return "\\" + sub_ + "\\"; }

    std::string sub_;
    TRegKeyOwner key_;
};

TEST_F(RegistryTest, ReadsStringsOfAnOpenedKey) {
    TVnReg reg;
    ASSERT_TRUE(reg.OpenKeyAt(TVnReg::CurrentUser(), KeyPath()));
    EXPECT_NE(reg.CurrentKey(), TVnReg::CurrentUser());
    EXPECT_EQ(reg.RootKey(), TVnReg::CurrentUser());
    EXPECT_EQ(reg.ReadString("InstallDir", "dflt"), "C:\\totalcmd");
    EXPECT_EQ(reg.ReadString("FtpIniName", "dflt"), ".\\wcx_ftp.ini");
    EXPECT_EQ(reg.GetValueSize("InstallDir"), 12);  // the terminating zero included
}

struct ValueCase {
    const char* name;
    int size;
    const char* text;
};

// Whatever the type, the data is read as bytes up to the first zero byte.
const ValueCase kValueCases[] = {
    {"EmptySz", 1, ""},
    {"NoData", 0, ""},
    {"Expand", 21, "%WINDIR%\\wcx_ftp.ini"},  // not expanded
    {"Binary", 5, "ab"},
    {"BinaryNoZero", 3, "abc"},
    {"Dword", 4, "ABC"},
    {"Missing", -1, "dflt"},
    {"", -1, "dflt"},  // the key's default value, which is not set
};

class RegistryValueTest : public RegistryTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(RegistryValueTest, ReadsBytesUpToTheFirstZero) {
    const ValueCase& c = GetParam();
    TVnReg reg;
    ASSERT_TRUE(reg.OpenKeyAt(TVnReg::CurrentUser(), KeyPath()));
    EXPECT_EQ(reg.GetValueSize(c.name), c.size);
    EXPECT_EQ(reg.ReadString(c.name, "dflt"), c.text);
}

INSTANTIATE_TEST_SUITE_P(Table, RegistryValueTest, ::testing::ValuesIn(kValueCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// Texts the ANSI code page cannot show (a folder named Проекты on a Western system) are read
// whole, in UTF-8, from keys and values of any name.
TEST_F(RegistryTest, TextsOutsideTheCodePageReadWholeInUtf8) {
    const std::wstring folder = L"C:\\\u041f\u0440\u043e\u0435\u043a\u0442\u044b";
    const std::string utf8 = "C:\\\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82\xD1\x8B";
    HKEY created = nullptr;
    ASSERT_EQ(RegCreateKeyExW(key_.Get(), L"\u0421\u0435\u0440\u0432\u0435\u0440", 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &created, nullptr),
              ERROR_SUCCESS);
    TRegKeyOwner sub(created);
    for (const wchar_t* name : {L"InstallDir", L"\u0418\u043c\u044f"}) {
        ASSERT_EQ(RegSetValueExW(sub.Get(), name, 0, REG_SZ,
                                 reinterpret_cast<const BYTE*>(folder.c_str()),
                                 static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);
    }
    sub.Close();

    TVnReg reg;
    ASSERT_TRUE(reg.OpenKeyAt(TVnReg::CurrentUser(),
                              KeyPath() + "\xD0\xA1\xD0\xB5\xD1\x80\xD0\xB2\xD0\xB5\xD1\x80\\"));
    EXPECT_EQ(reg.ReadString("InstallDir", "dflt"), utf8);
    EXPECT_EQ(reg.ReadString("\xD0\x98\xD0\xBC\xD1\x8F", "dflt"), utf8);
    EXPECT_EQ(reg.GetValueSize("InstallDir"), static_cast<int>(utf8.size() + 1));
    std::string buffer(utf8.size(), 'x');
    EXPECT_FALSE(reg.ReadValue("InstallDir", &buffer[0], static_cast<int>(buffer.size())))
        << "one byte short of the terminating zero";
}

TEST_F(RegistryTest, StringValueWithoutTerminatingZero) {
    TVnReg reg;
    ASSERT_TRUE(reg.OpenKeyAt(TVnReg::CurrentUser(), KeyPath()));
    EXPECT_EQ(reg.ReadString("SzNoZero", "dflt"), "xyz");
}

TEST_F(RegistryTest, ReadValueZeroFillsThenReads) {
    TVnReg reg;
    ASSERT_TRUE(reg.OpenKeyAt(TVnReg::CurrentUser(), KeyPath()));
    char buffer[10];
    std::fill(buffer, buffer + 10, 'x');
    ASSERT_TRUE(reg.ReadValue("Binary", buffer, 8));
    EXPECT_EQ(std::string(buffer, 10), std::string("ab\0cd\0\0\0xx", 10));
    // Too small a buffer: the read fails.
    EXPECT_FALSE(reg.ReadValue("Binary", buffer, 4));
}

TEST_F(RegistryTest, MissingKeyFailsAndHoldsNoKey) {
    TVnReg reg;
    EXPECT_FALSE(reg.OpenKeyAt(TVnReg::CurrentUser(), KeyPath() + "Missing\\"));
    EXPECT_EQ(reg.CurrentKey(), TVnReg::Key{0});
    EXPECT_EQ(reg.GetValueSize("InstallDir"), -1);
    EXPECT_EQ(reg.ReadString("InstallDir", "dflt"), "dflt");
}

TEST_F(RegistryTest, OpenKeyNeverCreatesAKey) {
    TVnReg reg;
    EXPECT_FALSE(reg.OpenKeyAt(TVnReg::CurrentUser(), KeyPath() + "New\\"));
    HKEY probe = nullptr;
    EXPECT_EQ(RegOpenKeyExA(key_.Get(), "New", 0, KEY_READ, &probe), ERROR_FILE_NOT_FOUND);
    TRegKeyOwner(probe).Close();
}

TEST_F(RegistryTest, RelativePathOpensBelowTheOpenKey) {
    TVnReg reg;
    ASSERT_TRUE(reg.OpenKeyAt(TVnReg::CurrentUser(), "\\" + kParent));
    const std::string unique = sub_.substr(kParent.size() + 1);
    ASSERT_TRUE(reg.OpenKey(unique));
    EXPECT_EQ(reg.ReadString("InstallDir", "dflt"), "C:\\totalcmd");
}

TEST_F(RegistryTest, RootPathsMakeTheRootCurrent) {
    TVnReg reg;
    ASSERT_TRUE(reg.OpenKeyAt(TVnReg::CurrentUser(), KeyPath()));
    // "\" alone: back to the root, the held key is closed.
    ASSERT_TRUE(reg.OpenKey("\\"));
    EXPECT_EQ(reg.CurrentKey(), TVnReg::CurrentUser());
    // Paths below the root work from there.
    ASSERT_TRUE(reg.OpenKey("\\" + sub_));
    EXPECT_EQ(reg.ReadString("InstallDir", "dflt"), "C:\\totalcmd");
    // Two leading backslashes leave one in the key path, which names no key.
    EXPECT_FALSE(reg.OpenKey("\\\\" + sub_));
}

TEST_F(RegistryTest, SetRootKeyClosesTheHeldKey) {
    TVnReg reg;
    ASSERT_TRUE(reg.OpenKeyAt(TVnReg::CurrentUser(), KeyPath()));
    const HKEY held = reinterpret_cast<HKEY>(reg.CurrentKey());
    reg.SetRootKey(TVnReg::LocalMachine());
    EXPECT_EQ(reg.RootKey(), TVnReg::LocalMachine());
    EXPECT_EQ(reg.CurrentKey(), TVnReg::LocalMachine());
    // The handle is gone: the platform refuses to use it.
    DWORD size = 0;
    EXPECT_NE(RegQueryValueExA(held, "InstallDir", nullptr, nullptr, nullptr, &size),
              ERROR_SUCCESS);
}

TEST_F(RegistryTest, ClosingTheRootKeepsThePredefinedKeyUsable) {
    {
        TVnReg reg;
        EXPECT_TRUE(reg.CloseKey());  // lets go of HKEY_CURRENT_USER without closing it
    }
    TVnReg reg;
    EXPECT_TRUE(reg.OpenKeyAt(TVnReg::CurrentUser(), KeyPath()));
}

// The reader opens keys read-only: a key that grants the user nothing but reading opens.
TEST_F(RegistryTest, ReadOnlyKeyOpens) {
    PSECURITY_DESCRIPTOR sd = nullptr;
    // Owner and everyone may only read.
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorA(
        "D:P(A;;KR;;;WD)(A;;KR;;;OW)", SDDL_REVISION_1, &sd, nullptr));
    SECURITY_ATTRIBUTES sa{sizeof sa, sd, FALSE};
    HKEY created = nullptr;
    ASSERT_EQ(RegCreateKeyExA(key_.Get(), "ReadOnly", 0, nullptr, 0, KEY_ALL_ACCESS, &sa, &created,
                              nullptr),
              ERROR_SUCCESS);
    TRegKeyOwner ro(created);
    const std::string value("C:\\tc\0", 6);
    RegSetValueExA(ro.Get(), "InstallDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.data()),
                   static_cast<DWORD>(value.size()));
    ro.Close();
    LocalFree(sd);

    HKEY full = nullptr;
    const LONG fullRc = RegOpenKeyExA(key_.Get(), "ReadOnly", 0, KEY_ALL_ACCESS, &full);
    TRegKeyOwner(full).Close();

    TVnReg reg;
    EXPECT_TRUE(reg.OpenKeyAt(TVnReg::CurrentUser(), KeyPath() + "ReadOnly\\"));
    EXPECT_EQ(reg.ReadString("InstallDir", "dflt"), "C:\\tc");
    // Where the platform enforces the key's rights, full access is refused.
    if (fullRc != ERROR_SUCCESS) {
        EXPECT_EQ(fullRc, ERROR_ACCESS_DENIED);
    }
}

// The rights granted on the handle the reader holds, as the kernel records them.
ACCESS_MASK GrantedAccess(HANDLE h) {
    using QueryObject = LONG(NTAPI*)(HANDLE, int, void*, ULONG, ULONG*);
    const auto query = reinterpret_cast<QueryObject>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryObject")));
    if (!query) return 0;
    // OBJECT_BASIC_INFORMATION: attributes, then the granted access, then counters.
    ULONG info[14] = {};
    if (query(h, 0 /* ObjectBasicInformation */, info, sizeof info, nullptr) != 0) return 0;
    return info[1];
}

TEST_F(RegistryTest, HeldKeyIsOpenedForReadingOnly) {
    TVnReg reg;
    ASSERT_TRUE(reg.OpenKeyAt(TVnReg::CurrentUser(), KeyPath()));
    const ACCESS_MASK access = GrantedAccess(reinterpret_cast<HANDLE>(reg.CurrentKey()));
    EXPECT_NE(access & KEY_QUERY_VALUE, 0u) << std::hex << access;
    EXPECT_EQ(access & (KEY_SET_VALUE | KEY_CREATE_SUB_KEY | DELETE | WRITE_DAC | WRITE_OWNER), 0u)
        << std::hex << access;
}

TEST(RegistryMachine, LocalMachineKeyReadable) {
    TVnReg reg;
    ASSERT_TRUE(reg.OpenKeyAt(TVnReg::LocalMachine(),
                              "\\Software\\Microsoft\\Windows NT\\CurrentVersion\\"));
    EXPECT_EQ(reg.RootKey(), TVnReg::LocalMachine());
    EXPECT_FALSE(reg.ReadString("CurrentVersion", "").empty());
    EXPECT_GT(reg.GetValueSize("CurrentVersion"), 1);
}

// A machine key that lives in one registry view only (a Total Commander of the other
// width installed for all users), written and removed again by the test.
class RegistryViewTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (REGSAM view : {KEY_WOW64_32KEY, KEY_WOW64_64KEY}) {
            RegDeleteKeyExA(HKEY_LOCAL_MACHINE, path_.c_str(), view, 0);
        }
    }
    // Creates the key in `view` with InstallDir = `value`; false when it cannot be written.
    bool Create(REGSAM view, const std::string& value) {
        HKEY created = nullptr;
        if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | view,
                            nullptr, &created, nullptr) != ERROR_SUCCESS)
            return false;
        const TRegKeyOwner key(created);
        return RegSetValueExA(key.Get(), "InstallDir", 0, REG_SZ,
                              reinterpret_cast<const BYTE*>(value.c_str()),
                              static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
    }
    // True when this build's own view shows the key.
    bool InOwnView() const {
        HKEY opened = nullptr;
        const bool found =
            RegOpenKeyExA(HKEY_LOCAL_MACHINE, path_.c_str(), 0, KEY_READ, &opened) == ERROR_SUCCESS;
        TRegKeyOwner(opened).Close();
        return found;
    }

#ifdef _WIN64
    const REGSAM own_ = KEY_WOW64_64KEY;
    const REGSAM other_ = KEY_WOW64_32KEY;
#else
    const REGSAM own_ = KEY_WOW64_32KEY;
    const REGSAM other_ = KEY_WOW64_64KEY;
#endif
    const std::string path_ = "Software\\SitelarkViewTest-" +
                              std::to_string(GetCurrentProcessId()) + "-" +
                              std::to_string(GetTickCount());
};

TEST_F(RegistryViewTest, MachineKeyOnlyInTheOtherViewIsRead) {
    ASSERT_TRUE(Create(other_, "C:\\other"));
    if (InOwnView()) GTEST_SKIP() << "this system keeps one registry view";
    TVnReg reg;
    ASSERT_TRUE(reg.OpenKeyAt(TVnReg::LocalMachine(), "\\" + path_ + "\\"));
    EXPECT_EQ(reg.ReadString("InstallDir", "dflt"), "C:\\other");
    // A user key is never looked for elsewhere: the view split is the machine's only.
    EXPECT_FALSE(reg.OpenKeyAt(TVnReg::CurrentUser(), "\\" + path_ + "\\"));
}

TEST_F(RegistryViewTest, OwnViewWinsWhenBothHoldTheKey) {
    ASSERT_TRUE(Create(other_, "C:\\other"));
    ASSERT_TRUE(Create(own_, "C:\\own"));
    TVnReg reg;
    ASSERT_TRUE(reg.OpenKeyAt(TVnReg::LocalMachine(), "\\" + path_ + "\\"));
    EXPECT_EQ(reg.ReadString("InstallDir", "dflt"), "C:\\own");
}

}  // namespace
