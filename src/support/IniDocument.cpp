/*
 * Keeps an INI file as its own bytes in source_ plus a linked table of lines over them, so that
 * lines nobody changed are written back with the text they came with. Parse cuts the bytes into
 * lines once, and AddSection and AddKey index the folded names; a read looks up the section, then
 * the key in it, and takes the value's span. Edits leave source_ alone: a new or changed line
 * carries its own text, and lines are joined or taken out through their links. Serialize then
 * walks the links from head_ and puts the file together. For UTF-16 files, names and values also
 * have an ANSI copy in the line's model, which lookups and reads use.
 */
#include "support/IniDocument.h"

#include <algorithm>
#include <cstring>

#include "support/VnCaseFold.h"
#include "support/VnCodePage.h"

namespace {

// Names are matched in the folded form of the platform's letter case.
std::string Fold(std::string_view s) { return FoldText(s, TTextCoding::Ansi); }

// LF is not here because lines are cut at it. CR is: in "a=1\r\r\n" only the last CR belongs to
// the line ending, and the other is trimmed off the value.
bool IsBlank(uint32_t u) { return u == ' ' || u == '\t' || u == '\r' || u == '\v' || u == '\f'; }

// Names given by callers are trimmed like the names in the file.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && IsBlank(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Occurrences of the byte `c` in `s`. memchr keeps long files quick in every build type.
size_t CountByte(std::string_view s, char c) {
    size_t n = 0;
    const char* p = s.data();
    const char* const end = p + s.size();
    while ((p = static_cast<const char*>(std::memchr(p, c, static_cast<size_t>(end - p)))) !=
           nullptr) {
        ++n;
        ++p;
    }
    return n;
}

// A file's content as a sequence of code units: bytes, or UTF-16 LE units.
struct TByteUnits {
    // Parse branches on this at compile time: here names and values are spans of the line itself,
    // while wide units need converted copies.
    static constexpr bool kWide = false;
    std::string_view bytes;
    size_t Size() const { return bytes.size(); }
    uint32_t At(size_t i) const { return static_cast<unsigned char>(bytes[i]); }
    // The first unit `c` in [from, to), or `to`.
    size_t Find(size_t from, size_t to, char c) const {
        const void* hit = std::memchr(bytes.data() + from, c, to - from);
        return hit ? static_cast<size_t>(static_cast<const char*>(hit) - bytes.data()) : to;
    }
    // Parse counts in units but a line stores its spans in bytes, so positions go through here
    // (for UTF-16, unit 5 is byte 10).
    size_t ByteOffset(size_t i) const { return i; }
    std::string_view Raw(size_t b, size_t e) const { return bytes.substr(b, e - b); }
    std::string ToAnsi(size_t b, size_t e) const { return std::string(bytes.substr(b, e - b)); }
};

struct TUtf16Units {
    static constexpr bool kWide = true;
    std::string_view bytes;  // an even count
    size_t Size() const { return bytes.size() / 2; }
    uint32_t At(size_t i) const {
        return static_cast<uint32_t>(static_cast<unsigned char>(bytes[2 * i])) |
               (static_cast<uint32_t>(static_cast<unsigned char>(bytes[2 * i + 1])) << 8);
    }
    // Compares whole units, where a byte search would go wrong: U+010A is stored as 0A 01, and its
    // first byte is no line end.
    size_t Find(size_t from, size_t to, char c) const {
        while (from < to && At(from) != static_cast<unsigned char>(c)) ++from;
        return from;
    }
    size_t ByteOffset(size_t i) const { return 2 * i; }
    std::string_view Raw(size_t b, size_t e) const { return bytes.substr(2 * b, 2 * (e - b)); }
    std::string ToAnsi(size_t b, size_t e) const {
        return Utf16LeToAnsi(bytes.substr(2 * b, 2 * (e - b)));
    }
};

// The names in a zero-separated list of `size` bytes ending in one more zero byte. When
// they do not fit, the list is cut after size - 2 bytes and closed with two zero bytes.
void CutToBuffer(std::vector<std::string>& names, size_t size) {
    // The 1 is the list's closing zero; each name adds its own. "ab" and "cd" need 1 + 3 + 3 = 7
    // bytes. With size 6 the budget is 4: "ab" and its zero leave 1, so "cd" is cut to "c", and
    // the list with its two closing zeros fills the 6 bytes.
    size_t total = 1;
    for (const auto& n : names) total += n.size() + 1;
    if (total <= size) return;
    size_t budget = size >= 2 ? size - 2 : 0;
    size_t kept = 0;
    while (kept < names.size() && budget > 0) {
        std::string& n = names[kept++];
        // A name exactly as long as the budget stays whole, since its zero is the first of the two
        // closing ones. Taking this branch on equality also keeps the subtraction below from
        // wrapping under zero.
        if (n.size() >= budget) {
            n.resize(budget);  // fills the budget exactly, or is cut short
            break;
        }
        budget -= n.size() + 1;
    }
    names.resize(kept);
}

uint32_t U32(size_t v) { return static_cast<uint32_t>(v); }

// Swaps the two bytes of every UTF-16 unit of `bytes` from `from` on.
void SwapUnits(std::string& bytes, size_t from) {
    for (size_t i = from; i + 1 < bytes.size(); i += 2) std::swap(bytes[i], bytes[i + 1]);
}

}  // namespace

