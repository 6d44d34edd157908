// Invariants of the model:
// - text_ is the file's text as read (UTF-8 for a UTF-16 file) and never changes; added_
//   only grows. A line record holds the offsets of its text (the ending excluded) in one
//   of the two, its kind and its ending; names and values are found inside that text when
//   asked for, by the rules of the header.
// - Line ids are stable: a line record is never removed, a written line only gets new
//   offsets. The file is sections_ in order (erased ones left out), each its header line
//   (none for the lines before the first header) followed by its body. A body is the run
//   of lines [first, first + count) as parsed until the section is first edited; from then
//   on it is the id list `body`.
// - sectionIndex_ maps each section name (folded) to the first live section of that name;
//   the later sections of that name follow it through `nextSame`. A section with more
//   than kIndexFrom key lines has `keys`, mapping each key name to the first key line of
//   that name in its body; smaller sections are searched in order.
//   Every edit keeps both exact: after it, a fresh parse of Serialize() gives the same
//   answers to every read.
#include "support/ini/IniDocument.h"

#include <algorithm>
#include <cstring>

#include "support/base/IniUtf16.h"
#include "support/base/VnUtf8.h"

namespace {

constexpr uint32_t kIndexFrom = 8;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The names in a zero-separated list of `size` bytes ending in one more zero byte. When
// they do not fit, the list is cut after size - 2 bytes and closed with two zero bytes.
void CutToBuffer(std::vector<std::string>& names, size_t size) {
    size_t total = 1;
    for (const auto& n : names) total += n.size() + 1;
    if (total <= size) return;
    size_t budget = size >= 2 ? size - 2 : 0;
    size_t kept = 0;
    while (kept < names.size() && budget > 0) {
        std::string& n = names[kept++];
        if (n.size() >= budget) {
            n.resize(budget);  // fills the budget exactly, or is cut short
            break;
        }
        budget -= n.size() + 1;
    }
    names.resize(kept);
}

uint32_t U32(size_t v) { return static_cast<uint32_t>(v); }

}  // namespace

struct TIniDocument::TLine {
    uint32_t begin = 0, len = 0;  // the text, in added_ when `added`, else in text_
    TKind kind = TKind::Other;
    TEol eol = TEol::None;
    bool added = false;
};

// Open addressing over ids (sections or key lines); the names stay in the lines, the
// index holds only each id and the hash of its folded name.
class TIniDocument::TNameIndex {
public:
    explicit TNameIndex(size_t count) {
        size_t capacity = 16;
        while (capacity < 2 * count) capacity *= 2;
        slots_.assign(capacity, TSlot{});
    }
    // The id stored under `name`, or kNone.
    template <class TNameOf>
    uint32_t Find(std::string_view name, TTextCoding coding, const TNameOf& nameOf) const {
        const size_t i = SlotOf(name, coding, nameOf);
        return i == kNoSlot ? kNone : slots_[i].id;
    }
    // Stores `id` under its name unless an earlier id holds that name; returns the id
    // stored under the name.
    template <class TNameOf>
    uint32_t Add(uint32_t id, TTextCoding coding, const TNameOf& nameOf) {
        if (2 * (used_ + 1) > slots_.size()) Grow();
        const std::string_view name = nameOf(id);
        const uint32_t hash = Hash(name, coding);
        for (size_t i = hash & Mask();; i = (i + 1) & Mask()) {
            TSlot& slot = slots_[i];
            if (slot.id == kNone) {
                slot = TSlot{id, hash};
                ++used_;
                return id;
            }
            if (slot.id != kRemoved && slot.hash == hash &&
                SameFoldedText(nameOf(slot.id), name, coding)) {
                return slot.id;
            }
        }
    }
    // Forgets the id stored under `name`.
    template <class TNameOf>
    void Remove(std::string_view name, TTextCoding coding, const TNameOf& nameOf) {
        const size_t i = SlotOf(name, coding, nameOf);
        if (i != kNoSlot) slots_[i].id = kRemoved;  // still counted in used_ until Grow
    }

private:
    static constexpr uint32_t kRemoved = kNone - 1;  // a slot whose id was removed
    static constexpr size_t kNoSlot = SIZE_MAX;
    struct TSlot {
        uint32_t id = kNone;
        uint32_t hash = 0;
    };
    template <class TNameOf>
    size_t SlotOf(std::string_view name, TTextCoding coding, const TNameOf& nameOf) const {
        const uint32_t hash = Hash(name, coding);
        for (size_t i = hash & Mask();; i = (i + 1) & Mask()) {
            const TSlot& slot = slots_[i];
            if (slot.id == kNone) return kNoSlot;
            if (slot.id != kRemoved && slot.hash == hash &&
                SameFoldedText(nameOf(slot.id), name, coding)) {
                return i;
            }
        }
    }
    static uint32_t Hash(std::string_view name, TTextCoding coding) {
        return static_cast<uint32_t>(FoldedTextHash(name, coding));
    }
    size_t Mask() const { return slots_.size() - 1; }
    // Rehashes the live ids into a table at most a quarter full, dropping removed ones.
    void Grow() {
        size_t live = 0;
        for (const TSlot& slot : slots_) live += slot.id != kNone && slot.id != kRemoved;
        size_t capacity = 16;
        while (capacity < 4 * (live + 1)) capacity *= 2;
        std::vector<TSlot> old(capacity);
        old.swap(slots_);
        used_ = live;
        for (const TSlot& s : old) {
            if (s.id == kNone || s.id == kRemoved) continue;
            for (size_t i = s.hash & Mask();; i = (i + 1) & Mask()) {
                if (slots_[i].id == kNone) {
                    slots_[i] = s;
                    break;
                }
            }
        }
    }
    std::vector<TSlot> slots_;
    size_t used_ = 0;
};

