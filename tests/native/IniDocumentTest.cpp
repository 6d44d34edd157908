// The INI document model on byte buffers: what writes, key deletions and section
// erasures do to a file's bytes, the key list cut, and line ending styles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/base/IniUtf16.h"
#include "support/ini/IniDocument.h"

namespace {

// UTF-16 LE bytes of ASCII text.
std::string Utf16(const std::string& ascii) {
    std::string out;
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

const std::string kUtf16Bom = "\xFF\xFE";

enum class TOp { Write, Delete, Erase };

struct TEditCase {
    const char* name;
    const char* before;
    TOp op;
    const char* section;
    const char* key;
    const char* value;
    const char* after;  // the expected bytes; equal to `before` when nothing changes
};

const TEditCase kEditCases[] = {
    {"ReplaceKeepsPosition", "[S]\r\na=1\r\nb=2\r\nc=3\r\n", TOp::Write, "S", "b", "X",
     "[S]\r\na=1\r\nb=X\r\nc=3\r\n"},
    {"ReplaceDropsBlanksKeepsSpelling", "[S]\r\n  Bee  =  2  \r\nc=3\r\n", TOp::Write, "s", "BEE",
     "X", "[S]\r\nBee=X\r\nc=3\r\n"},
    {"ReplaceKeepsLineEnding", "[S]\r\nb=2\nc=3\r\n", TOp::Write, "S", "b", "X",
     "[S]\r\nb=X\nc=3\r\n"},
    {"ReplaceLastLineWithoutEnding", "[S]\r\nb=2", TOp::Write, "S", "b", "X", "[S]\r\nb=X"},
    {"ReplaceFirstOfDuplicateKeys", "[S]\r\nk=1\r\nK=2\r\n", TOp::Write, "S", "k", "9",
     "[S]\r\nk=9\r\nK=2\r\n"},
    {"ReplaceQuotedWithPlain", "[S]\r\nk=\"A\"\r\n", TOp::Write, "S", "k", "A", "[S]\r\nk=A\r\n"},
    {"SameValueChangesNothing", "[S]\r\nk = A \r\n", TOp::Write, "S", "k", "A",
     "[S]\r\nk = A \r\n"},
    {"AppendAfterLastKey", "[S]\r\na=1\r\n\r\n; note\r\n[T]\r\nx=1\r\n", TOp::Write, "S", "n", "v",
     "[S]\r\na=1\r\nn=v\r\n\r\n; note\r\n[T]\r\nx=1\r\n"},
    {"AppendAfterLastKeyNotOtherLines", "[S]\r\na=1\r\nplain line\r\nb=2\r\n; c\r\n", TOp::Write,
     "S", "n", "v", "[S]\r\na=1\r\nplain line\r\nb=2\r\nn=v\r\n; c\r\n"},
    {"AppendToSectionWithoutKeys", "[S]\r\n; c\r\n[T]\r\nx=1\r\n", TOp::Write, "S", "n", "v",
     "[S]\r\nn=v\r\n; c\r\n[T]\r\nx=1\r\n"},
    {"AppendToFirstOfDuplicateSections", "[S]\r\na=1\r\n[s]\r\nb=2\r\n", TOp::Write, "S", "b", "3",
     "[S]\r\na=1\r\nb=3\r\n[s]\r\nb=2\r\n"},
    {"AppendKeyAtEndWithoutEnding", "[S]\r\na=1", TOp::Write, "S", "b", "2",
     "[S]\r\na=1\r\nb=2\r\n"},
    {"AppendSectionAfterLoneCr", "[S]\na=1\r", TOp::Write, "T", "k", "v", "[S]\na=1\r\n[T]\nk=v\n"},
    {"LoneCrEndsLines", "[S]\ra=1\r[T]\rx=1\r\n", TOp::Write, "S", "n", "v",
     "[S]\ra=1\rn=v\r\n[T]\rx=1\r\n"},
    {"LoneCrFileListsKeys", "[S]\ra=1\rb=2\r", TOp::Delete, "s", "A", nullptr, "[S]\rb=2\r"},
    {"AppendSection", "[S]\r\na=1\r\n", TOp::Write, "T", "k", "v", "[S]\r\na=1\r\n[T]\r\nk=v\r\n"},
    {"AppendSectionAfterLineWithoutEnding", "[S]\r\na=1", TOp::Write, "T", "k", "v",
     "[S]\r\na=1\r\n[T]\r\nk=v\r\n"},
    {"AppendSectionLfFile", "[S]\na=1\n", TOp::Write, "T", "k", "v", "[S]\na=1\n[T]\nk=v\n"},
    {"MixedFileFollowsFirstLine", "[S]\na=1\r\n", TOp::Write, "S", "b", "v", "[S]\na=1\r\nb=v\n"},
    {"NewFile", "", TOp::Write, "T", "k", "v", "[T]\r\nk=v\r\n"},
    {"KeysBeforeFirstHeaderBelongNowhere", "k=1\r\n[S]\r\n", TOp::Write, "S", "k", "2",
     "k=1\r\n[S]\r\nk=2\r\n"},
    {"DeleteMiddle", "[S]\r\na=1\r\nb=2\r\nc=3\r\n", TOp::Delete, "s", "B", nullptr,
     "[S]\r\na=1\r\nc=3\r\n"},
    {"DeleteLastKeyKeepsHeader", "[S]\r\na=1\r\n[T]\r\nx=1\r\n", TOp::Delete, "S", "a", nullptr,
     "[S]\r\n[T]\r\nx=1\r\n"},
    {"DeleteFirstOfDuplicates", "[S]\r\nk=1\r\nk=2\r\n", TOp::Delete, "S", "k", nullptr,
     "[S]\r\nk=2\r\n"},
    {"DeleteMissingKey", "[S]\r\na=1\r\n", TOp::Delete, "S", "b", nullptr, "[S]\r\na=1\r\n"},
    {"DeleteInMissingSection", "[S]\r\na=1\r\n", TOp::Delete, "T", "a", nullptr, "[S]\r\na=1\r\n"},
    {"DeleteLeavesOtherLines", "[S]\r\n; c\r\na=1\r\nplain\r\n", TOp::Delete, "S", "a", nullptr,
     "[S]\r\n; c\r\nplain\r\n"},
    {"Erase", "; top\r\n[S]\r\na=1\r\n; c\r\n\r\n[T]\r\nb=2\r\n", TOp::Erase, "s", nullptr, nullptr,
     "; top\r\n[T]\r\nb=2\r\n"},
    {"EraseLastSection", "[T]\r\nb=2\r\n[S]\r\na=1", TOp::Erase, "S", nullptr, nullptr,
     "[T]\r\nb=2\r\n"},
    {"EraseEveryDuplicate", "[S]\r\na=1\r\n[T]\r\nb=2\r\n[s]\r\nc=3\r\n", TOp::Erase, "S", nullptr,
     nullptr, "[T]\r\nb=2\r\n"},
    {"EraseMissingSection", "[S]\r\na=1\r\n", TOp::Erase, "T", nullptr, nullptr, "[S]\r\na=1\r\n"},
};

void PrintTo(const TEditCase& c, std::ostream* os) { *os << c.name; }

class IniEditTest : public ::testing::TestWithParam<TEditCase> {};

TEST_P(IniEditTest, GivesExactBytes) {
    const TEditCase& c = GetParam();
    TIniDocument doc(c.before);
    bool changed = false;
    switch (c.op) {
        case TOp::Write:
            changed = doc.WriteString(c.section, c.key, c.value);
            break;
        case TOp::Delete:
            changed = doc.DeleteKey(c.section, c.key);
            break;
        case TOp::Erase:
            changed = doc.EraseSection(c.section);
            break;
    }
    EXPECT_EQ(doc.Serialize(), c.after);
    EXPECT_EQ(changed, std::string(c.before) != c.after);
    // What was written is read back through the same model.
    if (c.op == TOp::Write) {
        EXPECT_EQ(doc.ReadString(c.section, c.key, "?"), c.value);
    }
    if (c.op == TOp::Erase) {
        EXPECT_TRUE(doc.ListKeys(c.section).empty());
    }
    // A fresh parse of the result agrees with the edited model.
    TIniDocument again(doc.Serialize());
    EXPECT_EQ(again.Serialize(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, IniEditTest, ::testing::ValuesIn(kEditCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IniDocumentTest, LastKeyFollowsDeletions) {
    // After the section's last key goes, a new key lands after the one before it.
    TIniDocument doc("[S]\r\na=1\r\n; c\r\nb=2\r\n\r\n[T]\r\n");
    EXPECT_TRUE(doc.DeleteKey("S", "b"));
    EXPECT_TRUE(doc.WriteString("S", "z", "9"));
    EXPECT_EQ(doc.Serialize(), "[S]\r\na=1\r\nz=9\r\n; c\r\n\r\n[T]\r\n");
    EXPECT_TRUE(doc.DeleteKey("S", "z"));
    EXPECT_TRUE(doc.DeleteKey("S", "a"));
    EXPECT_TRUE(doc.WriteString("S", "y", "8"));
    EXPECT_EQ(doc.Serialize(), "[S]\r\ny=8\r\n; c\r\n\r\n[T]\r\n");
}

TEST(IniDocumentTest, DuplicateKeyBecomesVisibleAfterDelete) {
    // A small section is searched line by line, a large one through its key index.
    for (const std::string filler :
         {"", "a=0\r\nb=0\r\nc=0\r\nd=0\r\ne=0\r\nf=0\r\ng=0\r\nh=0\r\n"}) {
        TIniDocument doc("[S]\r\nk=1\r\n" + filler + "k=2\r\n");
        EXPECT_EQ(doc.ReadString("S", "k", ""), "1");
        doc.DeleteKey("S", "k");
        EXPECT_EQ(doc.ReadString("S", "k", ""), "2");
        EXPECT_TRUE(doc.KeyExists("S", "K"));
        doc.DeleteKey("S", "k");
        EXPECT_FALSE(doc.KeyExists("S", "k"));
        doc.WriteString("S", "K", "3");
        EXPECT_EQ(doc.ReadString("S", "k", ""), "3");
    }
}

TEST(IniDocumentTest, DuplicateSectionsAreErasedTogetherAndCanComeBack) {
    TIniDocument doc("[S]\r\na=1\r\n[T]\r\n[s]\r\nb=2\r\n[ S ]\r\nc=3\r\n");
    EXPECT_TRUE(doc.EraseSection("S"));
    EXPECT_FALSE(doc.EraseSection("s"));
    EXPECT_FALSE(doc.KeyExists("S", "b"));
    doc.WriteString("s", "d", "4");
    EXPECT_EQ(doc.Serialize(), "[T]\r\n[s]\r\nd=4\r\n");
    EXPECT_TRUE(doc.EraseSection("S"));
    EXPECT_EQ(doc.Serialize(), "[T]\r\n");
}

TEST(IniDocumentTest, ErasedSectionCanBeWrittenAgain) {
    TIniDocument doc("[S]\r\na=1\r\n[T]\r\nb=2\r\n");
    doc.EraseSection("S");
    doc.WriteString("S", "c", "3");
    EXPECT_EQ(doc.Serialize(), "[T]\r\nb=2\r\n[S]\r\nc=3\r\n");
}

TEST(IniDocumentTest, NewFileKeepsOrderOfFirstWrites) {
    TIniDocument doc;
    doc.WriteString("B", "x", "1");
    doc.WriteString("A", "y", "2");
    doc.WriteString("B", "z", "3");
    doc.WriteString("b", "X", "4");
    EXPECT_EQ(doc.Serialize(), "[B]\r\nx=4\r\nz=3\r\n[A]\r\ny=2\r\n");
}

TEST(IniDocumentTest, ValueCutTo4095) {
    const std::string longValue(5000, 'v');
    TIniDocument doc("[S]\r\nk=" + longValue + "\r\n");
    EXPECT_EQ(doc.ReadString("S", "k", ""), std::string(4095, 'v'));
    // Quotes come off before the cut.
    TIniDocument quoted("[S]\r\nk=\"" + longValue + "\"\r\n");
    EXPECT_EQ(quoted.ReadString("S", "k", ""), std::string(4095, 'v'));
    // A default is delivered through the same buffer.
    EXPECT_EQ(doc.ReadString("S", "none", longValue), std::string(4095, 'v'));
}

// A read of a value of many megabytes holds no more memory than a read of a short one: the
// 4095 characters it delivers come without the rest of the value behind them.
TEST(IniDocumentTest, ReadOfAHugeValueHoldsOnlyWhatItDelivers) {
    const std::string huge(size_t{10} << 20, 'n');
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "UTF-16 file" : "ANSI file");
        const std::string file = "[S]\r\nk=" + huge + "\r\n";
        TIniDocument doc(wide ? "\xFF\xFE" + Utf8ToUtf16(file, false) : file);
        const std::string read = doc.ReadString("S", "k", "");
        EXPECT_EQ(read, std::string(4095, 'n'));
        EXPECT_LT(read.capacity(), size_t{64} << 10);
        const std::string byDefault = doc.ReadString("S", "none", huge);
        EXPECT_EQ(byDefault, std::string(4095, 'n'));
        EXPECT_LT(byDefault.capacity(), size_t{64} << 10);
        EXPECT_EQ(doc.ReadWholeString("S", "k", ""), huge);
    }
}

// The one cut of a read: 4095 bytes of ANSI text, 4095 whole characters of UTF-8 text.
struct TReadCutCase {
    const char* name;
    std::string text;
    TTextCoding coding;
    std::string cut;
};

TEST(CutAsRead, CutsBytesOfAnsiAndCharactersOfUtf8) {
    const std::string euro = "\xE2\x82\xAC";  // one character, three bytes
    std::string euros;
    for (int i = 0; i < 4096; ++i) euros += euro;
    const TReadCutCase cases[] = {
        {"ShortStaysWhole", "abc", TTextCoding::Ansi, "abc"},
        {"ExactLengthStays", std::string(4095, 'v'), TTextCoding::Utf8, std::string(4095, 'v')},
        {"AnsiByBytes", std::string(4096, '\xE9'), TTextCoding::Ansi, std::string(4095, '\xE9')},
        {"Utf8ByCharacters", euros, TTextCoding::Utf8, euros.substr(0, 3 * 4095)},
        {"AnsiCutsWhereBytesEnd", euros, TTextCoding::Ansi, euros.substr(0, 4095)},
    };
    for (const TReadCutCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CutAsRead(c.text, c.coding), c.cut);
    }
    EXPECT_EQ(kValueReadLength + 1, TIniDocument::kValueBufferSize);
}

TEST(IniDocumentTest, EmptyKeyNameIsNoListedKey) {
    TIniDocument doc("[S]\r\na=1\r\n=nameless\r\nb=2\r\n");
    EXPECT_EQ(doc.ListKeys("S"), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(doc.KeyExists("S", ""));
    EXPECT_TRUE(doc.KeyExists("S", "b"));
}

struct TCutCase {
    size_t bufferSize;
    std::vector<std::string> expected;
};

// Keys aa, bbb, c: as a zero-separated list with a closing zero they need 10 bytes.
const TCutCase kCutCases[] = {
    {64, {"aa", "bbb", "c"}},
    {10, {"aa", "bbb", "c"}},
    {9, {"aa", "bbb"}},
    {8, {"aa", "bbb"}},
    {7, {"aa", "bb"}},
    {6, {"aa", "b"}},
    {5, {"aa"}},
    {4, {"aa"}},
    {3, {"a"}},
    {2, {}},
};

void PrintTo(const TCutCase& c, std::ostream* os) { *os << "buffer " << c.bufferSize; }

class IniKeyListCutTest : public ::testing::TestWithParam<TCutCase> {};

TEST_P(IniKeyListCutTest, LastNameCutShort) {
    TIniDocument doc("[S]\r\naa=1\r\nbbb=2\r\nc=3\r\n");
    EXPECT_EQ(doc.ListKeys("S", GetParam().bufferSize), GetParam().expected);
    EXPECT_TRUE(doc.KeyExists("S", "c"));  // the index sees every key
}

INSTANTIATE_TEST_SUITE_P(Sizes, IniKeyListCutTest, ::testing::ValuesIn(kCutCases),
                         [](const auto& info) {
                             return "Buffer" + std::to_string(info.param.bufferSize);
                         });

TEST(IniDocumentTest, KeyListCutAt16384) {
    // k0001 .. k4000: 6 bytes each with its zero; 16382 bytes hold 2730 of them and
    // the first two bytes of the next.
    std::string text = "[S]\r\n";
    for (int i = 1; i <= 4000; ++i) {
        char name[8];
        snprintf(name, sizeof name, "k%04d", i);
        text += std::string(name) + "=x\r\n";
    }
    TIniDocument doc(text);
    const auto names = doc.ListKeys("S");
    ASSERT_EQ(names.size(), 2731u);
    EXPECT_EQ(names[0], "k0001");
    EXPECT_EQ(names[2729], "k2730");
    EXPECT_EQ(names[2730], "k2");
    EXPECT_TRUE(doc.KeyExists("S", "k4000"));
    EXPECT_EQ(doc.ReadString("S", "K4000", ""), "x");
}

TEST(IniDocumentTest, LineEndingStyle) {
    EXPECT_EQ(TIniDocument().NewLineEnding(), "\r\n");
    EXPECT_EQ(TIniDocument("[S]\na=1\r\n").NewLineEnding(), "\n");
    EXPECT_EQ(TIniDocument("[S]\r\na=1\n").NewLineEnding(), "\r\n");
    EXPECT_EQ(TIniDocument("[S]").NewLineEnding(), "\r\n");
}

TEST(IniDocumentTest, UnchangedBytesComeBackExactly) {
    const std::string odd = "\r\n\n[S]\r\n k = v \r\r\n\t\n;x\r\n[T\r\n\x01\x02=\xff\xfe\r\nlast\r";
    EXPECT_EQ(TIniDocument(odd).Serialize(), odd);
    TIniDocument doc(odd);
    EXPECT_EQ(doc.ReadString("S", "k", ""), "v");
    EXPECT_EQ(doc.ReadString("S", "\x01\x02", ""), "\xff\xfe");  // "[T" is no header
}

TEST(IniDocumentTest, EncodingsRecognised) {
    EXPECT_EQ(TIniDocument("[S]\r\n").Encoding(), TIniEncoding::Ansi);
    EXPECT_EQ(TIniDocument("\xEF\xBB\xBF[S]\r\n").Encoding(), TIniEncoding::Utf8Bom);
    EXPECT_EQ(TIniDocument(kUtf16Bom + Utf16("[S]")).Encoding(), TIniEncoding::Utf16LeBom);
    EXPECT_EQ(TIniDocument("\xFE\xFF" + Utf16("[S]").substr(1) + '\0').Encoding(),
              TIniEncoding::Utf16BeBom);
}

TEST(IniDocumentTest, Utf8BomStaysInFront) {
    TIniDocument doc("\xEF\xBB\xBF[S]\r\nk=1\r\n");
    EXPECT_EQ(doc.ReadString("S", "k", ""), "1");
    doc.WriteString("T", "n", "2");
    EXPECT_EQ(doc.Serialize(), "\xEF\xBB\xBF[S]\r\nk=1\r\n[T]\r\nn=2\r\n");
}

TEST(IniDocumentTest, Utf16WrittenBackAsUtf16) {
    TIniDocument doc(kUtf16Bom + Utf16("[S]\nk=1\n"));
    EXPECT_EQ(doc.NewLineEnding(), "\n");
    EXPECT_EQ(doc.ReadString("S", "k", ""), "1");
    doc.WriteString("S", "k", "22");
    doc.WriteString("S", "n", "3");
    doc.WriteString("T", "m", "4");
    EXPECT_EQ(doc.Serialize(), kUtf16Bom + Utf16("[S]\nk=22\nn=3\n[T]\nm=4\n"));
}

TEST(IniDocumentTest, Utf16OddTrailingByteKept) {
    const std::string file = kUtf16Bom + Utf16("[S]\r\nk=v") + "A";
    TIniDocument doc(file);
    EXPECT_EQ(doc.ReadString("S", "k", ""), "v");
    EXPECT_EQ(doc.Serialize(), file);
}

}  // namespace

namespace {

// The stored value text: what ReadRawValue gives, and that writing it back changes nothing.
struct TRawCase {
    const char* file;
    const char* key;
    const char* raw;  // nullptr: the key is missing
};

const TRawCase kRawCases[] = {
    {"[S]\r\nk=\"'q'\"\r\n", "k", "\"'q'\""}, {"[S]\r\nk =  \" a  b \"  \r\n", "K", "\" a  b \""},
    {"[S]\r\nk='x\r\n", "k", "'x"},           {"[S]\r\nk=\r\n", "k", ""},
    {"[S]\r\nj=1\r\n", "k", nullptr},         {"[T]\r\nk=1\r\n", "k", nullptr},
};

class IniRawValueTest : public ::testing::TestWithParam<TRawCase> {};

TEST_P(IniRawValueTest, ReadsTheStoredTextAndWritesItBackUnchanged) {
    const TRawCase& c = GetParam();
    TIniDocument doc(c.file);
    std::string raw = "<untouched>";
    EXPECT_EQ(doc.ReadRawValue("S", c.key, raw), c.raw != nullptr) << c.file;
    EXPECT_EQ(raw, c.raw ? c.raw : "<untouched>") << c.file;
    if (c.raw == nullptr) return;
    TIniDocument moved(std::string(c.file) + "m=x\r\n");
    moved.WriteString("S", "m", raw);
    std::string again;
    ASSERT_TRUE(moved.ReadRawValue("S", "m", again));
    EXPECT_EQ(again, raw);
    EXPECT_EQ(moved.ReadString("S", "m", ""), doc.ReadString("S", c.key, "")) << c.file;
}

INSTANTIATE_TEST_SUITE_P(Table, IniRawValueTest, ::testing::ValuesIn(kRawCases));

TEST(IniRawValue, HasNoLengthCut) {
    const std::string value(5000, 'v');
    TIniDocument doc("[S]\r\nk=" + value + "\r\n");
    std::string raw;
    ASSERT_TRUE(doc.ReadRawValue("S", "k", raw));
    EXPECT_EQ(raw, value);
    EXPECT_EQ(doc.ReadString("S", "k", "").size(), 4095u);
}

}  // namespace
