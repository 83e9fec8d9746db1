// The stage-4 boss in a started stage 4 with its data: the cannon phase's
// skips by the boss music, and a headless run of the whole fight with the
// boss-only option, from the stage start through every method running out
// of time to the big explosion, which waits for a fresh press of the shot
// button before the stage-clear tally; after the tally stage 5 follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "bosses/rovori2.h"
#include "bosses/rovori2_parts.h"
#include "core/game_config.h"
#include "core/game_system.h"
#include "core/scene_id.h"
#include "effects/boss_defeat.h"
#include "effects/final_burst_countdown.h"
#include "harness/game_harness.h"
#include "platform/platform.h"
#include "player/player.h"

namespace {

class Stage4BossRun : public ::testing::Test {
protected:
    void StartStageFourBossOnly() {
        CGameSystem& game = h.Game();
        game.sceneNo = SCENE_BOOT;
        game.sceneFlags = 0;
        h.RunFrames(1);
        game.options.field[cfg::kBossOnly] = 1;
        // Every fourth frame drawn, and no background (the player's lowest
        // background level): the boss background's 3D is most of a frame's
        // cost under the sanitizers, and the fight is long. The picture
        // suite draws the boss over its background.
        game.options.field[cfg::kFrameSkip] = 4;
        game.options.field[cfg::kBackgroundLevel] = 3;
        game.stageSelectMode = 0;
        game.stageNo = 4;
        game.sceneFlags = 0;
        game.sceneNo = SCENE_STAGE_START;
        h.RunFrames(1);
    }
    // The ship kept shielded at the bottom left and the shot not held: no
    // method is shot down, every one runs out of its time.
    void Step(uint32_t bits = 0) {
        CGameSystem& game = h.Game();
        h.SetPadBits(bits);
        if (game.player) {
            game.player->invulnerableFrames = 2;
            game.player->x = 40.0f;
            game.player->y = 560.0f;
        }
        ASSERT_EQ(h.RunFrames(1), 1);
    }
    template <class T>
    T* Find(TaskPoolId id) {
        CIter it(&h.Game().Pool(id));
        while (CObject* o = it.Next()) {
            if (auto* t = dynamic_cast<T*>(o)) return t;
        }
        return nullptr;
    }

    harness::GameHarness h;
};

TEST_F(Stage4BossRun, TheCannonPhaseSkipsAheadWithTheMusicInItsFirstTurnOnly) {
    ASSERT_TRUE(h.Started());
    CGameSystem& game = h.Game();
    h.EnterStage(4);
    CBgmTable& bgm = game.bgm;
    ASSERT_GE(bgm.LoadTrack(9), 0) << "no sample music";
    bgm.Play(9, 1);
    const int handle = bgm.CurrentHandle();
    ASSERT_GE(handle, 0);
    struct Row {
        int32_t sample, fBefore, fAfter;
    };
    const Row rows[] = {
        {3329599, 10, 11},  {3329600, 10, 901},  {3801600, 10, 1551},   {4277700, 10, 2201},
        {4741120, 10, 2821}, {4741120, 3000, 3001}, {4741120, 6090, 6091},  // past it, or a later turn
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.sample << " at " << row.fBefore);
        game.Pool(TaskPoolId::Bosses).DeleteAll();
        CRovori2* boss = new CRovori2;
        ASSERT_NE(boss, nullptr);
        boss->methodsLeft = 2;
        boss->methodActive = 1;
        boss->hp = boss->maxHp = 14000;
        boss->timeLimit = 12160;
        boss->methodFrames = row.fBefore;
        ASSERT_EQ(SetSoundPositionSamples(handle, row.sample), 0);
        ASSERT_TRUE(boss->Update());
        EXPECT_EQ(boss->methodFrames, row.fAfter);
    }
}

