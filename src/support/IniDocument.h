// The INI document model: a file's lines in order, each a section header, a key line or
// anything else, kept as the file's own bytes with each line's own ending; plus an index
// per section from the case-folded key name to its lines.
//
// Parsing works on a byte buffer; no file is touched here. Rules:
// - A line whose first non-blank byte is "[" and that holds a "]" later is a section
//   header; the name lies between the "[" and the last "]", blanks around it removed.
//   A section runs to the next header. Lines before the first header belong to no section.
// - Inside a section, a line whose first non-blank byte is ";" is a comment; any other
//   line holding "=" is a key line: the key name is the text before the first "=", the
//   value the text after it, blanks around both removed. Other lines are kept as they are
//   and are no keys.
// - Names match regardless of letter case, as the platform folds it (VnCaseFold.h). Where a file
// holds a section or a key
//   more than once, the first section of that name and the first key line in it count.
// - Lines end at LF; a CR before it belongs to the ending. Unchanged lines keep their
//   bytes and endings. New lines take the ending of the file's first line (CR LF for a
//   file without line endings).
// - Encodings: ANSI bytes are taken as they are; a UTF-8 byte-order mark is kept and the
//   bytes after it are taken as they are; a UTF-16 file (LE or BE) with byte-order mark is
//   read through the ANSI code page (VnCodePage.h) and written back in its own byte order, lines
//   that were not written keeping their original UTF-16 bytes and written key lines their original
//   key name; names and values read from the file keep their characters when written back, also
//   where the code page cannot show them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

enum class TIniEncoding { Ansi, Utf8Bom, Utf16LeBom, Utf16BeBom };

class TIniDocument {
public:
    // Buffer sizes of the platform's profile reads that the read results follow.
    static constexpr size_t kValueBufferSize = 4096;
    static constexpr size_t kKeyListBufferSize = 16384;

    // An empty document: the state of a file that does not exist yet.
    TIniDocument() = default;
    // Parses the whole content of a file.
    explicit TIniDocument(std::string_view fileBytes);

    TIniDocument(const TIniDocument&) = delete;
    TIniDocument& operator=(const TIniDocument&) = delete;

    // The file's bytes: every unchanged line byte for byte, written lines in the file's
    // encoding and line ending style.
    std::string Serialize() const;

    // The form in which a section or key name is looked up: blanks around it removed,
    // letter case folded. Two names are the same name when their keys are equal.
    static std::string NameKey(std::string_view name);

    TIniEncoding Encoding() const { return encoding_; }
    bool Wide() const {
        return encoding_ == TIniEncoding::Utf16LeBom || encoding_ == TIniEncoding::Utf16BeBom;
    }
    // The ending given to new lines ("\r\n" or "\n").
    const std::string& NewLineEnding() const { return newLine_; }

