// The title and menu background: its rings, streaks, detail levels and its
// pictures across a stage (freed) and back in the menus (reloaded).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "backgrounds/title_background.h"
#include "harness/game_harness.h"
#include "platform/platform.h"
#include "scenes/stage_start.h"

namespace {

using platform::null::CallKind;
using platform::null::Recorder;

// Rings start 45° apart. After the first update every offset is still zero. After 200 more updates
// the radius is 200, and rings 0 and 4 (180° apart) are more than 300 pixels apart, against at
// most 400 for two opposite points.
TEST(RingSprite, EightRingsStartTogetherAndSeparateAsTheRadiusGrows) {
    CRingSprite rings[8];
    for (int i = 0; i < 8; ++i) rings[i].Init(45.0f * float(i), 0);
    for (CRingSprite& r : rings) r.Update();
    for (const CRingSprite& r : rings) EXPECT_EQ(std::abs(r.offsetX) + std::abs(r.offsetY), 0);
    for (int f = 1; f <= 200; ++f)
        for (CRingSprite& r : rings) r.Update();
    EXPECT_EQ(rings[0].radius, 200);
    EXPECT_GT(std::hypot(rings[0].offsetX - rings[4].offsetX, rings[0].offsetY - rings[4].offsetY), 300.0);
}

// 1201 updates (f = 0..1200) make one full cycle: the radius returns to 0, the ring's frame
// restarts at 1 and the angular speed is back to 1.
TEST(RingSprite, OneCycleReturnsTheRadiusToZeroAndRestartsTheTimeline) {
    CRingSprite r;
    r.Init(0.0f, 0);
    for (int f = 0; f <= 1200; ++f) r.Update();
    EXPECT_EQ(r.radius, 0);
    EXPECT_EQ(r.frame, 1);
    EXPECT_FLOAT_EQ(r.angularSpeed, 1.0f);
}

// After 40 updates, entries 0 and 1 both hold the newest x. Entry k for k ≥ 2 holds the position
// k−1 updates older, so entry 2 is xs[38] and entry 10 is xs[30].
TEST(RingSprite, TrailHoldsTheNewestPositionTwiceThenOlderOnes) {
    CRingSprite r;
    r.Init(0.0f, 0);
    int xs[40];
    for (int f = 0; f < 40; ++f) {
        r.Update();
        xs[f] = r.offsetX;
    }
    EXPECT_EQ(r.trailX[0], xs[39]);
    EXPECT_EQ(r.trailX[1], xs[39]);
    for (int k = 2; k <= 10; ++k) EXPECT_EQ(r.trailX[k], xs[39 - (k - 1)]) << "entry " << k;
}

// DrawRecorded brackets one Draw with the recorder, so Recorder::Find and Recorder::Calls see only
// that draw.
struct TitleLoaded : ::testing::Test {
    harness::GameHarness h;
    CTitleBackground& bg() { return h.Game().titleBackground; }
    void SetUp() override { ASSERT_TRUE(h.Started()); }
    void DrawRecorded() {
        Recorder::Start();
        bg().Draw();
        Recorder::Stop();
    }
};

// Every frame draws 40 streaks. Each starts at x = 800 on a 15-pixel row (y = 0..585) and ends
// between x = 692 and x = 792, with blend 100.
TEST_F(TitleLoaded, StreaksStayWithin108PixelsOfTheRightEdge) {
    for (int frame = 0; frame < 20; ++frame) {
        bg().Update();
        DrawRecorded();
        const auto lines = Recorder::Find(CallKind::DrawLine);
        ASSERT_EQ(lines.size(), 40u);
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].IntArg(0), 800);
            EXPECT_EQ(lines[i].IntArg(1), int(i) * 15);
            EXPECT_GE(lines[i].IntArg(2), 800 - 108);
            EXPECT_LE(lines[i].IntArg(2), 800 - 8);
            EXPECT_EQ(lines[i].state.blendParam, 100);
        }
    }
}

// Level 1 drops the ring particles and level 2 also drops layer 7. The 40 streaks are drawn at
// every level.
TEST_F(TitleLoaded, DetailLevelsLeaveOutRingsThenTheUpperLayers) {
    for (int i = 0; i < 10; ++i) bg().Update();
    const int particle = bg().rings[0].image;
    const int ringLayer = bg().layers[7].image;  // L8
    struct Level {
        int level;
        bool rings, upperLayers;
    };
    for (const Level& l : {Level{0, true, true}, Level{1, false, true}, Level{2, false, false}}) {
        bg().detailLevel = l.level;
        DrawRecorded();
        const auto draws = Recorder::Find(CallKind::DrawImageRotated);
        auto uses = [&](int image) {
            return std::any_of(draws.begin(), draws.end(), [&](const auto& c) { return c.image == image; });
        };
        EXPECT_EQ(uses(particle), l.rings) << "level " << l.level;
        EXPECT_EQ(uses(ringLayer), l.upperLayers) << "level " << l.level;
        EXPECT_EQ(Recorder::Find(CallKind::DrawLine).size(), 40u);
    }
}

TEST_F(TitleLoaded, AStageFreesThePicturesAndLeavingReloadsThemWhereTheAnimationWas) {
    for (int i = 0; i < 30; ++i) bg().Update();
    const int angleBefore = int(bg().layers[7].angle);
    // With the pictures freed, no draw may use a handle of 1 or more.
    bg().FreeImages();
    DrawRecorded();
    for (const auto& c : Recorder::Calls()) EXPECT_LT(c.image, 1) << c.Name() << " drew a freed picture";
    // Reloading gives each layer a handle whose size query succeeds, while the animation state is
    // kept: layer 7's angle is unchanged.
    bg().ReloadImages();
    for (const CBgLayer& l : bg().layers) {
        int w = 0, hgt = 0;
        EXPECT_EQ(GetImageSize(l.image, &w, &hgt), 0) << "kind " << l.kind;
    }
    EXPECT_EQ(int(bg().layers[7].angle), angleBefore);
    DrawRecorded();
    EXPECT_GT(Recorder::Find(CallKind::DrawImageRotated).size(), 20u);
}

}  // namespace
