// Delete with renumbering over small FTP list files, one row or several (DeleteEntries):
// the whole file text afterwards.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "connlist/ConnList.h"
#include "connlist/DeleteMany.h"
#include "support/ini/VnIni.h"
#include "testkit/AnsiText.h"
#include "testkit/ListTexts.h"
#include "testkit/TestFiles.h"

namespace {

using connlist::TDeleteResult;
using connlist::TRowToDelete;

// Where a delete out of step with the file stops: the row reported, the name the file
// holds at its number ("" beyond the entries) and the name the row shows.
struct TRefusedAt {
    // When several rows mismatch, the first one is expected here: with New gained in front, rows 0
    // and 1 both differ from the file, and the case expects row 0 with "New" against "A". In cases
    // that are not refused the -1 stays, and the test does not look at it.
    int row = -1;
    std::string fileName;
    std::string rowName;
};

// The type of the last argument picks the constructor: a text means the file is expected to read
// like that afterwards, a TRefusedAt means it must not change. The refusing constructor takes the
// text by reference and copies it twice, into before and after; moving it into the first would
// leave nothing for the second.
struct TDeleteCase {
    // Deleted (or WriteFailed for a read-only file): the file afterwards.
    TDeleteCase(std::string title, std::string before, std::vector<TRowToDelete> rows,
                TDeleteResult result, std::string after)
        : title(std::move(title)),
          before(std::move(before)),
          rows(std::move(rows)),
          result(result),
          after(std::move(after)) {}
    // Refused: the file stays byte for byte as it was.
    TDeleteCase(std::string title, const std::string& before, std::vector<TRowToDelete> rows,
                TDeleteResult outOfSync, TRefusedAt refused)
        : title(std::move(title)),
          before(before),
          rows(std::move(rows)),
          result(outOfSync),
          after(before),
          refused(std::move(refused)) {}

