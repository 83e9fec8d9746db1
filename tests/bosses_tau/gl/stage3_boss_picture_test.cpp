// The stage-3 boss drawn on the off-screen OpenGL context with the generated
// pictures: its body, a chain segment, the tail and the pilot stand out from
// the field where they are. With ORBALUNE_STAGE3_BOSS_PICTURES set to a
// folder, the fight is also saved there as pictures at its key moments.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "bosses/tau.h"
#include "bosses/tau_elim.h"
#include "bosses/tau_elim_parts.h"
#include "core/game_config.h"
#include "core/game_system.h"
#include "core/math_helpers.h"
#include "harness/game_harness.h"
#include "platform/platform.h"
#include "platform/video.h"
#include "player/player.h"
#include "support/back_pixels.h"
#include "support/pin_libraries.h"

namespace {


class Stage3BossPicture : public ::testing::Test {
protected:
    void SetUp() override {
        harness::GameSetup setup;
        setup.glVideo = true;
        h = std::make_unique<harness::GameHarness>(setup);
        ASSERT_TRUE(h->Started()) << "no OpenGL 3.3 context (SDL_VIDEODRIVER=offscreen needs Mesa)";
        testsupport::PinLoadedLibraries();
        CGameSystem& game = h->Game();
        game.options.field[cfg::kNoMiss] = 1;
        game.options.field[cfg::kBackgroundLevel] = 3;  // the boss on the plain field
        game.stageNo = 3;
        game.sceneNo = SCENE_STAGE_START;
        h->RunFrames(131);  // the ship has risen into the field
        for (TaskPoolId id : {TaskPoolId::Enemies, TaskPoolId::EnemyBullets}) game.Pool(id).DeleteAll();
        boss = new CTauElim;
        ASSERT_NE(boss, nullptr);
    }
    // The pixel at the object's point drawn with it and without it (moved
    // off the field for one draw).
    int Contrast(CObject* object) {
        CGameSystem& game = h->Game();
        const int px = static_cast<int>(object->x + game.viewOffset);
        const int py = static_cast<int>(object->y);
        const int contrast = testsupport::DrawnContrast(game, *object, px, py);
        EXPECT_GE(contrast, 0) << "no pixel at (" << px << ", " << py << ")";
        return contrast;
    }
    // Frames of the game with the ship kept still, out of harm's way.
    void Run(int frames) {
        CGameSystem& game = h->Game();
        for (int i = 0; i < frames; ++i) {
            if (game.player) {
                game.player->invulnerableFrames = 2;
                game.player->x = 120.0f;
                game.player->y = 560.0f;
            }
            h->RunFrames(1);
        }
    }
    void Save(const char* name) {
        const char* dir = std::getenv("ORBALUNE_STAGE3_BOSS_PICTURES");
        if (!dir) return;
        ClearDrawTarget(0);
        h->Game().DrawFrame(0);
        platform::SaveDrawTargetPng(DRAW_TARGET_BACK, (std::string(dir) + "/" + name + ".png").c_str());
    }

    std::unique_ptr<harness::GameHarness> h;
    CTauElim* boss = nullptr;
};

TEST_F(Stage3BossPicture, BodyChainTailAndPilotShow) {
    CGameSystem& game = h->Game();
    Run(2);
    boss->methodFrames = 2870;  // the body waits for its pilot at (400, 100)
    boss->SendPilot(0);
    Run(60);
    CTau* pilot = boss->Pilot();
    ASSERT_NE(pilot, nullptr);
    for (TaskPoolId id : {TaskPoolId::EnemyBullets, TaskPoolId::Effects, TaskPoolId::Effects2}) {
        game.Pool(id).DeleteAll();
    }
    // All in the middle of the field, where the ship at x 400 shows it.
    game.player->x = 400.0f;
    game.viewOffset = 0.0f;
    boss->x = 400.0f;
    boss->y = 100.0f;
    boss->LayChain(kPi / 2.0f);
    CTauElimTail* tail = boss->ChainTail();
    tail->x = 520.0f;
    tail->y = 460.0f;
    pilot->x = 290.0f;
    pilot->y = 450.0f;
    EXPECT_GE(Contrast(boss), 60);
    EXPECT_GE(Contrast(boss->ChainHead()->Next()), 60);
    EXPECT_GE(Contrast(tail), 60);
    EXPECT_GE(Contrast(pilot), 60);
    Save("pieces");
}

// The fight fast-forwarded through its key moments, saved as pictures: only
// when asked for, as it takes minutes on a software renderer.
TEST_F(Stage3BossPicture, TheFightsKeyMoments) {
    if (!std::getenv("ORBALUNE_STAGE3_BOSS_PICTURES")) GTEST_SKIP() << "set ORBALUNE_STAGE3_BOSS_PICTURES to a folder";
    struct Moment {
        int32_t from;  // the cycle's frame to start at
        int frames;    // then run so many
        const char* name;
    };
    const Moment moments[] = {
        {90, 60, "a_sweep"},       {2030, 60, "b1_dive"},          {2850, 150, "b2_dash_pilot"},
        {3640, 60, "d_wrap"},      {3990, 310, "e_beams_pilot"},   {5540, 60, "g_circle"},
        {6000, 50, "g_rings"},     {6590, 310, "h_pilot_volley"},
    };
    Run(1);
    for (const Moment& m : moments) {
        boss->DestroyPilot();  // a jump in the schedule may skip the recall
        boss->methodFrames = m.from;
        Run(m.frames);
        ASSERT_EQ(boss->methodsLeft, 2) << m.name;
        Save(m.name);
    }
    // The second method: the loose chain, then the formation with the wings.
    boss->DestroyPilot();
    boss->methodFrames = boss->timeLimit;
    Run(1 + CTauElim::kEntryFrames + 120);
    ASSERT_EQ(boss->methodsLeft, 1);
    EXPECT_EQ(boss->chainReleased, 1);
    Save("second_loose");
    boss->hp = boss->maxHp * 6 / 10;
    Run(460);
    EXPECT_EQ(boss->secondPhase, 1);
    EXPECT_EQ(boss->bladeOffset, 86);
    Save("second_formation");
}

}  // namespace