struct TIniDocument::TSection {
    uint32_t header = kNone;
    uint32_t nextSame = kNone;      // the next section of the same name
    uint32_t lastSame = kNone;      // in the first section of a name: the last one of it
    uint32_t first = 0, count = 0;  // the body as parsed
    uint32_t keyCount = 0;
    bool edited = false;
    bool erased = false;
    std::vector<uint32_t> body;  // the body once edited
    std::unique_ptr<TNameIndex> keys;

    uint32_t Size() const { return edited ? U32(body.size()) : count; }
    uint32_t At(uint32_t i) const { return edited ? body[i] : first + i; }
};

TIniDocument::TIniDocument() : sections_(1), sectionIndex_(std::make_unique<TNameIndex>(0)) {}

TIniDocument::~TIniDocument() = default;

TIniDocument::TIniDocument(std::string_view bytes) : TIniDocument() {
    // Offsets are 32-bit; larger files are refused by the file layer long before this.
    if (bytes.size() >= UINT32_MAX / 4) bytes = bytes.substr(0, UINT32_MAX / 4);
    const bool le = bytes.substr(0, 2) == "\xFF\xFE";
    const bool be = bytes.substr(0, 2) == "\xFE\xFF";
    if (le || be) {
        encoding_ = le ? TIniEncoding::Utf16LeBom : TIniEncoding::Utf16BeBom;
        bytes.remove_prefix(2);
        if (bytes.size() % 2 != 0) {
            trailer_ = std::string(bytes.substr(bytes.size() - 1));
            bytes.remove_suffix(1);
        }
        text_ = Utf16ToUtf8(bytes, be);
    } else {
        if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
            encoding_ = TIniEncoding::Utf8Bom;
            bytes.remove_prefix(3);
        }
        text_ = std::string(bytes);
    }
    Parse();
}

