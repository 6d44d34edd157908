// A stored window larger than the monitor's work area opens at most that size, at the
// work area's edge; a window that fits keeps its size and position.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "app/Settings.h"

namespace {

struct TFitCase {
    const char* name;
    TWindowValues stored;
    TWorkArea work;
    TWindowValues opened;
};

const TWorkArea kWork{0, 0, 1024, 738};               // a task bar at the bottom
const TWorkArea kRightMonitor{1920, 40, 3200, 1024};  // a second monitor, bar at the top

const TFitCase kFitCases[] = {
    {"Fits", {40, 30, 600, 400}, kWork, {40, 30, 600, 400}},
    {"ExactlyTheWorkArea", {0, 0, 1024, 738}, kWork, {0, 0, 1024, 738}},
    {"TooWide", {40, 30, 5000, 400}, kWork, {0, 30, 1024, 400}},
    {"TooTall", {40, 30, 600, 4000}, kWork, {40, 0, 600, 738}},
    {"TooLargeBothWays", {-200, -100, 9999, 9999}, kWork, {0, 0, 1024, 738}},
    {"LargestStoredSize", {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX}, kWork, {0, 0, 1024, 738}},
    {"OneMoreThanTheWorkArea", {10, 10, 1025, 739}, kWork, {0, 0, 1024, 738}},
    {"SecondMonitor", {2000, 100, 4000, 2000}, kRightMonitor, {1920, 40, 1280, 984}},
    {"FitsPartlyOutside", {900, 600, 500, 300}, kWork, {900, 600, 500, 300}},
    {"EmptyWorkAreaChangesNothing", {40, 30, 5000, 4000}, TWorkArea{}, {40, 30, 5000, 4000}},
};

void PrintTo(const TFitCase& c, std::ostream* os) { *os << c.name; }

class FitToWorkAreaTest : public ::testing::TestWithParam<TFitCase> {};

TEST_P(FitToWorkAreaTest, OpensAtMostTheWorkAreaSize) {
    const TFitCase& c = GetParam();
    TWindowValues w = c.stored;
    w.State = kShowMaximized;
    FitToWorkArea(w, c.work);
    EXPECT_EQ(w.Left, c.opened.Left);
    EXPECT_EQ(w.Top, c.opened.Top);
    EXPECT_EQ(w.Width, c.opened.Width);
    EXPECT_EQ(w.Height, c.opened.Height);
    EXPECT_EQ(w.State, kShowMaximized);
}

INSTANTIATE_TEST_SUITE_P(Table, FitToWorkAreaTest, ::testing::ValuesIn(kFitCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
