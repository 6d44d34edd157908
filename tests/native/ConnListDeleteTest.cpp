// Delete with renumbering over small FTP list files: the whole file text afterwards.
#include <gtest/gtest.h>

#include "connlist/ConnList.h"
#include "support/TestFiles.h"
#include "support/VnIni.h"

namespace {

using connlist::TDeleteResult;

struct DeleteCase {
    const char* title;
    const char* before;
    int row;
    const char* rowName;
    TDeleteResult result;
    const char* fileName;  // the name the outcome reports for that number
    const char* after;     // nullptr: the file must be byte-identical
};

const char kABCD[] =
    "[CONNECTIONS]\r\n1=A\r\n2=B\r\n3=C\r\n4=D\r\n"
    "[A]\r\nhost=a\r\n[B]\r\nhost=b\r\n[C]\r\nhost=c\r\n[D]\r\nhost=d\r\n";

const DeleteCase kCases[] = {
    {"middle entry, the renumbering example", kABCD, 1, "B", TDeleteResult::Deleted, "B",
     "[CONNECTIONS]\r\n1=A\r\n2=C\r\n3=D\r\n"
     "[A]\r\nhost=a\r\n[C]\r\nhost=c\r\n[D]\r\nhost=d\r\n"},
    {"last entry", kABCD, 3, "D", TDeleteResult::Deleted, "D",
     "[CONNECTIONS]\r\n1=A\r\n2=B\r\n3=C\r\n"
     "[A]\r\nhost=a\r\n[B]\r\nhost=b\r\n[C]\r\nhost=c\r\n"},
    {"first entry", kABCD, 0, "A", TDeleteResult::Deleted, "A",
     "[CONNECTIONS]\r\n1=B\r\n2=C\r\n3=D\r\n"
     "[B]\r\nhost=b\r\n[C]\r\nhost=c\r\n[D]\r\nhost=d\r\n"},
    {"only entry: the section header stays", "[CONNECTIONS]\r\n1=A\r\n[A]\r\nhost=a\r\n", 0,
     "A", TDeleteResult::Deleted, "A", "[CONNECTIONS]\r\n"},
    {"gap in the numbering: key 4 is no entry and stays",
     "[CONNECTIONS]\r\n1=A\r\n2=B\r\n4=D\r\n[A]\r\nhost=a\r\n[B]\r\nhost=b\r\n[D]\r\nhost=d\r\n",
     0, "A", TDeleteResult::Deleted, "A",
     "[CONNECTIONS]\r\n1=B\r\n4=D\r\n[B]\r\nhost=b\r\n[D]\r\nhost=d\r\n"},
    {"lower-case headers match",
     "[connections]\r\n1=A\r\n2=B\r\n[a]\r\nhost=a\r\n[b]\r\nhost=b\r\n", 0, "A",
     TDeleteResult::Deleted, "A", "[connections]\r\n1=B\r\n[b]\r\nhost=b\r\n"},
    {"name differing in letter case is out of step", kABCD, 1, "b", TDeleteResult::OutOfSync,
     "B", nullptr},
    {"entry gained in front is out of step",
     "[CONNECTIONS]\r\n1=X\r\n2=A\r\n3=B\r\n[X]\r\nhost=x\r\n[A]\r\nhost=a\r\n[B]\r\nhost=b\r\n",
     1, "B", TDeleteResult::OutOfSync, "A", nullptr},
    {"row beyond the file's entries", kABCD, 4, "E", TDeleteResult::OutOfSync, "", nullptr},
    {"no file entries at all", "[Other]\r\nx=1\r\n", 0, "A", TDeleteResult::OutOfSync, "",
     nullptr},
    {"two numbers naming one section keep it",
     "[CONNECTIONS]\r\n1=A\r\n2=B\r\n3=a\r\n[A]\r\nhost=a\r\n[B]\r\nhost=b\r\n", 0, "A",
     TDeleteResult::Deleted, "A", "[CONNECTIONS]\r\n1=B\r\n2=a\r\n[A]\r\nhost=a\r\n[B]\r\nhost=b\r\n"},
    {"quoted names come back without quotes",
     "[CONNECTIONS]\r\n1=A\r\n2=\"B\"\r\n3=C\r\n[A]\r\nhost=a\r\n[B]\r\nhost=b\r\n[C]\r\nhost=c\r\n",
     0, "A", TDeleteResult::Deleted, "A",
     "[CONNECTIONS]\r\n1=B\r\n2=C\r\n[B]\r\nhost=b\r\n[C]\r\nhost=c\r\n"},
    {"LF-only file stays LF", "[CONNECTIONS]\n1=A\n2=B\n[A]\nhost=a\n[B]\nhost=b\n", 0, "A",
     TDeleteResult::Deleted, "A", "[CONNECTIONS]\n1=B\n[B]\nhost=b\n"},
};

class ConnListDelete : public ::testing::TestWithParam<DeleteCase> {};

TEST_P(ConnListDelete, RewritesTheWholeFileAsExpected) {
    const DeleteCase& c = GetParam();
    TTempDir dir;
    const std::string path = dir.File("wcx_ftp.ini");
    ASSERT_TRUE(WriteFileBytes(path, c.before));
    connlist::TDeleteOutcome out;
    {
        TVnIni ini(path);
        out = connlist::DeleteEntry(ini, c.row, c.rowName);
    }
    EXPECT_EQ(out.result, c.result) << c.title;
    EXPECT_EQ(out.fileName, c.fileName) << c.title;
    EXPECT_EQ(ReadFileBytes(path), c.after ? c.after : c.before) << c.title;
}

INSTANTIATE_TEST_SUITE_P(Table, ConnListDelete, ::testing::ValuesIn(kCases));

TEST(ConnListDeleteFile, ReadOnlyFileStaysByteIdenticalAndReportsTheFailure) {
    TTempDir dir;
    const std::string path = dir.File("wcx_ftp.ini");
    ASSERT_TRUE(WriteFileBytes(path, kABCD));
    ASSERT_TRUE(SetReadOnly(path, true));
    {
        TVnIni ini(path);
        EXPECT_EQ(connlist::DeleteEntry(ini, 1, "B").result, TDeleteResult::WriteFailed);
    }  // the destructor must not write the dropped changes either
    SetReadOnly(path, false);
    EXPECT_EQ(ReadFileBytes(path), kABCD);
}

TEST(ConnListDeleteFile, LinesNobodyNamedKeepTheirBytes) {
    // A UTF-8 byte-order mark, comments, blank lines, unknown keys in CONNECTIONS and other
    // sections: only the numbered keys and the deleted entry's section change.
    const std::string before =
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
        "[General]\r\nQuickConnect=1\r\n";
    const std::string after =
        "\xEF\xBB\xBF; Total Commander FTP list\r\n"
        "[CONNECTIONS]\r\n"
        "default=B\r\n"
        "1=A\r\n"
        "; a comment inside the list\r\n"
        "2=C\r\n"
        "\r\n"
        "[A]\r\nhost=a.example\r\nusername=u1\r\n\r\n"
        "[C]\r\nhost=c.example:2121\r\n  odd line without equals\r\n\r\n"
        "[General]\r\nQuickConnect=1\r\n";
    TTempDir dir;
    const std::string path = dir.File("wcx_ftp.ini");
    ASSERT_TRUE(WriteFileBytes(path, before));
    {
        TVnIni ini(path);
        EXPECT_EQ(connlist::DeleteEntry(ini, 1, "B").result, TDeleteResult::Deleted);
    }
    EXPECT_EQ(ReadFileBytes(path), after);
}

TEST(ConnListText, NotSynchronizedMessageShowsBothNames) {
    EXPECT_EQ(connlist::NotSyncMessage("Home", "Work"),
              "List is not synchronized, please refresh the list first.\r\n\r\nHome\r\nWork");
}

}  // namespace