void TIniDocument::Parse() {
    const char* const base = text_.data();
    const size_t size = text_.size();
    // Lines end at LF or CR; counting LF bytes sizes the table for most files at once.
    size_t estimate = 1;
    for (const char* p = base; (p = static_cast<const char*>(std::memchr(
                                    p, '\n', static_cast<size_t>(base + size - p)))) != nullptr;
         ++p) {
        ++estimate;
    }
    lines_.reserve(estimate);

    bool styleFound = false;
    uint32_t current = 0;
    size_t nextLf = 0;  // the next LF at or after pos (size: none)
    bool lfKnown = false;
    size_t pos = 0;
    while (pos < size) {
        if (!lfKnown || nextLf < pos) {
            const void* hit = std::memchr(base + pos, '\n', size - pos);
            nextLf = hit ? static_cast<size_t>(static_cast<const char*>(hit) - base) : size;
            lfKnown = true;
        }
        size_t end = nextLf, next = nextLf < size ? nextLf + 1 : size;
        TLine line;
        line.eol = nextLf < size ? TEol::Lf : TEol::None;
        const void* cr = std::memchr(base + pos, '\r', nextLf - pos);
        if (cr != nullptr) {
            end = static_cast<size_t>(static_cast<const char*>(cr) - base);
            if (end + 1 == nextLf && nextLf < size) {
                line.eol = TEol::CrLf;
            } else {
                line.eol = TEol::Cr;  // a CR that no LF follows ends the line
                next = end + 1;
            }
        }
        if (!styleFound && (line.eol == TEol::Lf || line.eol == TEol::CrLf)) {
            newEol_ = line.eol;
            styleFound = true;
        }
        line.begin = U32(pos);
        line.len = U32(end - pos);

        size_t p = pos;
        while (p < end && IsBlank(base[p])) ++p;
        bool header = false;
        if (p < end && base[p] == '[') {
            for (size_t q = end; q > p + 1 && !header; --q) header = base[q - 1] == ']';
        }
        const uint32_t id = U32(lines_.size());
        if (header) {
            line.kind = TKind::Section;
            lines_.push_back(line);
            EndSection(current);
            current = U32(sections_.size());
            sections_.emplace_back();
            sections_.back().header = id;
            sections_.back().first = id + 1;
        } else {
            if (current != 0 && p < end && base[p] != ';' &&
                std::memchr(base + p, '=', end - p) != nullptr) {
                line.kind = TKind::Key;
                ++sections_[current].keyCount;
            }
            lines_.push_back(line);
            ++sections_[current].count;
        }
        pos = next;
    }
    EndSection(current);
    sectionIndex_ = std::make_unique<TNameIndex>(sections_.size());
    for (uint32_t s = 1; s < sections_.size(); ++s) IndexSection(s);
}

void TIniDocument::EndSection(uint32_t section) {
    if (section != 0 && sections_[section].keyCount > kIndexFrom) IndexKeys(sections_[section]);
}

std::string_view TIniDocument::Text(const TLine& line) const {
    return std::string_view(line.added ? added_ : text_).substr(line.begin, line.len);
}

std::string_view TIniDocument::Name(const TLine& line) const {
    std::string_view t = Text(line);
    size_t p = 0;
    while (p < t.size() && IsBlank(t[p])) ++p;
    if (line.kind == TKind::Section) {
        const size_t close = t.rfind(']');
        return Trim(t.substr(p + 1, close - p - 1));
    }
    if (line.kind == TKind::Key) return Trim(t.substr(p, t.find('=', p) - p));
    return {};
}

std::string_view TIniDocument::Value(const TLine& line) const {
    const std::string_view t = Text(line);
    return Trim(t.substr(t.find('=') + 1));
}

std::string_view TIniDocument::Name(uint32_t line) const { return Name(lines_[line]); }

std::string_view TIniDocument::SectionName(uint32_t section) const {
    return Name(sections_[section].header);
}

void TIniDocument::IndexSection(uint32_t s) {
    const uint32_t first =
        sectionIndex_->Add(s, Coding(), [this](uint32_t id) { return SectionName(id); });
    if (first == s) return;
    TSection& head = sections_[first];
    sections_[head.lastSame == kNone ? first : head.lastSame].nextSame = s;
    head.lastSame = s;
}

void TIniDocument::IndexKeys(TSection& section) {
    section.keys = std::make_unique<TNameIndex>(section.keyCount);
    const auto nameOf = [this](uint32_t line) { return Name(line); };
    for (uint32_t i = 0; i < section.Size(); ++i) {
        const uint32_t line = section.At(i);
        if (lines_[line].kind == TKind::Key) section.keys->Add(line, Coding(), nameOf);
    }
}

uint32_t TIniDocument::FindSection(std::string_view name) const {
    return sectionIndex_->Find(Trim(name), Coding(), [this](uint32_t s) { return SectionName(s); });
}

uint32_t TIniDocument::FindKey(uint32_t section, std::string_view name) const {
    if (section == kNone) return kNone;
    const TSection& sec = sections_[section];
    name = Trim(name);
    if (sec.keys) {
        return sec.keys->Find(name, Coding(), [this](uint32_t line) { return Name(line); });
    }
    for (uint32_t i = 0; i < sec.Size(); ++i) {
        const uint32_t line = sec.At(i);
        if (lines_[line].kind == TKind::Key && SameFoldedText(Name(line), name, Coding())) {
            return line;
        }
    }
    return kNone;
}