    // The value of the key, with the quotes of a matching pair of single or double
    // quotation marks removed, cut to bufferSize - 1 characters; `def` (cut the same way)
    // when the section or key is missing.
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& def, size_t bufferSize = kValueBufferSize) const;
    // The key names of the section in file order, duplicates included, as a zero-separated
    // list in a buffer of `bufferSize` bytes delivers them: when they do not all fit, the
    // last delivered name is cut short and the names after it are left out. Key lines
    // with an empty name are not listed (an empty name would end the list).
    std::vector<std::string> ListKeys(const std::string& section,
                                      size_t bufferSize = kKeyListBufferSize) const;
    // The value text as the file stores it: blanks around it removed, quotation marks
    // kept, no length cut. False (and `raw` untouched) when the section or key is missing.
    // WriteString of this text stores it again unchanged.
    bool ReadRawValue(const std::string& section, const std::string& key, std::string& raw) const;
    // True when the section holds a key line of that (non-empty) name; no length cut.
    bool KeyExists(const std::string& section, const std::string& key) const;

    // The writes return true when the document changed.
    // Replaces the value of the key in place (line written as name=value, the file's
    // spelling of the name kept), or adds the key line after the last key line of the
    // section (after the header when it has none), or adds the section with the key line
    // at the end of the document.
    bool WriteString(const std::string& section, const std::string& key, const std::string& value);
    // Removes the key's line; the section header stays.
    bool DeleteKey(const std::string& section, const std::string& key);
    // Removes every section of that name: its header and all lines up to the next header.
    bool EraseSection(const std::string& section);

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    enum class TKind : uint8_t { Other, Section, Key };
    enum class TEol : uint8_t { None, Lf, CrLf, Cr };
    // One line. Its content is a span of `source_` until the line is written; then it
    // lives in `own`. Lines are linked in file order; a removed line is unlinked.
    struct TLine {
        TKind kind = TKind::Other;
        TEol eol = TEol::None;
        bool owned = false;
        uint32_t begin = 0, len = 0;  // content (file encoding) in source_ or own
        // Key name and value (key lines) or section name (headers): spans of the content
        // for byte files, of `model` for UTF-16 files.
        uint32_t nameBegin = 0, nameLen = 0, valueBegin = 0, valueLen = 0;
        uint32_t rawNameBegin = 0, rawNameLen = 0;  // key name within the content
        uint32_t prev = kNone, next = kNone;
        uint32_t nextSame = kNone;  // next key line of the same name in the same section
        std::string own;
        std::string model;  // UTF-16 files: name and value in the ANSI code page
    };
    struct TSection {
        uint32_t header;
        uint32_t lastKey;           // the last key line, or the header when there is none
        uint32_t nextSame = kNone;  // next section of the same name
    };
    struct TKeyRef {
        uint32_t section;
        std::string folded;
        bool operator==(const TKeyRef& o) const {
            return section == o.section && folded == o.folded;
        }
    };
    struct TKeyRefHash {
        size_t operator()(const TKeyRef& k) const;
    };

    template <class TUnits>
    void Parse(const TUnits& units);
    std::string_view Content(const TLine& line) const;
    std::string_view Name(const TLine& line) const;
    std::string_view Value(const TLine& line) const;
    uint32_t FirstSection(const std::string& section) const;
    uint32_t FirstKey(uint32_t section, const std::string& key) const;
    uint32_t AddSection(uint32_t header, const std::string& folded);
    void AddKey(uint32_t section, uint32_t line);
    uint32_t Append(TLine line);
    uint32_t InsertAfter(uint32_t pos, TLine line);
    void Unlink(uint32_t index);
    // Converts ANSI text to the file's encoding.
    std::string Encode(std::string_view ansi) const;
    // Encode for names and values: in a UTF-16 file, a name or value read from the file
    // whose characters the code page could not show is written back with its original
    // characters (unless two different originals look alike in ANSI).
    std::string EncodeText(std::string_view ansi) const;
    void NoteLossy(std::string ansi, std::string_view utf16);
    // Gives a line that has no ending the file's style.
    void EnsureEndsLine(uint32_t index);
    // Makes `line` a key line holding `ansiName` (file bytes `fileName`) and `value`.
    void SetKeyLine(TLine& line, std::string_view fileName, std::string_view ansiName,
                    const std::string& value) const;

    TIniEncoding encoding_ = TIniEncoding::Ansi;
    std::string newLine_ = "\r\n";
    TEol newEol_ = TEol::CrLf;
    std::string source_;   // the file's bytes after the byte-order mark
    std::string trailer_;  // an odd last byte of a UTF-16 file
    std::vector<TLine> lines_;
    uint32_t head_ = kNone, tail_ = kNone;
    std::vector<TSection> sections_;
    std::unordered_map<std::string, uint32_t> sectionIndex_;       // folded name -> first
    std::unordered_map<TKeyRef, uint32_t, TKeyRefHash> keyIndex_;  // -> first key line
    // UTF-16 files: ANSI text -> the UTF-16 bytes it was converted from, where the
    // conversion lost characters ("" where two originals give the same ANSI text).
    std::unordered_map<std::string, std::string> lossy_;
};
