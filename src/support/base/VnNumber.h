// The number rule: text to signed 32-bit integer with a default.
// Used for INI values and for port texts of host values.
#pragma once

#include <cstdint>
#include <string_view>

// Parses `text` by the number rule: leading spaces (code 32) skipped; then either an
// optional sign and decimal digits within the signed 32-bit range, or (without a sign)
// a prefix "$", "x", "X", "0x" or "0X" and at most 8 significant hexadecimal digits,
// giving the 32-bit pattern. Anything else, trailing characters included, is no number.
// Returns true and sets `out` when the text is a number; otherwise leaves `out` alone.
bool TryParseNumber(std::string_view text, int32_t& out);

// `TryParseNumber`, returning `def` when the text is no number.
int32_t StrToIntDef(std::string_view text, int32_t def);
