/*
 * Makes repeatable garbage for parser tests and turns a directory's contents into one string that
 * a test can compare. GarbageLine draws its bytes through GarbageBytes and then replaces those
 * that would end the line or open a section.
 */
#include "testkit/BadInput.h"

#include <algorithm>
#include <filesystem>
#include <random>
#include <vector>

std::string GarbageBytes(size_t size, uint32_t seed) {
    std::mt19937 rng(seed);
    std::string out(size, '\0');
    // Takes the low byte of each draw directly, because the standard fixes mt19937's output but
    // not that of its distributions.
    for (char& c : out) c = static_cast<char>(rng() & 0xFFu);
    return out;
}

std::string GarbageLine(size_t maxLength, uint32_t seed) {
    std::mt19937 rng(seed);
    std::string line = GarbageBytes(rng() % (maxLength + 1), rng());
    for (char& c : line) {
        if (c == '\n') c = '\r';
    }
    const size_t first = line.find_first_not_of(" \t\r\v\f");
    // "  [a]" becomes "  #a]"; a blank or empty line has no such byte and stays as it is.
    if (first != std::string::npos && line[first] == '[') line[first] = '#';
    return line;
}

std::string WidenAscii(const std::string& ascii) {
    std::string out;
    out.reserve(ascii.size() * 2);
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

std::string DirListing(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    // A directory that cannot be opened yields no entries, so the result is "", as for an empty
    // one.
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        names.push_back(e.path().filename().string());
    }
    // The iteration order is unspecified; sorting makes two listings comparable.
    std::sort(names.begin(), names.end());
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : "|") + n;
    return out;
}
