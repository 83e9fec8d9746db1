// A whole run through the headless harness: stage 1 played from the start
// with no input to its game over, the continue refused, back at the menu;
// then a stage from the stage select played, cleared, a name entered, and
// the ranking file written at the end holds it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "harness/game_harness.h"
#include "scenes/scene_script.h"

using namespace scene_test;

namespace {

// Passes until the scene is `scene` (at most cap); false when it never came.
bool RunUntil(harness::GameHarness& h, int scene, int cap) {
    for (int i = 0; i < cap && h.Game().sceneNo != scene; ++i)
        if (h.RunFrames(1) == 0) return false;
    return h.Game().sceneNo == scene;
}

TEST(WholeRun, GameOverRefusedThenAClearedStageEntersTheRanking) {
    harness::GameHarness h;
    ASSERT_TRUE(h.Started());
    CGameSystem& game = h.Game();
    game.options.field[cfg::kAutoContinue] = 0;  // ask

    // Stage 1 from the boot, no input: the ship is hit sooner or later.
    h.StartStageOneFromTheMenus();
    ASSERT_EQ(game.sceneNo, SCENE_GAME);
    ASSERT_EQ(game.stageNo, 1);
    ASSERT_TRUE(RunUntil(h, SCENE_CONTINUE, 60 * 60 * 5)) << "no game over";
    const int missFrame = game.fps.frameCount;

    // The prompt: keys count from its 70th frame; down picks leave.
    Play(h, Then({{70, kNone}}, Presses({kDown, kShot})));
    ASSERT_TRUE(RunUntil(h, SCENE_MAIN_MENU, 30));
    EXPECT_EQ(game.fps.frameCount, 0);  // the stage was left
    EXPECT_NE(missFrame, 0);
    EXPECT_EQ(game.score.score, 0);
    // A refused continue ends the run without a ranking entry.
    EXPECT_EQ(game.score.rankings[0].total, 0);
    EXPECT_FALSE(Exists(h, "save.txt"));

    // Stage 1 from the stage select, as its menu starts it, continuing by
    // itself after a miss; the ship shoots and sways.
    game.options.field[cfg::kAutoContinue] = 1;
    game.stageSelectMode = 1;
    game.stageNo = 1;
    game.sceneNo = SCENE_STAGE_START;
    for (int frame = 0; frame < 2400; ++frame) {
        const uint32_t sway = frame / 60 % 2 ? kLeft : kRight;
        Play(h, {{1, kShot | sway}});
    }
    ASSERT_TRUE(RunUntil(h, SCENE_GAME, 100));
    ASSERT_GT(game.score.score + game.score.pendingPoints, 0);

    // The boss falls (as its defeat sequence would tell the frame); a key
    // held through the tally ends the run in name entry.
    game.stageCleared = 1;
    ASSERT_TRUE(RunUntil(h, SCENE_STAGE_CLEAR, 3));
    h.SetPadBits(PadBits(h, kShot));
    ASSERT_TRUE(RunUntil(h, SCENE_NAME_ENTRY, 400));
    const int64_t total = game.score.score;
    EXPECT_EQ(Int32At(h.ReadFile("saveint.sav"), 24), 0);  // no continue left in a finished run

    // "hero": h is cell 17, e 14, r 27, o 24.
    Play(h, {{1, kNone}});
    Play(h, Presses({kDown, kRight, kRight, kRight, kRight, kRight, kShot, kLeft, kLeft, kLeft, kShot, kDown,
                     kRight, kShot, kLeft, kLeft, kLeft, kShot, kPause}));
    EXPECT_EQ(game.sceneNo, SCENE_MAIN_MENU);
    EXPECT_TRUE(Exists(h, "save.txt"));

    h.ShutDown();
    const auto ranking = h.ReadFile("score.dat");
    ASSERT_EQ(ranking.size(), 1048u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(ranking.data()) + 8), "hero    ");
    int64_t stored = 0;
    std::memcpy(&stored, ranking.data() + 8 + 16, sizeof stored);
    EXPECT_EQ(stored, total);
}

}  // namespace