std::string TIniDocument::NameKey(std::string_view name) const {
    return FoldText(Trim(name), Coding());
}

std::string TIniDocument::Serialize() const {
    std::string out;
    out.reserve(text_.size() + added_.size() + 8);
    for (const TSection& sec : sections_) {
        if (sec.erased) continue;
        const auto put = [&](uint32_t id) {
            const TLine& line = lines_[id];
            out += Text(line);
            switch (line.eol) {
                case TEol::None:
                    break;
                case TEol::Lf:
                    out += '\n';
                    break;
                case TEol::CrLf:
                    out += "\r\n";
                    break;
                case TEol::Cr:
                    out += '\r';
                    break;
            }
        };
        if (sec.header != kNone) put(sec.header);
        for (uint32_t i = 0; i < sec.Size(); ++i) put(sec.At(i));
    }
    if (Wide()) {
        const bool be = encoding_ == TIniEncoding::Utf16BeBom;
        out = (be ? "\xFE\xFF" : "\xFF\xFE") + Utf8ToUtf16(out, be) + trailer_;
    } else if (encoding_ == TIniEncoding::Utf8Bom) {
        out.insert(0, "\xEF\xBB\xBF");
    }
    return out;
}

std::string CutAsRead(std::string text, TTextCoding coding) {
    if (coding == TTextCoding::Utf8) return Utf8Prefix(text, kValueReadLength);
    if (text.size() > kValueReadLength) text.resize(kValueReadLength);
    return text;
}

namespace {

// The most bytes kValueReadLength characters take: four bytes a UTF-8 character, one a
// byte that starts none. A read copies no more than this of a value before it cuts, so
// reading a value of many megabytes costs no more than reading one of 4095 characters.
constexpr size_t kReadCopyBytes = 4 * kValueReadLength;

}  // namespace

std::string TIniDocument::ReadString(std::string_view section, std::string_view key,
                                     std::string_view def) const {
    return CutAsRead(std::string(WholeValue(section, key, def).substr(0, kReadCopyBytes)),
                     Coding());
}

std::string TIniDocument::ReadWholeString(std::string_view section, std::string_view key,
                                          std::string_view def) const {
    return std::string(WholeValue(section, key, def));
}

std::string_view TIniDocument::WholeValue(std::string_view section, std::string_view key,
                                          std::string_view def) const {
    const uint32_t k = FindKey(FindSection(section), key);
    if (k == kNone) return def;
    std::string_view v = Value(lines_[k]);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        v = v.substr(1, v.size() - 2);
    }
    return v;
}

bool TIniDocument::ReadRawValue(std::string_view section, std::string_view key,
                                std::string& raw) const {
    const uint32_t k = FindKey(FindSection(section), key);
    if (k == kNone) return false;
    raw = std::string(Value(lines_[k]));
    return true;
}

std::vector<std::string> TIniDocument::ListKeys(std::string_view section, size_t bufferSize) const {
    std::vector<std::string> names;
    const uint32_t s = FindSection(section);
    if (s == kNone) return names;
    const TSection& sec = sections_[s];
    for (uint32_t i = 0; i < sec.Size(); ++i) {
        const uint32_t line = sec.At(i);
        if (lines_[line].kind != TKind::Key) continue;
        const std::string_view name = Name(line);
        if (!name.empty()) names.emplace_back(name);
    }
    CutToBuffer(names, bufferSize);
    return names;
}

bool TIniDocument::KeyExists(std::string_view section, std::string_view key) const {
    return !Trim(key).empty() && FindKey(FindSection(section), key) != kNone;
}

std::vector<uint32_t>& TIniDocument::EditBody(TSection& section) {
    if (!section.edited) {
        section.body.resize(section.count);
        for (uint32_t i = 0; i < section.count; ++i) section.body[i] = section.first + i;
        section.edited = true;
    }
    return section.body;
}

