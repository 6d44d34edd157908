// FTP list files the delete tests start from.
#pragma once

#include <string>

// A, B, C and D, each with its own section.
inline const char kFourEntries[] =
    "[CONNECTIONS]\r\n1=A\r\n2=B\r\n3=C\r\n4=D\r\n"
    "[A]\r\nhost=a\r\n[B]\r\nhost=b\r\n[C]\r\nhost=c\r\n[D]\r\nhost=d\r\n";

// S1..S10, each with its own section hN.
inline std::string TenEntries() {
    std::string f = "[CONNECTIONS]\r\n";
    for (int k = 1; k <= 10; ++k) f += std::to_string(k) + "=S" + std::to_string(k) + "\r\n";
    for (int k = 1; k <= 10; ++k) {
        f += "[S" + std::to_string(k) + "]\r\nhost=h" + std::to_string(k) + "\r\n";
    }
    return f;
}
