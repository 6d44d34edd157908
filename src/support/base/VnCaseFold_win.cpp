// The system's upper-case table (the invariant locale's, as the profile functions compare
// names whatever the user's locale) and the system's ANSI code page, each asked once.
#include <windows.h>

#include <array>
#include <vector>

#include "support/base/VnCaseFoldOs.h"
#include "support/base/VnUtf8.h"

namespace {

struct TUpperTable {
    std::vector<uint16_t> upper;  // indexed by the UTF-16 unit
    TUpperTable() : upper(0x10000) {
        for (uint32_t u = 0; u < 0x10000; ++u) upper[u] = static_cast<uint16_t>(u);
        // The two runs around the surrogates, which map to themselves.
        MapRun(0x80, 0xD800);
        MapRun(0xE000, 0x10000);
    }
    void MapRun(uint32_t from, uint32_t to) {
        const int count = static_cast<int>(to - from);
        std::vector<wchar_t> in(static_cast<size_t>(count)), out(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) in[static_cast<size_t>(i)] = static_cast<wchar_t>(from + i);
        const int n =
            LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, in.data(), count, out.data(), count);
        if (n != count) return;  // the run keeps its characters as they are
        for (int i = 0; i < count; ++i) {
            upper[from + static_cast<uint32_t>(i)] =
                static_cast<uint16_t>(out[static_cast<size_t>(i)]);
        }
    }
};

struct TAnsiCodePage {
    bool utf8 = false;
    bool singleByte = true;
    std::array<uint16_t, 256> single{};  // 0: the byte is no character of the code page
    TAnsiCodePage() {
        utf8 = GetACP() == CP_UTF8;
        CPINFO info{};
        if (GetCPInfo(CP_ACP, &info)) singleByte = info.MaxCharSize == 1;
        for (int b = 0x80; b < 0x100; ++b) {
            const char c = static_cast<char>(b);
            wchar_t w = 0;
            if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, &c, 1, &w, 1) == 1) {
                single[static_cast<size_t>(b)] = static_cast<uint16_t>(w);
            }
        }
    }
};

}  // namespace

namespace casefold_os {

uint32_t UpperBmp(uint32_t ch) {
    static const TUpperTable table;
    return ch < 0x10000 ? table.upper[ch] : ch;
}

size_t DecodeAnsi(const char* p, size_t n, uint32_t& ch) {
    static const TAnsiCodePage cp;
    if (cp.utf8) return DecodeUtf8Char(p, n, ch);
    const auto b = static_cast<unsigned char>(p[0]);
    if (!cp.singleByte && n >= 2 && IsDBCSLeadByteEx(CP_ACP, b)) {
        wchar_t w = 0;
        if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, p, 2, &w, 1) != 1) return 0;
        ch = w;
        return 2;
    }
    ch = cp.single[b];
    return ch != 0 ? 1 : 0;
}

}  // namespace casefold_os
