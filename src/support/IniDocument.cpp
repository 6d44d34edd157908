#include "support/IniDocument.h"

#include <cstdint>

#include "support/VnCodePage.h"

namespace {

std::string Fold(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

bool IsBlank(uint32_t u) { return u == ' ' || u == '\t' || u == '\r' || u == '\v' || u == '\f'; }

// A file's content as a sequence of code units: bytes, or UTF-16 LE units.
struct TByteUnits {
    std::string_view bytes;
    size_t Size() const { return bytes.size(); }
    uint32_t At(size_t i) const { return static_cast<unsigned char>(bytes[i]); }
    std::string_view Bytes(size_t b, size_t e) const { return bytes.substr(b, e - b); }
    size_t ByteOffset(size_t i) const { return i; }
    std::string ToAnsi(size_t b, size_t e) const { return std::string(Bytes(b, e)); }
};

struct TUtf16Units {
    std::string_view bytes;  // an even count
    size_t Size() const { return bytes.size() / 2; }
    uint32_t At(size_t i) const {
        return static_cast<uint32_t>(static_cast<unsigned char>(bytes[2 * i])) |
               (static_cast<uint32_t>(static_cast<unsigned char>(bytes[2 * i + 1])) << 8);
    }
    std::string_view Bytes(size_t b, size_t e) const { return bytes.substr(2 * b, 2 * (e - b)); }
    size_t ByteOffset(size_t i) const { return 2 * i; }
    std::string ToAnsi(size_t b, size_t e) const { return Utf16LeToAnsi(Bytes(b, e)); }
};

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

}  // namespace

TIniDocument::TIniDocument(std::string_view bytes) {
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        encoding_ = TIniEncoding::Utf16LeBom;
        bytes.remove_prefix(2);
        if (bytes.size() % 2 != 0) {
            trailer_ = std::string(bytes.substr(bytes.size() - 1));
            bytes.remove_suffix(1);
        }
        Parse(TUtf16Units{bytes});
    } else if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        encoding_ = TIniEncoding::Utf8Bom;
        Parse(TByteUnits{bytes.substr(3)});
    } else {
        Parse(TByteUnits{bytes});
    }
}

template <class TUnits>
void TIniDocument::Parse(const TUnits& u) {
    const size_t size = u.Size();
    bool styleFound = false;
    TSection* current = nullptr;
    size_t begin = 0;
    while (begin < size) {
        // One line: content [begin, end), ending [end, next).
        size_t lf = begin;
        while (lf < size && u.At(lf) != '\n') ++lf;
        size_t end = lf;
        size_t next = lf < size ? lf + 1 : size;
        if (end > begin && u.At(end - 1) == '\r') --end;

        TLine line;
        line.text = std::string(u.Bytes(begin, end));
        line.eol = std::string(u.Bytes(end, next));
        if (!styleFound && lf < size) {
            newLine_ = end + 1 == lf ? "\r\n" : "\n";
            styleFound = true;
        }

        size_t p = begin;
        while (p < end && IsBlank(u.At(p))) ++p;
        size_t close = end;
        if (p < end && u.At(p) == '[') {
            for (size_t q = end; q > p + 1; --q) {
                if (u.At(q - 1) == ']') {
                    close = q - 1;
                    break;
                }
            }
        }
        if (close < end) {
            size_t nb = p + 1, ne = close;
            while (nb < ne && IsBlank(u.At(nb))) ++nb;
            while (ne > nb && IsBlank(u.At(ne - 1))) --ne;
            line.kind = TKind::Section;
            line.name = u.ToAnsi(nb, ne);
            const auto it = lines_.insert(lines_.end(), std::move(line));
            auto& list = sections_[Fold(it->name)];
            list.push_back(TSection{it, it, {}});
            current = &list.back();
        } else {
            size_t eq = p;
            while (eq < end && u.At(eq) != '=') ++eq;
            if (current && eq < end && u.At(p) != ';') {
                size_t ne = eq;
                while (ne > p && IsBlank(u.At(ne - 1))) --ne;
                size_t vb = eq + 1, ve = end;
                while (vb < ve && IsBlank(u.At(vb))) ++vb;
                while (ve > vb && IsBlank(u.At(ve - 1))) --ve;
                line.kind = TKind::Key;
                line.name = u.ToAnsi(p, ne);
                line.value = u.ToAnsi(vb, ve);
                line.nameBegin = u.ByteOffset(p) - u.ByteOffset(begin);
                line.nameLen = u.ByteOffset(ne) - u.ByteOffset(p);
                const auto it = lines_.insert(lines_.end(), std::move(line));
                current->keys[Fold(it->name)].push_back(it);
                current->lastKey = it;
            } else {
                lines_.push_back(std::move(line));
            }
        }
        begin = next;
    }
}