// The section number is spread by the multiplication before it is mixed in, so that one key name
// repeated in many sections does not give the same hash each time.
size_t TIniDocument::TKeyRefHash::operator()(const TKeyRef& k) const {
    return std::hash<std::string>{}(k.folded) ^ (static_cast<size_t>(k.section) * 2654435761u);
}

// The same trimming and folding that FirstSection and FirstKey apply, so names with equal results
// find the same entry.
std::string TIniDocument::NameKey(std::string_view name) { return Fold(Trim(name)); }

TIniDocument::TIniDocument(std::string_view bytes) {
    // Spans are 32-bit; larger files are refused by the file layer long before this.
    if (bytes.size() >= UINT32_MAX / 2) bytes = bytes.substr(0, UINT32_MAX / 2);
    // UTF-16 is recognised by its byte order mark alone; without one the content is handled as
    // bytes. The mark is not kept in source_: encoding_ remembers it and Serialize writes it
    // again.
    const bool le = bytes.size() >= 2 && bytes.substr(0, 2) == "\xFF\xFE";
    const bool be = bytes.size() >= 2 && bytes.substr(0, 2) == "\xFE\xFF";
    if (le || be) {
        encoding_ = le ? TIniEncoding::Utf16LeBom : TIniEncoding::Utf16BeBom;
        bytes.remove_prefix(2);
        // An odd last byte is half a unit. It is set aside so that the parser sees an even count,
        // and Serialize puts it back at the very end.
        if (bytes.size() % 2 != 0) {
            trailer_ = std::string(bytes.substr(bytes.size() - 1));
            bytes.remove_suffix(1);
        }
        source_ = std::string(bytes);
        // A big-endian file is held as little-endian and turned back when written.
        if (be) SwapUnits(source_, 0);
        // The units are a view, so they are made over the member source_, filled just before, and
        // not over the caller's bytes.
        Parse(TUtf16Units{source_});
    } else {
        if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
            encoding_ = TIniEncoding::Utf8Bom;
            bytes.remove_prefix(3);
        }
        source_ = std::string(bytes);
        Parse(TByteUnits{source_});
    }
}

