// The INI document model: a file's text as read, each line a small record of offsets into
// it, one index per section for key lookup, and edits as replaced or inserted lines.
//
// Parsing works on a byte buffer; no file is touched here. Rules:
// - A line ends at CR LF, at LF, or at a CR that no LF follows. Lines keep their endings.
// - A line whose first non-blank character is "[" and that holds a "]" later is a section
//   header; the name lies between the "[" and the last "]", blanks around it removed.
//   A section runs to the next header. Lines before the first header belong to no section.
// - Inside a section, a line whose first non-blank character is ";" is a comment; any
//   other line holding "=" is a key line: the key name is the text before the first "=",
//   the value the text after it, blanks around both removed. Other lines are kept as they
//   are and are no keys.
// - Names match regardless of letter case, as the platform folds it (VnCaseFold.h). Where
//   a file holds a section or a key more than once, the first section of that name and the
//   first key line in it count.
// - Unchanged lines keep their bytes and endings. New lines take the ending of the file's
//   first line that ends in LF (CR LF when there is none).
// - Encodings: ANSI bytes are taken as they are; a UTF-8 byte-order mark is kept and the
//   bytes after it are taken as they are; a UTF-16 file (LE or BE) with byte-order mark is
//   held as UTF-8 and written back in its own byte order (IniUtf16.h).
//
// All names and values given to and returned by a document are in its own text: the
// file's bytes for ANSI and UTF-8 files, UTF-8 for UTF-16 files (Coding()).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/base/VnCaseFold.h"

enum class TIniEncoding { Ansi, Utf8Bom, Utf16LeBom, Utf16BeBom };

// How much of a value a read delivers: the platform's profile read fills a buffer of 4096
// and ends it with a NUL, so at most 4095 characters. The one home of that cut: every read
// of a value cuts with it (TIniDocument::ReadString in the document's coding, TVnIni's
// ReadString in the view its caller reads), and so does every caller that holds a whole
// value and shows or probes it as a read would give it (a row's detail, the scan's host
// value).
constexpr size_t kValueReadLength = 4095;
// The first kValueReadLength characters of `text` (all of it when shorter). A character is
// a byte of ANSI text, as the platform's ANSI read counts, and a whole UTF-8 character of
// UTF-8 text, which is never cut in two (bytes that continue no character count one each).
std::string CutAsRead(std::string text, TTextCoding coding);

class TIniDocument {
public:
    // Buffer sizes of the platform's profile reads that the read results follow.
    static constexpr size_t kValueBufferSize = kValueReadLength + 1;
    static constexpr size_t kKeyListBufferSize = 16384;

    // An empty document: the state of a file that does not exist yet.
    TIniDocument();
    // Parses the whole content of a file.
    explicit TIniDocument(std::string_view fileBytes);
    ~TIniDocument();

    TIniDocument(const TIniDocument&) = delete;
    TIniDocument& operator=(const TIniDocument&) = delete;

    // The file's bytes: every unchanged line byte for byte, written lines in the file's
    // encoding and line ending style.
    std::string Serialize() const;

    TIniEncoding Encoding() const { return encoding_; }
    bool Wide() const {
        return encoding_ == TIniEncoding::Utf16LeBom || encoding_ == TIniEncoding::Utf16BeBom;
    }
    // The coding of the document's text.
    TTextCoding Coding() const { return Wide() ? TTextCoding::Utf8 : TTextCoding::Ansi; }
    // The ending given to new lines ("\r\n" or "\n").
    std::string NewLineEnding() const { return newEol_ == TEol::Lf ? "\n" : "\r\n"; }
    // The form in which a section or key name is looked up: blanks around it removed,
    // letter case folded. Two names are the same name when their keys are equal.
    std::string NameKey(std::string_view name) const;

    // The value of the key, with the quotes of a matching pair of single or double
    // quotation marks removed, cut as a read cuts it (CutAsRead in Coding(): bytes of ANSI
    // text, whole characters of UTF-8 text); `def` (cut the same way) when the section or
    // key is missing.
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view def) const;
    // ReadString without the cut: the whole value, or the whole `def`.
    std::string ReadWholeString(std::string_view section, std::string_view key,
                                std::string_view def) const;
    // The value text as the file stores it: blanks around it removed, quotation marks
    // kept, no length cut. False (and `raw` untouched) when the section or key is missing.
    // WriteString of this text stores it again unchanged.
    bool ReadRawValue(std::string_view section, std::string_view key, std::string& raw) const;
    // The key names of the section in file order, duplicates included, as a zero-separated
    // list in a buffer of `bufferSize` bytes delivers them: when they do not all fit, the
    // last delivered name is cut short and the names after it are left out. Key lines
    // with an empty name are not listed (an empty name would end the list).
    std::vector<std::string> ListKeys(std::string_view section,
                                      size_t bufferSize = kKeyListBufferSize) const;
    // True when the section holds a key line of that (non-empty) name; no length cut.
    bool KeyExists(std::string_view section, std::string_view key) const;

    // The writes return true when the document changed.
    // Replaces the value of the key in place (line written as name=value, the file's
    // spelling of the name kept), or adds the key line after the last key line of the
    // section (after the header when it has none), or adds the section with the key line
    // at the end of the document.
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);
    // Removes the key's line; the section header stays.
    bool DeleteKey(std::string_view section, std::string_view key);
    // Removes every section of that name: its header and all lines up to the next header.
    bool EraseSection(std::string_view section);

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    enum class TKind : uint8_t { Other, Section, Key };
    enum class TEol : uint8_t { None, Lf, CrLf, Cr };
    struct TLine;
    struct TSection;
    class TNameIndex;

    std::string_view Text(const TLine& line) const;
    std::string_view Name(const TLine& line) const;
    std::string_view Value(const TLine& line) const;
    // The value ReadWholeString delivers, as a view into the document (or into `def`).
    std::string_view WholeValue(std::string_view section, std::string_view key,
                                std::string_view def) const;
    std::string_view Name(uint32_t line) const;
    std::string_view SectionName(uint32_t section) const;
    void Parse();
    void EndSection(uint32_t section);
    uint32_t FindSection(std::string_view name) const;
    uint32_t FindKey(uint32_t section, std::string_view name) const;
    void IndexSection(uint32_t section);
    void IndexKeys(TSection& section);
    std::vector<uint32_t>& EditBody(TSection& section);
    uint32_t AddLine(TKind kind, std::string_view text, TEol eol);
    void EnsureEndsLine(uint32_t line);
    uint32_t LastLine() const;

    TIniEncoding encoding_ = TIniEncoding::Ansi;
    TEol newEol_ = TEol::CrLf;
    std::string text_;     // the file's text after the byte-order mark, as read
    std::string added_;    // the text of every line written since
    std::string trailer_;  // an odd last byte of a UTF-16 file
    std::vector<TLine> lines_;
    std::vector<TSection> sections_;  // in file order; [0] holds the lines before any header
    std::unique_ptr<TNameIndex> sectionIndex_;
};
