// The ANSI code page is UTF-8 here, so the conversions are those of UTF-16 files
// (IniUtf16.h): unpaired surrogates travel as their three-byte form (as WTF-8 does), and
// UTF-16 text of any content survives a round trip.
#include "support/base/IniUtf16.h"
#include "support/base/VnCodePage.h"

std::string Utf16LeToAnsi(std::string_view in) { return Utf16ToUtf8(in, false); }

std::string AnsiToUtf16Le(std::string_view in) { return Utf8ToUtf16(in, false); }

bool AnsiCodePageIsUtf8() { return true; }
