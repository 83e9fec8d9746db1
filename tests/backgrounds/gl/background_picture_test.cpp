// One frame of each built background on the off-screen OpenGL context with
// the generated pictures: the screen is covered everywhere, in the colours of
// the pictures underneath.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "backgrounds/stage4_background.h"
#include "backgrounds/stage4_boss_background.h"
#include "harness/game_harness.h"
#include "platform/platform.h"
#include "platform/video.h"
#include "scenes/stage_start.h"
#include "support/pin_libraries.h"

namespace {

struct Mean {
    double r = 0, g = 0, b = 0;
};

Mean RegionMean(int x, int y, int w, int h) {
    std::vector<uint8_t> rgba;
    Mean m;
    if (!platform::ReadDrawTargetPixels(DRAW_TARGET_BACK, x, y, w, h, rgba)) return {-1, -1, -1};
    const double n = double(w) * h;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        m.r += rgba[i] / n;
        m.g += rgba[i + 1] / n;
        m.b += rgba[i + 2] / n;
    }
    return m;
}

// The mean colour of the whole screen; every one of twelve 200 x 200 regions
// must show something.
Mean CheckCovered() {
    Mean whole;
    for (int y = 0; y < 600; y += 200)
        for (int x = 0; x < 800; x += 200) {
            const Mean m = RegionMean(x, y, 200, 200);
            EXPECT_GE(m.r, 0) << "no pixels read";
            EXPECT_GT(m.r + m.g + m.b, 40) << "region at (" << x << ", " << y << ") is black";
            whole.r += m.r / 12;
            whole.g += m.g / 12;
            whole.b += m.b / 12;
        }
    return whole;
}

// With ORBALUNE_PICTURE_DIR set, the back buffer is saved there under `name`
// for a person to look at.
void SaveForLooking(const std::string& name) {
    const char* dir = std::getenv("ORBALUNE_PICTURE_DIR");
    if (dir && *dir) platform::SaveDrawTargetPng(DRAW_TARGET_BACK, (std::string(dir) + "/" + name).c_str());
}

struct BackgroundPicture : ::testing::Test {
    harness::GameHarness h{GlSetup()};
    static harness::GameSetup GlSetup() {
        harness::GameSetup setup;
        setup.glVideo = true;
        return setup;
    }
    void SetUp() override {
        ASSERT_TRUE(h.Started()) << "no OpenGL 3.3 context (SDL_VIDEODRIVER=offscreen needs Mesa)";
        testsupport::PinLoadedLibraries();
    }
};

TEST_F(BackgroundPicture, TitleCoversTheScreen) {
    CTitleBackground& bg = h.Game().titleBackground;
    for (int f = 0; f < 120; ++f) bg.Update();
    ClearDrawTarget(0);
    bg.Draw();
    CheckCovered();
}

TEST_F(BackgroundPicture, StageOneAtFrame600CoversTheScreenInTheBasesBlue) {
    h.EnterStage(1);
    LoadStage(1);
    CStage1Background& bg = h.Game().stage1Background;
    for (int f = 0; f <= 600; ++f) bg.Update(f);
    ClearDrawTarget(0);
    bg.Draw();
    const Mean whole = CheckCovered();
    EXPECT_GT(whole.b, whole.r) << "mean (" << whole.r << ", " << whole.g << ", " << whole.b << ")";
    // Leaving the stage frees the pictures: the same frame then draws nothing.
    FreeStageResources(1);
    ClearDrawTarget(0);
    bg.Draw();
    const Mean empty = RegionMean(0, 0, 800, 600);
    EXPECT_LT(empty.r + empty.g + empty.b, 1.0);
}

