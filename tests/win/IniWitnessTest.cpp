// The platform's own profile reader as a second witness: the read cases of the engine's
// tests, asked of GetPrivateProfileStringA on the same files, give the same answers.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "support/base/VnFileWin.h"
#include "support/funclib/VnFuncLibWin.h"
#include "support/ini/VnIni.h"
#include "testkit/AnsiText.h"
#include "testkit/IniReadCases.h"
#include "testkit/TestFiles.h"

namespace {

// Puts the same questions about INI files to GetPrivateProfileStringA and to TVnIni and requires
// equal answers. The two table-driven suites read fixture files and skip the cases marked as
// differing; the plain tests write their own files, all but one in a TTempDir. Key lists are
// joined with "|" on both sides, so one string comparison covers names, order and the place of a
// cut. Where the engine writes, its object lives in an inner block that ends before the platform
// or the raw bytes are consulted.
std::string IniFixture(const std::string& name) { return FixturePath("ini/" + name); }

std::string PlatformRead(const std::string& file, const std::string& section,
                         const std::string& key, const std::string& def) {
    // The terminating zero counts towards the 4096 bytes, so at most 4095 characters of a value
    // come back. LongValueCut relies on this size.
    std::vector<char> buf(4096, '\0');
    const DWORD n = GetPrivateProfileStringA(section.c_str(), key.c_str(), def.c_str(), buf.data(),
                                             static_cast<DWORD>(buf.size()), file.c_str());
    return std::string(buf.data(), n);
}

// The key list walked as the platform delivers it into a zeroed buffer of `size` bytes.
std::string PlatformKeys(const std::string& file, const std::string& section, size_t size) {
    // With a null key the platform delivers all key names, each ended by a zero, and one more zero
    // after the last. A list that does not fit is cut so that it still ends in two zeros.
    std::vector<char> buf(size, '\0');
    const DWORD n = GetPrivateProfileStringA(section.c_str(), nullptr, "", buf.data(),
                                             static_cast<DWORD>(size), file.c_str());
    std::string joined;
    size_t i = 0;
    // The walk ends at the empty name, not at n: the bytes "x", 0, "z", 0, 0 give "x|z".
    while (n > 0 && i < size && buf[i] != '\0') {
        size_t end = i;
        while (end < size && buf[end] != '\0') ++end;
        if (!joined.empty() || i > 0) joined += "|";
        joined.append(buf.data() + i, end - i);
        i = end + 1;
    }
    return joined;
}

std::string EngineKeys(const std::string& file, const std::string& section) {
    TVnIni ini(file);
    TStrList list;
    ini.ReadSectionKeys(section, list);
    std::string joined;
    // The names are joined in the order the engine lists them, so a different order fails the
    // comparison too.
    for (int i = 0; i < list.Count(); ++i) joined += (i ? "|" : "") + list[i];
    return joined;
}

}  // namespace

// GoogleTest finds PrintTo by argument-dependent lookup on the parameter's type, so it has to
// stand outside the unnamed namespace.
void PrintTo(const TIniReadCase& c, std::ostream* os) {
    *os << c.file << " [" << c.section << "] " << c.key;
}
void PrintTo(const TIniKeyListCase& c, std::ostream* os) {
    *os << c.file << " [" << c.section << "]";
}

