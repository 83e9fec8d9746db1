// A headless run of stage 2 with the boss-only option, from the stage start
// through the stage-2 boss's fight to the stage-clear tally: the ship holds
// its shot off to the side, so every method runs out of time, method 5 gives
// way to the last method by frame or music, and the last one's time ends it.
#include <gtest/gtest.h>

#include <set>

#include "bosses/c2_boss.h"
#include "bosses/c2_bossplus.h"
#include "core/game_config.h"
#include "core/game_system.h"
#include "core/scene_id.h"
#include "harness/game_harness.h"
#include "platform/platform.h"
#include "player/player.h"

namespace {

class Stage2BossRun : public ::testing::Test {
protected:
    void StartStageTwoBossOnly() {
        CGameSystem& game = h.Game();
        game.sceneNo = SCENE_BOOT;
        game.sceneFlags = 0;
        h.RunFrames(1);
        game.stageScript.LoadBuyTimeGroups();
        game.options.field[cfg::kBossOnly] = 1;
        game.stageSelectMode = 0;
        game.stageNo = 2;
        game.sceneFlags = 0;
        game.sceneNo = SCENE_STAGE_START;
        h.RunFrames(1);
    }
    // Shot held, the ship kept invulnerable at the left edge, out of the
    // body's line.
    void Step() {
        CGameSystem& game = h.Game();
        h.SetPadBits(h.ButtonBit(BUTTON_SHOT));
        if (game.player) {
            game.player->invulnerableFrames = 2;
            game.player->x = 40.0f;
            game.player->y = 560.0f;
        }
        ASSERT_EQ(h.RunFrames(1), 1);
    }
    template <class Boss = C2Boss>
    Boss* FindBoss() {
        CIter it(&h.Game().Pool(TaskPoolId::Bosses));
        while (CObject* o = it.Next()) {
            if (auto* boss = dynamic_cast<Boss*>(o)) return boss;
        }
        return nullptr;
    }

