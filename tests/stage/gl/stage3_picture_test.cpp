// The stage-3 climb drawn on the off-screen OpenGL context with the
// generated pictures, at three moments: the core between the walls, the head
// with its eyes open, and the shaft the camera falls down. The scenery must
// cover much of the field where it stands, and move as the camera moves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/game_system.h"
#include "harness/game_harness.h"
#include "platform/platform.h"
#include "platform/video.h"
#include "stage/stage3_scenery.h"
#include "support/back_pixels.h"
#include "support/gl_stage.h"
#include "support/pin_libraries.h"

namespace {

using testsupport::Colour;
using testsupport::Difference;
using testsupport::PixelAt;

class Stage3Picture : public ::testing::Test {
protected:
    void SetUp() override {
        // Through the stage start, which loads the scenery's pictures.
        h = testsupport::StartStageOnGl(3, 2);
        ASSERT_TRUE(h->Started()) << "no OpenGL 3.3 context (SDL_VIDEODRIVER=offscreen needs Mesa)";
    }
    CStage3Scenery& scenery() { return h->Game().stage3Scenery; }
    // The timeline up to stage time t, without the objects it makes.
    void RunTo(int32_t t) {
        for (; time <= t; ++time) {
            // As if each frame were drawn: only the last frame's sectors stay.
            scenery().sectorsLeft = scenery().sectorsRight = 0;
            scenery().RunTimeline(time, 0);
            for (TaskPoolId id : {TaskPoolId::Enemies, TaskPoolId::Bosses, TaskPoolId::EnemyBullets,
                                  TaskPoolId::Effects, TaskPoolId::Particles, TaskPoolId::Effects3}) {
                h->Game().Pool(id).DeleteAll();
            }
        }
    }
    // The field's pixels with the scenery drawn at t, or the 3D background alone.
    std::vector<uint8_t> Picture(int32_t t, bool scenery3d) {
        ClearDrawTarget(0);
        if (scenery3d) {
            // The drawing uses up the sector bits: mark them again.
            const uint8_t left = scenery().sectorsLeft, right = scenery().sectorsRight;
            scenery().Draw(t, 0);
            scenery().sectorsLeft = left;
            scenery().sectorsRight = right;
        } else {
            h->Game().stage3Background.Draw();
        }
        SetBlendMode(BLEND_NONE, 255);
        std::vector<uint8_t> pixels;
        EXPECT_TRUE(platform::ReadDrawTargetPixels(DRAW_TARGET_BACK, 0, 0, 800, 600, pixels));
        return pixels;
    }
    // The share of pixels of the box (x0, y0)-(x1, y1) that differ clearly.
    static double Changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int x0, int y0, int x1,
                          int y1) {
        if (a.size() != b.size() || a.empty()) return 0.0;
        int changed = 0, all = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const size_t i = (size_t(y) * 800 + size_t(x)) * 4;
                changed += std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 30;
                ++all;
            }
        }
        return double(changed) / all;
    }
    void SaveForLooking(const std::string& name) {
        const char* dir = std::getenv("ORBALUNE_PICTURE_DIR");
        if (!dir || !*dir) return;
        ClearDrawTarget(0);
        scenery().Draw(time - 1, 0);
        platform::SaveDrawTargetPng(DRAW_TARGET_BACK, (std::string(dir) + "/" + name).c_str());
    }

    std::unique_ptr<harness::GameHarness> h;
    int32_t time = 0;
};

TEST_F(Stage3Picture, TheClimbShowsTheCoreTheHeadAndTheShaft) {
    // 3900: the camera on (0, 900), the core's body at the field's (400, 250)
    // between the walls.
    RunTo(3899);
    const auto climb = Picture(3899, true);
    RunTo(3900);
    EXPECT_GT(Changed(Picture(3900, true), Picture(3900, false), 0, 0, 800, 600), 0.5);
    EXPECT_GT(Changed(Picture(3900, true), Picture(3900, false), 300, 150, 500, 350), 0.8) << "the core";
    // Thirty frames earlier the camera stood four pixels lower: the walls
    // and the core moved with it.
    RunTo(3930);
    EXPECT_GT(Changed(Picture(3930, true), climb, 0, 0, 800, 600), 0.05);
    SaveForLooking("stage3_climb.png");

    // 9300: under the head, its eyes and generators open, its top at the
    // field's 5 and its bottom at 355.
    RunTo(9300);
    EXPECT_EQ(scenery().eyeAngle, 0.0f);
    EXPECT_GT(Changed(Picture(9300, true), Picture(9300, false), 100, 60, 700, 300), 0.6) << "the head";
    SaveForLooking("stage3_head.png");

    // 10800: down the shaft, with no 3D background; it scrolls as the
    // camera falls (about 63 pixels in 30 frames).
    RunTo(10800);
    const auto shaft = Picture(10800, true);
    EXPECT_GT(Changed(shaft, std::vector<uint8_t>(shaft.size(), 0), 0, 0, 800, 600), 0.5) << "the shaft";
    RunTo(10830);
    EXPECT_GT(Changed(Picture(10830, true), shaft, 0, 0, 800, 600), 0.1);
    SaveForLooking("stage3_shaft.png");
}

}  // namespace
