// The about box's build note: weekday arithmetic and the written-out date and time.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/dialogs/VnBuildNote.h"

namespace {

// Two tables drive the first checks: one compares WeekDay with known calendar dates, the other
// compares the complete BuildNote text for fixed date and time strings. The last two tests use
// values of the running build, so they can check only the shape of the result.
struct WeekDayCase {
    int year, month, day, weekDay;  // 0 Sunday
};

// The neighbouring days test the century rule: 2000 has a February 29, so March 1 comes two
// weekdays after the 28th, while 2100-02-28 is a Sunday and 2100-03-01 the Monday right after it.
const WeekDayCase kWeekDays[] = {
    {2000, 1, 1, 6},   {2000, 2, 29, 2},  {2000, 3, 1, 3}, {1900, 3, 1, 4},
    {2024, 2, 29, 4},  {2023, 12, 31, 0}, {2024, 1, 1, 1}, {1970, 1, 1, 4},
    {2026, 12, 16, 3}, {2100, 2, 28, 0},  {2100, 3, 1, 1}, {1999, 12, 31, 5},
};

TEST(BuildNote, WeekDayOfKnownDates) {
    for (const auto& c : kWeekDays)
        EXPECT_EQ(WeekDay(c.year, c.month, c.day), c.weekDay)
            << c.year << "-" << c.month << "-" << c.day;
}

struct NoteCase {
    const char* date;
    const char* time;
    const char* secondLine;
};

// A one-digit day arrives padded with a blank and leaves with a zero. In the last case the date is
// well formed but the time is not, and both are then taken over raw.
const NoteCase kNotes[] = {
    {"Dec 16 2026", "01:23:45", "Wednesday, December 16, 2026 - 01:23"},
    {"Jan  1 2000", "00:00:00", "Saturday, January 01, 2000 - 00:00"},
    {"Feb 29 2024", "23:59:59", "Thursday, February 29, 2024 - 23:59"},
    {"Sep  9 2025", "09:05:00", "Tuesday, September 09, 2025 - 09:05"},
    // Not the preprocessor's forms: taken over as they are.
    {"2026-12-16", "01:23:45", "2026-12-16 - 01:23:45"},
    {"Foo 16 2026", "01:23:45", "Foo 16 2026 - 01:23:45"},
    {"Dec 16 2026", "1:23", "Dec 16 2026 - 1:23"},
};

TEST(BuildNote, TwoLinesWithTheDateWrittenOut) {
    for (const auto& c : kNotes)
        EXPECT_EQ(BuildNote("GCC 12.2", c.date, c.time),
                  std::string("Compiled in GCC 12.2 on\r\n") + c.secondLine)
            << c.date << " " << c.time;
}

TEST(BuildNote, NamesTheCompilerWithItsVersion) {
    const std::string name = CompilerName();
#if defined(__GNUC__) && !defined(__clang__)
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(name.rfind("GCC " + std::to_string(__GNUC__) + ".", 0), 0u) << name;
#endif
    EXPECT_NE(name.find_first_of("0123456789"), std::string::npos) << name;
}

TEST(BuildNote, ThisBuildsDateParses) {
    const std::string note = BuildNote("X", __DATE__, __TIME__);
    // The fallback keeps the raw __DATE__, which has no comma; the written-out form has two.
    EXPECT_EQ(std::count(note.begin(), note.end(), ','), 2) << note;
}

}  // namespace