namespace {

class IniWitnessReadTest : public ::testing::TestWithParam<TIniReadCase> {};

TEST_P(IniWitnessReadTest, SameValueAsPlatform) {
    const TIniReadCase& c = GetParam();
    if (!c.platformAgrees) GTEST_SKIP() << "the engine differs here on purpose";
    const std::string file = IniFixture(c.file);
    // The default doubles as the sign for "not found", and both readers get the same one.
    const std::string platform = PlatformRead(file, c.section, c.key, "<default>");
    TVnIni ini(file);
    EXPECT_EQ(ini.ReadString(c.section, c.key, "<default>"), platform);
    // The platform is held to the table as well, so a wrong expectation there cannot go unnoticed.
    // A null expected value means that the default must come back.
    EXPECT_EQ(platform, c.expected ? c.expected : "<default>");
}

// Test names may hold only letters, digits and underscores, so the index is used instead of file
// or section names.
INSTANTIATE_TEST_SUITE_P(Fixtures, IniWitnessReadTest, ::testing::ValuesIn(kIniReadCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

class IniWitnessKeyListTest : public ::testing::TestWithParam<TIniKeyListCase> {};

TEST_P(IniWitnessKeyListTest, SameKeysAsPlatform) {
    const TIniKeyListCase& c = GetParam();
    if (!c.platformAgrees) GTEST_SKIP() << "the engine differs here on purpose";
    const std::string file = IniFixture(c.file);
    EXPECT_EQ(EngineKeys(file, c.section), PlatformKeys(file, c.section, 16384));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, IniWitnessKeyListTest, ::testing::ValuesIn(kIniKeyListCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(IniWitnessTest, LongValueCut) {
    TTempDir dir;
    const std::string file = dir.File("long.ini");
    ASSERT_TRUE(WriteFileBytes(file, "[S]\r\nk=" + std::string(5000, 'v') + "\r\n"));
    const std::string platform = PlatformRead(file, "S", "k", "");
    // 5000 characters meet a buffer of 4096 bytes: 4095 are kept, and the last byte is the
    // terminating zero.
    EXPECT_EQ(platform.size(), 4095u);
    TVnIni ini(file);
    // The engine is given no buffer size, so it has to cut at the same length by itself.
    EXPECT_EQ(ini.ReadString("S", "k", ""), platform);
}

TEST(IniWitnessTest, KeyListCutAt16384) {
    TTempDir dir;
    const std::string file = dir.File("keys.ini");
    std::string text = "[S]\r\n";
    // Each name takes 5 characters and a zero, so 4000 names need 24000 bytes, well over the 16384
    // offered.
    for (int i = 1; i <= 4000; ++i) {
        char name[8];
        snprintf(name, sizeof name, "k%04d", i);
        text += std::string(name) + "=x\r\n";
    }
    ASSERT_TRUE(WriteFileBytes(file, text));
    const std::string platform = PlatformKeys(file, "S", 16384);
    EXPECT_EQ(EngineKeys(file, "S"), platform);
    // A cut list holds 16384 - 2 = 16382 characters. 2730 whole names fill 2730 * 6 = 16380 of
    // them, and the 2 left over are the "k2" of k2731.
    EXPECT_EQ(platform.substr(platform.size() - 9), "|k2730|k2");
}

// Letter case beyond ASCII: the system's own case-insensitive comparison of the names is
// the witness (Wine's profile reader folds ASCII letters only, unlike Windows').
bool SystemSameName(const std::string& a, const std::string& b) {
    // Each byte yields at most one UTF-16 unit, so s.size() is room enough; the resize drops what
    // multi-byte characters leave unused. A failed or empty conversion gives an empty string.
    auto wide = [](const std::string& s) {
        std::wstring w(s.size(), L'\0');
        const int n = MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), &w[0],
                                          static_cast<int>(w.size()));
        w.resize(static_cast<size_t>(n > 0 ? n : 0));
        return w;
    };
    const std::wstring wa = wide(a), wb = wide(b);
    // The ordinal comparison folds case by the system's own table, independent of the user's
    // locale.
    return CompareStringOrdinal(wa.data(), static_cast<int>(wa.size()), wb.data(),
                                static_cast<int>(wb.size()), TRUE) == CSTR_EQUAL;
}

TEST(IniWitnessTest, LetterCaseBeyondAsciiAsTheSystemComparesIt) {
    TTempDir dir;
    const std::string file = dir.File("case.ini");
    const std::string upper = AnsiText(u"M\u00dcLLER"), key = AnsiText(u"H\u00d6ST");
    ASSERT_TRUE(WriteFileBytes(file, "[" + upper + "]\r\n" + key + "=h\r\n"));
    TVnIni ini(file);
    // The first section differs from the written one in case only, the second in a letter, so a
    // match and a mismatch are both asked for.
    for (const std::string& section : {AnsiText(u"m\u00fcller"), AnsiText(u"M\u00c4LLER")}) {
        const std::string asked = AnsiText(u"h\u00f6st");
        const bool same = SystemSameName(section, upper) && SystemSameName(asked, key);
        EXPECT_EQ(ini.ReadString(section, asked, "?"), same ? "h" : "?");
    }
    // Without this, a system that folded nothing here would let the loop pass on "?" alone.
    EXPECT_TRUE(SystemSameName(AnsiText(u"m\u00fcller"), upper));
}

TEST(IniWitnessTest, BareNameIsInWindowsDirectory) {
    // Written through the platform into the Windows directory, read through the engine.
    const std::string name = "sitelark-witness-" + std::to_string(GetCurrentProcessId()) + ".ini";
    ASSERT_TRUE(WritePrivateProfileStringA("S", "k", "from platform", name.c_str()));
    // Three null arguments make the platform flush its cached profile data, so that the text is in
    // the file before the engine opens it.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, name.c_str());
    {
        TVnIni ini(name);
        EXPECT_EQ(ini.ReadString("S", "k", ""), "from platform");
    }
    // Deleting by full path also proves that the bare name led to the Windows directory.
    EXPECT_TRUE(DeleteFileA((WindowsDir() + "\\" + name).c_str()));
}

TEST(IniWitnessTest, PlatformReadsWhatEngineWrote) {
    TTempDir dir;
    const std::string file = dir.File("written.ini");
    ASSERT_TRUE(WriteFileBytes(file, "; top\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n"));
    {
        TVnIni ini(file);
        // Section and key differ from the file in case only, so this must change x=1 in place; a
        // second key would show up in the key list below.
        ini.WriteString("a", "X", "one");
        ini.WriteString("A", "z", "\"quoted\"");
        ini.WriteString("C", "n", "new");
        ini.DeleteKey("B", "y");
    }
    EXPECT_EQ(PlatformRead(file, "A", "x", "?"), "one");
    // The platform strips one pair of enclosing quotes when it reads, so the quotes themselves
    // must have reached the file.
    EXPECT_EQ(PlatformRead(file, "A", "z", "?"), "quoted");
    EXPECT_EQ(PlatformRead(file, "C", "n", "?"), "new");
    EXPECT_EQ(PlatformRead(file, "B", "y", "?"), "?");
    EXPECT_EQ(PlatformKeys(file, "A", 16384), "x|z");  // the file's spelling stays
}

TEST(IniWitnessTest, ReadOnlyAttributeRefusesWrites) {
    TTempDir dir;
    const std::string file = dir.File("ro.ini");
    ASSERT_TRUE(WriteFileBytes(file, "[S]\r\na=1\r\n"));
    ASSERT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY));
    {
        TVnIni ini(file);
        EXPECT_FALSE(ini.WriteString("S", "a", "2"));
    }
    EXPECT_EQ(ReadFileBytes(file), "[S]\r\na=1\r\n");
    // Windows does not delete a read-only file, so the attribute has to go before TTempDir removes
    // the directory.
    SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(IniWitnessTest, ReplaceKeepsAttributes) {
    TTempDir dir;
    const std::string file = dir.File("attr.ini");
    ASSERT_TRUE(WriteFileBytes(file, "[S]\r\na=1\r\n"));
    ASSERT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    {
        TVnIni ini(file);
        EXPECT_TRUE(ini.WriteString("S", "a", "2"));
    }
    EXPECT_EQ(ReadFileBytes(file), "[S]\r\na=2\r\n");
    // A new file put in the old one's place would not be hidden by itself; the attribute has to be
    // carried over.
    EXPECT_NE(GetFileAttributesA(file.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
    SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
