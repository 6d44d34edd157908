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
// - Names match regardless of ASCII letter case. Where a file holds a section or a key
//   more than once, the first section of that name and the first key line in it count.
// - Lines end at LF; a CR before it belongs to the ending. Unchanged lines keep their
//   bytes and endings. New lines take the ending of the file's first line (CR LF for a
//   file without line endings).
// - Encodings: ANSI bytes are taken as they are; a UTF-8 byte-order mark is kept and the
//   bytes after it are taken as they are; a UTF-16 LE file with byte-order mark is read
//   through the ANSI code page (VnCodePage.h) and written back as UTF-16 LE, lines that
//   were not written keeping their original UTF-16 bytes and written key lines their
//   original key name.
#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

enum class TIniEncoding { Ansi, Utf8Bom, Utf16LeBom };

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

    TIniEncoding Encoding() const { return encoding_; }
    // The ending given to new lines ("\r\n" or "\n").
    const std::string& NewLineEnding() const { return newLine_; }

    // The value of the key, with the quotes of a matching pair of single or double
    // quotation marks removed, cut to bufferSize - 1 characters; `def` (cut the same way)
    // when the section or key is missing.
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& def,
                           size_t bufferSize = kValueBufferSize) const;
    // The key names of the section in file order, duplicates included, as a zero-separated
    // list in a buffer of `bufferSize` bytes delivers them: when they do not all fit, the
    // last delivered name is cut short and the names after it are left out. Key lines
    // with an empty name are not listed (an empty name would end the list).
    std::vector<std::string> ListKeys(const std::string& section,
                                      size_t bufferSize = kKeyListBufferSize) const;
    // True when the section holds a key line of that (non-empty) name; no length cut.
    bool KeyExists(const std::string& section, const std::string& key) const;

    // The writes return true when the document changed.
    // Replaces the value of the key in place (line written as name=value, the file's
    // spelling of the name kept), or adds the key line after the last key line of the
    // section (after the header when it has none), or adds the section with the key line
    // at the end of the document.
    bool WriteString(const std::string& section, const std::string& key,
                     const std::string& value);
    // Removes the key's line; the section header stays.
    bool DeleteKey(const std::string& section, const std::string& key);
    // Removes every section of that name: its header and all lines up to the next header.
    bool EraseSection(const std::string& section);

private:
    enum class TKind : unsigned char { Other, Section, Key };
    struct TLine {
        TKind kind = TKind::Other;
        std::string text;   // the line's content in the file's encoding, without ending
        std::string eol;    // the line's ending in the file's encoding ("" for none)
        std::string name;   // section or key name, ANSI code page
        std::string value;  // key value, ANSI code page, quotes kept
        size_t nameBegin = 0;  // key name within `text`
        size_t nameLen = 0;
    };
    using TLineIt = std::list<TLine>::iterator;
    using TConstLineIt = std::list<TLine>::const_iterator;
    struct TSection {
        TLineIt header;
        TLineIt lastKey;  // the last key line, or the header when there is none
        std::unordered_map<std::string, std::vector<TLineIt>> keys;  // folded name
    };

    template <class TUnits>
    void Parse(const TUnits& units);
    const TSection* FirstSection(const std::string& section) const;
    TSection* FirstSection(const std::string& section);
    // Converts ANSI text to the file's encoding.
    std::string Encode(std::string_view ansi) const;
    TLine MakeKeyLine(const std::string& key, const std::string& value) const;
    void EnsureEndsLine(TLine& line) const;

    TIniEncoding encoding_ = TIniEncoding::Ansi;
    std::string newLine_ = "\r\n";
    std::list<TLine> lines_;
    std::string trailer_;  // an odd last byte of a UTF-16 file
    std::unordered_map<std::string, std::vector<TSection>> sections_;  // folded name
};
