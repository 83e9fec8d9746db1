// A headless run of the sample stage 1 with scripted input through its
// mid-boss: the script summons it, it warns, brings its troop, shows on the
// boss display and leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "bosses/middle_boss.h"
#include "core/game_system.h"
#include "harness/game_harness.h"
#include "scenes/stage_start.h"

namespace {

class SampleStageMidBoss : public ::testing::Test {
protected:
    // Shot held; the ship sways left and right along the bottom.
    uint32_t InputFor(int frame) const {
        uint32_t bits = h.ButtonBit(BUTTON_SHOT);
        const int phase = frame / 90 % 4;
        if (phase == 0) bits |= h.ButtonBit(BUTTON_LEFT);
        if (phase == 2) bits |= h.ButtonBit(BUTTON_RIGHT);
        return bits;
    }
    // A miss goes on as a continue would.
    void Step(int frame) {
        CGameSystem& game = h.Game();
        h.SetPadBits(InputFor(frame));
        ASSERT_EQ(h.RunFrames(1), 1);
        if (game.sceneNo == SCENE_CONTINUE) {
            ResetPlayer(kShortEntry);
            game.fps.frameCountFrozen = 0;
            game.bgm.Resume(0);
            game.sceneNo = SCENE_GAME;
        }
        ASSERT_EQ(game.sceneNo, SCENE_GAME) << "frame " << frame;
    }
    CMiddleBoss* FindMidBoss() {
        CIter it(&h.Game().Pool(TaskPoolId::Bosses));
        while (CObject* o = it.Next()) {
            if (auto* boss = dynamic_cast<CMiddleBoss*>(o)) return boss;
        }
        return nullptr;
    }

    harness::GameHarness h;
};

TEST_F(SampleStageMidBoss, TheScriptSummonsItAndItFightsAndLeaves) {
    ASSERT_TRUE(h.Started());
    CGameSystem& game = h.Game();
    h.StartStageOneFromTheMenus();
    ASSERT_EQ(game.sceneNo, SCENE_GAME);

    int frame = 0;
    constexpr int kLimit = 6000;
    while (!FindMidBoss() && frame < kLimit) ASSERT_NO_FATAL_FAILURE(Step(frame++));
    ASSERT_NE(FindMidBoss(), nullptr) << "no mid-boss after " << frame << " frames";
    EXPECT_LT(game.fps.frameCount, CMiddleBoss::kLeaveFrame);

    std::set<std::string> names;
    int mostInPool = 0;
    bool displayDrawn = false;
    while (FindMidBoss() && frame < kLimit) {
        harness::GameHarness::Record();
        ASSERT_NO_FATAL_FAILURE(Step(frame++));
        for (const auto& call : harness::GameHarness::Calls()) {
            displayDrawn |= call.image == game.images.hpGauge && game.images.hpGauge != -1;
        }
        names.insert(game.bossHud.name);
        mostInPool = std::max(mostInPool, game.Pool(TaskPoolId::Bosses).LiveCount());
    }
    EXPECT_EQ(FindMidBoss(), nullptr) << "the mid-boss never left";
    EXPECT_TRUE(names.count("Involution Line"));
    EXPECT_EQ(mostInPool, 5);  // itself and its troop of four
    EXPECT_TRUE(displayDrawn);
    for (int i = 0; i < 3; ++i) ASSERT_NO_FATAL_FAILURE(Step(frame++));
    EXPECT_EQ(game.Pool(TaskPoolId::Bosses).LiveCount(), 0);
}

}  // namespace
