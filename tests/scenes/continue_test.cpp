// The continue scene's timings: the 60-frame cards of Autocontinue 1 and 2
// under frame skip, and the prompt's 70 frames without keys and the fade of
// leaving.
#include <gtest/gtest.h>

#include "effects/effect_base.h"
#include "effects/particles.h"
#include "game/markers.h"
#include "stage/standard_bullets.h"
#include "platform/system.h"
#include "player/player.h"
#include "harness/game_harness.h"
#include "scenes/scene_script.h"

using namespace scene_test;
using platform::null::CallKind;

namespace {

class ContinueTest : public ::testing::Test {
protected:
    void Begin(int option14, int frameSkip = 1) {
        h.reset();  // one harness at a time
        h = std::make_unique<harness::GameHarness>(harness::WithoutGameData());
        ASSERT_TRUE(h->Started());
        h->EnterStage(2);
        game().options.field[cfg::kAutoContinue] = option14;
        game().options.field[cfg::kFrameSkip] = frameSkip;
        game().score.rate = 1.5f;
        game().gameOver = 1;
        h->RunFrames(1);  // the in-game frame sees the miss
        ASSERT_EQ(game().sceneNo, SCENE_CONTINUE);
    }
    CGameSystem& game() { return h->Game(); }
    // Passes until the scene is left (at most `cap`); the flips they made.
    std::pair<int, size_t> RunUntilLeft(int cap) {
        harness::GameHarness::Record();
        int passes = 0;
        while (game().sceneNo == SCENE_CONTINUE && passes < cap) passes += h->RunFrames(1);
        return {passes, CountCalls(harness::GameHarness::Calls(), CallKind::FlipScreen)};
    }

    std::unique_ptr<harness::GameHarness> h;
};

TEST_F(ContinueTest, TheCardsTakeSixtyFramesWhateverTheFrameSkip) {
    for (int option : {1, 2}) {
        for (int skip : {1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << "option " << option << " skip " << skip);
            Begin(option, skip);
            const int frozenAt = game().fps.frameCount;
            // 60 card frames, then the call that goes on without drawing.
            const auto [passes, flips] = RunUntilLeft(200);
            EXPECT_EQ(passes, 61);
            EXPECT_EQ(flips, size_t((60 + skip - 1) / skip));
            // Stage 2 of a normal run: the restart begins the run again at stage 1.
            EXPECT_EQ(game().sceneNo, option == 1 ? SCENE_GAME : SCENE_STAGE_START);
            EXPECT_EQ(game().fps.frameCountFrozen, 0);
            if (option == 1) {
                EXPECT_EQ(game().fps.frameCount, frozenAt);  // the game goes on from the frame of the miss
                EXPECT_FLOAT_EQ(game().score.rate, 1.0f);    // 1.5 halved, but not below 1.0
                ASSERT_NE(game().player, nullptr);
                EXPECT_EQ(game().player->invulnerableFrames, 120);
                EXPECT_EQ(game().gameOver, 0);
            }
        }
    }
}

// Going on in place, by the card and by the prompt: every live bullet leaves
// a fade-out of 50 frames and one bullet-clearing field (kind 2, 80 frames)
// is made; the bullets themselves are gone after the next update.
TEST_F(ContinueTest, GoingOnLeavesAFadeOutPerBulletAndTheClearingField) {
    for (int option : {1, 0}) {
        SCOPED_TRACE(option);
        Begin(option);
        for (int i = 0; i < 3; ++i) new CBulletC(200.0f + 100.0f * i, 200.0f, 1.0f, 0.0f, 10, 1, 0);
        if (option == 0) {
            h->RunFrames(70);
            Play(*h, {{1, kShot}});
        } else {
            RunUntilLeft(200);
        }
        ASSERT_EQ(game().sceneNo, SCENE_GAME);
        // Particles take their nodes from the particle pool but are listed
        // with the effects.
        std::vector<int32_t> fadeLifetimes;
        int fields = 0;
        CIter effects(&game().Pool(TaskPoolId::Effects));
        while (CObject* o = effects.Next()) {
            if (auto* fade = dynamic_cast<CShotFadeout*>(o)) fadeLifetimes.push_back(fade->lifetime);
            auto* e = dynamic_cast<CEffectBase*>(o);
            if (e && e->kind == 2 && e->lifetime == 80) ++fields;
        }
        EXPECT_EQ(fadeLifetimes, (std::vector<int32_t>{50, 50, 50}));
        EXPECT_EQ(fields, 1);
        EXPECT_EQ(game().Pool(TaskPoolId::EnemyBullets).LiveCount(), 3);  // they stay until the field's update
        h->RunFrames(1);
        EXPECT_EQ(game().Pool(TaskPoolId::EnemyBullets).LiveCount(), 0);
    }
}

TEST_F(ContinueTest, ThePromptIgnoresKeysForSeventyFrames) {
    Begin(0);
    h->SetPadBits(PadBits(*h, kShot));  // held through the miss
    h->RunFrames(70);                    // counts 0..69: not polled
    EXPECT_EQ(game().sceneNo, SCENE_CONTINUE);
    h->RunFrames(1);                     // count 70: the held shot counts as pressed
    EXPECT_EQ(game().sceneNo, SCENE_GAME);
    EXPECT_FLOAT_EQ(game().score.rate, 1.0f);
}

TEST_F(ContinueTest, LeavingFadesForTenDrawnFramesAndUpCallsItBack) {
    Begin(0);
    h->RunFrames(70);
    Play(*h, Presses({kDown}));
    EXPECT_EQ(game().sceneFlags, 1);
    Play(*h, {{1, kShot}});
    EXPECT_EQ(game().sceneFlags, 3);  // leaving: the fade has taken its first step
    Play(*h, {{1, kNone}, {1, kUp}});
    EXPECT_EQ(game().sceneFlags, 0);  // back on continue, the fade stopped
    EXPECT_EQ(game().sceneNo, SCENE_CONTINUE);

    Play(*h, Presses({kDown}));
    Play(*h, {{1, kShot}});
    const auto [passes, flips] = RunUntilLeft(100);
    EXPECT_EQ(passes, 9);  // veil 170 .. 250 in ten drawn frames, the shot's frame included
    EXPECT_EQ(flips, 9u);
    EXPECT_EQ(game().sceneNo, SCENE_LEAVE_GAME);
    h->RunFrames(1);
    EXPECT_EQ(game().sceneNo, SCENE_MAIN_MENU);
    EXPECT_EQ(game().gameOver, 0);
}

TEST_F(ContinueTest, ThePromptDrawsAndWaitsForEveryFrame) {
    Begin(0);
    harness::GameHarness::Record();
    const int64_t before = platform::NowMicroseconds();
    h->RunFrames(120);
    EXPECT_EQ(CountCalls(harness::GameHarness::Calls(), CallKind::FlipScreen), 120u);
    EXPECT_GE(platform::NowMicroseconds() - before, int64_t(119) * 16000);  // paced, not spinning
    EXPECT_EQ(game().sceneNo, SCENE_CONTINUE);
}

}  // namespace
