// The platform's half of the letter case folding (VnCaseFold.h).
#pragma once

#include <cstddef>
#include <cstdint>

namespace casefold_os {

// The upper-case form of a character of the Basic Multilingual Plane from U+0080 on.
uint32_t UpperBmp(uint32_t ch);
// Decodes the character of the ANSI code page that starts at `p` (at least one of `n`
// bytes, the first one not ASCII): its Unicode value and its length in bytes. Returns 0
// when the bytes start no character.
size_t DecodeAnsi(const char* p, size_t n, uint32_t& ch);

}  // namespace casefold_os