TEST_F(BackgroundPicture, StageTwoAtFrame300CoversTheScreenInTheCurtainsGreen) {
    h.EnterStage(2);
    LoadStage(2);
    CStage2Background& bg = h.Game().stage2Background;
    for (int t = 0; t <= 300; ++t) bg.Update(t);
    ClearDrawTarget(0);
    bg.Draw(300);
    const Mean whole = CheckCovered();
    EXPECT_GT(whole.g, whole.r) << "mean (" << whole.r << ", " << whole.g << ", " << whole.b << ")";
    EXPECT_GT(whole.g, whole.b) << "mean (" << whole.r << ", " << whole.g << ", " << whole.b << ")";
    FreeStageResources(2);
    ClearDrawTarget(0);
    bg.Draw(300);
    const Mean empty = RegionMean(0, 0, 800, 600);
    EXPECT_LT(empty.r + empty.g + empty.b, 1.0);
}

// Stage 3 at three moments of its flight: looking along the shaft's wall
// (frame 300), straight down it (frame 1200) and after the scenery changed
// (frame 3000). The models must show: the same frame without them (level 1)
// differs clearly, and most where the shaft's walls and frames stand.
TEST_F(BackgroundPicture, StageThreeShowsItsShaftAtThreeFrames) {
    h.EnterStage(3);
    LoadStage(3);
    CStage3Background& bg = h.Game().stage3Background;
    int32_t frame = 0;
    for (int32_t until : {300, 1200, 3000}) {
        for (; frame <= until; ++frame) bg.Update(frame);
        std::vector<uint8_t> with, without;
        bg.detailLevel = 0;
        ClearDrawTarget(0);
        bg.Draw();
        CheckCovered();
        SaveForLooking("stage3_" + std::to_string(until) + ".png");
        ASSERT_TRUE(platform::ReadDrawTargetPixels(DRAW_TARGET_BACK, 0, 0, 800, 600, with));
        bg.detailLevel = 1;
        ClearDrawTarget(0);
        bg.Draw();
        ASSERT_TRUE(platform::ReadDrawTargetPixels(DRAW_TARGET_BACK, 0, 0, 800, 600, without));
        double changed = 0;
        for (size_t i = 0; i < with.size(); i += 4)
            changed += (std::abs(with[i] - without[i]) + std::abs(with[i + 1] - without[i + 1]) +
                        std::abs(with[i + 2] - without[i + 2])) > 24;
        const double share = changed / (800.0 * 600.0);
        EXPECT_GT(share, 0.15) << "frame " << until << ": the models change only " << share << " of the screen";
    }
    FreeStageResources(3);
}

// Stage 4 in its first part (update 300: night sky, lattice, glass, plants
// growing), its red interlude (4500), over the water (6000) and in its
// closing pattern (11000); the plants must show (level 1 leaves them out).
TEST_F(BackgroundPicture, StageFourShowsItsPartsAndItsPlants) {
    h.EnterStage(4);
    LoadStage(4);
    CStage4Background& bg = h.Game().stage4Background;
    struct Moment {
        int32_t update;
        const char* name;
    };
    for (const Moment m : {Moment{300, "stage4_300.png"}, Moment{4500, "stage4_4500.png"},
                           Moment{6000, "stage4_6000.png"}, Moment{11000, "stage4_11000.png"}}) {
        while (bg.updateCount < m.update) bg.Update();
        bg.detailLevel = 0;
        ClearDrawTarget(0);
        bg.Draw(0);
        SaveForLooking(m.name);
        const Mean whole = RegionMean(0, 0, 800, 600);
        if (m.update == 4500) {
            EXPECT_GT(whole.r, 2 * whole.g) << "the red interlude";
            continue;
        }
        if (m.update == 11000) {
            // The pattern's thin lines and dots, tile by tile: lit everywhere.
            for (int y = 0; y < 600; y += 200)
                for (int x = 0; x < 800; x += 200) {
                    const Mean r = RegionMean(x, y, 200, 200);
                    EXPECT_GT(r.r + r.g + r.b, 10) << "region at (" << x << ", " << y << ")";
                }
            continue;
        }
        EXPECT_GT(whole.r + whole.g + whole.b, 30) << m.update;
        std::vector<uint8_t> with, without;
        ASSERT_TRUE(platform::ReadDrawTargetPixels(DRAW_TARGET_BACK, 0, 0, 800, 600, with));
        bg.detailLevel = 1;
        ClearDrawTarget(0);
        bg.Draw(0);
        ASSERT_TRUE(platform::ReadDrawTargetPixels(DRAW_TARGET_BACK, 0, 0, 800, 600, without));
        double changed = 0;
        for (size_t i = 0; i < with.size(); i += 4)
            changed += (std::abs(with[i] - without[i]) + std::abs(with[i + 1] - without[i + 1]) +
                        std::abs(with[i + 2] - without[i + 2])) > 24;
        EXPECT_GT(changed / (800.0 * 600.0), 0.02) << m.update << ": the plants and circles barely show";
    }
    FreeStageResources(4);
}

