// Helpers for the bad-input tests: hostile file contents and the checks every read-only use
// of such a file must pass.
#pragma once

#include <cstdint>
#include <string>

// `size` bytes from a fixed-seed generator: the same garbage on every platform.
std::string GarbageBytes(size_t size, uint32_t seed);
// A garbage line of up to `maxLength` bytes that the INI parser cannot take for a section
// header: no LF, and no "[" as its first non-blank byte. It may hold "=", CRs and NULs.
std::string GarbageLine(size_t maxLength, uint32_t seed);
// ASCII text as UTF-16 LE units, without a byte-order mark.
std::string WidenAscii(const std::string& ascii);
// The names of the files in `dir`, sorted, joined by "|".
std::string DirListing(const std::string& dir);
