// TVnIni over real files: the read semantics over the fixtures, writes that leave every
// other byte alone, the integer and flag forms, honest write flags, atomic flush.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "support/ini/VnIni.h"
#include "testkit/IniReadCases.h"
#include "testkit/NumberCases.h"
#include "testkit/TestFiles.h"

namespace fs = std::filesystem;

namespace {

// The shared fixtures are only read in place; tests that write first copy the bytes into their own
// temporary directory, so no case can change the input of another.
std::string IniFixture(const std::string& name) { return FixturePath("ini/" + name); }

// Names of the entries of a directory.
std::vector<std::string> DirEntries(const std::string& dir) {
    std::vector<std::string> names;
    // The iteration order of a directory is unspecified, so callers compare just the size or a
    // list of one name. A list of several names would need sorting first.
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    return names;
}

// Joins with a bar so that a whole list compares as one string: the names a and b give "a|b", and
// an empty list gives "".
std::string Joined(const TStrList& list) {
    std::string out;
    for (int i = 0; i < list.Count(); ++i) out += (i ? "|" : "") + list[i];
    return out;
}

}  // namespace

// Printed by GoogleTest for the shared case tables.
void PrintTo(const TIniReadCase& c, std::ostream* os) {
    *os << c.file << " [" << c.section << "] " << c.key;
}
// Stands outside the unnamed namespace because GoogleTest finds a PrintTo by argument-dependent
// lookup, which searches the namespace the case type belongs to.
void PrintTo(const TIniKeyListCase& c, std::ostream* os) {
    *os << c.file << " [" << c.section << "]";
}

