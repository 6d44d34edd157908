/*
 * Converts text between UTF-8, wchar_t strings and the ANSI code page, with UTF-16 little-endian
 * bytes held in a std::string as the middle form.
 */
#include <cwchar>

#include "support/base/IniUtf16.h"
#include "support/base/VnCodePage.h"
#include "support/base/VnWide.h"

std::string LeBytes(std::wstring_view wide) {
    std::string le;
    le.reserve(wide.size() * 2);
    for (wchar_t w : wide) {
        // Low byte first: 0x20AC becomes AC 20.
        le += static_cast<char>(w & 0xFF);
        le += static_cast<char>((w >> 8) & 0xFF);
    }
    return le;
}

std::wstring FromLeBytes(std::string_view le) {
    // An odd last byte is dropped: 5 bytes give 2 units.
    std::wstring wide(le.size() / 2, L'\0');
    for (size_t i = 0; i < wide.size(); ++i) {
        // Without the unsigned casts a byte such as 0xAC would sign-extend and overwrite the high
        // half.
        wide[i] = static_cast<wchar_t>(static_cast<unsigned char>(le[2 * i]) |
                                       (static_cast<unsigned char>(le[2 * i + 1]) << 8));
    }
    return wide;
}

std::wstring Wide(std::string_view utf8) { return FromLeBytes(Utf8ToUtf16(utf8, false)); }

std::string Utf8(std::wstring_view wide) { return Utf16ToUtf8(LeBytes(wide), false); }

std::string Utf8(const wchar_t* wide) {
    // Null gives the empty string; text ends at the first NUL, unlike in the view overload.
    return wide ? Utf8(std::wstring_view(wide, std::wcslen(wide))) : std::string();
}

std::string Utf8ToAnsi(std::string_view utf8) { return Utf16LeToAnsi(Utf8ToUtf16(utf8, false)); }
