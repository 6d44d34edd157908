// The ANSI code page is the system's (CP_ACP), converted by the platform.
#include <windows.h>

#include <climits>

#include "support/base/VnCodePage.h"
#include "support/base/VnWide.h"

std::string Utf16LeToAnsi(std::string_view in) {
    const size_t units = in.size() / 2;
    // Lengths go to the API as int; stopping at a quarter of INT_MAX keeps even four bytes per
    // unit within that range. Longer text gives an empty result, just as empty text does.
    if (units == 0 || units > INT_MAX / 4) return {};
    const std::wstring wide = FromLeBytes(in);
    const int n = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(units), nullptr, 0,
                                      nullptr, nullptr);
    if (n <= 0) return {};
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(units), &out[0], n, nullptr,
                        nullptr);
    return out;
}

std::string AnsiToUtf16Le(std::string_view in) {
    if (in.empty() || in.size() > INT_MAX / 4) return {};
    // Measured first, then converted. The explicit length keeps embedded NULs and adds no
    // terminator; with no flags set, bytes invalid in the code page do not fail the call.
    const int n =
        MultiByteToWideChar(CP_ACP, 0, in.data(), static_cast<int>(in.size()), nullptr, 0);
    if (n <= 0) return {};
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, in.data(), static_cast<int>(in.size()), &wide[0], n);
    return LeBytes(wide);
}

bool AnsiCodePageIsUtf8() { return GetACP() == CP_UTF8; }