template <class TUnits>
void TIniDocument::Parse(const TUnits& u) {
    // At most one line per LF byte, plus one; at most one section per "[" byte. Sizing the
    // tables up front spares a file of many sections the rehashing of its section index.
    const size_t estimate = CountByte(source_, '\n') + 1;
    const size_t headers = std::min(estimate, CountByte(source_, '['));
    lines_.reserve(estimate);
    keyIndex_.reserve(estimate);
    sections_.reserve(headers);
    sectionIndex_.reserve(headers);

    const size_t size = u.Size();
    bool styleFound = false;
    // The section that key lines go to. It is kNone until the first header, so a "name=value" line
    // above it is kept as plain text and cannot be looked up.
    uint32_t current = kNone;
    size_t begin = 0;
    while (begin < size) {
        // One line: content [begin, end), ending [end, next).
        const size_t lf = u.Find(begin, size, '\n');
        size_t end = lf;
        const size_t next = lf < size ? lf + 1 : size;
        // For "a=1\r\n" the LF is at 4, end becomes 3 and next 5. A CR is taken off only here,
        // right before the LF or at the end of the file; one in the middle of a line stays in its
        // content.
        if (end > begin && u.At(end - 1) == '\r') --end;

        TLine line;
        const size_t base = u.ByteOffset(begin);
        line.begin = U32(base);
        line.len = U32(u.ByteOffset(end) - base);
        line.eol =
            lf < size ? (end < lf ? TEol::CrLf : TEol::Lf) : (end < lf ? TEol::Cr : TEol::None);
        // The first line that ends in LF decides the ending that lines added later get, even when
        // the file mixes both kinds.
        if (!styleFound && lf < size) {
            newEol_ = line.eol;
            newLine_ = line.eol == TEol::CrLf ? "\r\n" : "\n";
            styleFound = true;
        }

        size_t p = begin;
        while (p < end && IsBlank(u.At(p))) ++p;
        // Searched from the right, so "[a]b]" names the section "a]b" and text after the last "]"
        // is not part of the name. Without a "]", close stays at end and the line is tried as a
        // key: "[a=1" inside a section becomes the key "[a".
        size_t close = end;  // the last "]" of a header
        if (p < end && u.At(p) == '[') {
            for (size_t q = end; q > p + 1; --q) {
                if (u.At(q - 1) == ']') {
                    close = q - 1;
                    break;
                }
            }
        }
        const size_t eq = u.Find(p, end, '=');

        if (close < end) {
            size_t nb = p + 1, ne = close;
            while (nb < ne && IsBlank(u.At(nb))) ++nb;
            while (ne > nb && IsBlank(u.At(ne - 1))) --ne;
            line.kind = TKind::Section;
            if constexpr (TUnits::kWide) {
                line.model = u.ToAnsi(nb, ne);
                line.nameLen = U32(line.model.size());
                NoteLossy(line.model, u.Raw(nb, ne));
            } else {
                line.nameBegin = U32(nb - begin);
                line.nameLen = U32(ne - nb);
            }
            // The line goes into the table first, because Name reads it from there once it has
            // been moved.
            const uint32_t index = Append(std::move(line));
            current = AddSection(index, Fold(Name(lines_[index])));
        } else if (current != kNone && eq < end && u.At(p) != ';') {
            // The first "=" splits the line: "a = b=c" gives the name "a" and the value "b=c". A
            // line that starts with "=" is stored as a key with an empty name, which ListKeys and
            // KeyExists leave out.
            size_t ne = eq;
            while (ne > p && IsBlank(u.At(ne - 1))) --ne;
            size_t vb = eq + 1, ve = end;
            while (vb < ve && IsBlank(u.At(vb))) ++vb;
            while (ve > vb && IsBlank(u.At(ve - 1))) --ve;
            line.kind = TKind::Key;
            // The name's place in the line's own bytes, in the file's encoding. WriteString copies
            // it from there, so a changed value does not alter how the name is spelled.
            line.rawNameBegin = U32(u.ByteOffset(p) - base);
            line.rawNameLen = U32(u.ByteOffset(ne) - u.ByteOffset(p));
            if constexpr (TUnits::kWide) {
                line.model = u.ToAnsi(p, ne);
                // Noted before the value is appended, while model holds the name alone. Afterwards
                // name and value stand together without the "=": "port=21" becomes "port21", with
                // the value at 4 and 2 long.
                NoteLossy(line.model, u.Raw(p, ne));
                line.nameLen = U32(line.model.size());
                line.valueBegin = line.nameLen;
                std::string value = u.ToAnsi(vb, ve);
                line.valueLen = U32(value.size());
                line.model += value;
                NoteLossy(std::move(value), u.Raw(vb, ve));
            } else {
                // Offsets count from the start of the line: " port = 21" has its name at 1, 4
                // long, and its value at 8, 2 long.
                line.nameBegin = U32(p - begin);
                line.nameLen = U32(ne - p);
                line.valueBegin = U32(vb - begin);
                line.valueLen = U32(ve - vb);
            }
            AddKey(current, Append(std::move(line)));
        } else {
            // Blank lines, comments and keys above the first header enter no index, but stay in
            // the table so that Serialize writes them back.
            Append(std::move(line));
        }
        begin = next;
    }
}