    std::string title;
    std::string before;
    std::vector<TRowToDelete> rows;
    TDeleteResult result;
    std::string after;
    TRefusedAt refused;     // OutOfSync: where it stopped
    // Set through ReadOnly() and not by a constructor, so the cases written out in the table leave
    // it false.
    bool readOnly = false;  // the file is read-only while deleting
};

// A read-only file: the delete fails to write, and the file stays as it was (the
// destructor must not write the dropped changes either).
TDeleteCase ReadOnly(std::string title, const std::string& before, std::vector<TRowToDelete> rows) {
    // The same text serves as the file and as the expected result. Passing a string last selects
    // the constructor for an expected text, which leaves refused at its defaults; they are not
    // read for WriteFailed.
    TDeleteCase c(std::move(title), before, std::move(rows), TDeleteResult::WriteFailed, before);
    c.readOnly = true;
    return c;
}

// Rows count from 0 and the keys in the file from 1, so {1, "B"} asks for key 2. The entries end
// at the first missing number: with keys 1, 2 and 4 there are two entries, and deleting row 0
// turns 2=B into 1=B but leaves 4=D alone, although the gap before it grows.
std::vector<TDeleteCase> Cases() {
    const std::string abcd = kFourEntries;
    const std::string ten = TenEntries();
    // These are the bytes the file stores, in the ANSI code page, whereas the name handed to the
    // delete is UTF-8. The cases using them therefore need the stored name converted before it is
    // compared with the row, and the section names compared without regard to letter case beyond
    // ASCII.
    const std::string lower = AnsiText(u"M\u00fcller"), upper = AnsiText(u"M\u00dcLLER");
    const std::string mueller = Utf8Text(u"M\u00fcller");  // as the row shows it
    const std::string longName(5000, 'L');
    // A kept entry moves down by the number of deleted entries in front of it. Deleting rows 0 and
    // 2 of five moves key 2 to 1, key 4 to 2 and key 5 to 3. A moved value loses the blanks around
    // it but keeps its quotes and what is inside them: 5=  "B"   becomes 3="B". An entry with no
    // deleted one in front is not rewritten at all, so "1 = A " keeps its odd blanks.
    return {
        // One row.
        {"middle entry, the renumbering example",
         abcd,
         {{1, "B"}},
         TDeleteResult::Deleted,
         "[CONNECTIONS]\r\n1=A\r\n2=C\r\n3=D\r\n"
         "[A]\r\nhost=a\r\n[C]\r\nhost=c\r\n[D]\r\nhost=d\r\n"},
        {"last entry",
         abcd,
         {{3, "D"}},
         TDeleteResult::Deleted,
         "[CONNECTIONS]\r\n1=A\r\n2=B\r\n3=C\r\n"
         "[A]\r\nhost=a\r\n[B]\r\nhost=b\r\n[C]\r\nhost=c\r\n"},
        {"first entry",
         abcd,
         {{0, "A"}},
         TDeleteResult::Deleted,
         "[CONNECTIONS]\r\n1=B\r\n2=C\r\n3=D\r\n"
         "[B]\r\nhost=b\r\n[C]\r\nhost=c\r\n[D]\r\nhost=d\r\n"},
        {"only entry: the section header stays",
         "[CONNECTIONS]\r\n1=A\r\n[A]\r\nhost=a\r\n",
         {{0, "A"}},
         TDeleteResult::Deleted,
         "[CONNECTIONS]\r\n"},
        {"gap in the numbering: key 4 is no entry and stays",
         "[CONNECTIONS]\r\n1=A\r\n2=B\r\n4=D\r\n[A]\r\nhost=a\r\n[B]\r\nhost=b\r\n[D]\r\nhost="
         "d\r\n",
         {{0, "A"}},
         TDeleteResult::Deleted,
         "[CONNECTIONS]\r\n1=B\r\n4=D\r\n[B]\r\nhost=b\r\n[D]\r\nhost=d\r\n"},
        {"keys after a gap are no entries and stay",
         "[CONNECTIONS]\r\n1=A\r\n2=B\r\n3=C\r\n5=E\r\n[A]\r\nhost=a\r\n[B]\r\nhost=b\r\n[C]"
         "\r\nhost=c\r\n",
         {{0, "A"}},
         TDeleteResult::Deleted,
         "[CONNECTIONS]\r\n1=B\r\n2=C\r\n5=E\r\n[B]\r\nhost=b\r\n[C]\r\nhost=c\r\n"},
        {"lower-case headers match",
         "[connections]\r\n1=A\r\n2=B\r\n[a]\r\nhost=a\r\n[b]\r\nhost=b\r\n",
         {{0, "A"}},
         TDeleteResult::Deleted,
         "[connections]\r\n1=B\r\n[b]\r\nhost=b\r\n"},
        {"name differing in letter case is out of step",
         abcd,
         {{1, "b"}},
         TDeleteResult::OutOfSync,
         TRefusedAt{1, "B", "b"}},
        {"entry gained in front is out of step",
         "[CONNECTIONS]\r\n1=X\r\n2=A\r\n3=B\r\n[X]\r\nhost=x\r\n[A]\r\nhost=a\r\n[B]\r\nhost="
         "b\r\n",
         {{1, "B"}},
         TDeleteResult::OutOfSync,
         TRefusedAt{1, "A", "B"}},
        {"row beyond the file's entries",
         abcd,
         {{4, "E"}},
         TDeleteResult::OutOfSync,
         TRefusedAt{4, "", "E"}},
        {"no file entries at all",
         "[Other]\r\nx=1\r\n",
         {{0, "A"}},
         TDeleteResult::OutOfSync,
         TRefusedAt{0, "", "A"}},
        {"two numbers naming one section keep it",
         "[CONNECTIONS]\r\n1=A\r\n2=B\r\n3=a\r\n[A]\r\nhost=a\r\n[B]\r\nhost=b\r\n",
         {{0, "A"}},
         TDeleteResult::Deleted,
         "[CONNECTIONS]\r\n1=B\r\n2=a\r\n[A]\r\nhost=a\r\n[B]\r\nhost=b\r\n"},
        {"stored names move byte for byte, quotes and blanks inside them included",
         "[CONNECTIONS]\r\n1=A\r\n2=\"'q'\"\r\n3=\" x  y \"\r\n4=  \"B\"  \r\n"
         "[A]\r\nhost=a\r\n['q']\r\nhost=q\r\n[x  y]\r\nhost=xy\r\n[B]\r\nhost=b\r\n",
         {{0, "A"}},
         TDeleteResult::Deleted,
         "[CONNECTIONS]\r\n1=\"'q'\"\r\n2=\" x  y \"\r\n3=\"B\"\r\n"
         "['q']\r\nhost=q\r\n[x  y]\r\nhost=xy\r\n[B]\r\nhost=b\r\n"},
        {"a name differing in the blanks around it names the same section",
         "[CONNECTIONS]\r\n1=\" A\"\r\n2=A\r\n[A]\r\nhost=a\r\n",
         {{0, " A"}},
         TDeleteResult::Deleted,
         "[CONNECTIONS]\r\n1=A\r\n[A]\r\nhost=a\r\n"},
        {"LF-only file stays LF",
         "[CONNECTIONS]\n1=A\n2=B\n[A]\nhost=a\n[B]\nhost=b\n",
         {{0, "A"}},
         TDeleteResult::Deleted,
         "[CONNECTIONS]\n1=B\n[B]\nhost=b\n"},
        {"name in another letter case outside ASCII keeps the section",
         "[CONNECTIONS]\r\n1=" + lower + "\r\n2=" + upper + "\r\n[" + upper + "]\r\nhost=m\r\n",
         {{0, mueller}},
         TDeleteResult::Deleted,
         "[CONNECTIONS]\r\n1=" + upper + "\r\n[" + upper + "]\r\nhost=m\r\n"},
        {"name in another letter case outside ASCII keeps the section, an entry between",
         "[CONNECTIONS]\r\n1=" + lower + "\r\n2=B\r\n3=" + upper + "\r\n[" + upper +
             "]\r\nhost=m\r\n[B]\r\nhost=b\r\n",
         {{0, mueller}},
         TDeleteResult::Deleted,
         "[CONNECTIONS]\r\n1=B\r\n2=" + upper + "\r\n[" + upper +
             "]\r\nhost=m\r\n[B]\r\nhost=b\r\n"},
        // A read delivers 4095 characters; the renumbered key keeps all 5000.
        {"name longer than a read moves whole",
         "[CONNECTIONS]\r\n1=A\r\n2=" + longName + "\r\n[A]\r\nhost=a\r\n",
         {{0, "A"}},
         TDeleteResult::Deleted,
         "[CONNECTIONS]\r\n1=" + longName + "\r\n"},
        // A UTF-8 byte-order mark, comments, blank lines, unknown keys in CONNECTIONS and
        // other sections: only the numbered keys and the deleted entry's section change.
        {"lines nobody named keep their bytes",
         "\xEF\xBB\xBF; Total Commander FTP list\r\n"
         "[CONNECTIONS]\r\n"
         "default=B\r\n"
         "1=A\r\n"
         "; a comment inside the list\r\n"
         "2=B\r\n"
         "3=C\r\n"
         "\r\n"
         "[A]\r\nhost=a.example\r\nusername=u1\r\n\r\n"
         "[B]\r\nhost=b.example\r\npassword=xyz\r\n\r\n"
         "[C]\r\nhost=c.example:2121\r\n  odd line without equals\r\n\r\n"
         "[General]\r\nQuickConnect=1\r\n",
         {{1, "B"}},
         TDeleteResult::Deleted,
         "\xEF\xBB\xBF; Total Commander FTP list\r\n"
         "[CONNECTIONS]\r\n"
         "default=B\r\n"
         "1=A\r\n"
         "; a comment inside the list\r\n"
         "2=C\r\n"
         "\r\n"
         "[A]\r\nhost=a.example\r\nusername=u1\r\n\r\n"
         "[C]\r\nhost=c.example:2121\r\n  odd line without equals\r\n\r\n"
         "[General]\r\nQuickConnect=1\r\n"},
        ReadOnly("read-only file, one row", abcd, {{1, "B"}}),

        // Several rows.
        {"four scattered rows of ten",
         ten,
         {{1, "S2"}, {4, "S5"}, {5, "S6"}, {9, "S10"}},
         TDeleteResult::Deleted,
         kTenAfterFour},
        {"rows in any order, one given twice",
         ten,
         {{9, "S10"}, {4, "S5"}, {1, "S2"}, {5, "S6"}, {4, "S5"}},
         TDeleteResult::Deleted,
         kTenAfterFour},
        {"every entry",
         abcd,
         {{0, "A"}, {1, "B"}, {2, "C"}, {3, "D"}},
         TDeleteResult::Deleted,
         "[CONNECTIONS]\r\n"},
        {"entries at the end: the others are not rewritten",
         "[CONNECTIONS]\r\n1 = A "
         "\r\n2=B\r\n3=C\r\n[A]\r\nhost=a\r\n[B]\r\nhost=b\r\n[C]\r\nhost=c\r\n",
         {{1, "B"}, {2, "C"}},
         TDeleteResult::Deleted,
         "[CONNECTIONS]\r\n1 = A \r\n[A]\r\nhost=a\r\n"},
        {"a section another remaining entry names stays",
         "[CONNECTIONS]\r\n1=A\r\n2=B\r\n3=a\r\n4=C\r\n[A]\r\nhost=a\r\n[B]\r\nhost=b\r\n[C]"
         "\r\nhost=c\r\n",
         {{0, "A"}, {3, "C"}},
         TDeleteResult::Deleted,
         "[CONNECTIONS]\r\n1=B\r\n2=a\r\n[A]\r\nhost=a\r\n[B]\r\nhost=b\r\n"},
        {"two deleted entries naming one section erase it once",
         "[CONNECTIONS]\r\n1=A\r\n2=B\r\n3=a\r\n[A]\r\nhost=a\r\n[B]\r\nhost=b\r\n",
         {{0, "A"}, {2, "a"}},
         TDeleteResult::Deleted,
         "[CONNECTIONS]\r\n1=B\r\n[B]\r\nhost=b\r\n"},
        {"the file manager's own sections stay",
         "[CONNECTIONS]\r\n1=general\r\n2=connections\r\n3=ServerType2\r\n4=|empty|\r\n5=X\r\n"
         "default=X\r\n[General]\r\ng=1\r\n[ServerType2]\r\nt=2\r\n[|empty|]\r\ne=3\r\n[X]\r\nhost="
         "x\r\n",
         {{0, "general"}, {1, "connections"}, {2, "ServerType2"}, {3, "|empty|"}},
         TDeleteResult::Deleted,
         "[CONNECTIONS]\r\n1=X\r\ndefault=X\r\n[General]\r\ng=1\r\n[ServerType2]\r\nt=2\r\n"
         "[|empty|]\r\ne=3\r\n[X]\r\nhost=x\r\n"},
        {"stored names move byte for byte, two rows",
         "[CONNECTIONS]\r\n1=A\r\n2=\"'q'\"\r\n3=C\r\n4=\" x  y \"\r\n5=  \"B\"  \r\n"
         "[A]\r\nhost=a\r\n['q']\r\nhost=q\r\n[C]\r\nhost=c\r\n[x  y]\r\nhost=xy\r\n[B]"
         "\r\nhost=b\r\n",
         {{0, "A"}, {2, "C"}},
         TDeleteResult::Deleted,
         "[CONNECTIONS]\r\n1=\"'q'\"\r\n2=\" x  y \"\r\n3=\"B\"\r\n"
         "['q']\r\nhost=q\r\n[x  y]\r\nhost=xy\r\n[B]\r\nhost=b\r\n"},
        {"one name out of step changes nothing",
         ten,
         {{1, "S2"}, {4, "s5"}, {9, "S10"}},
         TDeleteResult::OutOfSync,
         TRefusedAt{4, "S5", "s5"}},
        {"a row beyond the entries is out of step",
         abcd,
         {{0, "A"}, {4, "E"}},
         TDeleteResult::OutOfSync,
         TRefusedAt{4, "", "E"}},
        {"an entry gained in front shifts every row",
         "[CONNECTIONS]\r\n1=New\r\n2=A\r\n3=B\r\n[A]\r\nhost=a\r\n[B]\r\nhost=b\r\n",
         {{0, "A"}, {1, "B"}},
         TDeleteResult::OutOfSync,
         TRefusedAt{0, "New", "A"}},
        ReadOnly("read-only file, two rows", ten, {{1, "S2"}, {4, "S5"}}),
    };
}

void PrintTo(const TDeleteCase& c, std::ostream* os) { *os << c.title; }

class DeleteRows : public ::testing::TestWithParam<TDeleteCase> {};

TEST_P(DeleteRows, RewritesTheWholeFileAsExpected) {
    const TDeleteCase& c = GetParam();
    TTempDir dir;
    const std::string path = dir.File("wcx_ftp.ini");
    ASSERT_TRUE(WriteFileBytes(path, c.before));
    if (c.readOnly) {
        ASSERT_TRUE(SetReadOnly(path, true));
    }
    connlist::TDeleteManyOutcome out;
    {
        TVnIni ini(path);
        out = connlist::DeleteEntries(ini, c.rows);
    }
    if (c.readOnly) SetReadOnly(path, false);
    EXPECT_EQ(out.result, c.result);
    EXPECT_EQ(ReadFileBytes(path), c.after);
    if (c.result == TDeleteResult::OutOfSync) {
        EXPECT_EQ(out.fileName, c.refused.fileName);
        EXPECT_EQ(out.row, c.refused.row);
        EXPECT_EQ(out.rowName, c.refused.rowName);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DeleteRows, ::testing::ValuesIn(Cases()));

// The file manager's own sections, the list section among them: an entry named like one
// leaves the list, and the section keeps every line where it was.
const char kOwnSectionsFile[] =
    "[CONNECTIONS]\r\ndefault=x\r\n1=A\r\n2=%s\r\n3=C\r\n[A]\r\nhost=a\r\n"
    "[General]\r\ng=1\r\n[default]\r\nd=1\r\n[OldConnections]\r\no=1\r\n[firewall]\r\nf=1\r\n"
    "[CertAlias]\r\nc=1\r\n[TimeZone]\r\nt=1\r\n[ServerType12]\r\ns=1\r\n[|empty_folders|]\r\n"
    "e=1\r\n[ServerTypeX]\r\nx=1\r\n[C]\r\nhost=c\r\n";

// Stored and read names differ where the file has quotes: the quotes are dropped on reading but
// the blanks inside them stay. The row must be asked for with the read form, or the delete is
// refused as out of step.
struct OwnSectionCase {
    const char* stored;  // the entry's name as the file stores it
    const char* name;    // as it reads
    bool own;            // a section of the file manager's own: it stays
};

// Most spellings differ in letter case from the headers in the file, so a comparison by exact case
// would erase sections that must stay. The last case is the counterexample: ServerType followed by
// digits is kept, ServerTypeX is an ordinary entry and its section goes.
const OwnSectionCase kOwnSectionCases[] = {
    {"CONNECTIONS", "CONNECTIONS", true},
    {"connections", "connections", true},
    {"\" Connections \"", " Connections ", true},
    {"general", "general", true},
    {"DEFAULT", "DEFAULT", true},
    {"oldconnections", "oldconnections", true},
    {"Firewall", "Firewall", true},
    {"certalias", "certalias", true},
    {"TIMEZONE", "TIMEZONE", true},
    {"servertype12", "servertype12", true},
    {"|empty_folders|", "|empty_folders|", true},
    {"ServerTypeX", "ServerTypeX", false},
};

// Changes the first occurrence only and returns the text as it was when there is none. The text is
// taken by value, so the caller's string is not touched.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

void PrintTo(const OwnSectionCase& c, std::ostream* os) { *os << c.stored; }

class DeleteOwnSection : public ::testing::TestWithParam<OwnSectionCase> {};

TEST_P(DeleteOwnSection, LeavesTheListButKeepsTheSection) {
    const OwnSectionCase& c = GetParam();
    const std::string before = Replaced(kOwnSectionsFile, "%s", c.stored);
    // Key 3 goes and C moves to number 2; "default=x" stays where it is.
    std::string expected =
        Replaced(before, "2=" + std::string(c.stored) + "\r\n3=C\r\n", "2=C\r\n");
    if (!c.own) expected = Replaced(expected, "[" + std::string(c.name) + "]\r\nx=1\r\n", "");
    TTempDir dir;
    const std::string path = dir.File("wcx_ftp.ini");
    ASSERT_TRUE(WriteFileBytes(path, before));
    {
        TVnIni ini(path);
        EXPECT_EQ(connlist::DeleteEntries(ini, {{1, c.name}}).result, TDeleteResult::Deleted);
    }
    EXPECT_EQ(ReadFileBytes(path), expected) << c.stored;
}

INSTANTIATE_TEST_SUITE_P(Table, DeleteOwnSection, ::testing::ValuesIn(kOwnSectionCases));

TEST(ConnListDeleteFile, BigEndianListStaysBigEndian) {
    auto be = [](const std::string& ascii) {
        std::string out = "\xFE\xFF";
        for (char c : ascii) {
            out += '\0';
            out += c;
        }
        return out;
    };
    TTempDir dir;
    const std::string path = dir.File("wcx_ftp.ini");
    ASSERT_TRUE(WriteFileBytes(path, be(kFourEntries)));
    {
        TVnIni ini(path);
        const auto entries = connlist::ReadAllEntries(ini);
        ASSERT_EQ(entries.size(), 4u);
        EXPECT_EQ(entries[2].host, "c");
        EXPECT_EQ(connlist::DeleteEntries(ini, {{1, "B"}}).result, TDeleteResult::Deleted);
    }
    EXPECT_EQ(ReadFileBytes(path), be("[CONNECTIONS]\r\n1=A\r\n2=C\r\n3=D\r\n"
                                      "[A]\r\nhost=a\r\n[C]\r\nhost=c\r\n[D]\r\nhost=d\r\n"));
}

// UTF-16 lists hold names the ANSI code page may show alike ("Łodz" and "Lodz" under code
// page 1252, Cyrillic names as "?"): each row reads its own host, and a delete moves and
// erases exactly the names the file stores.
struct TLookAlikeCase {
    const char16_t* first;
    const char16_t* third;
};

const TLookAlikeCase kLookAlikeCases[] = {
    {u"\u0141odz", u"Lodz"},
    {u"\u041c\u043e\u0441\u043a\u0432\u0430", u"\u041a\u0438\u0435\u0432"},
};

// Writes the mark FF FE and then each unit with its low byte first, so U+0141 becomes 41 01. Units
// are written one by one, which carries surrogate pairs over unchanged.
std::string Utf16File(const std::u16string& text) {
    std::string out = "\xFF\xFE";
    for (char16_t c : text) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
    }
    return out;
}

class ConnListLookAlike : public ::testing::TestWithParam<TLookAlikeCase> {};

TEST_P(ConnListLookAlike, RowsReadTheirOwnHostAndDeleteKeepsTheOtherNames) {
    const std::u16string first = GetParam().first, third = GetParam().third;
    const std::u16string sections =
        u"[" + first + u"]\r\nhost=h1\r\n[x]\r\nhost=h2\r\n[" + third + u"]\r\nhost=h3\r\n";
    TTempDir dir;
    const std::string path = dir.File("wcx_ftp.ini");
    ASSERT_TRUE(WriteFileBytes(path, Utf16File(u"[CONNECTIONS]\r\n1=" + first + u"\r\n2=x\r\n3=" +
                                               third + u"\r\n" + sections)));
    {
        TVnIni ini(path);
        const auto entries = connlist::ReadAllEntries(ini);
        ASSERT_EQ(entries.size(), 3u);
        EXPECT_EQ(entries[0].host, "h1");
        EXPECT_EQ(entries[1].host, "h2");
        EXPECT_EQ(entries[2].host, "h3");
        EXPECT_EQ(connlist::ReadEntry(ini, 3).host, "h3");
        EXPECT_EQ(connlist::DeleteEntries(ini, {{1, entries[1].name}}).result,
                  TDeleteResult::Deleted);
    }
    const std::u16string kept = u"[" + first + u"]\r\nhost=h1\r\n[" + third + u"]\r\nhost=h3\r\n";
    EXPECT_EQ(ReadFileBytes(path),
              Utf16File(u"[CONNECTIONS]\r\n1=" + first + u"\r\n2=" + third + u"\r\n" + kept));
    {
        TVnIni ini(path);
        const auto entries = connlist::ReadAllEntries(ini);
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(connlist::DeleteEntries(ini, {{0, entries[0].name}}).result,
                  TDeleteResult::Deleted);
    }
    EXPECT_EQ(ReadFileBytes(path),
              Utf16File(u"[CONNECTIONS]\r\n1=" + third + u"\r\n[" + third + u"]\r\nhost=h3\r\n"));
}

INSTANTIATE_TEST_SUITE_P(Table, ConnListLookAlike, ::testing::ValuesIn(kLookAlikeCases));

// Pins the exact text: a blank line after the sentence, then the two names in the order they were
// passed, each on its own line and with no line break at the end.
TEST(ConnListText, NotSynchronizedMessageShowsBothNames) {
    EXPECT_EQ(connlist::NotSyncMessage("Home", "Work"),
              "List is not synchronized, please refresh the list first.\r\n\r\nHome\r\nWork");
}

// The delete question names the entry it deletes, by its name and the detail its row shows.
TEST(ConnListText, DeleteQuestionNamesTheEntry) {
    EXPECT_EQ(connlist::DeleteQuestion("Silent box", "ftp://bob:***@silent.example:2121"),
              "Delete the selected entry?\r\n\r\nSilent box\r\nftp://bob:***@silent.example:2121");
    EXPECT_EQ(connlist::DeleteQuestion("Empty", ""), "Delete the selected entry?\r\n\r\nEmpty\r\n");
}

}  // namespace
