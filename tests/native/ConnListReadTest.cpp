// Counting and reading the entries of an FTP list, and the rows made from them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "connlist/ConnList.h"
#include "connlist/DeleteMany.h"
#include "connlist/RowLook.h"
#include "support/ini/VnIni.h"
#include "testkit/AnsiText.h"
#include "testkit/TestFiles.h"

namespace {

std::vector<std::string> Rows(const std::string& fileText) {
    TTempDir dir;
    const std::string path = dir.File("wcx_ftp.ini");
    if (!fileText.empty()) WriteFileBytes(path, fileText);
    TVnIni ini(path);
    std::vector<std::string> rows;
    for (const auto& e : connlist::ReadAllEntries(ini))
        rows.push_back(connlist::RowText(e.name, connlist::RowDetail(e)));
    return rows;
}

using R = std::vector<std::string>;

// A list file's text and the rows read from it.
struct TReadCase {
    const char* title;
    std::string file;  // "": no file at all
    R rows;
};

void PrintTo(const TReadCase& c, std::ostream* os) { *os << c.title; }

std::vector<TReadCase> ReadCases() {
    const std::string lower = AnsiText(u"M\u00fcller"), upper = AnsiText(u"M\u00dcLLER");
    return {
        {"EntriesRunUpToTheFirstMissingNumber",
         "[CONNECTIONS]\r\n1=A\r\n2=B\r\n4=D\r\n[A]\r\nhost=a:21\r\n[B]\r\nhost=b\r\n"
         "[D]\r\nhost=d\r\n",
         R{"A\ta:21", "B\tb"}},
        {"CaseOfHeadersAndSectionNamesDoesNotMatter",
         "[connections]\r\n1=Home\r\n[HOME]\r\nHOST=srv1:21\r\n", R{"Home\tsrv1:21"}},
        {"LetterCaseOutsideAsciiDoesNotMatterEither",
         "[CONNECTIONS]\r\n1=" + lower + "\r\n[" + upper + "]\r\nhost=m:21\r\n",
         R{Utf8Text(u"M\u00fcller") + "\tm:21"}},
        {"MissingSectionOrHostGivesAnEmptyHost", "[CONNECTIONS]\r\n1=A\r\n2=B\r\n[B]\r\nuser=x\r\n",
         R{"A\t", "B\t"}},
        {"NoFileGivesNoEntries", "", R{}},
        {"NoSectionGivesNoEntries", "[Other]\r\n1=A\r\n", R{}},
        {"LeadingZeroGivesNoEntries", "[CONNECTIONS]\r\n01=A\r\n2=B\r\n", R{}},
        {"KeyZeroGivesNoEntries", "[CONNECTIONS]\r\n0=A\r\n", R{}},
    };
}

class ConnListRead : public ::testing::TestWithParam<TReadCase> {};

TEST_P(ConnListRead, RowsOfTheFile) { EXPECT_EQ(Rows(GetParam().file), GetParam().rows); }

INSTANTIATE_TEST_SUITE_P(Table, ConnListRead, ::testing::ValuesIn(ReadCases()),
                         [](const ::testing::TestParamInfo<TReadCase>& info) {
                             return std::string(info.param.title);
                         });

// Numbered keys beyond the first missing number, which the count leaves out.
TEST(ConnListGap, CountBeforeAGapWithEntriesAfterIt) {
    struct TCase {
        const char* title;
        std::string keys;  // the lines of [CONNECTIONS]
        int countBeforeGap;
    };
    const TCase cases[] = {
        {"NoGap", "1=A\r\n2=B\r\n", -1},
        {"NoKeys", "", -1},
        {"KeysAfterTheGap", "1=A\r\n2=B\r\n3=C\r\n5=E\r\n9=I\r\n", 3},
        {"FirstNumberMissing", "2=B\r\n", 0},
        {"OnlyOtherNamesAfterTheCount", "1=A\r\nname=x\r\n-5=y\r\n5a=z\r\n", -1},
        {"LeadingZeroOfTheMissingNumberIsNoEntryAfterIt", "1=A\r\n02=B\r\n", -1},
        {"LeadingZerosOfALargerNumber", "1=A\r\n003=C\r\n", 1},
        {"NumberBeyondAnyCount", "1=A\r\n99999999999999999999=Z\r\n", 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.title);
        TTempDir dir;
        const std::string path = dir.File("wcx_ftp.ini");
        ASSERT_TRUE(WriteFileBytes(path, "[CONNECTIONS]\r\n" + c.keys));
        TVnIni ini(path);
        EXPECT_EQ(connlist::CountBeforeGap(ini), c.countBeforeGap);
    }
}

TEST(ConnListRows, PasswordsAreMaskedInRowsOnly) {
    TTempDir dir;
    const std::string path = dir.File("wcx_ftp.ini");
    const std::string file =
        "[CONNECTIONS]\r\n1=Secret\r\n[Secret]\r\nhost=ftp://user:hunter2@srv.example:2121\r\n";
    ASSERT_TRUE(WriteFileBytes(path, file));
    TVnIni ini(path);
    const auto entries = connlist::ReadAllEntries(ini);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].host, "ftp://user:hunter2@srv.example:2121");
    EXPECT_EQ(connlist::RowText(entries[0].name, connlist::RowDetail(entries[0])),
              "Secret\tftp://user:***@srv.example:2121");
    EXPECT_EQ(ReadFileBytes(path), file);
}