// The view points into source_ or into the line's own text. In the second case it must not be kept
// while that line is rewritten or lines_ grows, since a short string moves together with its line.
std::string_view TIniDocument::Content(const TLine& line) const {
    return std::string_view(line.owned ? line.own : source_).substr(line.begin, line.len);
}

std::string_view TIniDocument::Name(const TLine& line) const {
    const std::string_view base = Wide() ? std::string_view(line.model) : Content(line);
    return base.substr(line.nameBegin, line.nameLen);
}

std::string_view TIniDocument::Value(const TLine& line) const {
    const std::string_view base = Wide() ? std::string_view(line.model) : Content(line);
    return base.substr(line.valueBegin, line.valueLen);
}

// A line's index is its slot in lines_ and stays the same for the document's life; the order in
// the file is given by prev and next alone.
uint32_t TIniDocument::Append(TLine line) {
    const uint32_t index = U32(lines_.size());
    line.prev = tail_;
    line.next = kNone;
    lines_.push_back(std::move(line));
    if (tail_ != kNone) {
        lines_[tail_].next = index;
    } else {
        head_ = index;
    }
    tail_ = index;
    return index;
}

// Neighbours are reached by index, with no reference held across push_back, which may move the
// whole table. The new slot is the last in lines_ wherever the line stands in the file.
uint32_t TIniDocument::InsertAfter(uint32_t pos, TLine line) {
    const uint32_t index = U32(lines_.size());
    line.prev = pos;
    line.next = lines_[pos].next;
    lines_.push_back(std::move(line));
    const uint32_t next = lines_[index].next;
    if (next != kNone) {
        lines_[next].prev = index;
    } else {
        tail_ = index;
    }
    lines_[pos].next = index;
    return index;
}

// The slot is left in place, emptied, because removing it would shift the indexes that links,
// sections and keyIndex_ hold. The links are reset too, so a caller that still needs a neighbour
// must read it first.
void TIniDocument::Unlink(uint32_t index) {
    TLine& line = lines_[index];
    if (line.prev != kNone) {
        lines_[line.prev].next = line.next;
    } else {
        head_ = line.next;
    }
    if (line.next != kNone) {
        lines_[line.next].prev = line.prev;
    } else {
        tail_ = line.prev;
    }
    line.prev = line.next = kNone;
    line.own.clear();
    line.model.clear();
}

uint32_t TIniDocument::AddSection(uint32_t header, const std::string& folded) {
    const uint32_t index = U32(sections_.size());
    // The second field is lastKey: a section without keys points at its own header, so its first
    // new key is inserted right below that.
    sections_.push_back(TSection{header, header});
    const auto [it, inserted] = sectionIndex_.try_emplace(folded, index);
    // A repeated section name does not replace the first one, which lookups go on finding; the
    // later section is chained behind it for EraseSection.
    if (!inserted) {
        uint32_t s = it->second;
        while (sections_[s].nextSame != kNone) s = sections_[s].nextSame;
        sections_[s].nextSame = index;
    }
    return index;
}