TEST_F(Stage4BossRun, EveryMethodTimesOutAndAFreshShotPressLeadsToTheTally) {
    ASSERT_TRUE(h.Started());
    CGameSystem& game = h.Game();
    StartStageFourBossOnly();
    ASSERT_EQ(game.sceneNo, SCENE_GAME);
    ASSERT_EQ(game.stageNo, 4);

    int frame = 0;
    constexpr int kLimit = 40000;
    while (!Find<CRovori2>(TaskPoolId::Bosses) && frame < kLimit) {
        ASSERT_NO_FATAL_FAILURE(Step());
        ++frame;
    }
    ASSERT_NE(Find<CRovori2>(TaskPoolId::Bosses), nullptr) << "no boss after " << frame << " frames";
    EXPECT_EQ(game.bgm.current, 9);

    std::vector<int32_t> methods;       // each method as it starts
    std::vector<int32_t> shownMethods;  // the display's count, as it changes
    bool cannonsSeen = false, countdownSeen = false, rankShown = false;
    int bitsSeen = 0;
    int32_t longestCannonPhase = 0;
    while (CRovori2* boss = Find<CRovori2>(TaskPoolId::Bosses)) {
        ASSERT_LT(frame, kLimit) << "the fight never ended";
        if (methods.empty() || methods.back() != boss->methodsLeft) methods.push_back(boss->methodsLeft);
        const bool started = boss->frameCounter > 0;  // the display is the boss's from its first frame
        if (started && (shownMethods.empty() || shownMethods.back() != game.bossHud.methodsLeft)) {
            shownMethods.push_back(game.bossHud.methodsLeft);
        }
        if (boss->methodsLeft == 2) longestCannonPhase = std::max(longestCannonPhase, boss->methodFrames);
        cannonsSeen |= boss->Cannon(CRovori2::kLeft) && boss->Cannon(CRovori2::kRight);
        countdownSeen |= Find<CRovori2_FinalBurstEffect>(TaskPoolId::Effects3) != nullptr && game.stagePhase == 2;
        rankShown |= game.bossHud.rank == 100;
        int bits = 0;
        CIter it(&game.Pool(TaskPoolId::Bosses));
        while (CObject* o = it.Next()) bits += dynamic_cast<CRovori2_RollingBit*>(o) != nullptr;
        bitsSeen = std::max(bitsSeen, bits);
        ASSERT_NO_FATAL_FAILURE(Step());
        ++frame;
    }
    EXPECT_EQ(methods, (std::vector<int32_t>{5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(shownMethods, (std::vector<int32_t>{2, 3, 2, 1, 0}));
    // Two turns of the cycle: the music keeps the first in step, and the
    // method's time runs out at the end of the second.
    EXPECT_EQ(longestCannonPhase, 12159);
    EXPECT_TRUE(cannonsSeen);
    EXPECT_TRUE(countdownSeen);
    EXPECT_TRUE(rankShown) << "an undamaged pool gives rank 100";
    EXPECT_EQ(bitsSeen, 4);
    EXPECT_EQ(game.Pool(TaskPoolId::Bosses).LiveCount(), 0);
    ASSERT_NE(Find<CBossBigExplosion>(TaskPoolId::Effects3), nullptr);

    // Without a fresh press the explosion waits on past its frame 700.
    const int defeat = frame;
    while (frame < defeat + 900) {
        ASSERT_NO_FATAL_FAILURE(Step());
        ++frame;
    }
    EXPECT_EQ(game.sceneNo, SCENE_GAME);
    EXPECT_EQ(game.stageCleared, 0);
    ASSERT_NO_FATAL_FAILURE(Step(h.ButtonBit(BUTTON_SHOT)));
    for (int i = 0; i < 3 && game.sceneNo == SCENE_GAME; ++i) ASSERT_NO_FATAL_FAILURE(Step());
    EXPECT_EQ(game.sceneNo, SCENE_STAGE_CLEAR);
    RecordProperty("frames", frame);

    // The tally leads on to stage 5: this boss does not end the run.
    for (int i = 0; i < 1200 && game.stageNo == 4; ++i) {
        h.SetPadBits(i % 20 == 0 ? h.ButtonBit(BUTTON_SHOT) : 0);
        ASSERT_EQ(h.RunFrames(1), 1);
    }
    EXPECT_EQ(game.stageNo, 5);
}

}  // namespace