uint32_t TIniDocument::AddLine(TKind kind, std::string_view text, TEol eol) {
    TLine line;
    line.begin = U32(added_.size());
    line.len = U32(text.size());
    line.kind = kind;
    line.eol = eol;
    line.added = true;
    added_ += text;
    lines_.push_back(line);
    return U32(lines_.size() - 1);
}

void TIniDocument::EnsureEndsLine(uint32_t line) {
    TLine& l = lines_[line];
    if (l.eol == TEol::None) l.eol = newEol_;
    // A lone CR at the very end of the file gets its LF, so that readers that end lines at
    // LF only see the new line as a line of its own too. Inside the file it stays as is.
    if (l.eol == TEol::Cr && line == LastLine()) l.eol = TEol::CrLf;
}

uint32_t TIniDocument::LastLine() const {
    for (size_t s = sections_.size(); s-- > 0;) {
        const TSection& sec = sections_[s];
        if (sec.erased) continue;
        if (sec.Size() > 0) return sec.At(sec.Size() - 1);
        if (sec.header != kNone) return sec.header;
    }
    return kNone;
}

bool TIniDocument::WriteString(std::string_view section, std::string_view key,
                               std::string_view value) {
    const std::string_view sectionName = Trim(section), keyName = Trim(key);
    uint32_t s = FindSection(sectionName);
    if (s == kNone) {
        const uint32_t last = LastLine();
        if (last != kNone) EnsureEndsLine(last);
        std::string header = "[";
        header += sectionName;
        header += ']';
        const uint32_t line = AddLine(TKind::Section, header, newEol_);
        s = U32(sections_.size());
        sections_.emplace_back();
        sections_.back().header = line;
        sections_.back().edited = true;
        IndexSection(s);
    }
    TSection& sec = sections_[s];
    std::string text;
    const uint32_t k = FindKey(s, keyName);
    if (k != kNone) {
        if (Value(lines_[k]) == value) return false;
        // The file's spelling of the name stays; blanks around "=" go.
        text = Name(k);
        text += '=';
        text += value;
        TLine& line = lines_[k];
        line.begin = U32(added_.size());
        line.len = U32(text.size());
        line.added = true;
        added_ += text;
        return true;
    }
    std::vector<uint32_t>& body = EditBody(sec);
    size_t pos = body.size();  // after the last key line, or right after the header
    while (pos > 0 && lines_[body[pos - 1]].kind != TKind::Key) --pos;
    EnsureEndsLine(pos > 0 ? body[pos - 1] : sec.header);
    text = keyName;
    text += '=';
    text += value;
    const uint32_t line = AddLine(TKind::Key, text, newEol_);
    body.insert(body.begin() + static_cast<std::ptrdiff_t>(pos), line);
    ++sec.keyCount;
    if (sec.keys) {
        sec.keys->Add(line, Coding(), [this](uint32_t id) { return Name(id); });
    } else if (sec.keyCount > kIndexFrom) {
        IndexKeys(sec);
    }
    return true;
}

bool TIniDocument::DeleteKey(std::string_view section, std::string_view key) {
    const uint32_t s = FindSection(section);
    const uint32_t k = FindKey(s, key);
    if (k == kNone) return false;
    TSection& sec = sections_[s];
    std::vector<uint32_t>& body = EditBody(sec);
    const auto at = body.erase(std::find(body.begin(), body.end(), k));
    --sec.keyCount;
    if (sec.keys) {
        // The next key line of that name, if any, becomes the first.
        const auto nameOf = [this](uint32_t id) { return Name(id); };
        const std::string_view name = Trim(key);
        sec.keys->Remove(name, Coding(), nameOf);
        for (auto it = at; it != body.end(); ++it) {
            if (lines_[*it].kind == TKind::Key && SameFoldedText(Name(*it), name, Coding())) {
                sec.keys->Add(*it, Coding(), nameOf);
                break;
            }
        }
    }
    return true;
}

bool TIniDocument::EraseSection(std::string_view section) {
    const std::string_view name = Trim(section);
    const uint32_t first = FindSection(name);
    if (first == kNone) return false;
    sectionIndex_->Remove(name, Coding(), [this](uint32_t s) { return SectionName(s); });
    for (uint32_t s = first; s != kNone; s = sections_[s].nextSame) {
        TSection& sec = sections_[s];
        sec.erased = true;
        sec.body = {};
        sec.keys.reset();
    }
    return true;
}