// The boss background: the tubes cover the screen; the skybox scene is
// bright in its white fog.
TEST_F(BackgroundPicture, StageFourBossShowsTheTubesAndTheSkybox) {
    h.EnterStage(4);
    LoadStage(4);
    CStage4BossBackground& bg = h.Game().stage4BossBackground;
    for (int i = 0; i < 120; ++i) bg.Update();
    ClearDrawTarget(0);
    bg.Draw();
    SaveForLooking("stage4boss_tubes.png");
    CheckCovered();
    bg.SetMode(6);
    for (int i = 0; i < 120; ++i) bg.Update();
    ClearDrawTarget(0);
    bg.Draw();
    SaveForLooking("stage4boss_skybox.png");
    const Mean sky = RegionMean(0, 0, 800, 600);
    EXPECT_GT(sky.r + sky.g + sky.b, 300) << "mean (" << sky.r << ", " << sky.g << ", " << sky.b << ")";
    FreeStageResources(4);
}

// All the light in a 1024 x 1024 target: the sum of its colour channels.
double Light(int target) {
    std::vector<uint8_t> rgba;
    if (!platform::ReadDrawTargetPixels(target, 0, 0, 1024, 1024, rgba)) return -1;
    double sum = 0;
    for (size_t i = 0; i < rgba.size(); i += 4) sum += rgba[i] + rgba[i + 1] + rgba[i + 2];
    return sum;
}

// The tube texture and the backdrop are drawn into themselves: the mirrored
// copies add light that full detail has and level 2 has not.
TEST_F(BackgroundPicture, StageFiveMirrorsItsTargetsIntoThemselves) {
    h.EnterStage(5);
    LoadStage(5);
    CStage5Background& bg = h.Game().stage5Background;
    while (bg.frame < 1300) bg.Update();
    struct Lit {
        double tube, backdrop;
    };
    auto drawAt = [&](int32_t level) {
        bg.level = level;
        ClearDrawTarget(0);
        bg.Draw();
        const char* dir = std::getenv("ORBALUNE_PICTURE_DIR");
        if (dir && *dir) {
            const std::string at = std::string(dir) + "/stage5_level" + std::to_string(level);
            platform::SaveDrawTargetPng(bg.tubeTarget, (at + "_tubes.png").c_str());
            platform::SaveDrawTargetPng(bg.backdropTarget, (at + "_backdrop.png").c_str());
        }
        return Lit{Light(bg.tubeTarget), Light(bg.backdropTarget)};
    };
    const Lit plain = drawAt(2);
    const Lit mirrored = drawAt(0);
    SaveForLooking("stage5_1300.png");
    EXPECT_GT(plain.tube, 0) << "the falling trails";
    EXPECT_GT(plain.backdrop, 0) << "the orbiting trails";
    // Five copies of the tube texture double its light at least; the two of
    // the backdrop, shrunk and turned, add a quarter at least.
    EXPECT_GT(mirrored.tube, plain.tube * 2);
    EXPECT_GT(mirrored.backdrop, plain.backdrop * 1.25);
    // The screen shows it: thin lines of light on black.
    const Mean m = RegionMean(0, 0, 800, 600);
    EXPECT_GT(m.r + m.g + m.b, 3);
    FreeStageResources(5);
}

}  // namespace