void TIniDocument::AddKey(uint32_t section, uint32_t line) {
    const auto [it, inserted] =
        keyIndex_.try_emplace(TKeyRef{section, Fold(Name(lines_[line]))}, line);
    // The first of several equal keys in a section is the one that reads find. The others are
    // chained in order, so that DeleteKey can move the next one up.
    if (!inserted) {
        uint32_t k = it->second;
        while (lines_[k].nextSame != kNone) k = lines_[k].nextSame;
        lines_[k].nextSame = line;
    }
    sections_[section].lastKey = line;
}

uint32_t TIniDocument::FirstSection(const std::string& section) const {
    const auto f = sectionIndex_.find(Fold(Trim(section)));
    return f == sectionIndex_.end() ? kNone : f->second;
}

uint32_t TIniDocument::FirstKey(uint32_t section, const std::string& key) const {
    // Lets callers pass FirstSection's result straight in: a missing section simply means a
    // missing key.
    if (section == kNone) return kNone;
    const auto f = keyIndex_.find(TKeyRef{section, Fold(Trim(key))});
    return f == keyIndex_.end() ? kNone : f->second;
}

std::string TIniDocument::Serialize() const {
    const bool wide = Wide();
    std::string out;
    out.reserve(source_.size() + trailer_.size() + 64);
    if (encoding_ == TIniEncoding::Utf8Bom) out = "\xEF\xBB\xBF";
    // Wide text is put together as little-endian, mark included. For a big-endian file the swap at
    // the end turns FF FE into FE FF along with the rest.
    if (wide) out = "\xFF\xFE";
    for (uint32_t i = head_; i != kNone; i = lines_[i].next) {
        const TLine& line = lines_[i];
        out += Content(line);
        switch (line.eol) {
            case TEol::None:
                break;
            case TEol::Lf:
                // The length is given because the text contains zero bytes; read as a plain C
                // string, it would end at the first of them.
                out += wide ? std::string_view("\n\0", 2) : "\n";
                break;
            case TEol::CrLf:
                out += wide ? std::string_view("\r\0\n\0", 4) : "\r\n";
                break;
            case TEol::Cr:
                out += wide ? std::string_view("\r\0", 2) : "\r";
                break;
        }
    }
    // Comes before the trailer is added: that single byte is no unit and must go out as it was
    // read.
    if (encoding_ == TIniEncoding::Utf16BeBom) SwapUnits(out, 0);
    out += trailer_;
    return out;
}

std::string TIniDocument::Encode(std::string_view ansi) const {
    return Wide() ? AnsiToUtf16Le(ansi) : std::string(ansi);
}

std::string TIniDocument::EncodeText(std::string_view ansi) const {
    // A text that lost characters on its way to ANSI is written back with its original units when
    // exactly that ANSI text is written again. An empty entry means that several originals share
    // the text, so it is converted like any other.
    if (!lossy_.empty()) {
        const auto f = lossy_.find(std::string(ansi));
        if (f != lossy_.end() && !f->second.empty()) return f->second;
    }
    return Encode(ansi);
}

void TIniDocument::NoteLossy(std::string ansi, std::string_view utf16) {
    if (AnsiToUtf16Le(ansi) == utf16) return;
    const auto [it, inserted] = lossy_.try_emplace(std::move(ansi), utf16);
    // Two different originals with the same ANSI form cannot be told apart later. The entry is
    // emptied rather than removed, so that a third one does not bring it back.
    if (!inserted && it->second != utf16) it->second.clear();
}

