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

// Rows 1, 4, 5 and 9 of TenEntries() gone: S1, S3, S4, S7, S8, S9 remain as 1..6.
inline const char kTenAfterFour[] =
    "[CONNECTIONS]\r\n1=S1\r\n2=S3\r\n3=S4\r\n4=S7\r\n5=S8\r\n6=S9\r\n"
    "[S1]\r\nhost=h1\r\n[S3]\r\nhost=h3\r\n[S4]\r\nhost=h4\r\n"
    "[S7]\r\nhost=h7\r\n[S8]\r\nhost=h8\r\n[S9]\r\nhost=h9\r\n";
