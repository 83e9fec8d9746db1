// The fortress core, its batteries and the core's beam drawn on the
// off-screen OpenGL context with the generated pictures: each stands out
// from what is drawn under it where it is.
#include <gtest/gtest.h>

#include <cstdlib>

#include "bosses/sp_boss.h"
#include "bosses/st3_fort_core.h"
#include "core/game_system.h"
#include "harness/game_harness.h"
#include "platform/platform.h"
#include "platform/video.h"
#include "support/back_pixels.h"
#include "support/gl_stage.h"
#include "support/pin_libraries.h"

namespace {


class FortCorePicture : public ::testing::Test {
protected:
    void SetUp() override {
        h = testsupport::StartStageOnGl(3, 2);
        ASSERT_TRUE(h->Started()) << "no OpenGL 3.3 context (SDL_VIDEODRIVER=offscreen needs Mesa)";
        for (TaskPoolId id : {TaskPoolId::Bosses, TaskPoolId::Enemies, TaskPoolId::EnemyBullets}) {
            h->Game().Pool(id).DeleteAll();
        }
    }
    // The pixel at (dx, dy) from the object drawn with it and without it
    // (moved off the field for one draw). The view is slid to bring an
    // object near the field's sides out from under the side panels.
    int Contrast(CObject* object, int dx = 0, int dy = 0) {
        CGameSystem& game = h->Game();
        game.viewOffset = object->x < 250.0f ? 200.0f : object->x > 550.0f ? -200.0f : 0.0f;
        const int px = static_cast<int>(object->x + game.viewOffset) + dx;
        const int py = static_cast<int>(object->y) + dy;
        const int contrast = testsupport::DrawnContrast(game, *object, px, py);
        EXPECT_GE(contrast, 0) << "no pixel at (" << px << ", " << py << ")";
        return contrast;
    }
    void Save(const char* variable) {
        if (const char* file = std::getenv(variable)) {
            ClearDrawTarget(0);
            h->Game().DrawFrame(0);
            platform::SaveDrawTargetPng(DRAW_TARGET_BACK, file);
        }
    }

    std::unique_ptr<harness::GameHarness> h;
};

TEST_F(FortCorePicture, TheCoreItsHeartAndItsBatteriesShow) {
    CGameSystem& game = h->Game();
    game.stage3Scenery.cameraX = 0.0f;
    game.stage3Scenery.cameraY = 1500.0f;
    auto* core = new CSt3FortCore();
    ASSERT_NE(core, nullptr);
    EXPECT_GE(Contrast(core), 60);           // the red heart
    EXPECT_GE(Contrast(core, -60, 60), 40);  // the plate ring
    for (int i = 0; i < 4; ++i) {
        CSt3FortCore_Battery* battery = core->Battery(i);
        ASSERT_NE(battery, nullptr);
        EXPECT_GE(Contrast(battery, -20, -20), 40) << i;  // its armoured mount
        EXPECT_GE(Contrast(battery, 7, 30), 40) << i;     // a barrel, pointing down
    }
    Save("ORBALUNE_FORT_CORE_PICTURE");
}

TEST_F(FortCorePicture, TheCoreBeamAndTheTurretGaugeShow) {
    CGameSystem& game = h->Game();
    game.stage3Scenery.cameraX = 0.0f;
    game.stage3Scenery.cameraY = 900.0f;
    game.stage3Scenery.openCounter = 0;
    auto* core = new CSpBoss(CSpBoss::kCore, 0);
    ASSERT_NE(core, nullptr);
    core->frame = 400;  // inside a beam window
    EXPECT_GE(Contrast(core), 60);
    game.stage3Scenery.cameraY = -800.0f;
    auto* turret = new CSpBoss(CSpBoss::kHeadSide, 0);
    ASSERT_NE(turret, nullptr);
    EXPECT_GE(Contrast(turret, 20, 64), 60);  // the bar, green at full
    Save("ORBALUNE_CORE_BEAM_PICTURE");
}

}  // namespace