std::string TIniDocument::ReadString(const std::string& section, const std::string& key,
                                     const std::string& def, size_t bufferSize) const {
    // One byte is left for the closing zero a caller's buffer would hold, so a size of 3 gives at
    // most 2 bytes, and sizes 0 and 1 give an empty text. The default is cut in the same way.
    const size_t limit = bufferSize > 0 ? bufferSize - 1 : 0;
    const uint32_t k = FirstKey(FirstSection(section), key);
    if (k == kNone) return def.substr(0, limit);
    std::string_view v = Value(lines_[k]);
    // One matching pair of quotes comes off before the cut, so it takes no room. The size test
    // keeps a lone quote from counting as both ends of a pair. A key with an empty value gives an
    // empty text, not the default.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        v = v.substr(1, v.size() - 2);
    }
    return std::string(v.substr(0, limit));
}

std::vector<std::string> TIniDocument::ListKeys(const std::string& section,
                                                size_t bufferSize) const {
    std::vector<std::string> names;
    const uint32_t s = FirstSection(section);
    if (s == kNone) return names;
    // Follows the links to the next header, so names come in file order, keys added later
    // included, and a repeated key is listed each time it stands there.
    for (uint32_t i = lines_[sections_[s].header].next;
         i != kNone && lines_[i].kind != TKind::Section; i = lines_[i].next) {
        if (lines_[i].kind == TKind::Key && lines_[i].nameLen > 0) {
            names.emplace_back(Name(lines_[i]));
        }
    }
    CutToBuffer(names, bufferSize);
    return names;
}

bool TIniDocument::ReadRawValue(const std::string& section, const std::string& key,
                                std::string& raw) const {
    const uint32_t k = FirstKey(FirstSection(section), key);
    if (k == kNone) return false;
    // The quotes stay on and nothing is cut, unlike in ReadString; blanks around the value are
    // already gone. When the key is missing, raw keeps what it held.
    raw = std::string(Value(lines_[k]));
    return true;
}

bool TIniDocument::KeyExists(const std::string& section, const std::string& key) const {
    // A line such as "=x" is indexed under the empty name, so without the first test an empty key
    // could be found.
    return !Trim(key).empty() && FirstKey(FirstSection(section), key) != kNone;
}

// To be called on a line before another is put after it: a last line "a=1" without an ending would
// otherwise run into the new one as "a=1b=2".
void TIniDocument::EnsureEndsLine(uint32_t index) {
    // A lone CR at the end of the file ends no line for the parser: it gets its LF.
    if (lines_[index].eol == TEol::None) lines_[index].eol = newEol_;
    if (lines_[index].eol == TEol::Cr) lines_[index].eol = TEol::CrLf;
}

void TIniDocument::SetKeyLine(TLine& line, std::string_view fileName, std::string_view ansiName,
                              const std::string& value) const {
    std::string content(fileName);
    content += Encode("=");
    content += EncodeText(value);
    line.kind = TKind::Key;
    line.owned = true;
    line.own = std::move(content);
    line.begin = 0;
    line.len = U32(line.own.size());
    line.rawNameBegin = 0;
    line.rawNameLen = U32(fileName.size());
    // Reads see the value as a fresh read of the file would: without blanks around it.
    const std::string_view trimmed = Trim(value);
    if (Wide()) {
        line.model = std::string(ansiName);
        line.model += trimmed;
        line.nameBegin = 0;
        line.nameLen = U32(ansiName.size());
        line.valueBegin = line.nameLen;
    } else {
        line.nameBegin = 0;
        line.nameLen = U32(fileName.size());
        // The pointer difference is the number of blanks before the value. Name "port" with value
        // " 21" is stored as "port= 21", so the value starts at 4 + 1 + 1 = 6.
        line.valueBegin = U32(line.nameLen + 1 + (trimmed.data() - value.data()));
    }
    line.valueLen = U32(trimmed.size());
}

