// The stage-2 transformation overlay: values by update, the rings, the
// closing phase, and freed pictures.
#include <gtest/gtest.h>

#include "effects/boss_overlays.h"
#include "overlay_fixture.h"
#include "platform/system.h"

namespace {

using platform::null::CallKind;

// Runs CBossTransformOverlay with random seed 3 and checks its slashes, pulse, glyph index, spark
// list and band corners at chosen updates, as well as the calls recorded from Draw. SetUp seeds
// the random source before LoadImages and Reset. The closing-phase test reseeds before each of its
// two loops, so the drawn overlay and a headless one get the same random values. From update 250
// on, Draw advances bloomCounter, which Update leaves alone. That is why an overlay that is never
// drawn still matches the drawn one in every other field.
class TransformOverlay : public OverlayNullTest {
protected:
    void SetUp() override {
        OverlayNullTest::SetUp();
        SeedRandom(3);
        o.LoadImages();
        o.Reset();
    }
    // Calls Update until counter passes lastU; it never rewinds, so the rows of a table must rise.
    void UpdateTo(int lastU) {
        while (o.counter <= lastU) o.Update();
    }
    // Counts the recorded calls that used the given image handle.
    int DrawsOf(const Calls& calls, int image) {
        int n = 0;
        for (const auto& c : calls) n += c.image == image ? 1 : 0;
        return n;
    }
    CBossTransformOverlay o;
};

TEST_F(TransformOverlay, SlashesSettleWhereTheyShould) {
    // The slash ends are exact float values, so any change in the order or the arithmetic of the
    // slash steps changes them.
    UpdateTo(40);
    EXPECT_FLOAT_EQ(o.slashA.x1, 398.400390625f);
    EXPECT_FLOAT_EQ(o.slashA.x2, 401.599853515625f);
    EXPECT_FLOAT_EQ(o.slashB.y1, 556.5997924804688f);
    EXPECT_FLOAT_EQ(o.slashB.y2, 43.40019226074219f);
    EXPECT_EQ(o.slashB.alpha, 163);
}

struct UpdateRow {
    int lastU;
    int pulseAlpha;
    double pulseScale;
    size_t glyph;
    size_t sparks;
};

TEST_F(TransformOverlay, PulseGlyphAndSparksByUpdate) {
    // Sparks first appear at 141 with one, reach 33 by 173 and stay at 33 through 200, while the
    // glyph index is back at 0 at 140 and 141.
    const UpdateRow rows[] = {
        {0, 255, 1.0, 1, 0},   {7, 195, 1.2, 2, 0},   {140, 255, 1.0, 0, 0},
        {141, 225, 1.1, 0, 1}, {173, 165, 1.3, 2, 33}, {174, 135, 1.4, 2, 33},
        {200, 255, 1.0, 3, 33},
    };
    for (const UpdateRow& r : rows) {
        SCOPED_TRACE(r.lastU);
        UpdateTo(r.lastU);
        EXPECT_EQ(o.pulseAlpha, r.pulseAlpha);
        EXPECT_NEAR(o.pulseScale, r.pulseScale, 1e-6);
        EXPECT_EQ(o.currentGlyph, r.glyph);
        EXPECT_EQ(o.sparks.size(), r.sparks);
    }
}

TEST_F(TransformOverlay, BandOpensThenItsCornersSwap) {
    // The band opens from y 209 to 391, 182 pixels about the centre line at 300.
    UpdateTo(13);
    EXPECT_FLOAT_EQ(o.band[0].y, 209.0f);
    EXPECT_FLOAT_EQ(o.band[1].y, 209.0f);
    EXPECT_FLOAT_EQ(o.band[2].y, 391.0f);
    UpdateTo(15);  // at 15: 0 with 1 and 2 with 3, then 0 with 2 and 1 with 3
    EXPECT_FLOAT_EQ(o.band[0].x, 0.0f);
    EXPECT_FLOAT_EQ(o.band[0].y, 391.0f);
    EXPECT_FLOAT_EQ(o.band[3].x, 800.0f);
    EXPECT_FLOAT_EQ(o.band[3].y, 209.0f);
}

TEST_F(TransformOverlay, RingsSkipTheirBoundaryFrames) {
    ASSERT_GE(o.emblemRight, 0) << "sample picture";
    UpdateTo(59);  // the draw sees t = counter = 60
    const Calls at60 = Record([&] { o.Draw(); });
    EXPECT_EQ(DrawsOf(at60, o.emblemRight), 0);
    // At t = 60 only the left ring draws, 24 copies; the right and large rings skip that frame and
    // draw 16 and 36 copies from t = 61.
    EXPECT_EQ(DrawsOf(at60, o.emblemLeft), 24);
    EXPECT_EQ(DrawsOf(at60, o.emblemLarge), 0);
    UpdateTo(60);
    const Calls at61 = Record([&] { o.Draw(); });
    EXPECT_EQ(DrawsOf(at61, o.emblemRight), 16);
    EXPECT_EQ(DrawsOf(at61, o.emblemLarge), 36);
    // The opaque black screen comes first.
    const Calls black = OfKind(at61, CallKind::DrawBox);
    ASSERT_FALSE(black.empty());
    // Argument 2 at 800 makes the first box span the full screen width.
    EXPECT_EQ(black[0].IntArg(2), 800);
    EXPECT_EQ(black[0].state.blendMode, BLEND_ALPHA);
}

TEST_F(TransformOverlay, ClosingPhaseCountsDrawnFramesOnly) {
    CBossTransformOverlay headless;
    headless.Reset();
    // Reseeding here makes the drawn overlay's updates use the same random values as headless's
    // updates after the second reseed.
    SeedRandom(3);
    for (int u = 0; u < 360; ++u) {
        o.Update();
        // Draw follows each even update; u = 250, 252, .. 358 fall in the closing phase, giving
        // (358 - 250) / 2 + 1 = 55 draws.
        if (u % 2 == 0) o.Draw();
    }
    SeedRandom(3);
    for (int u = 0; u < 360; ++u) headless.Update();
    EXPECT_EQ(o.bloomCounter, 55);  // the even updates 250..358 are drawn with t >= 250
    EXPECT_EQ(headless.bloomCounter, 0);
    // Everything the updates use is alike.
    EXPECT_EQ(o.counter, headless.counter);
    EXPECT_EQ(o.sparks.size(), headless.sparks.size());
    EXPECT_EQ(o.sparks.back().x, headless.sparks.back().x);
    EXPECT_EQ(o.currentGlyph, headless.currentGlyph);
    EXPECT_EQ(o.band[2].y, headless.band[2].y);
}

TEST_F(TransformOverlay, ClosingFlashOpensFromTheCentre) {
    UpdateTo(249);
    // In the closing phase each Draw advances the flash counter by itself, so these five discarded
    // draws use c = 0 to 4.
    for (int c = 0; c < 5; ++c) Record([&] { o.Draw(); });
    const Calls calls = Record([&] { o.Draw(); });  // c = 5
    const Calls boxes = OfKind(calls, CallKind::DrawBox);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].state.blendParam, 100);
    // At c = 5 the flash box reaches 500 on each side of x 400, wider than the 800-pixel screen.
    EXPECT_EQ(boxes[1].IntArg(0), 400 - 500);
    EXPECT_EQ(boxes[1].IntArg(2), 400 + 500);
    EXPECT_EQ(ImageDraws(calls), 0);
}

TEST_F(TransformOverlay, FreedPicturesDrawNothing) {
    o.FreeImages();
    // FreeImages sets the handles to -1, and Draw must then skip every image.
    EXPECT_EQ(o.emblemLarge, -1);
    UpdateTo(150);  // glyph list still from before the free: forgotten too
    EXPECT_EQ(ImageDraws(Record([&] { o.Draw(); })), 0);
    // A Reset after the free must not bring back any image draws.
    o.Reset();
    UpdateTo(150);
    EXPECT_EQ(ImageDraws(Record([&] { o.Draw(); })), 0);
}

}  // namespace