TEST(ConnListRows, RowTextIsNameTabDetail) {
    EXPECT_EQ(connlist::RowText("Site 1", "127.0.0.1:21 / 127.0.0.1 / localhost / 0 mSec"),
              "Site 1\t127.0.0.1:21 / 127.0.0.1 / localhost / 0 mSec");
    EXPECT_EQ(connlist::RowText("a\tb", "c"), "a\tb\tc");
    EXPECT_EQ(connlist::RowText("", ""), "\t");
}

// A large list: filling and deleting each read the file once and write it at most once.
TEST(ConnListScale, TenThousandEntriesReadOnceWrittenOnce) {
    const int n = 10000;
    std::string file = "[CONNECTIONS]\r\n";
    for (int k = 1; k <= n; ++k) file += std::to_string(k) + "=site" + std::to_string(k) + "\r\n";
    for (int k = 1; k <= n; ++k) {
        file += "[site" + std::to_string(k) + "]\r\nhost=h" + std::to_string(k) + ".example\r\n";
    }
    TTempDir dir;
    const std::string path = dir.File("wcx_ftp.ini");
    ASSERT_TRUE(WriteFileBytes(path, file));

    TIniIoCounts before = IniIoCounts();
    {
        TVnIni ini(path);
        EXPECT_EQ(connlist::ReadAllEntries(ini).size(), static_cast<size_t>(n));
    }
    TIniIoCounts afterFill = IniIoCounts();
    EXPECT_EQ(afterFill.fileReads - before.fileReads, 1u);
    EXPECT_EQ(afterFill.fileWrites - before.fileWrites, 0u);

    {
        TVnIni ini(path);
        EXPECT_EQ(connlist::DeleteEntries(ini, {{4999, "site5000"}}).result,
                  connlist::TDeleteResult::Deleted);
    }
    TIniIoCounts afterDelete = IniIoCounts();
    EXPECT_EQ(afterDelete.fileReads - afterFill.fileReads, 1u);
    EXPECT_EQ(afterDelete.fileWrites - afterFill.fileWrites, 1u);

    TVnIni check(path);
    EXPECT_EQ(connlist::CountEntries(check), n - 1);
    EXPECT_EQ(connlist::ReadEntryName(check, 5000), "site5001");
    EXPECT_EQ(connlist::ReadEntryName(check, n - 1), "site" + std::to_string(n));
    EXPECT_FALSE(check.KeyExists("site5000", "host"));
}

}  // namespace
