// The Diruvirode summon overlay: values by update, the echo list, and the
// layered draw that must end on the back buffer.
#include <gtest/gtest.h>

#include <memory>

#include "effects/boss_overlays.h"
#include "overlay_fixture.h"
#include "platform/system.h"

namespace {

using platform::null::CallKind;

// Drives CBossSummonOverlay with a fixed random seed and checks its sprites, found by kind,
// together with its echo list, its boxes, and the calls recorded while it draws into its four
// off-screen layers. SetUp seeds the random source before it constructs and resets the overlay, so
// the random parts repeat on every run. UpdateTo advances through Update alone; the zoom test
// alternates Draw and Update because the ending zoom moves only on drawn frames. Draw must leave
// the back buffer as the target, also when a layer image is missing.
class SummonOverlay : public OverlayNullTest {
protected:
    void SetUp() override {
        OverlayNullTest::SetUp();
        SeedRandom(5);
        o = std::make_unique<CBossSummonOverlay>();
        o->Reset();
    }
    void UpdateTo(int lastC) {
        while (o->counter <= lastC) o->Update();
    }
    std::unique_ptr<CBossSummonOverlay> o;
};

struct SpriteRow {
    int lastC;
    int kind;
    bool visible;
    int alpha;
};

// The rows run in order on one overlay, so lastC must never fall; rows with the same lastC read
// different kinds from the same state.
TEST_F(SummonOverlay, SpritesByUpdate) {
    const SpriteRow rows[] = {
        {0, 7, false, 255},  {1, 7, true, 255},                         // ready: t 1..79
        {17, 8, true, 0},    {18, 8, true, -15},                        // pulse p = 17, 18
        {19, 11, true, 190}, {32, 17, true, 2},   {33, 17, false, 0},   // the character fades
        {39, 11, true, 0},   {59, 12, true, 0},
        {60, 2, true, 200},                                             // multiple of 20 and 3
        {79, 7, true, 255},  {80, 7, false, 255}, {80, 9, false, 255},  // go: t 81..119
        {81, 9, true, 255},  {81, 15, true, 145},
    };
    for (const SpriteRow& r : rows) {
        SCOPED_TRACE(::testing::Message() << "kind " << r.kind << " after update " << r.lastC);
        UpdateTo(r.lastC);
        // Find must return a sprite for every kind in the table; a missing kind would dereference
        // a null pointer.
        const CSummonSprite& s = *o->Find(r.kind);
        EXPECT_EQ(s.visible, r.visible);
        EXPECT_EQ(s.alpha, r.alpha);
        // Kind 2 at c = 60 must also be multiply-blended and mirrored.
        if (r.kind == 2) {
            EXPECT_EQ(s.blend, BLEND_MULTIPLY);
            EXPECT_TRUE(s.mirrored);
        }
    }
}

TEST_F(SummonOverlay, BoxesOpenAndEchoesComeAndGo) {
    UpdateTo(0);
    ASSERT_EQ(o->echoes.size(), 1u);  // made at c = 0, advanced from the next update
    EXPECT_EQ(o->echoes[0].t, 0);
    // Tracks the largest echo count seen while updating up to counter 119; the test expects a peak
    // of 11.
    size_t most = 0;
    while (o->counter < 119) {
        o->Update();
        most = std::max(most, o->echoes.size());
    }
    EXPECT_EQ(most, 11u);
    EXPECT_FALSE(o->echoes.empty());
    // Every echo still alive at the end has t of at most 51.
    for (const CSummonSprite& e : o->echoes) EXPECT_LE(e.t, 51);
    for (const SummonBox& b : o->boxes) {
        EXPECT_TRUE(b.active);
        EXPECT_EQ(b.width, 182);
        EXPECT_EQ(b.height, 82);
    }
}

TEST_F(SummonOverlay, DrawComposesOffScreenAndEndsOnTheBackBuffer) {
    ASSERT_GE(o->layers[3].image, 0) << "layers made on the null backend";
    UpdateTo(49);
    const Calls calls = Record([&] { o->Draw(); });
    EXPECT_EQ(GetDrawTarget(), DRAW_TARGET_BACK);
    const Calls clears = OfKind(calls, CallKind::ClearDrawTarget);
    // One clear per layer, in layer order, each made while that layer's image is the draw target.
    ASSERT_EQ(clears.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(clears[size_t(i)].state.target, o->layers[size_t(i)].image);
    // The black band masks the message in layer 2.
    const Calls boxes = OfKind(calls, CallKind::DrawBox);
    bool band = false;
    // The band is a box drawn into layers[1] with arguments 1 and 3 equal to 150 and 452.
    for (const auto& b : boxes)
        band |= b.state.target == o->layers[1].image && b.IntArg(1) == 150 && b.IntArg(3) == 452;
    EXPECT_TRUE(band);
    // The last image draw is the composite on the back buffer at full alpha.
    const Calls draws = OfKind(calls, CallKind::DrawImageRotated);
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws.back().image, o->layers[3].image);
    EXPECT_EQ(draws.back().state.target, DRAW_TARGET_BACK);
    EXPECT_EQ(draws.back().state.blendParam, 255);
}

TEST_F(SummonOverlay, EndingZoomCountsDrawnFramesAndASecondSummonStartsAfresh) {
    UpdateTo(84);  // draws see c = 85 .. 87
    // Draw runs before Update here, so the three draws see c = 85, 86 and 87. Going from 1.0 to
    // 1.3 and from 255 to 243 means 0.1 of scale and 4 of alpha per drawn frame.
    for (int i = 0; i < 3; ++i) {
        o->Draw();
        o->Update();
    }
    EXPECT_NEAR(o->layers[0].scale, 1.3, 1e-6);
    EXPECT_EQ(o->layers[1].alpha, 255 - 12);
    // Reset must put back the scale, the counter and the empty echo list, so a second summon
    // starts from the same state as the first.
    o->Reset();
    EXPECT_EQ(o->layers[0].scale, 1.0);
    EXPECT_EQ(o->counter, 0);
    EXPECT_TRUE(o->echoes.empty());
}

TEST_F(SummonOverlay, WithoutALayerNothingIsDrawn) {
    o->layers[2].image = -1;  // as if the off-screen image could not be made
    // A stray target is set before Draw to check that Draw restores the back buffer even when it
    // stops before clearing any layer.
    const int stray = MakeDrawableImage(16, 16);
    SetDrawTarget(stray);
    UpdateTo(10);
    const Calls calls = Record([&] { o->Draw(); });
    EXPECT_EQ(ImageDraws(calls), 0);
    EXPECT_TRUE(OfKind(calls, CallKind::ClearDrawTarget).empty());
    EXPECT_EQ(GetDrawTarget(), DRAW_TARGET_BACK);
}

}  // namespace
