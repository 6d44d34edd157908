// The first-run window size follows the monitor's resolution; a stored size is never
// replaced by it, only scaled from the resolution it was saved at.
#include <gtest/gtest.h>

#include <string>

#include "app/Settings.h"
#include "testkit/SettingsText.h"

namespace {

// DefaultWindowAt turns a resolution into a default size, and LoadSettingsText takes that as the
// fallback for what the file leaves out. Each row runs through three tests: the scaled size alone,
// its use when no size is stored, and its giving way to a stored one.
struct TDefaultCase {
    int dpi;
    int32_t width;
    int32_t height;
};

class WindowDefaultsAtDpi : public ::testing::TestWithParam<TDefaultCase> {};

// The size is 512 by 350 times dpi / 96, halves rounded up: at 120 the height is 437.5 and becomes
// 438.
TEST_P(WindowDefaultsAtDpi, ScaleTheDesignSizeToTheNearestPixel) {
    const TDefaultCase& c = GetParam();
    const TWindowValues w = DefaultWindowAt(c.dpi);
    EXPECT_EQ(w.Width, c.width);
    EXPECT_EQ(w.Height, c.height);
    EXPECT_EQ(w.State, kShowNormal);
}

TEST_P(WindowDefaultsAtDpi, AreUsedAndCentredWhenTheFileHasNoSize) {
    const TDefaultCase& c = GetParam();
    const TWindowValues w =
        LoadSettingsText("[Window]\r\nState=0\r\n", 1920, 1080, DefaultWindowAt(c.dpi)).w;
    EXPECT_EQ(w.Width, c.width);
    EXPECT_EQ(w.Height, c.height);
    EXPECT_EQ(w.Left, (1920 - c.width) / 2);
    EXPECT_EQ(w.Top, (1080 - c.height) / 2);
}

TEST_P(WindowDefaultsAtDpi, NeverReplaceAStoredSize) {
    const TDefaultCase& c = GetParam();
    // Saved at this very resolution: the stored pixels.
    const std::string dpi = "Dpi=" + std::to_string(c.dpi) + "\r\n";
    const TWindowValues w = LoadSettingsText("[Window]\r\nWidth=600\r\nHeight=410\r\n" + dpi, 1920,
                                             1080, DefaultWindowAt(c.dpi))
                                .w;
    EXPECT_EQ(w.Width, 600);
    EXPECT_EQ(w.Height, 410);
    EXPECT_EQ(w.Left, 660);
    // Saved at 96 (no Dpi): the same size on the screen, not the default.
    const TWindowValues at96 = LoadSettingsText("[Window]\r\nWidth=600\r\nHeight=410\r\n", 1920,
                                                1080, DefaultWindowAt(c.dpi))
                                   .w;
    EXPECT_EQ(at96.Width, ScaleFromDesignDpi(600, c.dpi));
    EXPECT_EQ(at96.Height, ScaleFromDesignDpi(410, c.dpi));
    EXPECT_EQ(at96.Left, (1920 - at96.Width) / 2);
}

INSTANTIATE_TEST_SUITE_P(Table, WindowDefaultsAtDpi,
                         ::testing::Values(TDefaultCase{96, 512, 350}, TDefaultCase{120, 640, 438},
                                           TDefaultCase{144, 768, 525}, TDefaultCase{168, 896, 613},
                                           TDefaultCase{192, 1024, 700}));

// A dpi of 0 must act like 96, not shrink the window to nothing.
TEST(WindowDefaults, AnUnknownResolutionGivesTheDesignSize) {
    const TWindowValues w = DefaultWindowAt(0);
    EXPECT_EQ(w.Width, FirstRunSettings().w.Width);
    EXPECT_EQ(w.Height, FirstRunSettings().w.Height);
}

}  // namespace
