// The boss-defeat sequence: when it clears the stage, the view lock, the
// escape path and the stage-4 panel that waits for a fresh shot press.
#include "effects/boss_defeat.h"

#include "effects3_test.h"

namespace effects3_test {
namespace {

class BossDefeatTest : public SequenceTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(BossDefeatTest, ClearsTheStageOnFrame400AndReleasesTheViewAt850) {
    Game().viewLock = 0;
    auto* s = new CBossBigExplosion(300.0f, 200.0f, GetParam());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Game().viewLock, 1);
    for (int i = 1; i < CBossBigExplosion::kClearFrame; ++i) ASSERT_TRUE(s->Update());
    EXPECT_EQ(Game().stageCleared, 0);
    Game().clearTallyCounter = 9;
    ASSERT_TRUE(s->Update());
    EXPECT_EQ(Game().stageCleared, 1);
    EXPECT_EQ(Game().clearTallyCounter, 0);
    Game().stageCleared = 0;  // the tally took it; the sequence runs on
    EXPECT_EQ(UpdatesUntilEnd(s), 850 - 400);
    EXPECT_EQ(Game().stageCleared, 0) << "cleared once only";
    EXPECT_EQ(Game().viewLock, 0);
}

INSTANTIATE_TEST_SUITE_P(Types, BossDefeatTest, ::testing::Values(1, 2, 3));

TEST_F(SequenceTest, TheEscapeReachesItsEndPointOnFrame700AndStays) {
    auto* s = new CBossBigExplosion(300.0f, 200.0f, 1);
    for (int i = 0; i < 580; ++i) s->Update();
    EXPECT_FLOAT_EQ(s->escapeX, 300.0f);
    EXPECT_FLOAT_EQ(s->escapeY, 200.0f);
    for (int i = 580; i < 700; ++i) s->Update();
    EXPECT_FLOAT_EQ(s->escapeX, 1300.0f);
    EXPECT_FLOAT_EQ(s->escapeY, -500.0f);
    s->Update();
    EXPECT_FLOAT_EQ(s->escapeX, 1300.0f);
    delete s;
}

// Type 4 in the running game: a shot held from before frame 700 does not
// end the panel; the next press does, and the view stays locked.
TEST_F(SequenceTest, StageFourEndsOnAFreshShotPressOnly) {
    Game().Pool(TaskPoolId::Enemies).DeleteAll();
    ASSERT_NE(new CBossBigExplosion(400.0f, 200.0f, 4), nullptr);
    h->Hold(BUTTON_SHOT);
    h->RunFrames(750);
    EXPECT_EQ(Live(TaskPoolId::Effects3), 1) << "a held shot does not count";
    EXPECT_EQ(Game().stageCleared, 0);
    h->Release(BUTTON_SHOT);
    h->RunFrames(2);
    EXPECT_EQ(Live(TaskPoolId::Effects3), 1);
    h->Hold(BUTTON_SHOT);
    // The press goes to the stage-clear scene at once: look at the flag
    // through the frame's own effect.
    h->RunFrames(1);
    EXPECT_EQ(Game().stageCleared, 1);
    EXPECT_EQ(Live(TaskPoolId::Effects3), 0);
    EXPECT_EQ(Game().viewLock, 1);
}

TEST_F(SequenceTest, StageFourThrowsItsSpecksOnEvenFramesThenOneBurst) {
    auto* s = new CBossBigExplosion(400.0f, 200.0f, 4);
    CTaskPool& particles = Game().Pool(TaskPoolId::Particles);
    // The specks are not updated here, so every one made stays.
    for (int i = 0; i < 579; ++i) s->Update();
    EXPECT_EQ(particles.LiveCount(), 289) << "frames 2, 4, ..., 578";
    s->Update();
    EXPECT_EQ(particles.LiveCount(), 289 + 600);
    delete s;
}

}  // namespace
}  // namespace effects3_test
