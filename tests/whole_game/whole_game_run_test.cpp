// The whole game as one player would run it, headless on the sample data:
// from the title through the menus into stage 1, every stage from its start
// through its boss to its clear tally, stage 5's boss and the ending, name
// entry, and the ranking showing the run. Hits count no miss (option 7),
// the shot is held, and it is let go for a frame now and then, so whatever
// waits for a fresh press (a tally, a defeat explosion) gets one.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "core/game_config.h"
#include "core/game_system.h"
#include "core/scene_id.h"
#include "harness/game_harness.h"
#include "menus/menu_flow.h"
#include "support/score_file.h"
#include "support/stage_run.h"

using namespace menu_test;

namespace {

// What the run saw of each stage.
struct StageSeen {
    int startFrame = -1;
    int tallyFrame = -1;
};

TEST(WholeGame, FromTheTitleThroughFiveStagesTheEndingAndNameEntryToTheRanking) {
    // A game launched before, with the default ranking: the first launch's
    // introduction and options are another test's.
    harness::GameSetup setup;
    setup.files = {{"score.dat", ScoreFile(3, 77)}};
    harness::GameHarness h(setup);
    ASSERT_TRUE(h.Started());
    CGameSystem& game = h.Game();
    game.options.field[cfg::kNoMiss] = 1;
    // Drawn every fourth frame, as with the frame-skip option at 4: the run is
    // about play from start to end; every stage's drawing is covered by its
    // own runs and picture checks.
    game.options.field[cfg::kFrameSkip] = 4;

    // The title, the main menu's Start, the mode menu's Start.
    ASSERT_TRUE(TapUntil(h, kShot, SCENE_MAIN_MENU, 600));
    ASSERT_TRUE(TapUntil(h, kShot, SCENE_CHANNELING, 600));
    ASSERT_TRUE(TapUntil(h, kShot, SCENE_GAME, 600));
    ASSERT_EQ(game.stageNo, 1);

    // Shot held, the ship swaying along the bottom; the shot let go for one
    // frame in every 32.
    const stage_run::Sway sway{75, 600, 5, BUTTON_SLOW};
    std::array<StageSeen, 6> stages{};
    int frame = 0;
    int lastScene = -1;
    constexpr int kLimit = 200000;
    constexpr int kStageLimit = 60000;  // stage 3 with its boss runs about 40,000
    while (game.sceneNo != SCENE_NAME_ENTRY && frame < kLimit) {
        uint32_t bits = stage_run::SwayInput(h, frame, sway);
        if (frame % 32 == 31) bits &= ~h.ButtonBit(BUTTON_SHOT);
        h.SetPadBits(bits);
        ASSERT_EQ(h.RunFrames(1), 1) << "the game stopped at frame " << frame;
        ++frame;
        const int scene = game.sceneNo;
        const int stage = game.stageNo;
        ASSERT_NE(scene, SCENE_CONTINUE) << "a miss in stage " << stage << " at frame " << frame;
        ASSERT_NE(scene, SCENE_MAIN_MENU) << "back at the menu from stage " << stage;
        if (stage >= 1 && stage <= 5) {
            if (scene == SCENE_GAME && stages[stage].startFrame < 0) {
                stages[stage].startFrame = frame;
                std::printf("stage %d starts at frame %d\n", stage, frame);
                std::fflush(stdout);
            }
            if (scene == SCENE_STAGE_CLEAR && lastScene != SCENE_STAGE_CLEAR) {
                stages[stage].tallyFrame = frame;
                std::printf("stage %d tally at frame %d\n", stage, frame);
                std::fflush(stdout);
            }
        }
        lastScene = scene;
        if (stage >= 1 && stage <= 5 && stages[stage].startFrame >= 0 && stages[stage].tallyFrame < 0) {
            ASSERT_LT(frame - stages[stage].startFrame, kStageLimit)
                << "stage " << stage << " has not ended, scene " << scene;
        }
    }
    ASSERT_EQ(game.sceneNo, SCENE_NAME_ENTRY) << "stage " << int(game.stageNo) << " scene " << game.sceneNo
                                              << " after " << frame << " frames";
    for (int s = 1; s <= 5; ++s) {
        SCOPED_TRACE("stage " + std::to_string(s));
        EXPECT_GE(stages[s].startFrame, 0);
        EXPECT_GT(stages[s].tallyFrame, stages[s].startFrame);
        if (s > 1) {
            EXPECT_GT(stages[s].startFrame, stages[s - 1].tallyFrame);
        }
        RecordProperty("stage" + std::to_string(s) + "_frames", stages[s].tallyFrame - stages[s].startFrame);
    }
    EXPECT_EQ(game.missCount, 0);
    const int64_t total = game.score.score;
    EXPECT_GT(total, 0);

    // "hero": h is cell 17, e 14, r 27, o 24; pause ends the entry.
    Play(h, {{1, kNone}});
    Play(h, Presses({kDown, kRight, kRight, kRight, kRight, kRight, kShot, kLeft, kLeft, kLeft, kShot, kDown,
                     kRight, kShot, kLeft, kLeft, kLeft, kShot, kPause}));
    ASSERT_TRUE(TapUntil(h, kNone, SCENE_MAIN_MENU, 600));
    EXPECT_EQ(std::string(game.score.rankings[0].name), "hero    ");  // names are padded to eight
    EXPECT_EQ(game.score.rankings[0].total, total);
    EXPECT_EQ(game.score.rankings[0].misses, 0);

    // Once the menu has faded in (at a quarter of the pace here: the fade
    // steps on drawn frames), the wheel turned twice to Ranking (a turn
    // takes six frames), which shows the run.
    Play(h, {{600, kNone}});
    Play(h, Taps({kLeft, kLeft}, 8));
    EXPECT_EQ(front::MainMenuStateForTests().item, front::ITEM_RANKING);
    ASSERT_TRUE(TapUntil(h, kShot, SCENE_RANKING, 120));
}

}  // namespace
