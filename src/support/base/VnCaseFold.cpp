#include "support/base/VnCaseFold.h"

#include "support/base/VnCaseFoldOs.h"
#include "support/base/VnUtf8.h"

namespace {

// One past the last code point, 0x10FFFF, so a stray byte can never equal a real character.
constexpr uint32_t kStrayByte = 0x110000;  // + the byte's value: a byte that starts nothing

uint32_t Upper(uint32_t ch) {
    // ASCII is folded without asking the system table. Characters from 0x10000 up keep their case,
    // so they match only themselves.
    if (ch < 0x80) return ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch;
    if (ch < 0x10000) return casefold_os::UpperBmp(ch);
    return ch;
}

// A code point as UTF-8; a stray byte (kStrayByte + its value) as itself behind 0xFF.
void PutFolded(std::string& out, uint32_t cp) {
    if (cp < kStrayByte) {
        PutUtf8(out, cp);
    } else {
        // 0xFF never occurs in UTF-8, so the pair stands for the stray byte alone.
        out += '\xFF';
        out += static_cast<char>(cp - kStrayByte);
    }
}

}  // namespace

bool TFoldCursor::Next(uint32_t& folded) {
    if (pos_ >= text_.size()) return false;
    const char* p = text_.data() + pos_;
    const size_t n = text_.size() - pos_;
    const auto b0 = static_cast<unsigned char>(*p);
    if (b0 < 0x80) {
        folded = Upper(b0);
        ++pos_;
        return true;
    }
    uint32_t ch = 0;
    const size_t len =
        coding_ == TTextCoding::Utf8 ? DecodeUtf8Char(p, n, ch) : casefold_os::DecodeAnsi(p, n, ch);
    if (len == 0) {
        folded = kStrayByte + b0;
        ++pos_;
        return true;
    }
    folded = Upper(ch);
    pos_ += len;
    return true;
}

bool SameFoldedText(std::string_view a, std::string_view b, TTextCoding coding) {
    // A shortcut for identical bytes; the walk below would give the same answer.
    if (a.size() == b.size() && a == b) return true;
    TFoldCursor ca(a, coding), cb(b, coding);
    uint32_t x = 0, y = 0;
    for (;;) {
        const bool hasA = ca.Next(x);
        const bool hasB = cb.Next(y);
        // One text ended before the other. Byte lengths cannot decide this beforehand, since two
        // cases of a letter may differ in encoded length.
        if (hasA != hasB) return false;
        if (!hasA) return true;
        if (x != y) return false;
    }
}

size_t FoldedTextHash(std::string_view text, TTextCoding coding) {
    // FNV-1a over the folded characters.
    uint64_t h = 14695981039346656037ull;
    TFoldCursor c(text, coding);
    uint32_t ch = 0;
    while (c.Next(ch)) {
        // Mixes in a whole character value per step, not single bytes.
        h = (h ^ ch) * 1099511628211ull;
    }
    // Brings the upper half into the low bits, which are all that remain where size_t has 32 bits.
    return static_cast<size_t>(h ^ (h >> 32));
}

// The result can be longer than the input, as each stray byte takes two bytes; the reserve is only
// a first estimate.
std::string FoldText(std::string_view text, TTextCoding coding) {
    std::string out;
    out.reserve(text.size());
    TFoldCursor c(text, coding);
    uint32_t ch = 0;
    while (c.Next(ch)) PutFolded(out, ch);
    return out;
}