    harness::GameHarness h;
};

TEST_F(Stage2BossRun, EveryMethodTimesOutAndTheTallyFollows) {
    ASSERT_TRUE(h.Started());
    CGameSystem& game = h.Game();
    StartStageTwoBossOnly();
    ASSERT_EQ(game.sceneNo, SCENE_GAME);
    ASSERT_EQ(game.stageNo, 2);

    int frame = 0;
    constexpr int kLimit = 12000;
    while (!FindBoss() && frame < kLimit) {
        ASSERT_NO_FATAL_FAILURE(Step());
        ++frame;
    }
    ASSERT_NE(FindBoss(), nullptr) << "no boss after " << frame << " frames";

    std::set<int32_t> methods;
    int32_t switchFrame = -1;
    bool wallStarted = false;
    while (FindBoss() && frame < kLimit) {
        ASSERT_NO_FATAL_FAILURE(Step());
        ++frame;
        if (C2Boss* boss = FindBoss()) {
            methods.insert(boss->methodsLeft);
            if (boss->methodsLeft == 1 && switchFrame < 0) switchFrame = boss->frameCounter;
            wallStarted |= game.stage2BossBackground.active;
            ASSERT_EQ(game.bossHud.bossId, 2);
        }
    }
    ASSERT_EQ(FindBoss(), nullptr) << "the boss still stands at frame " << frame;
    // Method 5 alone fills the shared budget when it runs out of time: the
    // switch comes before methods 4 to 2 get their turn.
    EXPECT_EQ(methods, (std::set<int32_t>{5, 1, 0}));
    EXPECT_GT(switchFrame, 2000);  // the music's cue or frame 2620, whichever came first
    EXPECT_LE(switchFrame, C2Boss::kForcedSwitchFrame);
    EXPECT_TRUE(wallStarted);
    EXPECT_EQ(game.Pool(TaskPoolId::Bosses).LiveCount(), 0);
    EXPECT_EQ(game.Pool(TaskPoolId::Effects3).LiveCount(), 1);  // the big explosion

    const int end = frame;
    while (game.sceneNo == SCENE_GAME && frame < end + 900) {
        ASSERT_NO_FATAL_FAILURE(Step());
        ++frame;
    }
    EXPECT_EQ(game.sceneNo, SCENE_STAGE_CLEAR);
}

// The whole of stage 2 as a player with hits counting no miss would play it:
// from the stage start through every wave, the approach and the boss (shot
// held, the ship swaying at the bottom) to the stage-clear tally.
TEST_F(Stage2BossRun, TheWholeStageFromItsStartThroughTheBossToTheTally) {
    ASSERT_TRUE(h.Started());
    CGameSystem& game = h.Game();
    game.sceneNo = SCENE_BOOT;
    game.sceneFlags = 0;
    h.RunFrames(1);
    game.stageScript.LoadBuyTimeGroups();
    game.options.field[cfg::kNoMiss] = 1;
    game.options.field[cfg::kBossOnly] = 0;
    game.stageSelectMode = 0;
    game.stageNo = 2;
    game.sceneFlags = 0;
    game.sceneNo = SCENE_STAGE_START;
    h.RunFrames(1);
    ASSERT_EQ(game.sceneNo, SCENE_GAME);

    bool bossSeen = false;
    int frame = 0;
    constexpr int kLimit = 30000;
    while (game.sceneNo == SCENE_GAME && frame < kLimit) {
        uint32_t bits = h.ButtonBit(BUTTON_SHOT);
        if (frame / 90 % 4 == 0) bits |= h.ButtonBit(BUTTON_LEFT);
        if (frame / 90 % 4 == 2) bits |= h.ButtonBit(BUTTON_RIGHT);
        h.SetPadBits(bits);
        ASSERT_EQ(h.RunFrames(1), 1);
        ++frame;
        bossSeen |= FindBoss() != nullptr;
    }
    EXPECT_TRUE(bossSeen);
    EXPECT_EQ(game.sceneNo, SCENE_STAGE_CLEAR) << "after " << frame << " frames";
    EXPECT_EQ(game.missCount, 0);
    RecordProperty("frames", frame);
}

// With six broken parts and 40,000,000 points the last method's loss
// brings the second form, whose time running out ends the stage.
TEST_F(Stage2BossRun, EnoughBrokenPartsAndScoreBringTheSecondFormThenTheTally) {
    ASSERT_TRUE(h.Started());
    CGameSystem& game = h.Game();
    StartStageTwoBossOnly();
    int frame = 0;
    constexpr int kLimit = 16000;
    while (!FindBoss() && frame++ < kLimit) ASSERT_NO_FATAL_FAILURE(Step());
    C2Boss* boss = FindBoss();
    ASSERT_NE(boss, nullptr);
    boss->brokenParts = 6;
    // Straight to the last method, then shot down as soon as it runs.
    boss->frameCounter = C2Boss::kForcedSwitchFrame;
    while (FindBoss() && frame++ < kLimit) {
        if (C2Boss* b = FindBoss(); b && b->methodsLeft == 1 && b->methodActive == 1) {
            game.score.score = 40000000;
            b->hp = 0;
        }
        ASSERT_NO_FATAL_FAILURE(Step());
    }
    ASSERT_EQ(FindBoss(), nullptr);
    EXPECT_EQ(game.Pool(TaskPoolId::Effects3).LiveCount(), 0);  // no boss-defeat sequence
    while (!FindBoss<C2Bossplus>() && frame++ < kLimit) ASSERT_NO_FATAL_FAILURE(Step());
    ASSERT_NE(FindBoss<C2Bossplus>(), nullptr) << "no second form by frame " << frame;
    EXPECT_EQ(game.stagePhase, 2);
    EXPECT_EQ(game.bgm.current, 10);
    while (FindBoss<C2Bossplus>() && game.sceneNo == SCENE_GAME && frame++ < kLimit) {
        ASSERT_NO_FATAL_FAILURE(Step());
    }
    const int end = frame;
    while (game.sceneNo == SCENE_GAME && frame++ < end + 900) ASSERT_NO_FATAL_FAILURE(Step());
    EXPECT_EQ(game.sceneNo, SCENE_STAGE_CLEAR);
}

// The switch to the last method by the stage-2 boss track's play position,
// long before frame 2620.
TEST_F(Stage2BossRun, TheForcedSwitchFollowsTheMusicPastItsCue) {
    ASSERT_TRUE(h.Started());
    CGameSystem& game = h.Game();
    h.EnterStage(2);
    CBgmTable& bgm = game.bgm;
    ASSERT_GE(bgm.LoadTrack(7), 0) << "no sample music";
    bgm.Play(7, 1);
    const int handle = bgm.CurrentHandle();
    ASSERT_GE(handle, 0);
    C2Boss* boss = new C2Boss;
    ASSERT_NE(boss, nullptr);
    boss->methodsLeft = 4;
    boss->methodActive = 1;
    boss->hp = boss->maxHp = 4000;
    boss->timeLimit = 2500;
    ASSERT_EQ(SetSoundPositionSamples(handle, C2Boss::kForcedSwitchSample - 5000), 0);
    ASSERT_TRUE(boss->Update());
    EXPECT_EQ(boss->methodsLeft, 4);
    ASSERT_EQ(SetSoundPositionSamples(handle, C2Boss::kForcedSwitchSample + 5000), 0);
    ASSERT_TRUE(boss->Update());
    EXPECT_EQ(boss->methodsLeft, 1);
    EXPECT_EQ(boss->methodActive, 0);
    EXPECT_LT(boss->frameCounter, 10);
}

}  // namespace
