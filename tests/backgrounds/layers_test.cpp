// The layer records on their own: the title layers' motions, the timed
// layers' schedules and the size fields a failed size query leaves.
#include <gtest/gtest.h>

#include "backgrounds/bg_layer.h"

namespace {

TEST(BgLayer, KindOnePulsesUpToHalfThePeriodAndRestarts) {
    CBgLayer layer;
    layer.Init(1, 0);
    for (int i = 0; i < 150; ++i) layer.Update();
    EXPECT_EQ(layer.blendParam, 150);  // phase 150 = period / 2
    EXPECT_EQ(layer.blendMode, 1);
    for (int i = 150; i < 299; ++i) layer.Update();
    EXPECT_EQ(layer.phase, 299);
    EXPECT_EQ(layer.blendParam, 1);
    layer.Update();
    EXPECT_EQ(layer.phase, 0);
    EXPECT_EQ(layer.blendParam, 0);
}

TEST(BgLayer, KindTwoDriftsOneOpenPassOf1082Updates) {
    CBgLayer layer;
    layer.Init(2, 0);
    for (int i = 0; i < 1082; ++i) layer.Update();
    EXPECT_EQ(layer.frame, 1);       // reset to 0 by the last update, then counted
    EXPECT_EQ(layer.offsetX, 20);    // the pass does not close: 20 pixels further right
    EXPECT_EQ(layer.offsetY, 0);
    EXPECT_EQ(layer.blendParam, 80);
    EXPECT_NEAR(layer.scale, 3.0 + 0.22, 0.001);  // and about a fifth larger
}

TEST(BgLayer, KindThreeAlphaBlendsOnEveryFifthFrame) {
    CBgLayer layer;
    layer.Init(3, 0);
    for (int f = 0; f < 12; ++f) {
        layer.Update();  // f was the frame before this update
        EXPECT_EQ(layer.blendMode, f % 5 == 0 ? 1 : 2) << "frame " << f;
    }
}

TEST(BgLayer, KindFourScrollsUpAndWrapsAt512) {
    CBgLayer layer;
    layer.Init(4, 0);
    layer.Update();
    EXPECT_EQ(layer.offsetY, 511);
    for (int i = 1; i < 512; ++i) layer.Update();
    EXPECT_EQ(layer.offsetY, 0);
    layer.Update();
    EXPECT_EQ(layer.offsetY, 511);
}

TEST(TimedLayer, FallingFlowerFadesInAndOutTwice) {
    CTimedLayer layer;
    layer.Init(1, 0, 1, false);
    struct Step {
        int frame;
        bool visible;
        int alpha;
    };
    // Frame by frame from 0: hidden before 2000, 150 at 2000, 255 at 2053,
    // 0 by 2385, hidden from 2391, back at 3300.
    const Step steps[] = {{1999, false, -1}, {2000, true, 150}, {2053, true, 255}, {2385, true, 0},
                          {2390, true, 0},   {2391, false, 0},  {3299, false, 0}, {3300, true, 150}};
    int f = 0;
    for (const Step& s : steps) {
        for (; f <= s.frame; ++f) layer.Update(f);
        EXPECT_EQ(layer.moving, s.visible) << "frame " << s.frame;
        if (s.alpha >= 0) {
            EXPECT_EQ(layer.blendParam, s.alpha) << "frame " << s.frame;
        }
    }
    EXPECT_EQ(layer.offsetY, -400 + 3);  // falls 3 pixels a frame from 400 above
    EXPECT_EQ(layer.offsetX, 800);       // the left-hand copy starts on the right
}

TEST(TimedLayer, GrowingIvyJumpsBackTo250AtFrame1950) {
    CTimedLayer layer;
    layer.Init(6, 0, 0, true);
    for (int f = 0; f <= 1949; ++f) layer.Update(f);
    EXPECT_TRUE(layer.moving);
    EXPECT_EQ(layer.offsetX, 800);
    EXPECT_EQ(layer.offsetY, 300);
    EXPECT_LT(layer.blendParam, 250);
    layer.Update(1950);
    EXPECT_EQ(layer.blendParam, 250);
    for (int f = 1951; f <= 2051; ++f) layer.Update(f);
    EXPECT_FALSE(layer.moving);
}

TEST(LayerSizes, AFailedSizeQueryLeavesZeroNotGarbage) {
    CScrollLayer scroll;
    scroll.tileWidth = scroll.tileHeight = 77;
    scroll.Init(12345, 2, 15);  // stage 2 keeps the measured size
    EXPECT_EQ(scroll.tileWidth, 0);
    EXPECT_EQ(scroll.tileHeight, 0);
    CTimedLayer timed;
    timed.imageWidth = timed.imageHeight = 77;
    timed.Init(1, 12345, 1, false);
    EXPECT_EQ(timed.imageWidth, 0);
    EXPECT_EQ(timed.imageHeight, 0);
}

}  // namespace
