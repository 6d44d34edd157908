// Hostile FTP list files: binary garbage, NUL bytes, a 16 MiB line, broken section headers,
// mixed encodings and line ends, a million sections. Each is read the way the list fill
// reads it and must give the entries the reading rules give (empty host values where
// nothing is found); a list fill and a delete refused as out of step must leave the file
// byte for byte as it was, with no other file left beside it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "connlist/ConnList.h"
#include "connlist/DeleteMany.h"
#include "connlist/RowLook.h"
#include "support/base/IniUtf16.h"
#include "support/base/VnCodePage.h"
#include "support/ini/VnIni.h"
#include "testkit/BadInput.h"
#include "testkit/TestFiles.h"

namespace {

using namespace std::string_literals;
using TEntries = std::vector<std::pair<std::string, std::string>>;  // name, host value

constexpr size_t kLongLine = size_t{16} << 20;

// Fills the list from `bytes`, then asks for deletes the file does not match: a row whose
// name differs from the file's, and (with `beyond`) a row behind the last entry. Nothing may
// be written. Returns the entries.
TEntries FillAndRefuse(const std::string& bytes, bool beyond = true) {
    TTempDir dir;
    const std::string path = dir.File("wcx_ftp.ini");
    EXPECT_TRUE(WriteFileBytes(path, bytes));
    const uint64_t writes = IniIoCounts().fileWrites;
    TEntries entries;
    {
        TVnIni ini(path);
        for (const auto& e : connlist::ReadAllEntries(ini)) {
            const std::string row = connlist::RowText(e.name, connlist::RowDetail(e));
            EXPECT_EQ(row.substr(0, e.name.size() + 1), e.name + "\t");
            entries.emplace_back(e.name, e.host);
        }
    }
    EXPECT_EQ(IniIoCounts().fileWrites, writes) << "the list fill wrote the file";
    EXPECT_TRUE(ReadFileBytes(path) == bytes) << "the list fill changed the file";
    const int n = static_cast<int>(entries.size());
    if (n > 0) {
        TVnIni ini(path);
        const auto out = connlist::DeleteEntries(ini, {{0, entries[0].first + "!"}});
        EXPECT_EQ(out.result, connlist::TDeleteResult::OutOfSync);
        EXPECT_TRUE(out.fileName == entries[0].first);
    }
    if (beyond) {
        TVnIni ini(path);
        const auto out = connlist::DeleteEntries(ini, {{n, "beyond"}});
        EXPECT_EQ(out.result, connlist::TDeleteResult::OutOfSync);
        EXPECT_EQ(out.fileName, "");
    }
    EXPECT_EQ(IniIoCounts().fileWrites, writes) << "a refused delete wrote the file";
    EXPECT_TRUE(ReadFileBytes(path) == bytes) << "a refused delete changed the file";
    EXPECT_EQ(DirListing(dir.Path()), "wcx_ftp.ini");
    return entries;
}

const std::string kValidList =
    "[CONNECTIONS]\r\n1=A\r\n2=B\r\n[A]\r\nhost=a:21\r\n[B]\r\nhost=b\r\n";
const TEntries kValidEntries{{"A", "a:21"}, {"B", "b"}};

std::string Utf16Bom(const std::string& ascii) { return "\xFF\xFE" + WidenAscii(ascii); }

// A list whose lines are separated by garbage lines; `g(i)` gives the i-th one.
std::string ListWithGarbageLines() {
    auto g = [](uint32_t i) { return GarbageLine(200, 1000 + i) + "\r\n"; };
    return "[CONNECTIONS]\r\n" + g(1) + "1=A\r\n" + g(2) + "2=B\r\n" + g(3) + "3=C\r\n" + g(4) +
           "[A]\r\n" + g(5) + "host=a\r\n" + g(6) + "[B]\r\n" + g(7) + "host=b\r\n" + g(8) +
           "[C]\r\n" + g(9) + "host=c\r\n";
}

struct TListCase {
    const char* title;
    std::string (*make)();
    TEntries (*expected)();
};

void PrintTo(const TListCase& c, std::ostream* os) { *os << c.title; }

const TListCase kListCases[] = {
    {"64 KiB of binary garbage", [] { return GarbageBytes(65536, 7); }, [] { return TEntries{}; }},
    {"binary garbage after a valid list", [] { return kValidList + GarbageBytes(65536, 8); },
     [] { return kValidEntries; }},
    {"garbage lines between all lines", ListWithGarbageLines,
     [] {
         return TEntries{{"A", "a"}, {"B", "b"}, {"C", "c"}};
     }},
    {"NUL bytes inside lines, names and values",
     [] {
         return "[CONNECTIONS]\r\n\0\r\n1=Si\0te\r\n2=B\0\r\n3\0=C\r\n[Si\0te]\r\nhost=h\0st:21\r\n"
                "[B\0]\r\nho\0st=x\r\nhost=b\r\n"s;
     },
     [] {
         return TEntries{{"Si\0te"s, "h\0st:21"s}, {"B\0"s, "b"}};
     }},
    {"a 16 MiB host value",
     [] {
         return "[CONNECTIONS]\r\n1=A\r\n2=B\r\n[A]\r\nhost=" + std::string(kLongLine, 'a') +
                "\r\n[B]\r\nhost=b\r\n";
     },
     [] {
         return TEntries{{"A", std::string(kLongLine, 'a')}, {"B", "b"}};
     }},
    {"a 16 MiB line without '=' between the entries",
     [] {
         return "[CONNECTIONS]\r\n1=A\r\n" + std::string(kLongLine, 'x') +
                "\r\n2=B\r\n[A]\r\nhost=a:21\r\n[B]\r\nhost=b\r\n";
     },
     [] { return kValidEntries; }},
    {"the list's header without ']'", [] { return "[CONNECTIONS\r\n1=A\r\n[A]\r\nhost=a\r\n"s; },
     [] { return TEntries{}; }},
    {"an entry's header without ']': its keys fall into the list",
     [] { return "[CONNECTIONS]\r\n1=A\r\n2=B\r\n[A\r\nhost=a\r\n[B]\r\nhost=b\r\n"s; },
     [] {
         return TEntries{{"A", ""}, {"B", "b"}};
     }},
    {"a header cut off by the end of the file", [] { return "[CONNECTIONS]\r\n1=A\r\n[A"s; },
     [] {
         return TEntries{{"A", ""}};
     }},
    {"brackets alone on lines", [] { return "[\r\n]\r\n[[\r\n]]\r\n[]\r\n[ \r\n" + kValidList; },
     [] { return kValidEntries; }},
    {"UTF-16 with an odd byte at the end", [] { return Utf16Bom(kValidList) + "\x41"; },
     [] { return kValidEntries; }},
    {"UTF-16 byte-order mark and one byte", [] { return "\xFF\xFE\x41"s; },
     [] { return TEntries{}; }},
    {"UTF-16 with unpaired surrogates in a name",
     [] {
         const std::string name = "\x3D\xD8\x41\x00"s;  // U+D83D alone, then 'A'
         return Utf16Bom("[CONNECTIONS]\r\n1=") + name + WidenAscii("\r\n[") + name +
                WidenAscii("]\r\nhost=h\r\n");
     },
     [] {
         return TEntries{{Utf16ToUtf8("\x3D\xD8\x41\x00"s, false), "h"}};
     }},
    {"UTF-8 byte-order mark and invalid UTF-8",
     [] {
         return "\xEF\xBB\xBF[CONNECTIONS]\r\n1=\xC3\x28\xFF\r\n[\xC3\x28\xFF]\r\n"
                "host=\x80\x80:21\xC0\r\n"s;
     },
     [] {
         return TEntries{{"\xC3\x28\xFF", "\x80\x80:21\xC0"}};
     }},
    {"lone CRs end lines", [] { return "[CONNECTIONS]\r1=A\r[A]\rhost=a\r"s; },
     [] {
         return TEntries{{"A", "a"}};
     }},
    {"LF, CR LF and lone CR mixed",
     [] { return "[CONNECTIONS]\n1=A\r\n2=B\r\r\n[A]\nhost=a\r[B]\r\nhost=b\n"s; },
     [] {
         return TEntries{{"A", "a"}, {"B", "b"}};
     }},
    {"UTF-16 without a byte-order mark is bytes", [] { return WidenAscii(kValidList); },
     [] { return TEntries{}; }},
    {"UTF-16 big-endian with byte-order mark",
     [] {
         std::string be = "\xFE\xFF"s;
         for (char c : kValidList) be += "\0"s + c;
         return be;
     },
     [] { return kValidEntries; }},
};

class BadListFile : public ::testing::TestWithParam<TListCase> {};

TEST_P(BadListFile, GivesTheRuleEntriesAndStaysUnchanged) {
    const TListCase& c = GetParam();
    const std::string bytes = c.make();
    const TEntries got = FillAndRefuse(bytes);
    const TEntries want = c.expected();
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_TRUE(got[i] == want[i]) << "entry " << i + 1 << " (" << got[i].first.size() << " / "
                                       << got[i].second.size() << " bytes)";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BadListFile, ::testing::ValuesIn(kListCases));

// A delete that does go through rewrites only what it must: every garbage byte outside the
// deleted entry's section survives.
TEST(BadListDelete, GarbageOutsideTheDeletedSectionSurvives) {
    auto g = [](uint32_t i) { return GarbageLine(200, 1000 + i) + "\r\n"; };
    const std::string before = ListWithGarbageLines();
    const std::string after = "[CONNECTIONS]\r\n" + g(1) + "1=A\r\n" + g(2) + "2=C\r\n" + g(3) +
                              g(4) + "[A]\r\n" + g(5) + "host=a\r\n" + g(6) + "[C]\r\n" + g(9) +
                              "host=c\r\n";
    TTempDir dir;
    const std::string path = dir.File("wcx_ftp.ini");
    ASSERT_TRUE(WriteFileBytes(path, before));
    {
        TVnIni ini(path);
        EXPECT_EQ(connlist::DeleteEntries(ini, {{1, "B"}}).result,
                  connlist::TDeleteResult::Deleted);
    }
    EXPECT_TRUE(ReadFileBytes(path) == after);
    EXPECT_EQ(DirListing(dir.Path()), "wcx_ftp.ini");
}

// A million sections: the list is found among them and read, nothing is written. (A delete
// behind the last row is refused by the table above; here each parse counts.)
TEST(BadListFile, AMillionSections) {
    const int kSections = 1000000;
    const int last = kSections - 1, middle = kSections / 2;
    std::string bytes = "[CONNECTIONS]\r\n1=S" + std::to_string(last) + "\r\n2=S0\r\n3=S" +
                        std::to_string(middle) + "\r\n";
    bytes.reserve(static_cast<size_t>(kSections) * 12 + 200);
    for (int i = 0; i < kSections; ++i) {
        bytes += "[S" + std::to_string(i) + "]\r\n";
        if (i == 0 || i == middle || i == last) bytes += "host=h" + std::to_string(i) + "\r\n";
    }
    const TEntries got = FillAndRefuse(bytes, false);
    const TEntries want{{"S" + std::to_string(last), "h" + std::to_string(last)},
                        {"S0", "h0"},
                        {"S" + std::to_string(middle), "h" + std::to_string(middle)}};
    EXPECT_EQ(got, want);
}

}  // namespace
