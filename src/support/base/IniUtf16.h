// UTF-16 files of the INI engine: their text is held as UTF-8 in memory and turned back
// into UTF-16 of the same byte order when written. Lone surrogates travel as their
// three-byte form (as WTF-8 does), so every sequence of UTF-16 units comes back unchanged.
#pragma once

#include <string>
#include <string_view>

// UTF-16 bytes (an even count; an odd last byte is ignored) to UTF-8.
std::string Utf16ToUtf8(std::string_view utf16, bool bigEndian);
// UTF-8 to UTF-16 bytes. A byte that starts no character becomes U+FFFD.
std::string Utf8ToUtf16(std::string_view utf8, bool bigEndian);
