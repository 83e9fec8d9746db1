// One explosion frame drawn on a real OpenGL context: its cell lands where
// it belongs, translucent, and nothing else is touched.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/game_system.h"
#include "effects/explosions.h"
#include "harness/game_harness.h"
#include "platform/graphics.h"
#include "platform/video.h"
#include "support/pin_libraries.h"

namespace {

TEST(ExplosionPicture, AFrameOfTheLargeBlastLightsOnlyItsCellTranslucently) {
    harness::GameSetup setup;
    setup.glVideo = true;
    harness::GameHarness h(setup);
    // A false Started() means the harness found no OpenGL 3.3 context, so the test stops here
    // instead of reading back pixels that were never drawn.
    ASSERT_TRUE(h.Started()) << "no OpenGL 3.3 context (SDL_VIDEODRIVER=offscreen needs Mesa)";
    testsupport::PinLoadedLibraries();
    h.EnterStage(1);
    CGameSystem& game = h.Game();
    // With the effects pool emptied, the blast made below is the only effect in it.
    game.Pool(TaskPoolId::Effects).DeleteAll();
    // The test needs a handle for cell 2 of explosion2; a handle of -1 stops it before anything is
    // drawn.
    ASSERT_NE(game.images.explosion2[2], -1);

    auto* blast = new CExplode(1001, 400.0f, 300.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(blast, nullptr);
    for (int i = 0; i < 4; ++i) blast->Update();  // frame 4: cell 2
    SetDrawTarget(DRAW_TARGET_BACK);
    // The state is set to no blending and full brightness before the draw, so the blast's
    // translucency can only come from its own draw, and the blend-mode check at the end can see
    // what the draw left behind.
    SetBlendMode(BLEND_NONE, 0);
    SetDrawBrightness(255, 255, 255);
    // Clearing to 0 makes every non-black pixel in the window one the blast drew.
    ClearDrawTarget(0);
    blast->Draw(0.0f);

    // The 128 × 128 cell has its top-left corner at (336, 236).
    constexpr int kLeft = 300, kTop = 200, kSize = 200;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(platform::ReadDrawTargetPixels(DRAW_TARGET_BACK, kLeft, kTop, kSize, kSize, rgba));
    // The bounds start inverted (min at kSize, max at -1), so the first lit pixel sets all four.
    int minX = kSize, minY = kSize, maxX = -1, maxY = -1, lit = 0, brightest = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const uint8_t* p = &rgba[(static_cast<size_t>(y) * kSize + x) * 4];
            // Brightness is the largest of R, G and B; the read-back alpha byte is ignored.
            const int level = std::max({p[0], p[1], p[2]});
            if (level == 0) continue;
            ++lit;
            brightest = std::max(brightest, level);
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    ASSERT_GT(lit, 0) << "the cell drew nothing";
    // Window coordinates plus (300, 200) give screen coordinates, so the lit box must lie within
    // 336..463 across and 236..463 down.
    EXPECT_GE(minX + kLeft, 336);
    EXPECT_LT(maxX + kLeft, 336 + 128);
    EXPECT_GE(minY + kTop, 236);
    EXPECT_LT(maxY + kTop, 236 + 128);
    // Alpha 150 over black: no pixel comes out brighter than 150 / 255 of white.
    EXPECT_LE(brightest, 151);
    int mode = -1, param = -1;
    GetBlendMode(&mode, &param);
    // The draw must leave the blend mode as BLEND_NONE, the mode set before it.
    EXPECT_EQ(mode, BLEND_NONE);
    delete blast;
}

}  // namespace
