// Conversion between UTF-16 LE bytes and the ANSI code page of the platform (the system
// code page on Windows, UTF-8 elsewhere). Used for INI files stored as UTF-16.
#pragma once

#include <string>
#include <string_view>

// Converts UTF-16 LE bytes (an even count; a trailing odd byte is ignored) to ANSI text.
// Characters the code page cannot show become the platform's replacement character.
std::string Utf16LeToAnsi(std::string_view utf16le);

// Converts ANSI text to UTF-16 LE bytes.
std::string AnsiToUtf16Le(std::string_view ansi);

// True when the ANSI code page is UTF-8 (always on POSIX).
bool AnsiCodePageIsUtf8();
