// Round trips of a UTF-8 file with byte-order mark and a UTF-16 LE file with byte-order
// mark, both with a mix of CR LF and LF endings: lines that were not written come back
// byte for byte, and the file keeps its encoding.
#include <gtest/gtest.h>

#include <string>

#include "connlist/ConnList.h"
#include "support/ini/IniDocument.h"
#include "support/ini/VnIni.h"
#include "testkit/TestFiles.h"

namespace {

std::string Le(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
    }
    return out;
}

std::string Be(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) {
        out += static_cast<char>(c >> 8);
        out += static_cast<char>(c & 0xFF);
    }
    return out;
}

// Replaces the one occurrence of `from` in `text`.
void ReplaceOnce(std::string& text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(text.find(from, at + 1), std::string::npos);
    text.replace(at, from.size(), to);
}

class IniEncodingTest : public ::testing::Test {
protected:
    std::string Copy(const std::string& fixture) {
        const std::string path = dir_.File(fixture);
        original_ = ReadFileBytes(FixturePath("ini/" + fixture));
        EXPECT_FALSE(original_.empty());
        EXPECT_TRUE(WriteFileBytes(path, original_));
        return path;
    }
    TTempDir dir_;
    std::string original_;
};

TEST_F(IniEncodingTest, Utf8BomFileRoundTrip) {
    const std::string path = Copy("utf8bom.ini");
    {
        TVnIni ini(path);
        EXPECT_EQ(ini.ReadString("Caf\xC3\xA9", "name", ""),
                  "Caf\xC3\xA9 \xC3\xBC"
                  "ber");
        EXPECT_EQ(ini.ReadString("CAF\xC3\xA9", "HOST", ""), "ftp.example.test");
        EXPECT_TRUE(ini.WriteString("Caf\xC3\xA9", "name", "neu \xE2\x82\xAC"));
        EXPECT_TRUE(ini.WriteString("Other", "n", "1"));
    }
    std::string expected = original_;
    ReplaceOnce(expected,
                "name=Caf\xC3\xA9 \xC3\xBC"
                "ber\n",
                "name=neu \xE2\x82\xAC\n");
    ReplaceOnce(expected, "k=v\r\n", "k=v\r\nn=1\r\n");
    EXPECT_EQ(ReadFileBytes(path), expected);
}

TEST_F(IniEncodingTest, Utf16FileRoundTrip) {
    const std::string path = Copy("utf16le.ini");
    {
        TVnIni ini(path);
        EXPECT_EQ(ini.ReadString("sites", "HOST", ""), "ftp.example.test");
        TStrList keys;
        ASSERT_EQ(ini.ReadSectionKeys("Sites", keys), 3);
        EXPECT_EQ(keys[0], "name");
        EXPECT_EQ(keys[2], "host");
        // A key whose name no single-byte code page can show is written through the name
        // the engine listed; the file keeps the original UTF-16 name.
        EXPECT_TRUE(ini.WriteString("Sites", keys[1], "new"));
        EXPECT_TRUE(ini.WriteString("Other", "k", "w"));
        EXPECT_TRUE(ini.WriteString("Added", "x", "1"));
    }
    std::string expected = original_;
    ReplaceOnce(expected, Le(u"\u540d\u524d=\u65e5\u672c \U0001F600\r\n"),
                Le(u"\u540d\u524d=new\r\n"));
    ReplaceOnce(expected, Le(u"k=v\r\n"), Le(u"k=w\r\n[Added]\r\nx=1\r\n"));
    EXPECT_EQ(ReadFileBytes(path), expected);
}

TEST_F(IniEncodingTest, Utf16FileUntouchedWithoutWrites) {
    const std::string path = Copy("utf16le.ini");
    {
        TVnIni ini(path);
        EXPECT_TRUE(ini.KeyExists("Sites", "name"));
        EXPECT_TRUE(ini.EraseSection("NotThere"));
    }
    EXPECT_EQ(ReadFileBytes(path), original_);
}

// The renumbering of a delete reads names and writes them under other keys: a name that
// the ANSI code page cannot show (Windows) keeps its characters in the file.
TEST_F(IniEncodingTest, Utf16NamesSurviveRenumbering) {
    const std::string path = dir_.File("wide.ini");
    ASSERT_TRUE(WriteFileBytes(
        path, "\xFF\xFE" + Le(u"[CONNECTIONS]\r\n1=Caf\u00e9\r\n2=\u65e5\u672c \U0001F600\r\n"
                              u"3=Last\r\n[\u65e5\u672c \U0001F600]\r\nhost=h2\r\n")));
    {
        TVnIni ini(path);
        const std::string second = ini.ReadString("CONNECTIONS", "2", "");
        const std::string third = ini.ReadString("CONNECTIONS", "3", "");
        EXPECT_TRUE(ini.DeleteKey("CONNECTIONS", "3"));
        EXPECT_TRUE(ini.EraseSection(ini.ReadString("CONNECTIONS", "1", "")));
        EXPECT_TRUE(ini.WriteString("CONNECTIONS", "1", second));
        EXPECT_TRUE(ini.WriteString("CONNECTIONS", "2", third));
    }
    EXPECT_EQ(ReadFileBytes(path),
              "\xFF\xFE" + Le(u"[CONNECTIONS]\r\n1=\u65e5\u672c \U0001F600\r\n2=Last\r\n"
                              u"[\u65e5\u672c \U0001F600]\r\nhost=h2\r\n"));
    TVnIni again(path);
    EXPECT_EQ(again.ReadString(again.ReadString("CONNECTIONS", "1", ""), "host", ""), "h2");
}

