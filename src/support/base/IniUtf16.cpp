#include "support/base/IniUtf16.h"

#include <cstdint>

#include "support/base/VnUtf8.h"

namespace {

void PutUnit(std::string& out, uint32_t unit, bool bigEndian) {
    const char hi = static_cast<char>((unit >> 8) & 0xFF), lo = static_cast<char>(unit & 0xFF);
    out += bigEndian ? hi : lo;
    out += bigEndian ? lo : hi;
}

}  // namespace

std::string Utf16ToUtf8(std::string_view in, bool bigEndian) {
    std::string out;
    out.reserve(in.size() / 2 + in.size() / 8);
    const size_t units = in.size() / 2;
    // Offset of the high byte within a unit; 1 - hiByte is that of the low byte. Bytes 3D D8 in
    // little-endian order give 0xD83D.
    const size_t hiByte = bigEndian ? 0 : 1;
    auto unitAt = [&](size_t i) {
        return static_cast<uint32_t>(static_cast<unsigned char>(in[2 * i + 1 - hiByte])) |
               (static_cast<uint32_t>(static_cast<unsigned char>(in[2 * i + hiByte])) << 8);
    };
    for (size_t i = 0; i < units; ++i) {
        const uint32_t u = unitAt(i);
        if (u < 0x80) {
            out += static_cast<char>(u);
            continue;
        }
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units) {
            const uint32_t low = unitAt(i + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                // The extra ++i skips the low half.
                PutUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        PutUtf8(out, u);
    }
    return out;
}

std::string Utf8ToUtf16(std::string_view in, bool bigEndian) {
    std::string out;
    out.reserve(in.size() * 2);
    size_t i = 0;
    while (i < in.size()) {
        const auto b0 = static_cast<unsigned char>(in[i]);
        if (b0 < 0x80) {
            PutUnit(out, b0, bigEndian);
            ++i;
            continue;
        }
        uint32_t cp = 0;
        // The decoder takes the three-byte form of a lone surrogate as well.
        size_t len = DecodeUtf8Char(in.data() + i, in.size() - i, cp);
        if (len == 0) {
            cp = 0xFFFD;
            len = 1;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            PutUnit(out, 0xD800 | (cp >> 10), bigEndian);
            PutUnit(out, 0xDC00 | (cp & 0x3FF), bigEndian);
        } else {
            PutUnit(out, cp, bigEndian);
        }
        i += len;
    }
    return out;
}
