// The program's texts and paths are UTF-8 inside; the Win32 edge speaks UTF-16. These
// convert between the two (and from and to the ANSI code page, for the ANSI entry points
// that stay). A lone surrogate travels as its three-byte form both ways, so every UTF-16
// text comes back unchanged.
#pragma once

#include <string>
#include <string_view>

// UTF-8 to UTF-16. Never fails: a byte that starts no UTF-8 character (a stray
// continuation byte, a cut or overlong sequence, a value above U+10FFFF) becomes U+FFFD,
// one for each such byte.
std::wstring Wide(std::string_view utf8);
// UTF-16 to UTF-8. Never fails: an unpaired surrogate becomes its three-byte form, so Wide
// gives it back unchanged.
std::string Utf8(std::wstring_view wide);
// A NUL-terminated text; null gives "".
std::string Utf8(const wchar_t* wide);

// UTF-16 code units <-> their little-endian bytes (an odd last byte is dropped).
std::string LeBytes(std::wstring_view wide);
std::wstring FromLeBytes(std::string_view le);

// UTF-8 to the ANSI code page; characters the code page cannot show become its best form
// or "?".
std::string Utf8ToAnsi(std::string_view utf8);
