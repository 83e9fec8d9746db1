// Stage 4's second half drawn on the off-screen OpenGL context with the
// generated pictures: the wall pieces, the drones, the dumplings and the
// insect mid-boss stand out from the stage's background where they are.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "bosses/goki.h"
#include "core/game_system.h"
#include "core/math_helpers.h"
#include "harness/game_harness.h"
#include "platform/platform.h"
#include "platform/video.h"
#include "stage/sp_enemy.h"
#include "stage/stage4_walls.h"
#include "support/back_pixels.h"
#include "support/gl_stage.h"

namespace {

class Stage4Picture : public ::testing::Test {
protected:
    void SetUp() override {
        h = testsupport::StartStageOnGl(4);
        ASSERT_TRUE(h->Started()) << "no OpenGL 3.3 context (SDL_VIDEODRIVER=offscreen needs Mesa)";
    }
    // The pixel at the object's point drawn with it and without it (moved
    // off the field for one draw).
    int Contrast(CObject* object, int dx = 0, int dy = 0) {
        CGameSystem& game = h->Game();
        const int px = static_cast<int>(object->x + game.viewOffset) + dx;
        const int py = static_cast<int>(object->y) + dy;
        const int contrast = testsupport::DrawnContrast(game, *object, px, py);
        EXPECT_GE(contrast, 0) << "no pixel at (" << px << ", " << py << ")";
        return contrast;
    }

    std::unique_ptr<harness::GameHarness> h;
};

TEST_F(Stage4Picture, WallsDronesDumplingsAndTheInsectShow) {
    CGameSystem& game = h->Game();
    auto* block = new C4Wall(C4Wall::kBlock, 300.0f, 200.0f, 0.0f, kPi / 2.0f, 0.0f);
    auto* battery = new C4Wall(C4Wall::kBattery, 500.0f, 150.0f, 0.0f, kPi / 2.0f, kPi);
    auto* drone = new CSpEnemy(11, 9, 600.0f, 400.0f, 10, 1, 0.0f, 0.0f, 0.0f, 0, 0);
    auto* dumpling = new CSpEnemy(14, 14, 250.0f, 420.0f, 150, 1, 0.0f, 0.0f, 0.0f, 0, 0);
    auto* insect = new CGoki(400.0f, 300.0f, 1000, 0.0f);
    game.Pool(TaskPoolId::Enemies).UpdateAll();  // entered
    EXPECT_GE(Contrast(block, 20, 20), 60);
    EXPECT_GE(Contrast(battery), 60);  // the red port
    EXPECT_GE(Contrast(drone), 60);
    EXPECT_GE(Contrast(dumpling, 0, -28), 60);  // the pink dumpling
    EXPECT_GE(Contrast(insect), 60);
    if (const char* file = std::getenv("ORBALUNE_STAGE4_PICTURE")) {
        ClearDrawTarget(0);
        game.DrawFrame(0);
        platform::SaveDrawTargetPng(DRAW_TARGET_BACK, file);
    }
}

}  // namespace
