// The in-game frame through the harness: update and draw order, world
// freeze, frame skip, the pause, continue and stage-clear switches.
#include <gtest/gtest.h>

#include <vector>

#include "game/markers.h"
#include "harness/game_test.h"

using platform::null::CallKind;

namespace {

using Order = std::vector<TaskPoolId>;

// The order the pools update in during one unfrozen frame, as the markers log it.
const Order kUpdateOrder = {
    TaskPoolId::Player,  TaskPoolId::Particles, TaskPoolId::Effects,     TaskPoolId::Effects2,
    TaskPoolId::EnemyBullets, TaskPoolId::Enemies, TaskPoolId::Bosses, TaskPoolId::PlayerShots,
    TaskPoolId::CurvedShots, TaskPoolId::Effects3,
};
// The draw order is not the update order. For example, the Player pool updates first but draws
// seventh, after the Effects2 pool.
const Order kDrawOrder = {
    TaskPoolId::Particles, TaskPoolId::Effects, TaskPoolId::PlayerShots, TaskPoolId::Bosses,
    TaskPoolId::Enemies,   TaskPoolId::Effects2, TaskPoolId::Player,     TaskPoolId::CurvedShots,
    TaskPoolId::EnemyBullets, TaskPoolId::Effects3,
};

// A sequence effect that keeps the world frozen for its first `frames`
// updates, as the screen-level sequences do.
class FreezingSequence : public CTaskFamily<TaskPoolId::Effects3> {
public:
    // Counts its frames down and sets the freeze flag on each update while any are left. It lives
    // in the Effects3 pool, which the tests show still updates while the world is frozen.
    explicit FreezingSequence(int frames) : left_(frames) {}
    bool Update() override {
        if (left_ > 0) {
            --left_;
            // A freeze set during frame N holds frame N + 1. The tests below count on this
            // one-frame lag.
            g_pGameSystem->worldFlags |= world_flags::kFreeze;
        }
        return true;
    }
    void Draw(float) override {}

private:
    int left_;
};

class GameFrameTest : public harness::GameTest {
protected:
    // Stage 2: its backgrounds draw nothing of their own yet.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Start(harness::WithoutGameData(), 2)); }