// A big-endian file reads like a little-endian one and stays big-endian: untouched lines,
// an odd last byte and the byte-order mark come back as they were.
TEST_F(IniEncodingTest, Utf16BeFileReadsAndRoundTrips) {
    const std::string path = dir_.File("be.ini");
    const std::string before = "\xFE\xFF" +
                               Be(u"; list\r\n[CONNECTIONS]\r\n1=Caf\u00e9\r\n2=B\n[caf\u00e9]\r\n"
                                  u"host=h1\r\n[B]\r\nhost=h2\r\n") +
                               "\x07";
    ASSERT_TRUE(WriteFileBytes(path, before));
    {
        TVnIni ini(path);
        TStrList keys;
        EXPECT_EQ(ini.ReadSectionKeys("connections", keys), 2);
        EXPECT_EQ(ini.ReadString("B", "HOST", ""), "h2");
        EXPECT_EQ(ini.ReadString(ini.ReadString("CONNECTIONS", "1", ""), "host", ""), "h1");
    }
    EXPECT_EQ(ReadFileBytes(path), before);
    {
        TVnIni ini(path);
        EXPECT_TRUE(ini.WriteString("B", "host", "new"));
        EXPECT_TRUE(ini.WriteString("Added", "k", "v"));
    }
    EXPECT_EQ(ReadFileBytes(path),
              "\xFE\xFF" +
                  Be(u"; list\r\n[CONNECTIONS]\r\n1=Caf\u00e9\r\n2=B\n[caf\u00e9]\r\n"
                     u"host=h1\r\n[B]\r\nhost=new\r\n[Added]\r\nk=v\r\n") +
                  "\x07");
}

// "é" `count` times, in UTF-8: two bytes each.
std::string Acutes(size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) out += "\xC3\xA9";
    return out;
}

// utf16le_long.ini: entry 1 is named with 2,100 "é" (4,200 bytes of UTF-8, more than a
// read delivers in bytes, fewer in characters), its host holds 4,100 "é". A read cuts by
// characters, never inside one: the name comes back whole, the host as 4,095 "é".
TEST_F(IniEncodingTest, Utf16ReadsCutBetweenCharacters) {
    const std::string path = Copy("utf16le_long.ini");
    const std::string name = Acutes(2100);
    {
        const TIniDocument doc(original_);
        EXPECT_EQ(doc.ReadString("CONNECTIONS", "1", ""), name);
        EXPECT_EQ(doc.ReadString(name, "host", ""), Acutes(kValueReadLength));
        EXPECT_EQ(doc.ReadWholeString(name, "host", ""), Acutes(4100));
        EXPECT_EQ(doc.ReadString("CONNECTIONS", "none", Acutes(4100)), Acutes(kValueReadLength));
    }
    TVnIni ini(path);
    {
        const connlist::TFileTextView view(ini);
        EXPECT_EQ(ini.ReadString("CONNECTIONS", "1", ""), name);
        EXPECT_EQ(ini.ReadString(name, "host", ""), Acutes(kValueReadLength));
        EXPECT_EQ(ini.ReadWholeString(name, "host", ""), Acutes(4100));
    }
    // The rows' reads: the name shown and the entry the scan probes.
    EXPECT_EQ(connlist::ReadShownName(ini, 1), name);
    const connlist::TEntry entry = connlist::ReadEntry(ini, 1);
    EXPECT_EQ(entry.name, name);
    EXPECT_EQ(entry.host, Acutes(4100));
    EXPECT_EQ(connlist::ReadShownName(ini, 2), "Short");
}

#ifndef _WIN32
// On POSIX the ANSI code page is UTF-8, so every character survives both ways.
TEST_F(IniEncodingTest, Utf16ValuesReachCallersAsUtf8) {
    const std::string path = Copy("utf16le.ini");
    {
        TVnIni ini(path);
        EXPECT_EQ(ini.ReadString("Sites", "name", ""), "Caf\xC3\xA9");
        EXPECT_EQ(ini.ReadString("Sites", "\xE5\x90\x8D\xE5\x89\x8D", ""),
                  "\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80");
        EXPECT_TRUE(ini.WriteString("Sites", "name", "\xF0\x9F\x98\x80 \xC3\xBC"));
    }
    std::string expected = original_;
    ReplaceOnce(expected, Le(u"name=Caf\u00e9\n"), Le(u"name=\U0001F600 \u00fc\n"));
    EXPECT_EQ(ReadFileBytes(path), expected);
}
#endif

}  // namespace
