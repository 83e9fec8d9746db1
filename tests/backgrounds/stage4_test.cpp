// The stage-4 background and the stage-4 boss background on the null
// backend with the generated data: the schedule's phases, the camera
// windows, what spawns when, the water at 5200, the detail levels, the boss
// background's flash and patterns, and the stage loader, restart and leaving
// that load, reset and free them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "backgrounds/stage4_background.h"
#include "backgrounds/stage4_boss_background.h"
#include "core/stage_background_dispatch.h"
#include "harness/game_harness.h"
#include "live_image.h"
#include "platform/camera3d.h"
#include "platform/image_table.h"
#include "platform/models.h"
#include "platform/platform.h"
#include "scenes/scenes.h"
#include "scenes/stage_start.h"

namespace {

using platform::null::CallKind;
using platform::null::Recorder;

struct Stage4 : ::testing::Test {
    // h is a fresh game harness per test; bg and boss return the game's own two stage-4
    // backgrounds.
    harness::GameHarness h;
    CStage4Background& bg() { return h.Game().stage4Background; }
    CStage4BossBackground& boss() { return h.Game().stage4BossBackground; }
    void SetUp() override {
        ASSERT_TRUE(h.Started());
        // Level 0 is the level at which both glass and plant billboards draw, as the detail-level
        // test shows.
        h.Game().options.field[cfg::kBackgroundLevel] = 0;
        h.EnterStage(4);
        // Both backgrounds are loaded and reset before each test and their images freed after it,
        // so counts taken inside a test start with the pictures loaded.
        bg().Load();
        bg().Reset();
        boss().Load();
        boss().Reset();
    }
    void TearDown() override {
        bg().FreeImages();
        boss().FreeImages();
    }
    // Targets are absolute update counts: RunTo(21) after RunTo(11) runs ten more updates, and a
    // target already reached runs none; the loop needs each Update to add one to updateCount.
    void RunTo(int32_t count) {
        while (bg().updateCount < count) bg().Update();
    }
};

TEST_F(Stage4, PicturesLoadAndTheSizesComeFromThem) {
    for (int i = 0; i < CStage4Background::kImages; ++i)
        EXPECT_TRUE(Live(bg().images[i])) << CStage4Background::ImagePath(i);
    for (int i = 0; i < CStage4BossBackground::kImages; ++i)
        EXPECT_TRUE(Live(boss().images[i])) << CStage4BossBackground::ImagePath(i);
    // Sprite sizes come from the loaded pictures; with nothing loaded they are 0, as the zero-size
    // test shows.
    EXPECT_EQ(bg().lattice[0].size, 512);
    EXPECT_EQ(bg().glass[0].size, 512);
    EXPECT_TRUE(Live(bg().screen));
}

TEST_F(Stage4, ThePhasesFollowTheUpdateCount) {
    struct Case {
        int32_t c;
        bool a, b, c_, d;
    };
    // Phase A runs 0 to 3949, B 3840 to 5519, C 5340 to 10814 and D from 10815, so A overlaps B
    // for 110 counts and B overlaps C for 180.
    constexpr Case kCases[] = {
        {0, true, false, false, false},      {3839, true, false, false, false},
        {3840, true, true, false, false},    {3949, true, true, false, false},
        {3950, false, true, false, false},   {5339, false, true, false, false},
        {5340, false, true, true, false},    {5519, false, true, true, false},
        {5520, false, false, true, false},   {10814, false, false, true, false},
        {10815, false, false, false, true},  {13000, false, false, false, true},
    };
    for (const Case& k : kCases) {
        bg().updateCount = k.c;
        bg().UpdatePhase();
        EXPECT_EQ(bg().phaseA, k.a) << k.c;
        EXPECT_EQ(bg().phaseB, k.b) << k.c;
        EXPECT_EQ(bg().phaseC, k.c_) << k.c;
        EXPECT_EQ(bg().phaseD, k.d) << k.c;
    }
}

TEST_F(Stage4, SquaresCirclesPlantsAndBandsComeOnSchedule) {
    RunTo(10);
    // The first square comes at update 11 on the right, the second at 21 on the left together with
    // the first circle, and the first plant at 51.
    EXPECT_TRUE(bg().squares.empty());
    RunTo(11);
    ASSERT_EQ(bg().squares.size(), 1u);
    EXPECT_GE(bg().squares[0].position.x, 1300.0f);  // right first
    EXPECT_LE(bg().squares[0].position.x, 1800.0f);
    RunTo(21);
    ASSERT_EQ(bg().squares.size(), 2u);
    EXPECT_LE(bg().squares[1].position.x, -500.0f);
    EXPECT_EQ(bg().circles.size(), 1u);
    RunTo(51);
    ASSERT_EQ(bg().plants.size(), 1u);
    EXPECT_GE(bg().plants[0].position.x, 600.0f);
    // The plant takes its first 40-unit step on the update that makes it.
    EXPECT_EQ(bg().plants[0].position.z, 3500.0f - 40.0f);
    EXPECT_EQ(bg().nextKind, 2);
    // A plant lives 138 updates; about three stand at a time.
    RunTo(50 + 137);
    // By update 187 it has taken 137 steps, to z -1980; one more reaches -2020, past -2000, so
    // update 188 removes it.
    EXPECT_EQ(bg().plants.front().position.z, 3500.0f - 137 * 40.0f);
    EXPECT_GE(bg().plants.front().position.x, 600.0f);
    RunTo(50 + 138);  // its 138th update takes it past -2000: the next is on the left
    EXPECT_LE(bg().plants.front().position.x, 100.0f);
    EXPECT_LE(bg().plants.size(), 3u);
    RunTo(771);
    ASSERT_EQ(bg().bands.size(), 1u);
    EXPECT_EQ(bg().bands[0].holdTime, 350);
    EXPECT_EQ(bg().bands[0].tiles[0].size, 512);
    // The first band, made at 771, dies at age 393; by 1164 only a later band, at angle 167, is
    // left.
    RunTo(770 + 394);  // dead at age 393 and gone; the second band stays
    ASSERT_EQ(bg().bands.size(), 1u);
    EXPECT_EQ(bg().bands[0].angle, 167.0f);
}

// A circle comes every 20 updates; on its n-th update it is drawn at scale
// (n − 1) / 30 and blend 255 − 2 (n − 1), 25 nearer each time, and its
// 129th takes it away.
TEST_F(Stage4, ACircleGrowsAndFadesForItsHundredAndTwentyEightUpdates) {
    RunTo(20);
    EXPECT_TRUE(bg().circles.empty());
    RunTo(21);
    ASSERT_EQ(bg().circles.size(), 1u);
    const float z = bg().circles.front().position.z;
    // At n 31 the scale is 1 and the blend 195; at n 128 the scale is 127/30, about 4.23, and the
    // blend 1.
    for (int n : {1, 2, 31, 61, 128}) {
        RunTo(20 + n);
        const CQuadSprite& circle = bg().circles.front();
        ASSERT_EQ(circle.frame, n);
        EXPECT_FLOAT_EQ(circle.scaleX, (n - 1) / 30.0f) << n;
        EXPECT_FLOAT_EQ(circle.scaleY, (n - 1) / 30.0f) << n;
        EXPECT_EQ(circle.blendParam, 255 - 2 * (n - 1)) << n;
        EXPECT_FLOAT_EQ(circle.position.z, z - 25.0f * (n - 1)) << n;
    }
    RunTo(20 + 129);
    // By update 149 the first circle is gone; the front one came at 41, 20 later, and has had 109
    // updates.
    EXPECT_EQ(bg().circles.front().frame, 129 - 20) << "the next one is first now";
}

TEST_F(Stage4, AtUpdate5200TheLatticeTurnsToWaterAndTheLivingThingsGo) {
    // Counted after SetUp's loads, so each plant's two layer images show in the count until the
    // plants go.
    const int before = platform::ImageHandleCount();
    RunTo(3900);
    EXPECT_FALSE(bg().plants.empty());
    RunTo(5200);  // phase B alone: everything stands still
    EXPECT_FALSE(bg().plants.empty());
    EXPECT_FALSE(bg().circles.empty());
    // A copy of glass tile 3 from before the switch, to show the switch leaves its image alone.
    const CQuadSprite glass = bg().glass[3];
    bg().Update();
    EXPECT_TRUE(bg().plants.empty());
    EXPECT_TRUE(bg().circles.empty());
    EXPECT_TRUE(bg().squares.empty());
    EXPECT_EQ(bg().lattice[0].image, bg().images[CStage4Background::kWater]);
    // The lattice takes the water picture at blend 100.
    EXPECT_EQ(bg().lattice[0].blendParam, 100);
    EXPECT_EQ(bg().glass[3].image, glass.image);
    EXPECT_EQ(platform::ImageHandleCount(), before);  // the plants' layers went with them
}

TEST_F(Stage4, TheCameraWindowsTurnAndLiftTheView) {
    // 750 camera steps bring it to height 398 with the vertical angle at a quarter turn; by 1400
    // it is at 302 and level again.
    for (int d = 0; d < 750; ++d) bg().UpdateCamera();
    EXPECT_EQ(bg().camera.cameraY, 398.0f);
    EXPECT_NEAR(bg().camera.angleVertical, 3.14159265 / 2, 1e-4);
    for (int d = 750; d < 1400; ++d) bg().UpdateCamera();
    EXPECT_EQ(bg().camera.cameraY, 302.0f);
    EXPECT_NEAR(bg().camera.angleVertical, 0.0, 1e-4);
    const float twist = bg().camera.angleTwist;
    // The next 4960 steps add two full turns to the twist, and the platform camera follows
    // cameraY.
    for (int d = 1400; d < 6360; ++d) bg().UpdateCamera();
    EXPECT_NEAR(bg().camera.angleTwist - twist, 2 * 3.14159265 + 3.14159265 * 2, 1e-3);
    EXPECT_NEAR(platform::Camera().position.y, bg().camera.cameraY, 1e-3);
}

TEST_F(Stage4, TheDrawFollowsThePhasesAndTheDetailLevels) {
    RunTo(200);
    struct Case {
        int level;
        bool glass, plants;
    };
    // Level 0 draws both glass and plant billboards, level 1 glass only, level 2 neither; every
    // draw ends with the back buffer as target.
    for (const Case& k : {Case{0, true, true}, Case{1, true, false}, Case{2, false, false}}) {
        bg().detailLevel = k.level;
        Recorder::Start();
        bg().Draw(0);
        Recorder::Stop();
        int glass = 0, billboards = int(Recorder::Find(CallKind::DrawBillboard).size());
        for (const auto& call : Recorder::Find(CallKind::DrawPrimitive3D))
            if (call.image == bg().images[CStage4Background::kGlass]) ++glass;
        EXPECT_EQ(glass > 0, k.glass) << k.level;
        EXPECT_EQ(billboards > 0, k.plants) << k.level;
        EXPECT_EQ(GetDrawTarget(), DRAW_TARGET_BACK);
    }
    // The finale: the screen is seen only through the folding quad.
    bg().updateCount = 10800;
    bg().UpdatePhase();
    Recorder::Start();
    bg().Draw(0);
    Recorder::Stop();
    EXPECT_TRUE(Recorder::Find(CallKind::DrawImage).empty());
    EXPECT_EQ(Recorder::Find(CallKind::DrawImageQuad).size(), 1u);
}

TEST_F(Stage4, PictureSizesOfZeroNeverDivide) {
    CStage4Background fresh;  // nothing loaded: every size 0
    fresh.Reset();
    for (const CQuadSprite& q : fresh.lattice) EXPECT_TRUE(std::isfinite(q.scrollV));
    for (const CQuadSprite& q : fresh.glass) EXPECT_TRUE(std::isfinite(q.scrollU));
    // Passing 5200 makes the water switch happen with zero sizes too, and 100 more updates check
    // the scrolled coordinates stay finite.
    fresh.updateCount = 5200;
    fresh.Update();
    for (int n = 0; n < 100; ++n) fresh.Update();
    for (const CQuadSprite& q : fresh.lattice) {
        EXPECT_TRUE(std::isfinite(q.vertices[0].u));
        EXPECT_TRUE(std::isfinite(q.vertices[0].v));
    }
}

// ---------------------------------------------------------------------------
// The boss background

TEST_F(Stage4, BossResetPutsTheTubesBlackFogAndNearZero) {
    EXPECT_EQ(boss().camera.nearClip, 0.0f);
    EXPECT_EQ(boss().outerTunnels[2].centreZ, 4096);
    EXPECT_EQ(boss().outerTunnels[0].image, boss().images[CStage4BossBackground::kTexture1]);
    EXPECT_EQ(boss().innerTunnels[0].blendParam, 100);
    EXPECT_EQ(boss().emitters[1].param, 50.0f);
    EXPECT_EQ(boss().emitters[5].head.z, 3500.0f);
    // Mode 6 turns the skybox on with near clip 50 and fogRed 255.
    boss().SetMode(6);
    EXPECT_TRUE(boss().skyboxMode);
    EXPECT_EQ(boss().camera.nearClip, 50.0f);
    EXPECT_EQ(boss().camera.fogRed, 255);
    // The restart reaches the boss background through the game and puts near clip and fog back as
    // Reset left them.
    RestartStage(0x80);  // back to the tubes
    EXPECT_FALSE(boss().skyboxMode);
    EXPECT_EQ(boss().camera.nearClip, 0.0f);
    EXPECT_EQ(boss().camera.fogRed, 0);
}

TEST_F(Stage4, BossPatternsSwitchTexturesWithAFlash) {
    for (int n = 0; n < 20; ++n) boss().Update();
    const size_t particles = boss().particles.size();
    boss().SetMode(3);
    EXPECT_EQ(boss().outerTunnels[1].image, boss().images[CStage4BossBackground::kTexture3]);
    EXPECT_EQ(boss().innerTunnels[1].image, boss().images[CStage4BossBackground::kTexture2]);
    EXPECT_EQ(boss().particles.size(), particles);  // not emptied
    std::vector<int> greys;
    for (int n = 0; n < 40; ++n) {
        Recorder::Start();
        boss().Draw();
        Recorder::Stop();
        const auto boxes = Recorder::Find(CallKind::DrawBox);
        // The flash is read from the last box, the low byte of its argument 4; -1 marks a draw
        // with at most one box, that is, no flash.
        greys.push_back(boxes.size() > 1 ? int(boxes.back().Arg(4)) & 0xff : -1);
        if (n == 4) boss().SetMode(1);  // a second switch changes only the length
    }
    // The grey rises 25 per draw to 225 at draw 8, peaks at 255 on draw 9, then falls to 0 by draw
    // 30, and from draw 31 no flash box is drawn.
    EXPECT_EQ(greys[0], 25);
    EXPECT_EQ(greys[8], 225);
    EXPECT_EQ(greys[9], 255);   // the peak: rising to 250, then falling from 255
    EXPECT_EQ(greys[10], 230);
    EXPECT_EQ(greys[30], 0);
    EXPECT_EQ(greys[31], -1);   // over after 31 draws
    EXPECT_FALSE(boss().flashOn);
    EXPECT_EQ(boss().flashCounter, 0);
}

TEST_F(Stage4, BossPatternFiveBecomesTheSkyboxAtTheFlashPeak) {
    for (int n = 0; n < 30; ++n) boss().Update();
    boss().SetMode(5);
    // 129 draws leave the tubes; the 130th, at the flash peak, switches to skybox mode 6 and
    // empties the particles.
    for (int n = 0; n < 129; ++n) boss().Draw();
    EXPECT_FALSE(boss().skyboxMode);
    boss().Draw();
    EXPECT_TRUE(boss().skyboxMode);
    EXPECT_EQ(boss().mode, 6);
    EXPECT_TRUE(boss().particles.empty());
    boss().Update();
    // A new particle starts at -1800 and moves by its speed on its first update.
    EXPECT_EQ(boss().particles[0].worldY, -1800 + int(boss().particles[0].speed));
    for (int n = 0; n < 300; ++n) boss().Draw();
    // 430 draws in all, past the 390 the flash lasts.
    EXPECT_FALSE(boss().flashOn);  // ends after 390 draws
}

TEST_F(Stage4, BossFreesOnlyItsThirteenLoadedPictures) {
    const int before = platform::ImageHandleCount();
    // One of the thirteen loaded pictures is marked failed: freeing drops the count by 12, and a
    // second call frees nothing more.
    boss().images[CStage4BossBackground::kAnalogTv] = -1;  // as a failed load leaves it
    boss().FreeImages();
    EXPECT_EQ(platform::ImageHandleCount(), before - 12);
    boss().FreeImages();
    EXPECT_EQ(platform::ImageHandleCount(), before - 12);
}

// A visit: the stage start loads both, the background step runs the stage
// and then the boss's fight, a restart resets both, leaving frees them with
// the plants still growing.
void Visit(harness::GameHarness& h) {
    CGameSystem& game = h.Game();
    game.stageNo = 4;
    game.stageCleared = 0;
    game.stagePhase = 0;
    // The stage start loads both backgrounds.
    SceneStageStart(0);
    EXPECT_TRUE(Live(game.stage4Background.images[0]));
    EXPECT_TRUE(Live(game.stage4BossBackground.images[0]));
    for (int i = 0; i < 300; ++i) {
        UpdateStageBackground(&game);
        DrawStageBackground(&game);
    }
    EXPECT_EQ(game.stage4Background.updateCount, 300);
    EXPECT_FALSE(game.stage4Background.plants.empty());
    // With stagePhase 1 the background step drives the boss background, whose frame counts the 10
    // steps.
    game.stagePhase = 1;  // the boss's fight
    for (int i = 0; i < 10; ++i) {
        UpdateStageBackground(&game);
        DrawStageBackground(&game);
    }
    EXPECT_EQ(game.stage4BossBackground.frame, 10);
    RestartStage(0x80);
    EXPECT_EQ(game.stage4Background.updateCount, 0);
    EXPECT_TRUE(game.stage4Background.plants.empty());
    EXPECT_EQ(game.stage4BossBackground.frame, 0);
    // 120 updates pass update 51, where the first plant comes, so plants grow again after the
    // restart.
    for (int i = 0; i < 120; ++i) UpdateStageBackground(&game);
    EXPECT_FALSE(game.stage4Background.plants.empty());
    // Leaving empties the plants and sets the screen handle to 0.
    SceneLeaveGame();
    EXPECT_TRUE(game.stage4Background.plants.empty());
    EXPECT_EQ(game.stage4Background.screen, 0);
}

TEST(Stage4Loader, AVisitAndARestartReturnTheHandleCounts) {
    harness::GameHarness h;
    ASSERT_TRUE(h.Started());
    h.Game().options.field[cfg::kBackgroundLevel] = 0;
    h.EnterStage(4);
    Visit(h);
    // Counts after the first visit; a second visit must leave image and model counts where they
    // were.
    const int images = platform::ImageHandleCount();
    const int models = platform::ModelHandleCount();
    Visit(h);
    EXPECT_EQ(platform::ImageHandleCount(), images);
    EXPECT_EQ(platform::ModelHandleCount(), models);
}

TEST(Stage4Boot, CopiesTheBackgroundLevelIntoBoth) {
    harness::GameHarness h;
    ASSERT_TRUE(h.Started());
    h.Game().options.field[cfg::kBackgroundLevel] = 2;
    // One frame copies background level 2 from the options into both detail levels.
    h.RunFrames(1);
    EXPECT_EQ(h.Game().stage4Background.detailLevel, 2);
    EXPECT_EQ(h.Game().stage4BossBackground.detailLevel, 2);
}

}  // namespace
