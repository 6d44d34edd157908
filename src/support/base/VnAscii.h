// ASCII case folding, for protocol words, tokens and Windows paths compared as the file
// system does for ASCII letters; names in files are folded with VnCaseFold.h.
#pragma once

#include <string>

// `c` with an ASCII capital letter made small; every other byte unchanged.
inline char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// `text` with every ASCII capital letter made small; every other byte unchanged.
inline std::string LowerAsciiText(std::string text) {
    for (char& c : text) c = LowerAscii(c);
    return text;
}
