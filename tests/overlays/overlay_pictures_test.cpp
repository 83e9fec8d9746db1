// One frame of each overlay on an off-screen OpenGL context, checked by the
// colour of a region: the pictures land where the overlay puts them, and the
// draw target is the back buffer again afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "effects/approach_overlay.h"
#include "effects/boss_overlays.h"
#include "platform_gl/gl_video.h"

namespace {

class OverlayPicture : public GlVideo {
protected:
    void SetUp() override {
        GlVideo::SetUp();
        oldDir_ = std::filesystem::current_path();
        std::filesystem::current_path(ORBALUNE_GAME_DIR);
    }
    void TearDown() override {
        std::filesystem::current_path(oldDir_);
        GlVideo::TearDown();
    }
    // The sum of the three components averaged over a w x h region.
    static double Brightness(int x, int y, int w, int h) {
        double sum = 0;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                const testpng::Rgba c = Rgb(x + i, y + j);
                sum += c.r + c.g + c.b;
            }
        return sum / (w * h);
    }
    static void FillWhite() {
        SetBlendMode(BLEND_NONE, 255);
        DrawBox(0, 0, 800, 600, GetColorValue(255, 255, 255), 1);
    }

private:
    std::filesystem::path oldDir_;
};

TEST_F(OverlayPicture, ApproachWarningBannersAreBrighterThanTheScreenAroundThem) {
    CApproachOverlay o;
    o.LoadImages();
    ASSERT_GE(o.ImageOf(31), 0);
    o.Init();
    o.UpdateWarning(0);
    o.DrawWarning(1);
    EXPECT_EQ(GetDrawTarget(), DRAW_TARGET_BACK);
    // The strips run along y 50 and y 550; the rows between show only the
    // full-screen layers underneath them.
    const double top = Brightness(600, 45, 40, 10);
    const double bottom = Brightness(600, 545, 40, 10);
    const double between = Brightness(600, 100, 40, 10);
    EXPECT_GT(top, between + 40) << "between " << between;
    EXPECT_GT(bottom, between + 40);
}

TEST_F(OverlayPicture, WelcomeOpensWithADarkVeil) {
    CApproachOverlay o;
    o.LoadImages();
    o.Init();
    FillWhite();
    o.UpdateWelcome(0);
    o.DrawWelcome(0);
    EXPECT_EQ(GetDrawTarget(), DRAW_TARGET_BACK);
    // A corner outside the rings: black at alpha 200 over white, plus the
    // faint additive layer.
    EXPECT_LT(Brightness(770, 570, 10, 10), 3 * 160);
}

TEST_F(OverlayPicture, ExplosionFlashFillsTheMiddleAndLeavesTheCorner) {
    CBossExplosionBankSet set;
    ASSERT_GE(set.Image(2), 0);
    for (int t = 0; t <= 421; ++t) set.Update(400, 300, t);
    set.Draw(422);
    EXPECT_EQ(GetDrawTarget(), DRAW_TARGET_BACK);
    // Bank 2 flashes at scale 3 (768 pixels wide) about the centre.
    EXPECT_GT(Brightness(560, 380, 20, 20), 60);
    EXPECT_EQ(Brightness(2, 2, 8, 8), 0);
}

TEST_F(OverlayPicture, TransformationShowsTheNoiseBandOnBlack) {
    CBossTransformOverlay o;
    o.LoadImages();
    ASSERT_GE(o.noise, 0);
    o.Reset();
    while (o.counter < 60) o.Update();
    FillWhite();
    o.Draw();
    EXPECT_EQ(GetDrawTarget(), DRAW_TARGET_BACK);
    EXPECT_EQ(Brightness(245, 95, 10, 10), 0);   // the black screen above the band
    EXPECT_GT(Brightness(245, 295, 10, 10), 60);  // the band, open from y 209 to 391
    o.FreeImages();
}

TEST_F(OverlayPicture, SummonCompositeReachesTheScreen) {
    CBossSummonOverlay o;
    ASSERT_GE(o.layers[3].image, 0);
    o.Reset();
    while (o.counter < 50) o.Update();
    o.Draw();
    EXPECT_EQ(GetDrawTarget(), DRAW_TARGET_BACK);
    // The opaque first background fills layer 1, so the composite covers the
    // screen; a corner away from the boxes and captions shows it.
    EXPECT_GT(Brightness(20, 560, 10, 10), 30);
}

TEST_F(OverlayPicture, FalseWarningBandIsGreenAndTheTopLeftStaysDark) {
    CFalseWarningOverlay o;
    o.LoadImages();
    o.Reset();
    while (o.counter < 100) o.Update();
    o.Draw();
    EXPECT_EQ(GetDrawTarget(), DRAW_TARGET_BACK);
    const testpng::Rgba band = Rgb(50, 250);
    EXPECT_GT(band.g, band.r);
    EXPECT_EQ(Brightness(40, 40, 10, 10), 0);
    o.FreeImages();
}

}  // namespace
