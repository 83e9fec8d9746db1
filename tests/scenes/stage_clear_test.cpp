// The stage-clear tally's timing: the key it waits for counts from its
// 181st frame, the fade-out's step of 3, and option 11 dividing the shown
// score by 100 at frame 70.
#include <gtest/gtest.h>

#include <memory>

#include "core/game_config.h"
#include "harness/game_harness.h"
#include "scenes/scene_script.h"

using namespace scene_test;

namespace {

class StageClearTest : public ::testing::Test {
protected:
    void Begin(int32_t option11, int64_t score) {
        h = std::make_unique<harness::GameHarness>(harness::WithoutGameData());
        ASSERT_TRUE(h->Started());
        h->EnterStage(2);
        game().options.field[cfg::kGaugeCheat] = option11;
        game().score.score = score;
        game().score.pendingPoints = 0;
        game().stageCleared = 1;
        for (int i = 0; i < 3 && game().sceneNo != SCENE_STAGE_CLEAR; ++i) h->RunFrames(1);
        ASSERT_EQ(game().sceneNo, SCENE_STAGE_CLEAR);
        ASSERT_EQ(game().clearTallyCounter, 0);
    }
    CGameSystem& game() { return h->Game(); }
    std::unique_ptr<harness::GameHarness> h;
};

TEST_F(StageClearTest, AHeldKeyCountsFromFrame181AndTheFadeStepsByThree) {
    Begin(0, 500);
    h->SetPadBits(PadBits(*h, kShot));  // held from the first frame of the tally
    int acceptedAt = -1;
    for (int i = 0; i < 300 && acceptedAt < 0; ++i) {
        const int t = game().clearTallyCounter;
        h->RunFrames(1);
        if (game().sceneFlags == 1) acceptedAt = t;
    }
    EXPECT_EQ(acceptedAt, 181);
    const int steps[] = {3, 6, 9};
    EXPECT_EQ(game().sceneCounter, steps[0]);
    for (int i = 1; i < 3; ++i) {
        h->RunFrames(1);
        EXPECT_EQ(game().sceneCounter, steps[i]);
    }
}

TEST_F(StageClearTest, OptionElevenDividesTheScoreByAHundredAtFrame70) {
    const struct {
        int32_t option;
        int64_t before, after;
    } cases[] = {{1, 123456, 1234}, {0, 123456, 123456}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        Begin(c.option, c.before);
        while (game().clearTallyCounter < 70) h->RunFrames(1);
        EXPECT_EQ(game().score.score, c.before);
        h->RunFrames(1);  // the call with t = 70
        EXPECT_EQ(game().score.score, c.after);
        h.reset();
    }
}

}  // namespace
