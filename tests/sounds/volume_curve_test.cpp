#include <gtest/gtest.h>

#include "core/sound_volume.h"

TEST(PercentToVolume, FollowsThePowerOfTwoCurveAndClamps) {
    struct Case {
        float percent;
        int volume;  // after the caller's truncation
    };
    const Case cases[] = {
        {100.0f, 255},  // 2^8 = 256, clamped
        {150.0f, 255},  // percents above 100 count as 100
        {99.0f, 242},   // 2^7.92
        {75.0f, 64},
        {50.0f, 16},
        {25.0f, 4},
        {12.5f, 2},
        {1.0f, 1},
        {0.0f, 1},      // the curve itself never reaches 0: callers test the percent
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>(PercentToVolume(c.percent)), c.volume) << c.percent << " %";
    }
}

TEST(PercentToVolume, NeverFallsWhenThePercentRises) {
    float previous = PercentToVolume(0.0f);
    for (int p = 1; p <= 120; ++p) {
        float v = PercentToVolume(static_cast<float>(p));
        EXPECT_GE(v, previous) << p;
        EXPECT_LE(v, 255.0f) << p;
        previous = v;
    }
}