namespace {

// The fixture only carries the parameter. Each table row opens its own TVnIni, so nothing read for
// one row is cached for the next.
class IniReadTest : public ::testing::TestWithParam<TIniReadCase> {};

// A null expected means that the key does not count as present. An expected "" is different: the
// key is there with an empty value, so the read has to return "" and not the default, and
// KeyExists has to be true.
TEST_P(IniReadTest, DeliversValueOrDefault) {
    const TIniReadCase& c = GetParam();
    TVnIni ini(IniFixture(c.file));
    EXPECT_EQ(ini.ReadString(c.section, c.key, "<default>"), c.expected ? c.expected : "<default>");
    EXPECT_EQ(ini.KeyExists(c.section, c.key), c.expected != nullptr);
}

// GoogleTest allows only letters, digits and underscores in these names, so the index is used in
// place of the file name, which contains a dot.
INSTANTIATE_TEST_SUITE_P(Fixtures, IniReadTest, ::testing::ValuesIn(kIniReadCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

class IniKeyListTest : public ::testing::TestWithParam<TIniKeyListCase> {};

// The list starts with a stale name to prove that ReadSectionKeys replaces the contents. If it
// appended, Joined would start with "left over|", and a section without keys would not give an
// empty list.
TEST_P(IniKeyListTest, ListsNamesInFileOrder) {
    const TIniKeyListCase& c = GetParam();
    TVnIni ini(IniFixture(c.file));
    TStrList list;
    list.Add("left over");
    const int n = ini.ReadSectionKeys(c.section, list);
    EXPECT_EQ(n, list.Count());
    EXPECT_EQ(Joined(list), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, IniKeyListTest, ::testing::ValuesIn(kIniKeyListCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// Flush with nothing changed counts as success. The inner scope ends before the file is compared,
// so the destructor's own flush is covered as well as the explicit one.
TEST(IniFileTest, ReadsDoNotWrite) {
    TTempDir dir;
    const std::string path = dir.File("site.ini");
    const std::string original = ReadFileBytes(IniFixture("semantics.ini"));
    ASSERT_TRUE(WriteFileBytes(path, original));
    {
        TVnIni ini(path);
        TStrList list;
        ini.ReadSectionKeys("Main", list);
        ini.ReadString("Main", "Name", "");
        EXPECT_TRUE(ini.Flush());
    }
    EXPECT_EQ(ReadFileBytes(path), original);
    // One entry means that no temporary file was left beside site.ini.
    EXPECT_EQ(DirEntries(dir.Path()).size(), 1u);
}

// A write leaves every other byte of the file as it was.
struct TFileEditCase {
    const char* name;
    const char* file;
    int op;  // 0 write, 1 delete key, 2 erase section
    const char* section;
    // Null when op is 2, since a section is erased by its name alone.
    const char* key;
    // Null unless op is 0; the two deleting operations take no value.
    const char* value;
    // Located with find, so it must occur in the fixture byte for byte, line endings included, and
    // its first occurrence must be the one that the edit touches.
    const char* removedOrReplaced;  // text of the original file that goes
    const char* replacement;        // what stands in its place
};

// The rows pin these rules. Section and key names match without regard to case. Deleting a
// duplicated key removes the first line only: DUP takes "Dup=first" and leaves "dup=second". A
// replaced line keeps the spelling of the key in the file, not the caller's, and loses the blanks
// around it. Added lines follow the file's own ending, so an LF file gets "n=1\n". If the last
// line has no ending, it first gets CRLF, or the new text would run on from "k=v".
const TFileEditCase kFileEditCases[] = {
    {"EraseConnections", "semantics.ini", 2, "CONNECTIONS", nullptr, nullptr,
     "[connections]\r\n1=One\r\n01=ZeroOne\r\n2=Two\r\n", ""},
    // Both [Main] sections go, with the comment and blank lines inside them.
    {"EraseDuplicatedMain", "semantics.ini", 2, "main", nullptr, nullptr,
     "[Main]\r\nName=Alpha\r\n  spaced key  =   spaced value   \r\n"
     "tabbed\t=\tvalue\twith\ttabs\t\r\neq=a=b=c\r\ndq=\"quoted value\"\r\n"
     "sq='single'\r\nmixq=\"mixed'\r\nlone=\"\r\ninner=say \"hi\" now\r\nempty=\r\n"
     "blankval=   \r\nDup=first\r\ndup=second\r\nNoEquals line\r\n"
     "; comment=not a key\r\n\r\n[main]\r\nName=Second section\r\nExtra=hidden\r\n",
     ""},
    {"DeleteLastConnection", "semantics.ini", 1, "Connections", "2", nullptr, "2=Two\r\n", ""},
    {"DeleteDuplicateKey", "semantics.ini", 1, "Main", "DUP", nullptr, "Dup=first\r\n", ""},
    {"ReplaceSpacedKey", "semantics.ini", 0, "Main", "SPACED KEY", "new",
     "  spaced key  =   spaced value   \r\n", "spaced key=new\r\n"},
    {"ReplaceInLfFile", "lf_only.ini", 0, "T", "x", "2", "x=1\n", "x=2\n"},
    {"AppendToLfSection", "lf_only.ini", 0, "S", "n", "1", "k=v\n", "k=v\nn=1\n"},
    {"AppendAfterNoFinalEnding", "no_final_eol.ini", 0, "S", "n", "1", "k=v", "k=v\r\nn=1\r\n"},
    {"AppendSectionAfterNoFinalEnding", "no_final_eol.ini", 0, "New", "n", "1", "k=v",
     "k=v\r\n[New]\r\nn=1\r\n"},
};

void PrintTo(const TFileEditCase& c, std::ostream* os) { *os << c.name; }

class IniFileEditTest : public ::testing::TestWithParam<TFileEditCase> {};

// The expected file is built from the original by one text substitution, independently of TVnIni,
// and then compared in full. A change anywhere outside the edited lines therefore fails the case.
TEST_P(IniFileEditTest, OnlyTheTouchedLinesChange) {
    const TFileEditCase& c = GetParam();
    TTempDir dir;
    const std::string path = dir.File("edit.ini");
    const std::string original = ReadFileBytes(IniFixture(c.file));
    ASSERT_TRUE(WriteFileBytes(path, original));
    std::string expected = original;
    const auto at = expected.find(c.removedOrReplaced);
    // Stops here if the table text is not in the fixture; replace with npos as its position would
    // throw std::out_of_range.
    ASSERT_NE(at, std::string::npos);
    expected.replace(at, strlen(c.removedOrReplaced), c.replacement);
    {
        // The write reaches the disk when this object is destroyed at the end of the scope, so the
        // file is read back only after that.
        TVnIni ini(path);
        // Starts as false so that a row with an op outside 0 to 2 fails instead of passing without
        // an edit.
        bool ok = false;
        if (c.op == 0) ok = ini.WriteString(c.section, c.key, c.value);
        if (c.op == 1) ok = ini.DeleteKey(c.section, c.key);
        if (c.op == 2) ok = ini.EraseSection(c.section);
        EXPECT_TRUE(ok);
        // Seen at once by later reads through the same object.
        if (c.op == 0) {
            EXPECT_EQ(ini.ReadString(c.section, c.key, ""), c.value);
        }
        if (c.op == 2) {
            // In the connections row, "1" existed before the erase, so this shows that the model
            // drops the keys together with the section.
            EXPECT_FALSE(ini.KeyExists(c.section, "1"));
        }
    }
    EXPECT_EQ(ReadFileBytes(path), expected);
    EXPECT_EQ(DirEntries(dir.Path()).size(), 1u);  // no temporary file left
}

INSTANTIATE_TEST_SUITE_P(Fixtures, IniFileEditTest, ::testing::ValuesIn(kFileEditCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IniFileTest, EraseOfMissingSectionLeavesFileUntouched) {
    TTempDir dir;
    const std::string path = dir.File("edit.ini");
    const std::string original = ReadFileBytes(IniFixture("semantics.ini"));
    ASSERT_TRUE(WriteFileBytes(path, original));
    // The counter is not reset between tests, so only the difference from this starting value
    // means anything.
    const auto writesBefore = IniIoCounts().fileWrites;
    {
        TVnIni ini(path);
        // Removing something that is not there succeeds, because the wanted state already holds.
        EXPECT_TRUE(ini.EraseSection("NoSuchSection"));
        EXPECT_TRUE(ini.DeleteKey("Main", "NoSuchKey"));
    }
    EXPECT_EQ(ReadFileBytes(path), original);
    // Equal bytes alone could also come from rewriting the same content; the unchanged counter
    // shows that no write took place.
    EXPECT_EQ(IniIoCounts().fileWrites, writesBefore);
}

TEST(IniFileTest, WriteIntoMissingFileCreatesIt) {
    TTempDir dir;
    const std::string path = dir.File("new.ini");
    {
        TVnIni ini(path);
        EXPECT_EQ(ini.ReadString("General", "Confirm", "d"), "d");
        EXPECT_TRUE(ini.WriteString("General", "Confirm", "1"));
        EXPECT_TRUE(ini.WriteString("Colors", "Back", "0"));
        // Goes back to General after Colors was added. The line has to land at the end of the
        // existing section, before [Colors], and not open a second [General] at the end of the
        // file.
        EXPECT_TRUE(ini.WriteString("General", "Other", "x"));
        EXPECT_FALSE(fs::exists(path));  // kept until the flush
    }
    EXPECT_EQ(ReadFileBytes(path), "[General]\r\nConfirm=1\r\nOther=x\r\n[Colors]\r\nBack=0\r\n");
}

// The destructor normally flushes pending changes, but not when the object is being unwound by an
// exception thrown during its lifetime. Otherwise a half-finished edit would reach the disk: here
// "1=b" and "2=b", with the entry "a" lost.
TEST(IniFileTest, ObjectLeftByAnExceptionWritesNothing) {
    TTempDir dir;
    const std::string path = dir.File("list.ini");
    const std::string original = "[CONNECTIONS]\r\n1=a\r\n2=b\r\n";
    ASSERT_TRUE(WriteFileBytes(path, original));
    // A change cut off half way (the first entry renumbered, the second not yet gone).
    try {
        TVnIni ini(path);
        ASSERT_TRUE(ini.WriteString("CONNECTIONS", "1", "b"));
        throw std::bad_alloc();
    } catch (const std::bad_alloc&) {
    }
    EXPECT_EQ(ReadFileBytes(path), original);
    // Made while another exception is already in flight, an object still flushes.
    struct TWhileUnwinding {
        std::string path;
        // Runs while the bad_alloc thrown below is unwinding the stack. The TVnIni inside is
        // created and left normally, so its change must be written. Asking only whether some
        // exception is in flight would wrongly drop it; what counts is whether one began after the
        // object was made.
        ~TWhileUnwinding() {
            TVnIni ini(path);
            ini.WriteString("CONNECTIONS", "3", "c");
        }
    };
    try {
        TWhileUnwinding during{path};
        // Leaving the try block destroys during, which runs the destructor above before the
        // handler is entered.
        throw std::bad_alloc();
    } catch (const std::bad_alloc&) {
    }
    EXPECT_EQ(ReadFileBytes(path), original + "3=c\r\n");
}

TEST(IniFileTest, FlushKeepsAFileMadeSinceTheRead) {
    // Missing when read: whatever appears before the write stays.
    TTempDir dir;
    const std::string path = dir.File("new.ini");
    {
        TVnIni ini(path);
        // By this read at the latest the object has seen that the file is missing, which is the
        // state that Flush compares with.
        EXPECT_EQ(ini.ReadString("General", "x", "d"), "d");
        ASSERT_TRUE(ini.WriteString("General", "x", "1"));
        ASSERT_TRUE(WriteFileBytes(path, "[Theirs]\r\n"));
        // The pending change is given up in favour of the other file. The destructor tries once
        // more at the end of the scope, and the comparison below shows that it does not overwrite
        // either.
        EXPECT_FALSE(ini.Flush());
    }
    EXPECT_EQ(ReadFileBytes(path), "[Theirs]\r\n");
}

// One object used for several flushes in a row: each flush compares the file with what
// this object last read or wrote, so its own earlier write never blocks the next one, while
// a change by another program since then still does.
enum class TFlushStep { Write, Flush, OtherProgramWrites };

struct TFlushSequenceCase {
    const char* name;
    const char* original;  // nullptr: no file before the object's first use
    std::vector<TFlushStep> steps;
    // Needs exactly one entry for each Flush step. The destructor's flush returns nothing to the
    // test and is not counted.
    std::vector<bool> flushResults;  // what each Flush step returns, in order
    const char* fileAtEnd;           // after the object is gone (its destructor flushes too)
};

// Used both as the text the other program writes and as the expected final content, so the two
// cannot drift apart.
constexpr const char* kOtherProgramsText = "[Theirs]\r\n";

// In the last row, k1 is flushed, the file is then replaced from outside, and k2 is still accepted
// into memory. The second Flush finds text that differs from what the object last wrote and
// returns false, and the destructor leaves the foreign text alone too. The second row has no final
// Flush, so k2 reaches the file only through the destructor.
const TFlushSequenceCase kFlushSequenceCases[] = {
    {"SecondFlushAfterOwnWrite",
     "[S]\r\na=0\r\n",
     {TFlushStep::Write, TFlushStep::Flush, TFlushStep::Write, TFlushStep::Flush},
     {true, true},
     "[S]\r\na=0\r\nk1=v1\r\nk2=v2\r\n"},
    {"SecondWriteReachesFileAtDestruction",
     "[S]\r\na=0\r\n",
     {TFlushStep::Write, TFlushStep::Flush, TFlushStep::Write},
     {true},
     "[S]\r\na=0\r\nk1=v1\r\nk2=v2\r\n"},
    {"FlushWithNothingChangedAfterOwnWrite",
     "[S]\r\na=0\r\n",
     {TFlushStep::Write, TFlushStep::Flush, TFlushStep::Flush},
     {true, true},
     "[S]\r\na=0\r\nk1=v1\r\n"},
    {"FileMadeByFirstFlushThenWrittenAgain",
     nullptr,
     {TFlushStep::Write, TFlushStep::Flush, TFlushStep::Write, TFlushStep::Flush},
     {true, true},
     "[S]\r\nk1=v1\r\nk2=v2\r\n"},
    {"OtherProgramAfterOwnFlushIsKept",
     "[S]\r\na=0\r\n",
     {TFlushStep::Write, TFlushStep::Flush, TFlushStep::OtherProgramWrites, TFlushStep::Write,
      TFlushStep::Flush},
     {true, false},
     kOtherProgramsText},
};

void PrintTo(const TFlushSequenceCase& c, std::ostream* os) { *os << c.name; }

class IniFlushSequenceTest : public ::testing::TestWithParam<TFlushSequenceCase> {};

TEST_P(IniFlushSequenceTest, EachFlushComparesWithTheLastReadOrWrite) {
    const TFlushSequenceCase& c = GetParam();
    TTempDir dir;
    const std::string path = dir.File("seq.ini");
    if (c.original) {
        ASSERT_TRUE(WriteFileBytes(path, c.original));
    }
    std::vector<bool> results;
    {
        TVnIni ini(path);
        // Numbers the Write steps so that each adds a new line, k1=v1 and then k2=v2. The final
        // text thus shows which writes arrived and in what order.
        int written = 0;
        for (TFlushStep step : c.steps) {
            switch (step) {
                case TFlushStep::Write:
                    ++written;
                    ASSERT_TRUE(ini.WriteString("S", "k" + std::to_string(written),
                                                "v" + std::to_string(written)));
                    break;
                case TFlushStep::Flush:
                    results.push_back(ini.Flush());
                    break;
                case TFlushStep::OtherProgramWrites:
                    ASSERT_TRUE(WriteFileBytes(path, kOtherProgramsText));
                    break;
            }
        }
        // Checked while the object still exists, so a wrong result is reported separately from
        // what the destructor does afterwards.
        EXPECT_EQ(results, c.flushResults);
    }
    EXPECT_EQ(ReadFileBytes(path), c.fileAtEnd);
    // Holds for the refused flush as well: giving up must not leave a temporary file.
    EXPECT_EQ(DirEntries(dir.Path()), std::vector<std::string>{"seq.ini"});
}

INSTANTIATE_TEST_SUITE_P(Cases, IniFlushSequenceTest, ::testing::ValuesIn(kFlushSequenceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The last argument selects hexadecimal: a dollar sign and uppercase digits without leading zeros,
// so 65280 gives $FF00. Negative numbers are written as their 32-bit two's complement pattern, so
// -1 gives $FFFFFFFF. In decimal form they keep the minus sign.
TEST(IniFileTest, WriteIntegerForms) {
    TTempDir dir;
    const std::string path = dir.File("numbers.ini");
    {
        TVnIni ini(path);
        ini.WriteInteger("N", "zeroHex", 0, true);
        ini.WriteInteger("N", "ff00", 65280, true);
        ini.WriteInteger("N", "ffff", 65535, true);
        ini.WriteInteger("N", "ffffff", 16777215, true);
        ini.WriteInteger("N", "minusOneHex", -1, true);
        ini.WriteInteger("N", "minHex", INT32_MIN, true);
        ini.WriteInteger("N", "minusFive", -5, false);
        ini.WriteInteger("N", "min", INT32_MIN, false);
        ini.WriteInteger("N", "max", INT32_MAX, false);
        ini.WriteInteger("N", "zero", 0, false);
        ini.WriteBool("N", "yes", true);
        ini.WriteBool("N", "no", false);
    }
    EXPECT_EQ(ReadFileBytes(path),
              "[N]\r\nzeroHex=$0\r\nff00=$FF00\r\nffff=$FFFF\r\nffffff=$FFFFFF\r\n"
              "minusOneHex=$FFFFFFFF\r\nminHex=$80000000\r\nminusFive=-5\r\n"
              "min=-2147483648\r\nmax=2147483647\r\nzero=0\r\nyes=1\r\nno=0\r\n");
    // Read back by the number rule.
    TVnIni ini(path);
    // Eight hex digits with the top bit set must wrap to a negative number. Treating $FFFFFFFF as
    // out of range would return the default 0 instead.
    EXPECT_EQ(ini.ReadInteger("N", "minusOneHex", 0), -1);
    EXPECT_EQ(ini.ReadInteger("N", "minHex", 0), INT32_MIN);
    EXPECT_EQ(ini.ReadInteger("N", "ffffff", 0), 16777215);
    EXPECT_TRUE(ini.ReadBool("N", "yes", false));
    EXPECT_FALSE(ini.ReadBool("N", "no", true));
}

struct TIntCase {
    const char* text;  // null: key missing
    // Returned when the key is missing and also when its text is not a number.
    int32_t def;
    int32_t expected;
};

// The reader's own part: blanks and quotes around a value, a missing key. The number
// rule's cases run below, through the reader.
const TIntCase kIntCases[] = {
    {" 42", 7, 42},
    {"\" 42\"", 7, 42},
    {"\"12 \"", 7, 7},
    {nullptr, -3, -3},
};

void PrintTo(const TIntCase& c, std::ostream* os) {
    *os << (c.text ? c.text : "<missing>") << " default " << c.def;
}

class IniIntegerTest : public ::testing::TestWithParam<TIntCase> {};

// In the quoted rows the quotes are removed first and the inner blanks stay. The number rule then
// accepts a leading blank, so " 42" gives 42, but not a trailing one, so "12 " gives the default
// 7.
TEST_P(IniIntegerTest, ReadsByNumberRule) {
    const TIntCase& c = GetParam();
    TTempDir dir;
    const std::string path = dir.File("int.ini");
    // For a null text only the section header is written, so the section exists and just the key
    // is missing.
    ASSERT_TRUE(WriteFileBytes(
        path, std::string("[N]\r\n") + (c.text ? std::string("k=") + c.text + "\r\n" : "")));
    TVnIni ini(path);
    EXPECT_EQ(ini.ReadInteger("N", "k", c.def), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, IniIntegerTest, ::testing::ValuesIn(kIntCases));

class IniIntegerNumberRule : public ::testing::TestWithParam<TStoredNumberCase> {};

TEST_P(IniIntegerNumberRule, ReadsTheStoredTextByTheRule) {
    const TStoredNumberCase& c = GetParam();
    TTempDir dir;
    const std::string path = dir.File("int.ini");
    ASSERT_TRUE(WriteFileBytes(path, "[N]\r\nk=" + c.stored + "\r\n"));
    TVnIni ini(path);
    // Text that the rule rejects has to give the default 7, not zero or a partly read number.
    EXPECT_EQ(ini.ReadInteger("N", "k", 7), c.number->isNumber ? c.number->value : 7);
}

INSTANTIATE_TEST_SUITE_P(Table, IniIntegerNumberRule, ::testing::ValuesIn(StoredNumberCases()));

struct TBoolCase {
    const char* text;  // null: key missing
    // The text "yes" is not an integer and gives this default; it appears with both defaults to
    // show that the word itself is not understood as true.
    bool def;
    bool expected;
};

// Every non-zero integer reads as true.
const TBoolCase kBoolCases[] = {
    {nullptr, true, true}, {nullptr, false, false}, {"0", true, false},   {"1", false, true},
    {"2", false, true},    {"-1", false, true},     {"256", false, true}, {"$0", true, false},
    {"yes", true, true},   {"yes", false, false},
};

void PrintTo(const TBoolCase& c, std::ostream* os) {
    *os << (c.text ? c.text : "<missing>") << " default " << c.def;
}

class IniBoolTest : public ::testing::TestWithParam<TBoolCase> {};

// The value is tested as a whole integer: 256 has a zero low byte and would turn false if it were
// cut to eight bits. "$0" shows that the hexadecimal form is accepted here too.
TEST_P(IniBoolTest, ZeroIsFalseOtherIntegersTrue) {
    const TBoolCase& c = GetParam();
    TTempDir dir;
    const std::string path = dir.File("bool.ini");
    ASSERT_TRUE(WriteFileBytes(
        path, std::string("[B]\r\n") + (c.text ? std::string("k=") + c.text + "\r\n" : "")));
    TVnIni ini(path);
    EXPECT_EQ(ini.ReadBool("B", "k", c.def), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, IniBoolTest, ::testing::ValuesIn(kBoolCases));

TEST(IniFileTest, ReadOnlyFileRefusesWrites) {
    TTempDir dir;
    const std::string path = dir.File("ro.ini");
    const std::string original = "[S]\r\na=1\r\n";
    ASSERT_TRUE(WriteFileBytes(path, original));
    ASSERT_TRUE(SetReadOnly(path, true));
    {
        TVnIni ini(path);
        EXPECT_FALSE(ini.WriteString("S", "a", "2"));
        EXPECT_FALSE(ini.WriteString("T", "b", "2"));
        EXPECT_FALSE(ini.DeleteKey("S", "a"));
        EXPECT_FALSE(ini.EraseSection("S"));
        EXPECT_FALSE(ini.WriteInteger("S", "a", 5, false));
        EXPECT_FALSE(ini.WriteBool("S", "a", false));
        // Why, in the platform's terms and words.
        EXPECT_NE(ini.LastError(), 0u);
        EXPECT_FALSE(FileErrorText(ini.LastError()).empty());
        EXPECT_EQ(ini.ReadString("S", "a", ""), "1");  // the model is unchanged too
        EXPECT_TRUE(ini.Flush());                      // nothing pending
    }
    SetReadOnly(path, false);
    EXPECT_EQ(ReadFileBytes(path), original);
    EXPECT_EQ(DirEntries(dir.Path()).size(), 1u);
}

TEST(IniFileTest, MissingDirectoryRefusesWrites) {
    TTempDir dir;
    const std::string path = dir.File("no-such-dir") + "/x.ini";
    {
        TVnIni ini(path);
        EXPECT_FALSE(ini.WriteString("S", "a", "1"));
        // False here, although erasing a missing section from a writable file returns true:
        // whether the file can be written is decided before whether there is anything to erase.
        EXPECT_FALSE(ini.EraseSection("S"));
        EXPECT_EQ(ini.ReadString("S", "a", "d"), "d");
        EXPECT_TRUE(ini.Flush());
    }
    EXPECT_TRUE(DirEntries(dir.Path()).empty());
}

TEST(IniFileTest, UnreadableFileIsNeverOverwritten) {
    // A directory in the file's place exists but cannot be read as a file.
    TTempDir dir;
    const std::string path = dir.File("dir.ini");
    fs::create_directory(path);
    TVnIni ini(path);
    EXPECT_EQ(ini.ReadString("S", "a", "d"), "d");
    EXPECT_FALSE(ini.WriteString("S", "a", "1"));
    EXPECT_TRUE(ini.Unreadable());
    EXPECT_NE(ini.LastError(), 0u) << "the read's reason";
    EXPECT_TRUE(fs::is_directory(path));
}

TEST(IniFileTest, AReadableFileIsNotUnreadableAndNoReasonHasNoWords) {
    TTempDir dir;
    const std::string path = dir.File("ok.ini");
    ASSERT_TRUE(WriteFileBytes(path, "[S]\r\na=1\r\n"));
    TVnIni ini(path);
    EXPECT_FALSE(ini.Unreadable());
    EXPECT_TRUE(ini.WriteString("S", "a", "2"));
    EXPECT_EQ(ini.LastError(), 0u);
    EXPECT_EQ(FileErrorText(0), "");
}

TEST(IniFileTest, FailedFlushKeepsOldFileAndPendingChanges) {
    TTempDir dir;
    const std::string path = dir.File("flush.ini");
    const std::string original = "; keep\r\n[S]\r\na=1\r\n";
    ASSERT_TRUE(WriteFileBytes(path, original));
    TVnIni ini(path);
    EXPECT_TRUE(ini.WriteString("S", "a", "2"));
    // The file turns read-only after the write was accepted.
    ASSERT_TRUE(SetReadOnly(path, true));
    EXPECT_FALSE(ini.Flush());
    EXPECT_NE(ini.LastError(), 0u);
    EXPECT_EQ(ReadFileBytes(path), original);
    EXPECT_EQ(DirEntries(dir.Path()), std::vector<std::string>{"flush.ini"});
    EXPECT_FALSE(ini.WriteString("S", "b", "3"));  // refused now, like any later write
    EXPECT_EQ(ini.ReadString("S", "a", ""), "2");  // the pending change is still there
    // Once writable again, the kept change goes out.
    ASSERT_TRUE(SetReadOnly(path, false));
    EXPECT_TRUE(ini.Flush());
    EXPECT_EQ(ReadFileBytes(path), "; keep\r\n[S]\r\na=2\r\n");
    EXPECT_EQ(DirEntries(dir.Path()), std::vector<std::string>{"flush.ini"});
}

TEST(IniFileTest, FlushFailsWhenDirectoryVanished) {
    TTempDir dir;
    const std::string sub = dir.File("sub");
    fs::create_directory(sub);
    const std::string path = sub + "/x.ini";
    TVnIni ini(path);
    // Accepted because the directory still exists at this point; the change is held in memory
    // only.
    EXPECT_TRUE(ini.WriteString("S", "a", "1"));
    // Removes an empty directory only, which works because nothing has been written into it yet.
    fs::remove(sub);
    EXPECT_FALSE(ini.Flush());
    // Flush must report the failure and not bring the directory back.
    EXPECT_FALSE(fs::exists(sub));
    EXPECT_TRUE(DirEntries(dir.Path()).empty());
}

#ifndef _WIN32
// Replacing a file with a newly made one would give it the default permissions of a new file, so
// the old bits have to be carried over. The mode used here is 0640, which the usual defaults do
// not produce.
TEST(IniFileTest, ReplaceKeepsPermissionBits) {
    TTempDir dir;
    const std::string path = dir.File("perm.ini");
    ASSERT_TRUE(WriteFileBytes(path, "[S]\r\na=1\r\n"));
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    {
        TVnIni ini(path);
        ini.WriteString("S", "a", "2");
    }
    EXPECT_EQ(ReadFileBytes(path), "[S]\r\na=2\r\n");
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A path without a directory part must still yield a usable place for the new file.
TEST(IniFileTest, BareNameIsInCurrentDirectory) {
    TTempDir dir;
    const auto old = fs::current_path();
    fs::current_path(dir.Path());
    {
        // The name is resolved against the current directory, so this object has to be destroyed,
        // and its change flushed, before the old directory is restored below.
        TVnIni ini("bare.ini");
        EXPECT_TRUE(ini.WriteString("S", "k", "v"));
    }
    // The current directory belongs to the whole process, so later tests with relative paths
    // depend on this; it also moves out of dir before that is removed.
    fs::current_path(old);
    EXPECT_EQ(ReadFileBytes(dir.File("bare.ini")), "[S]\r\nk=v\r\n");
}
#endif

}  // namespace
