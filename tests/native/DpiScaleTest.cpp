// Scaling a 96-dpi length to a resolution, and a length from one resolution to another:
// rounded as MulDiv rounds, with no overflow.
#include <gtest/gtest.h>

#include <limits>

#include "support/base/VnDpi.h"

namespace {

struct TScaleCase {
    const char* title;
    int value;
    int dpi;
    int scaled;
};

void PrintTo(const TScaleCase& c, std::ostream* os) { *os << c.title; }

const TScaleCase kCases[] = {
    {"the design resolution keeps it", 13, 96, 13},
    {"a half goes up", 1, 144, 2},
    {"three quarters go up", 3, 120, 4},
    {"a quarter goes down", 1, 120, 1},
    {"a negative half goes away from zero", -1, 144, -2},
    {"a negative height as the fonts take it", -11, 120, -14},
    {"the window's first-run width", 512, 168, 896},
    {"the window's first-run height", 350, 120, 438},
    {"nothing at no resolution", 500, 0, 0},
    {"no overflow of the product", 30000000, 192, 60000000},
    {"held at the top of the range", std::numeric_limits<int>::max(), 192,
     std::numeric_limits<int>::max()},
    {"held at the bottom of the range", std::numeric_limits<int>::min(), 192,
     std::numeric_limits<int>::min()},
};

class DpiScaleTest : public ::testing::TestWithParam<TScaleCase> {};

TEST_P(DpiScaleTest, RoundsAsMulDivRounds) {
    const TScaleCase& c = GetParam();
    EXPECT_EQ(ScaleFromDesignDpi(c.value, c.dpi), c.scaled);
}

INSTANTIATE_TEST_SUITE_P(Table, DpiScaleTest, ::testing::ValuesIn(kCases));

TEST(DpiScaleBetween, FromAnyResolutionToAnother) {
    for (const TScaleCase& c : kCases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(ScaleBetweenDpi(c.value, kDesignDpi, c.dpi), c.scaled) << "as from 96";
    }
    EXPECT_EQ(ScaleBetweenDpi(1024, 192, 96), 512);
    EXPECT_EQ(ScaleBetweenDpi(700, 192, 144), 525);
    EXPECT_EQ(ScaleBetweenDpi(437, 120, 144), 524);  // 524.4
    EXPECT_EQ(ScaleBetweenDpi(5, 120, 132), 6);      // 5.5: a half goes up
    EXPECT_EQ(ScaleBetweenDpi(-5, 120, 132), -6);    // and away from zero
    EXPECT_EQ(ScaleBetweenDpi(777, 144, 144), 777);
    EXPECT_EQ(ScaleBetweenDpi(777, 0, 192), 777) << "no resolution to scale from";
    EXPECT_EQ(ScaleBetweenDpi(std::numeric_limits<int>::max(), 96, 192),
              std::numeric_limits<int>::max());
}

}  // namespace
