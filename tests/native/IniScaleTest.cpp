// A 10,000-entry FTP list: counting and reading every entry costs one file read, a
// delete with renumbering one read and one write; the entry count sees every key.
#include <gtest/gtest.h>

#include <string>

#include "support/ini/VnIni.h"
#include "testkit/TestFiles.h"

namespace {

// Builds an INI text with a numbered list section and one section for each entry, then runs two
// list operations on it: a fill that looks up each entry, and a delete that shifts the later
// entries down. Both tests take the I/O counters before the TVnIni object exists and again after
// its scope has ended, so the differences cover its whole lifetime. The delete test then opens the
// file afresh and compares its bytes with an expected text.
constexpr int kEntries = 10000;

std::string EntryName(int k) { return "Site " + std::to_string(k); }
std::string EntryHost(int k) { return "ftp" + std::to_string(k) + ".example.test:21"; }

std::string MakeList(int n) {
    std::string text = "[CONNECTIONS]\r\n";
    for (int k = 1; k <= n; ++k) text += std::to_string(k) + "=" + EntryName(k) + "\r\n";
    for (int k = 1; k <= n; ++k) {
        text += "[" + EntryName(k) + "]\r\nhost=" + EntryHost(k) + "\r\nusername=u" +
                std::to_string(k) + "\r\n";
    }
    return text;
}

// Probes keys 1, 2, 3 and so on until one is missing, so a gap in the numbering ends the count and
// a list without key 1 gives 0.
int CountEntries(TVnIni& ini) {
    int n = 0;
    while (ini.KeyExists("CONNECTIONS", std::to_string(n + 1))) ++n;
    return n;
}

TEST(IniScaleTest, ListFillCostsOneRead) {
    TTempDir dir;
    const std::string path = dir.File("wcx_ftp.ini");
    ASSERT_TRUE(WriteFileBytes(path, MakeList(kEntries)));
    const TIniIoCounts before = IniIoCounts();
    {
        TVnIni ini(path);
        const int n = CountEntries(ini);
        ASSERT_EQ(n, kEntries);  // no 16384-byte cut on the count
        for (int k = 1; k <= n; ++k) {
            const std::string name = ini.ReadString("CONNECTIONS", std::to_string(k), "");
            ASSERT_EQ(name, EntryName(k));
            ASSERT_EQ(ini.ReadString(name, "host", ""), EntryHost(k));
        }
        // The key list itself keeps the platform's cut: 1..3498 fit into 16382 bytes.
        TStrList keys;
        // With one separator byte after each key, 1..3498 take 9*2 + 90*3 + 900*4 + 2499*5 = 16383
        // bytes, or 16382 without the last separator.
        EXPECT_EQ(ini.ReadSectionKeys("CONNECTIONS", keys), 3498);
        EXPECT_EQ(keys[3497], "3498");
    }
    const TIniIoCounts after = IniIoCounts();
    EXPECT_EQ(after.fileReads - before.fileReads, 1u);
    EXPECT_EQ(after.fileWrites - before.fileWrites, 0u);
}

TEST(IniScaleTest, DeleteWithRenumberingCostsOneReadOneWrite) {
    TTempDir dir;
    const std::string path = dir.File("wcx_ftp.ini");
    ASSERT_TRUE(WriteFileBytes(path, MakeList(kEntries)));
    const int s = 4999;  // row index: entry 5000 goes
    const TIniIoCounts before = IniIoCounts();
    {
        TVnIni ini(path);
        const int n = CountEntries(ini);
        std::vector<std::string> names;
        for (int k = 1; k <= n; ++k) {
            names.push_back(ini.ReadString("CONNECTIONS", std::to_string(k), ""));
        }
        // The names are in memory by now, so keys can be overwritten. One entry fewer needs keys
        // 1..9999, so the highest key goes, not key 5000.
        EXPECT_TRUE(ini.DeleteKey("CONNECTIONS", std::to_string(n)));
        EXPECT_TRUE(ini.EraseSection(names[s]));
        for (int i = 0; i < n; ++i) {
            if (i == s) continue;
            // Rows before s keep their key, later ones move down by one: i = 4998 writes key 4999,
            // i = 5000 writes "Site 5001" to key 5000.
            EXPECT_TRUE(ini.WriteString("CONNECTIONS", std::to_string(i < s ? i + 1 : i),
                                        names[static_cast<size_t>(i)]));
        }
    }
    const TIniIoCounts after = IniIoCounts();
    EXPECT_EQ(after.fileReads - before.fileReads, 1u);
    EXPECT_EQ(after.fileWrites - before.fileWrites, 1u);

    TVnIni check(path);
    ASSERT_EQ(CountEntries(check), kEntries - 1);
    EXPECT_EQ(check.ReadString("CONNECTIONS", "4999", ""), EntryName(4999));
    EXPECT_EQ(check.ReadString("CONNECTIONS", "5000", ""), EntryName(5001));
    EXPECT_EQ(check.ReadString("CONNECTIONS", "9999", ""), EntryName(10000));
    EXPECT_EQ(check.ReadString(EntryName(5000), "host", "gone"), "gone");
    EXPECT_EQ(check.ReadString(EntryName(5001), "host", ""), EntryHost(5001));
    // Exactly the deleted entry's lines are gone.
    std::string expected = MakeList(kEntries);
    for (int k = 5000; k < kEntries; ++k) {
        const std::string from = "\r\n" + std::to_string(k) + "=" + EntryName(k) + "\r\n";
        const std::string to = "\r\n" + std::to_string(k) + "=" + EntryName(k + 1) + "\r\n";
        expected.replace(expected.find(from), from.size(), to);
    }
    // The loop stops at key 9999, so the line of key 10000 is still unchanged and can be found
    // whole.
    const std::string lastKey = std::to_string(kEntries) + "=" + EntryName(kEntries) + "\r\n";
    expected.erase(expected.find(lastKey), lastKey.size());
    const std::string section =
        "[" + EntryName(5000) + "]\r\nhost=" + EntryHost(5000) + "\r\nusername=u5000\r\n";
    expected.erase(expected.find(section), section.size());
    EXPECT_EQ(ReadFileBytes(path), expected);
}

}  // namespace