    // Shared by every marker the test adds. Each marker appends its pool when it updates.
    Order log;
};

// In one plain frame, every pool updates once and draws once, each in its fixed order, and the
// screen is flipped exactly once.
TEST_F(GameFrameTest, PoolsUpdateAndDrawInTheirFixedOrders) {
    AddMarkerToEveryPool(&log);
    auto calls = RecordFrame();
    EXPECT_EQ(log, kUpdateOrder);
    EXPECT_EQ(MarkerDraws(calls), kDrawOrder);
    EXPECT_EQ(CountCalls(calls, CallKind::FlipScreen), 1u);
}

TEST_F(GameFrameTest, FreezeStopsTheWorldForOneFrameUnlessSetAgain) {
    AddMarkerToEveryPool(&log);
    // Only the pointer's non-null value is checked. The sequence is then run through its pool, not
    // through this pointer.
    ASSERT_NE(new FreezingSequence(1), nullptr);
    // The sequence freezes the world at the end of this frame's update: the
    // frame still moved, but only the sequences and no HUD (its gauge ring
    // is the only sector) are drawn.
    auto calls = RecordFrame();
    EXPECT_EQ(log, kUpdateOrder);
    // The freeze was set after this frame's update, so the draw already skips every pool but
    // Effects3 and skips the HUD. frozenFrames is not yet counted.
    EXPECT_EQ(MarkerDraws(calls), Order{TaskPoolId::Effects3});
    EXPECT_EQ(CountCalls(calls, CallKind::DrawImageSector), 0u);
    EXPECT_EQ(Game().frozenFrames, 0);

    // The next frame stands still and clears the freeze.
    log.clear();
    calls = RecordFrame();
    // In the frozen frame, only the Effects3 pool updates and one frozen frame is counted. The
    // sequence has no frames left, so it does not set the freeze again and the frame draws in
    // full.
    EXPECT_EQ(log, Order{TaskPoolId::Effects3});
    EXPECT_EQ(Game().frozenFrames, 1);
    EXPECT_FALSE(Game().WorldFrozen());
    EXPECT_EQ(MarkerDraws(calls), kDrawOrder);
    EXPECT_EQ(CountCalls(calls, CallKind::DrawImageSector), 1u);

    log.clear();
    // The world moves again: every pool updates and the frozen count stays at 1.
    RecordFrame();
    EXPECT_EQ(log, kUpdateOrder);
    EXPECT_EQ(Game().frozenFrames, 1);
}

TEST_F(GameFrameTest, FrozenFramesDoNotCountAsStageTime) {
    // Ten freezing updates over 30 frames give frameCount 30 but stage time 30 − 10 = 20.
    ASSERT_NE(new FreezingSequence(10), nullptr);
    h->RunFrames(30);
    // Set during frames 1 to 10, the freeze holds frames 2 to 11.
    EXPECT_EQ(Game().frozenFrames, 10);
    EXPECT_EQ(Game().fps.frameCount, 30);
    EXPECT_EQ(Game().StageTime(), 20);
}

TEST_F(GameFrameTest, FrameSkipDrawsEveryNthFrameButPacesEveryFrame) {
    // A skip of 3 over nine frames draws frames 0, 3 and 6, giving three flips and three HUD
    // rings. Every frame is still counted and paced: eight waits of at least 16 ms each make 128
    // ms or more.
    Game().options.field[cfg::kFrameSkip] = 3;
    const int start = GetNowMilliseconds();
    harness::GameHarness::Record();
    h->RunFrames(9);
    const auto& calls = harness::GameHarness::Calls();
    EXPECT_EQ(CountCalls(calls, CallKind::FlipScreen), 3u);  // frames 0, 3 and 6
    EXPECT_EQ(CountCalls(calls, CallKind::DrawImageSector), 3u);
    EXPECT_EQ(Game().fps.frameCount, 9);
    EXPECT_GE(GetNowMilliseconds() - start, 8 * 16);  // the pacer's first frame waits for nothing
}

TEST_F(GameFrameTest, AFrameSkipOfZeroDrawsEveryFrame) {
    // A skip of 0 acts as a skip of 1: each of the four frames flips.
    Game().options.field[cfg::kFrameSkip] = 0;
    harness::GameHarness::Record();
    h->RunFrames(4);
    EXPECT_EQ(CountCalls(harness::GameHarness::Calls(), CallKind::FlipScreen), 4u);
}

TEST_F(GameFrameTest, PauseWinsOverGameOverInTheSameFrame) {
    // Game over and a held pause fall in the same frame. The pause scene is chosen and the
    // game-over flag is left at 1 for later.
    Game().gameOver = 1;
    h->Hold(BUTTON_PAUSE);
    auto calls = RecordFrame();
    EXPECT_EQ(Game().sceneNo, SCENE_PAUSE);
    EXPECT_EQ(Game().gameOver, 1);
    EXPECT_EQ(Game().fps.frameCountFrozen, 1);
    EXPECT_EQ(Game().fps.frameCount, 1);  // the pacer ran before the freeze
    EXPECT_EQ(CountCalls(calls, CallKind::FlipScreen), 0u);
    // Nothing at all reaches the recorder's draw count, not just the flip.
    EXPECT_EQ(platform::null::Recorder::DrawCount(), 0u);
}

TEST_F(GameFrameTest, PauseWhileFrozenCountsTheFrozenFrameAndRunsTheSequences) {
    AddMarkerToEveryPool(&log);
    // The freeze is set before the frame, so this frame is frozen when the pause arrives. It is
    // still counted, and only the Effects3 pool updates.
    Game().worldFlags |= world_flags::kFreeze;
    h->Hold(BUTTON_PAUSE);
    auto calls = RecordFrame();
    EXPECT_EQ(Game().sceneNo, SCENE_PAUSE);
    EXPECT_EQ(Game().frozenFrames, 1);
    EXPECT_EQ(log, Order{TaskPoolId::Effects3});
    // No marker draws, because the pause frame draws no pools.
    EXPECT_TRUE(MarkerDraws(calls).empty());
}

TEST_F(GameFrameTest, GameOverGoesToTheContinueSceneWithoutDrawing) {
    // Game over moves to the continue scene. It also sets the boss-hit loop back to 0 and counts
    // one frozen frame, with no flip.
    Game().gameOver = 1;
    Game().se.bossHitLoop = 1;
    auto calls = RecordFrame();
    EXPECT_EQ(Game().sceneNo, SCENE_CONTINUE);
    EXPECT_EQ(Game().fps.frameCountFrozen, 1);
    EXPECT_EQ(Game().se.bossHitLoop, 0);
    EXPECT_EQ(CountCalls(calls, CallKind::FlipScreen), 0u);
}

TEST_F(GameFrameTest, ClearOnAnUndrawnFrameWaitsForTheNextDrawnFrame) {
    // A skip of 2 draws frames 0 and 2. The clear is set after frame 0, so undrawn frame 1 stays
    // in the game scene. Drawn frame 2 switches to the stage clear, zeroes the tally counter from
    // 99, and still flips.
    Game().options.field[cfg::kFrameSkip] = 2;
    h->RunFrames(1);  // frame 0, drawn
    Game().stageCleared = 1;
    Game().clearTallyCounter = 99;
    h->RunFrames(1);  // frame 1, not drawn
    EXPECT_EQ(Game().sceneNo, SCENE_GAME);
    auto calls = RecordFrame();  // frame 2, drawn
    EXPECT_EQ(Game().sceneNo, SCENE_STAGE_CLEAR);
    EXPECT_EQ(Game().clearTallyCounter, 0);
    EXPECT_EQ(CountCalls(calls, CallKind::FlipScreen), 1u);
}

TEST_F(GameFrameTest, ANumberWithoutASceneOnlyClears) {
    // Scene numbers with no scene behind them, including negative and very large ones, get one
    // ClearDrawTarget per frame and no other call. They never advance frameCount or end the loop.
    for (int scene : {2, 21, 0, 23, -1, 1000}) {
        SCOPED_TRACE(scene);
        h->SetScene(scene);
        const int frame = Game().fps.frameCount;
        harness::GameHarness::Record();
        EXPECT_EQ(h->RunFrames(3), 3);
        const auto& calls = harness::GameHarness::Calls();
        EXPECT_EQ(CountCalls(calls, CallKind::ClearDrawTarget), 3u);
        EXPECT_EQ(calls.size(), 3u);
        EXPECT_EQ(Game().fps.frameCount, frame);
        EXPECT_FALSE(h->LoopEnded());
    }
}

TEST_F(GameFrameTest, QuitRequestEndsTheLoopBeforeTheNextScene) {
    // With a quit requested, the loop ends before the game scene runs: no flip is recorded and
    // frameCount stays 0 across the five requested frames.
    Game().quitRequested = 1;
    harness::GameHarness::Record();
    h->RunFrames(5);
    EXPECT_TRUE(h->LoopEnded());
    EXPECT_EQ(CountCalls(harness::GameHarness::Calls(), CallKind::FlipScreen), 0u);
    EXPECT_EQ(Game().fps.frameCount, 0);
}

TEST_F(GameFrameTest, ClosingTheWindowEndsTheLoopAtTheNextPump) {
    // After two frames the window is closed. The next RunFrames runs only one more frame before
    // the loop ends at the pump, giving frameCount 3.
    h->RunFrames(2);
    platform::null::RequestWindowClose();
    EXPECT_EQ(h->RunFrames(5), 1);
    EXPECT_TRUE(h->LoopEnded());
    EXPECT_EQ(Game().fps.frameCount, 3);
}

}  // namespace
