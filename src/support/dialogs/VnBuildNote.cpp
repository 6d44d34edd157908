#include "support/dialogs/VnBuildNote.h"

#include <cstdio>
#include <cstring>

namespace {

const char* const kMonths[] = {"January",   "February", "March",    "April",
                               "May",       "June",     "July",     "August",
                               "September", "October",  "November", "December"};
const char* const kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                             "Thursday", "Friday", "Saturday"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads `count` digits at `s`; false when any is not a digit.
bool Digits(const char* s, int count, int& out) {
    out = 0;
    for (int i = 0; i < count; ++i) {
        if (!IsDigit(s[i])) return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

// Parses __DATE__: "Mmm dd yyyy" where the day's first character may be a space.
bool ParseDate(const char* date, int& year, int& month, int& day) {
    if (date == nullptr || std::strlen(date) != 11 || date[3] != ' ' || date[6] != ' ')
        return false;
    month = 0;
    for (int m = 0; m < 12; ++m)
        if (std::strncmp(date, kMonths[m], 3) == 0) month = m + 1;
    if (month == 0) return false;
    int tens = 0;
    if (date[4] != ' ' && !Digits(date + 4, 1, tens)) return false;
    int units = 0;
    if (!Digits(date + 5, 1, units) || !Digits(date + 7, 4, year)) return false;
    day = tens * 10 + units;
    return day >= 1 && day <= 31;
}

// Parses __TIME__: "hh:mm:ss".
bool ParseTime(const char* time, int& hour, int& minute) {
    return time != nullptr && std::strlen(time) == 8 && time[2] == ':' && time[5] == ':' &&
           Digits(time, 2, hour) && Digits(time + 3, 2, minute) && hour < 24 && minute < 60;
}

}  // namespace

int WeekDay(int year, int month, int day) {
    // Counts days from a fixed Sunday with January and February taken as months 13 and 14
    // of the year before, so the leap day falls at the end of the counted year.
    static const int kOffset[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 3) year -= 1;
    return (year + year / 4 - year / 100 + year / 400 + kOffset[month - 1] + day) % 7;
}

std::string BuildNote(const std::string& compiler, const char* date, const char* time) {
    std::string note = "Compiled in " + compiler + " on\r\n";
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    if (!ParseDate(date, year, month, day) || !ParseTime(time, hour, minute)) {
        note += std::string(date ? date : "") + " - " + (time ? time : "");
        return note;
    }
    char line[64];
    std::snprintf(line, sizeof line, "%s, %s %02d, %04d - %02d:%02d",
                  kDays[WeekDay(year, month, day)], kMonths[month - 1], day, year, hour, minute);
    return note + line;
}
