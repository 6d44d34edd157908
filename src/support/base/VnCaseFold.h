// Letter case of section and key names, compared as the platform's profile functions do:
// character by character through the system's upper-case table, the same for every user
// locale (so "i" and "I" match everywhere, and "ü" and "Ü" match as well).
//
// Texts come in one of two codings: the ANSI code page (the system code page on Windows,
// UTF-8 elsewhere) or UTF-8. Bytes that start no character of the coding compare as
// themselves, so two different byte strings that hold no letters never match.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

enum class TTextCoding : uint8_t { Ansi, Utf8 };

// True when both texts are the same name with letter case ignored.
bool SameFoldedText(std::string_view a, std::string_view b, TTextCoding coding);
// Equal for every two texts that SameFoldedText takes for the same.
size_t FoldedTextHash(std::string_view text, TTextCoding coding);
// The text's folded form: equal byte strings for exactly the texts SameFoldedText takes
// for the same. For use as a key of a set or map.
std::string FoldText(std::string_view text, TTextCoding coding);

// Walks a text character by character, giving each character upper-cased. A byte that
// starts no character gives a value above the Unicode range, distinct per byte value.
class TFoldCursor {
public:
    TFoldCursor(std::string_view text, TTextCoding coding) : text_(text), coding_(coding) {}
    // False at the end of the text.
    bool Next(uint32_t& folded);

private:
    std::string_view text_;
    size_t pos_ = 0;
    TTextCoding coding_;
};