std::string TIniDocument::Serialize() const {
    std::string out;
    if (encoding_ == TIniEncoding::Utf8Bom) out = "\xEF\xBB\xBF";
    if (encoding_ == TIniEncoding::Utf16LeBom) out = "\xFF\xFE";
    size_t total = out.size() + trailer_.size();
    for (const auto& l : lines_) total += l.text.size() + l.eol.size();
    out.reserve(total);
    for (const auto& l : lines_) {
        out += l.text;
        out += l.eol;
    }
    out += trailer_;
    return out;
}

std::string TIniDocument::Encode(std::string_view ansi) const {
    return encoding_ == TIniEncoding::Utf16LeBom ? AnsiToUtf16Le(ansi) : std::string(ansi);
}

const TIniDocument::TSection* TIniDocument::FirstSection(const std::string& section) const {
    const auto f = sections_.find(Fold(section));
    return f == sections_.end() || f->second.empty() ? nullptr : &f->second.front();
}

TIniDocument::TSection* TIniDocument::FirstSection(const std::string& section) {
    const auto f = sections_.find(Fold(section));
    return f == sections_.end() || f->second.empty() ? nullptr : &f->second.front();
}

std::string TIniDocument::ReadString(const std::string& section, const std::string& key,
                                     const std::string& def, size_t bufferSize) const {
    const size_t limit = bufferSize > 0 ? bufferSize - 1 : 0;
    const TSection* s = FirstSection(section);
    if (!s) return def.substr(0, limit);
    const auto k = s->keys.find(Fold(key));
    if (k == s->keys.end()) return def.substr(0, limit);
    std::string_view v = k->second.front()->value;
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        v = v.substr(1, v.size() - 2);
    }
    return std::string(v.substr(0, limit));
}

std::vector<std::string> TIniDocument::ListKeys(const std::string& section,
                                                size_t bufferSize) const {
    std::vector<std::string> names;
    const TSection* s = FirstSection(section);
    if (!s) return names;
    TConstLineIt it = s->header;
    for (++it; it != lines_.end() && it->kind != TKind::Section; ++it) {
        if (it->kind == TKind::Key && !it->name.empty()) names.push_back(it->name);
    }
    CutToBuffer(names, bufferSize);
    return names;
}

bool TIniDocument::KeyExists(const std::string& section, const std::string& key) const {
    if (key.empty()) return false;
    const TSection* s = FirstSection(section);
    return s && s->keys.count(Fold(key)) > 0;
}

void TIniDocument::EnsureEndsLine(TLine& line) const {
    if (line.eol.empty()) line.eol = Encode(newLine_);
}

TIniDocument::TLine TIniDocument::MakeKeyLine(const std::string& key,
                                              const std::string& value) const {
    TLine line;
    line.kind = TKind::Key;
    line.text = Encode(key);
    line.nameLen = line.text.size();
    line.text += Encode("=" + value);
    line.eol = Encode(newLine_);
    line.name = key;
    line.value = value;
    return line;
}

bool TIniDocument::WriteString(const std::string& section, const std::string& key,
                               const std::string& value) {
    TSection* s = FirstSection(section);
    if (!s) {
        if (!lines_.empty()) EnsureEndsLine(lines_.back());
        TLine header;
        header.kind = TKind::Section;
        header.text = Encode("[" + section + "]");
        header.eol = Encode(newLine_);
        header.name = section;
        const auto h = lines_.insert(lines_.end(), std::move(header));
        auto& list = sections_[Fold(section)];
        list.push_back(TSection{h, h, {}});
        s = &list.back();
    }
    const std::string folded = Fold(key);
    const auto k = s->keys.find(folded);
    if (k != s->keys.end()) {
        TLine& line = *k->second.front();
        if (line.value == value) return false;
        // The file's spelling of the name stays; blanks around "=" go.
        line.text = line.text.substr(line.nameBegin, line.nameLen) + Encode("=" + value);
        line.nameBegin = 0;
        line.value = value;
        return true;
    }
    EnsureEndsLine(*s->lastKey);
    const auto it = lines_.insert(std::next(s->lastKey), MakeKeyLine(key, value));
    s->keys[folded].push_back(it);
    s->lastKey = it;
    return true;
}

bool TIniDocument::DeleteKey(const std::string& section, const std::string& key) {
    TSection* s = FirstSection(section);
    if (!s) return false;
    const auto k = s->keys.find(Fold(key));
    if (k == s->keys.end()) return false;
    const TLineIt it = k->second.front();
    k->second.erase(k->second.begin());
    if (k->second.empty()) s->keys.erase(k);
    if (it == s->lastKey) {
        TLineIt prev = it;
        do {
            --prev;
        } while (prev != s->header && prev->kind != TKind::Key);
        s->lastKey = prev;
    }
    lines_.erase(it);
    return true;
}

bool TIniDocument::EraseSection(const std::string& section) {
    const auto f = sections_.find(Fold(section));
    if (f == sections_.end()) return false;
    for (const TSection& s : f->second) {
        TLineIt end = std::next(s.header);
        while (end != lines_.end() && end->kind != TKind::Section) ++end;
        lines_.erase(s.header, end);
    }
    sections_.erase(f);
    return true;
}