bool TIniDocument::WriteString(const std::string& section, const std::string& key,
                               const std::string& value) {
    const std::string sectionName(Trim(section)), keyName(Trim(key));
    uint32_t s = FirstSection(sectionName);
    if (s == kNone) {
        // A new section goes to the end of the file, so the line that is last now must be ended
        // first.
        if (tail_ != kNone) EnsureEndsLine(tail_);
        TLine header;
        header.kind = TKind::Section;
        header.eol = newEol_;
        header.owned = true;
        header.own = Encode("[") + EncodeText(sectionName) + Encode("]");
        header.len = U32(header.own.size());
        if (Wide()) {
            header.model = sectionName;
        } else {
            // Steps over the "[", as the name is read from the header's own bytes here.
            header.nameBegin = 1;
        }
        header.nameLen = U32(sectionName.size());
        s = AddSection(Append(std::move(header)), Fold(sectionName));
    }
    const uint32_t k = FirstKey(s, keyName);
    if (k != kNone) {
        TLine& line = lines_[k];
        // Compared with its quotes, so writing 21 over "21" counts as a change. False tells the
        // caller that the document is as it was.
        if (Value(line) == value) return false;
        // The file's spelling of the name stays; blanks around "=" go.
        const std::string fileName(Content(line).substr(line.rawNameBegin, line.rawNameLen));
        // Both names are copied because SetKeyLine replaces the text that these views point into.
        const std::string ansiName(Name(line));
        SetKeyLine(line, fileName, ansiName, value);
        return true;
    }
    // The new key follows the section's last key and not its last line, so comments and blank
    // lines that close the section stay below it.
    const uint32_t after = sections_[s].lastKey;
    EnsureEndsLine(after);
    TLine line;
    line.eol = newEol_;
    SetKeyLine(line, EncodeText(keyName), keyName, value);
    // Inserted first, since AddKey reads the name from the table; AddKey also makes this line the
    // section's lastKey, so the next new key lands after it.
    AddKey(s, InsertAfter(after, std::move(line)));
    return true;
}

bool TIniDocument::DeleteKey(const std::string& section, const std::string& key) {
    const uint32_t s = FirstSection(section);
    if (s == kNone) return false;
    const auto f = keyIndex_.find(TKeyRef{s, Fold(Trim(key))});
    if (f == keyIndex_.end()) return false;
    const uint32_t k = f->second;
    // Only the first of several equal keys is deleted. With "a=1" and "a=2" in the section, a read
    // gives 2 afterwards.
    if (lines_[k].nextSame != kNone) {
        f->second = lines_[k].nextSame;
    } else {
        keyIndex_.erase(f);
    }
    TSection& sec = sections_[s];
    // Steps back to the key before this one, or to the header when there is none. It has to happen
    // before Unlink, which clears the prev it starts from.
    if (sec.lastKey == k) {
        uint32_t p = lines_[k].prev;
        while (p != sec.header && lines_[p].kind != TKind::Key) p = lines_[p].prev;
        sec.lastKey = p;
    }
    Unlink(k);
    return true;
}

bool TIniDocument::EraseSection(const std::string& section) {
    const auto f = sectionIndex_.find(Fold(Trim(section)));
    if (f == sectionIndex_.end()) return false;
    // Goes through every section of this name, not just the one that lookups find; otherwise the
    // next of them would still be in the file.
    for (uint32_t s = f->second; s != kNone; s = sections_[s].nextSame) {
        uint32_t i = sections_[s].header;
        // The header is itself a Section line, so the test for the next header comes after the
        // first step. Comments and blank lines of the section go as well.
        do {
            const uint32_t next = lines_[i].next;
            if (lines_[i].kind == TKind::Key) {
                // Done before Unlink, which empties the text the name is read from. For a repeated
                // key the second erase finds nothing and does no harm.
                keyIndex_.erase(TKeyRef{s, Fold(Name(lines_[i]))});
            }
            Unlink(i);
            i = next;
        } while (i != kNone && lines_[i].kind != TKind::Section);
    }
    sectionIndex_.erase(f);
    return true;
}
