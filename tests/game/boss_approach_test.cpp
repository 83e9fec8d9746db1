// The boss-approach sequence and the stage-5 music jump, with the sample
// sounds and music loaded.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/game_frame.h"
#include "harness/game_test.h"
#include "platform/platform.h"

namespace {

// The log line written on the approach's first frame.
constexpr const char* kApproachMessage = "Resonation!\n[Orchid] \nis approaching!\n";
constexpr int kStageOneBossNodes = 8;  // the body, its two cannons and five hit regions
constexpr int kStageTwoBossNodes = 5;  // the body and its four feet
constexpr int kStageThreeBossNodes = 7;  // the body, five chain segments and the tail

// Each test starts a fresh game through the harness and drives it frame by frame.
class BossApproachTest : public harness::GameTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Start(harness::GameSetup{}, 2)); }
    // Setting the flag and the boss number starts the approach, and the next frame begins counting
    // from 0.
    void StartApproach(int boss) {
        Game().bossApproach = 1;
        Game().bossToSummon = boss;
    }
    // Every node of a multi-part boss is its own task in the pool, so this counts nodes rather
    // than bosses.
    int Bosses() { return Game().Pool(TaskPoolId::Bosses).LiveCount(); }
    // The newest message-log line.
    std::string LastLogLine() {
        const CMessageLog& log = Game().log;
        // WriteIndex is the slot written next, so the newest line sits one before it. Adding
        // kLineCount before the modulo keeps the index in range when WriteIndex is 0, e.g. with 8
        // lines (0 + 7) % 8 gives 7.
        return log.Line((log.WriteIndex() + CMessageLog::kLineCount - 1) % CMessageLog::kLineCount);
    }
};

// Sounds 48 and 49 start together every 70 frames, four times (counter 0, 70, 140, 210). The boss
// appears only on the frame where the counter was 349, and the score line then replaces the
// approach message.
TEST_F(BossApproachTest, WarningSoundsMessageAndBossComeOnTheirFrames) {
    ASSERT_GT(Game().se.Handle(48), 0) << "no sample sounds";
    h->RunFrames(2);  // the pacer's first frame takes no time
    StartApproach(1);
    const std::set<int> soundFrames = {0, 70, 140, 210};
    for (int counter = 0; counter < 350; ++counter) {
        SCOPED_TRACE(counter);
        h->RunFrames(1);
        // Each frame advances the counter by exactly one.
        ASSERT_EQ(Game().approachCounter, counter + 1);
        const bool sounded = soundFrames.count(counter) > 0;
        EXPECT_EQ(h->EffectStartedInLastFrame(48), sounded);
        EXPECT_EQ(h->EffectStartedInLastFrame(49), sounded);
        if (counter == 0) {
            EXPECT_EQ(LastLogLine(), kApproachMessage);
        }
        EXPECT_EQ(Bosses(), counter == 349 ? kStageOneBossNodes : 0);
    }
    EXPECT_EQ(LastLogLine(), "TotalScore\n0");
    // Ten more frames leave the counter at 350 and make no second boss.
    h->RunFrames(10);
    EXPECT_EQ(Game().approachCounter, 350);
    EXPECT_EQ(Bosses(), kStageOneBossNodes);
}

// Bosses 1 to 3 make their nodes and log the score, boss 4 makes one node and logs nothing, and 5
// and 0 make none. The score is larger than 32 bits and is logged in full.
TEST_F(BossApproachTest, EachBossNumberMakesItsBossAndLogLine) {
    struct Case {
        int boss;
        int bossesMade;
        bool logsScore;
    };
    for (Case c : {Case{1, kStageOneBossNodes, true}, Case{2, kStageTwoBossNodes, true}, Case{3, kStageThreeBossNodes, true}, Case{4, 1, false}, Case{5, 0, false},
                   Case{0, 0, false}}) {
        SCOPED_TRACE(c.boss);
        // Clearing the pool and the log keeps each case's count and line its own, which is why
        // cases without a score expect an empty line.
        Game().Pool(TaskPoolId::Bosses).DeleteAll();
        Game().log.Clear();
        Game().score.score = 1234567890123LL;
        h->EnterStage(2);
        // With the counter at 349, the single frame run next is the summoning frame.
        Game().approachCounter = 349;
        StartApproach(c.boss);
        h->RunFrames(1);
        EXPECT_EQ(Bosses(), c.bossesMade);
        EXPECT_EQ(LastLogLine(), c.logsScore ? "TotalScore\n1234567890123" : "");
    }
}

TEST_F(BossApproachTest, AFullBossPoolMakesNoBoss) {
    CTaskPool& pool = Game().Pool(TaskPoolId::Bosses);
    // Allocates until the pool returns null, so no slot is left for the boss.
    while (pool.Allocate()) {
    }
    Game().approachCounter = 349;
    StartApproach(3);
    h->RunFrames(1);
    // The counter still reaches 350 although no boss could be made.
    EXPECT_EQ(Game().approachCounter, 350);
    EXPECT_EQ(pool.LiveCount(), pool.Capacity());
}

TEST_F(BossApproachTest, TheFinalBossSwitchesToItsTrack) {
    CBgmTable& bgm = Game().bgm;
    ASSERT_GT(bgm.LoadTrack(2), 0) << "no sample music";
    ASSERT_GT(bgm.LoadTrack(9), 0);
    h->RunFrames(5);  // the stage track starts on frame 0
    ASSERT_EQ(bgm.current, 2);
    Game().approachCounter = 349;
    // Boss 4 stops the stage track 2 and plays track 9.
    StartApproach(4);
    h->RunFrames(1);
    EXPECT_EQ(bgm.current, 9);
    EXPECT_EQ(IsSoundPlaying(bgm.handles[2]), 0);
    EXPECT_EQ(IsSoundPlaying(bgm.handles[9]), 1);
}

TEST_F(BossApproachTest, Stage5MusicJumpMovesFrameAndMusicToTheSameMoment) {
    CBgmTable& bgm = Game().bgm;
    ASSERT_GT(bgm.LoadTrack(5), 0) << "no sample music";
    h->EnterStage(5);
    h->RunFrames(3);
    // Frame count and music position move together to 1848 and 1358280, and savedPosition keeps
    // the earlier, smaller position.
    JumpStage5BossMusic();
    EXPECT_EQ(Game().fps.frameCount, 1848);
    EXPECT_EQ(bgm.current, 5);
    EXPECT_EQ(bgm.GetPosition(), 1358280);
    EXPECT_EQ(IsSoundPlaying(bgm.handles[5]), 1);
    EXPECT_LT(bgm.savedPosition, 1358280);  // where it stood before the jump
}

TEST_F(BossApproachTest, Stage5MusicJumpWithoutATrackOnlyMovesTheFrame) {
    // With no current track the jump moves only the frame count and leaves the track unset.
    Game().bgm.current = CBgmTable::kNone;
    JumpStage5BossMusic();
    EXPECT_EQ(Game().fps.frameCount, 1848);
    EXPECT_EQ(Game().bgm.current, CBgmTable::kNone);
}

}  // namespace
