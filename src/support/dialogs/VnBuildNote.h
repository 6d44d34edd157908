// The about box's build note: which compiler built the program, and when.
#pragma once

#include <string>

// Name and version of the compiler that builds the calling file, e.g. "GCC 12.2 (MinGW-w64)".
// Inline on purpose: the macros are those of the file that calls it.
inline std::string CompilerName() {
#if defined(__clang__)
    std::string name =
        "Clang " + std::to_string(__clang_major__) + "." + std::to_string(__clang_minor__);
#elif defined(__GNUC__)
    std::string name = "GCC " + std::to_string(__GNUC__) + "." + std::to_string(__GNUC_MINOR__);
#elif defined(_MSC_VER)
    std::string name =
        "Microsoft C++ " + std::to_string(_MSC_VER / 100) + "." + std::to_string(_MSC_VER % 100);
#else
    std::string name = "an unknown C++ compiler";
#endif
#if defined(__MINGW64__)
    name += " (MinGW-w64)";
#elif defined(__MINGW32__)
    name += " (MinGW)";
#endif
    return name;
}

// The two-line note "Compiled in <compiler> on", CR LF, "<Weekday>, <Month> <dd>, <yyyy> -
// <hh>:<mm>", from the compiler's name and the preprocessor's __DATE__ ("Mmm dd yyyy", day
// padded with a space) and __TIME__ ("hh:mm:ss"). A date or time in another form leaves
// the second line as "<date> - <time>" taken over unchanged.
std::string BuildNote(const std::string& compiler, const char* date, const char* time);

// Day of the week of a Gregorian date: 0 Sunday ... 6 Saturday. `month` is 1..12.
int WeekDay(int year, int month, int day);
