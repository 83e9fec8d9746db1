// The stage-3 false warning: values by update, the first drawn frame, and the
// glow that only drawn frames advance.
#include <gtest/gtest.h>

#include "effects/boss_overlays.h"
#include "overlay_fixture.h"

namespace {

using platform::null::CallKind;

// Drives a CFalseWarningOverlay on the null backend and checks its fields at chosen updates, the
// boxes of the first drawn frame, and the recorded calls. SetUp loads the pictures before Reset,
// and every test then advances only through Update, via UpdateTo. The glow test runs a second
// overlay with no pictures beside the drawn one, to show that glow and barShrink move only when
// Draw runs while every other field follows updates alone.
class FalseWarning : public OverlayNullTest {
protected:
    void SetUp() override {
        OverlayNullTest::SetUp();
        o.LoadImages();
        o.Reset();
    }
    // Calls Update until counter passes lastU; if counter is already past it, nothing happens, so
    // callers must ask for rising values.
    void UpdateTo(int lastU) {
        while (o.counter <= lastU) o.Update();
    }
    CFalseWarningOverlay o;
};

struct Row {
    int lastU;
    int bandHalf, flashAlpha, leftPanel, bannerHalf, pulseAlpha;
};

TEST_F(FalseWarning, ValuesByUpdate) {
    // The rows share one overlay and each continues from the last, so lastU must rise down the
    // table.
    const Row rows[] = {
        {0, 19, 235, 40, 0, 255},      {6, 133, 115, 280, 0, 255},   {19, 133, 115, 800, 0, 255},
        {55, 133, 115, 800, 256, 255}, {59, 133, 115, 800, 256, 155}, {60, 133, 115, 800, 256, 200},
        {186, 154, 245, 800, 256, 50}, {197, 0, 0, 800, 256, 25},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.lastU);
        UpdateTo(r.lastU);
        EXPECT_EQ(o.bandHalf, r.bandHalf);
        EXPECT_EQ(o.flashAlpha, r.flashAlpha);
        EXPECT_EQ(o.leftPanel, r.leftPanel);
        EXPECT_EQ(o.bannerHalf, r.bannerHalf);
        EXPECT_EQ(o.pulseAlpha, r.pulseAlpha);
    }
    UpdateTo(200);
    o.Update();  // u = 201: everything starts over, pictures kept
    EXPECT_EQ(o.counter, 0);
    EXPECT_EQ(o.rightPanel, 800);
    EXPECT_GE(o.banner, 0);
}

TEST_F(FalseWarning, FirstDrawnFrameShowsPanelsBandAndFlash) {
    UpdateTo(0);
    // The four boxes come in order: left panel, right panel, band, then the white flash, whose
    // alpha 235 matches the first row of ValuesByUpdate.
    const Calls boxes = OfKind(Record([&] { o.Draw(); }), CallKind::DrawBox);
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].IntArg(2), 40);   // left panel's right edge
    EXPECT_EQ(boxes[1].IntArg(2), 760);  // right panel's left edge
    EXPECT_EQ(boxes[2].IntArg(1), 281);  // band 19 each side
    EXPECT_EQ(boxes[3].state.blendParam, 235);
    EXPECT_EQ(static_cast<unsigned>(boxes[3].Arg(4)), 0xFFFFFFu);
}

TEST_F(FalseWarning, GlowAndBarShrinkFollowDrawnFramesOnly) {
    CFalseWarningOverlay headless;
    headless.Reset();
    for (int u = 0; u < 200; ++u) {
        o.Update();
        headless.Update();
        // Only even updates are drawn, so glow and barShrink count only those drawn frames that
        // fall in their windows.
        if (u % 2 == 0) o.Draw();
    }
    EXPECT_EQ(o.glow, 50);       // drawn t = 25, 27, .. 43
    EXPECT_EQ(o.barShrink, 20);  // drawn t = 181, .. 199
    // Never drawn, so its glow stays at its reset value while its counter and scrolls still match
    // the drawn overlay.
    EXPECT_EQ(headless.glow, 0);
    EXPECT_EQ(o.counter, headless.counter);
    EXPECT_EQ(o.bandHalf, headless.bandHalf);
    EXPECT_EQ(o.barScroll, headless.barScroll);
    EXPECT_EQ(o.patternScroll, headless.patternScroll);
}

TEST_F(FalseWarning, FreedPicturesDrawNothing) {
    // Frees the pictures that SetUp loaded; the overlay must then skip every image draw but keep
    // drawing its boxes.
    o.FreeImages();
    UpdateTo(100);
    const Calls calls = Record([&] { o.Draw(); });
    EXPECT_EQ(ImageDraws(calls), 0);
    EXPECT_FALSE(OfKind(calls, CallKind::DrawBox).empty());  // the shapes still show
}

}  // namespace
