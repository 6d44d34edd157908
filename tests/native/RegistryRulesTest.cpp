// The registry reader's path rules, which need no key below a root.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/registry/VnRegistry.h"

namespace {

// One path and what GetBaseKey must leave of it once it has chosen the key to start from.
struct BaseKeyCase {
    const char* path;
    bool fromRoot;
    const char* rest;
};

const BaseKeyCase kBaseKeyCases[] = {
    {"", true, ""},
    {"\\", true, ""},
    {"\\Software\\Ghisler\\", true, "Software\\Ghisler\\"},
    {"\\\\Software", true, "\\Software"},  // one backslash only
    {"Software\\Ghisler", false, "Software\\Ghisler"},
    {"S", false, "S"},
};

// Needs no state of its own: each row makes a fresh TVnReg.
class GetBaseKeyTest : public ::testing::TestWithParam<BaseKeyCase> {};

TEST_P(GetBaseKeyTest, RootForBackslashPathsElseCurrentKey) {
    const BaseKeyCase& c = GetParam();
    TVnReg reg;
    // Root and current key told apart: the root is HKLM, the current key HKCU.
    reg.SetRootKey(TVnReg::CurrentUser());
    // Opening a root path makes HKLM the root and the current key alike, so every row expects HKLM
    // as its base.
    ASSERT_TRUE(reg.OpenKeyAt(TVnReg::LocalMachine(), "\\"));
    // GetBaseKey rewrites its argument, so the row's text is copied into a string first.
    std::string path = c.path;
    const TVnReg::Key base = reg.GetBaseKey(path);
    EXPECT_EQ(base, TVnReg::LocalMachine());
    EXPECT_EQ(path, c.rest);
}

// Paths hold backslashes, which test names may not, so the rows are named by index: Case0, Case1
// and so on.
INSTANTIATE_TEST_SUITE_P(Table, GetBaseKeyTest, ::testing::ValuesIn(kBaseKeyCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(TVnReg, StartsOnCurrentUser) {
    TVnReg reg;
    EXPECT_EQ(reg.RootKey(), TVnReg::CurrentUser());
    EXPECT_EQ(reg.CurrentKey(), TVnReg::CurrentUser());
    EXPECT_NE(TVnReg::CurrentUser(), TVnReg::LocalMachine());
}

TEST(TVnReg, RelativePathIsTakenFromCurrentKey) {
    TVnReg reg;
    std::string path = "Software";
    EXPECT_EQ(reg.GetBaseKey(path), reg.CurrentKey());
    EXPECT_EQ(path, "Software");
    // With no current key left, a relative path has nothing to start from and gives key 0, not the
    // root.
    reg.CloseKey();
    path = "Software";
    EXPECT_EQ(reg.GetBaseKey(path), TVnReg::Key{0});
}

// The empty path and a lone backslash both mean the root itself. No subkey has to be opened, so
// this holds on systems without a registry too.
TEST(TVnReg, OpenKeyAtRootPathMakesRootCurrent) {
    for (const char* path : {"", "\\"}) {
        TVnReg reg;
        EXPECT_TRUE(reg.OpenKeyAt(TVnReg::LocalMachine(), path)) << path;
        EXPECT_EQ(reg.RootKey(), TVnReg::LocalMachine());
        EXPECT_EQ(reg.CurrentKey(), TVnReg::LocalMachine());
    }
}

// The first close has the starting key to let go of, the second has nothing and returns false.
// RootKey outlives the close. Reads without a key don't fail loudly: the size is -1 and the string
// is the caller's default.
TEST(TVnReg, CloseKeyLetsGoOfTheRootAndReportsNothingHeld) {
    TVnReg reg;
    EXPECT_TRUE(reg.CloseKey());
    EXPECT_EQ(reg.CurrentKey(), TVnReg::Key{0});
    EXPECT_EQ(reg.RootKey(), TVnReg::CurrentUser());
    EXPECT_FALSE(reg.CloseKey());
    EXPECT_EQ(reg.GetValueSize("InstallDir"), -1);
    EXPECT_EQ(reg.ReadString("InstallDir", "dflt"), "dflt");
}

TEST(TVnReg, ReadValueZeroFillsEvenWhenItFails) {
    TVnReg reg;
    // Closed first so that the read fails whatever the machine's registry holds.
    reg.CloseKey();
    char buffer[8];
    std::fill(buffer, buffer + 8, 'x');
    EXPECT_FALSE(reg.ReadValue("Missing", buffer, 6));
    // Six of the eight bytes were offered, so two keep their x and show that nothing is written
    // past the size. The explicit length 8 is needed because the literal starts with a NUL.
    EXPECT_EQ(std::string(buffer, 8), std::string("\0\0\0\0\0\0xx", 8));
    EXPECT_FALSE(reg.ReadValue("Missing", buffer, -1));
}

#ifndef _WIN32
// Without the Windows registry every open fails, so the lookups ask the user.
TEST(TVnReg, EveryOpenFailsWithoutTheWindowsRegistry) {
    TVnReg reg;
    EXPECT_FALSE(reg.OpenKeyAt(TVnReg::CurrentUser(), "\\Software\\Ghisler\\Total Commander\\"));
    // The reader started on HKCU, so a failed open also drops the key held before; it does not
    // fall back to it.
    EXPECT_EQ(reg.CurrentKey(), TVnReg::Key{0});
    EXPECT_EQ(reg.ReadString("FtpIniName", ""), "");
}
#endif

}  // namespace
