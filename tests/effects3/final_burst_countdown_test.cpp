// The stage-4 boss's final-burst countdown: the red emergency pulse that
// quickens towards the end, the countdown sounds, the seconds shown, and the
// end of it all with the rolling-bit method.
#include "effects/final_burst_countdown.h"

#include "bosses/rovori2.h"
#include "effects3_test.h"
#include "harness/game_harness.h"

namespace effects3_test {
namespace {

// Sound ids that EffectsPlayed is compared against.
constexpr int kSeResonate = 48;
constexpr int kSeResonation = 49;
constexpr int kSeCountdown = 55;

// Each test starts with a fresh CRovori2 in an emptied boss pool, with one method left, a
// 600-frame bit time limit and four bits alive, and the stage phase at 1, so the effect's switch
// to 2 and back can be seen.
class FinalBurst : public SequenceTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SequenceTest::SetUp());
        Game().Pool(TaskPoolId::Bosses).DeleteAll();
        boss = new CRovori2();
        boss->methodsLeft = 1;
        boss->m_bitTimeLimit = 600;
        boss->m_bitsAlive = 4;
        Game().stagePhase = 1;
    }
    CRovori2* boss = nullptr;
};

// Each case rebuilds the running state and checks that the constructor raises the phase to 2. It
// then runs five updates and the update with the timer exactly at the limit, applies one ending
// condition, and expects the very next update to return false and restore phase 1.
TEST_F(FinalBurst, RunsWhileTheBitMethodLastsAndSwitchesTheOverlay) {
    struct EndCase {
        const char* what;
        void (*end)(CRovori2*);
    };
    const EndCase cases[] = {
        {"last bit fell", [](CRovori2* b) { b->m_bitsAlive = 0; }},
        {"next method", [](CRovori2* b) { b->methodsLeft = 0; }},
        {"countdown over", [](CRovori2* b) { b->m_bitTimer = b->m_bitTimeLimit + 1; }},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.what);
        boss->methodsLeft = 1;
        boss->m_bitsAlive = 4;
        boss->m_bitTimer = 0;
        auto* effect = new CRovori2_FinalBurstEffect(boss);
        EXPECT_EQ(Game().stagePhase, 2) << "the emergency overlay shows";
        for (int i = 0; i < 5; ++i) ASSERT_TRUE(effect->Update());
        EXPECT_EQ(effect->frame, 5);
        boss->m_bitTimer = boss->m_bitTimeLimit;  // the last frame still counts
        ASSERT_TRUE(effect->Update());
        c.end(boss);
        EXPECT_FALSE(effect->Update());
        EXPECT_EQ(Game().stagePhase, 1) << "the overlay is gone again";
        delete effect;
    }
}

// The replacement boss gets the same running values, so only the loss of the original can end the
// effect, not the state found where it stood.
TEST_F(FinalBurst, EndsWhenItsBossIsGoneEvenIfTheNodeIsReused) {
    auto* effect = new CRovori2_FinalBurstEffect(boss);
    delete boss;
    auto* other = new CRovori2();  // likely the same node
    other->methodsLeft = 1;
    other->m_bitTimeLimit = 600;
    other->m_bitsAlive = 4;
    EXPECT_FALSE(effect->Update());
    EXPECT_EQ(Game().stagePhase, 1);
    delete effect;
    delete other;
}

// The table fits 180 - 90 * elapsed / 600 with the quotient truncated: 300 gives 180 - 45 = 135,
// and 599 gives 90 * 599 / 600 = 89, so 91.
TEST_F(FinalBurst, ThePulseQuickensFrom180To90Frames) {
    const struct {
        int32_t elapsed;
        int32_t period;
    } cases[] = {{0, 180}, {300, 135}, {599, 91}, {600, 90}};
    auto* effect = new CRovori2_FinalBurstEffect(boss);
    for (const auto& c : cases) {
        boss->m_bitTimer = c.elapsed;
        ASSERT_TRUE(effect->Update());
        EXPECT_EQ(Game().emergencyOverlay.period, c.period) << c.elapsed;
    }
    delete effect;
}

// A tick plays on each multiple of 60 frames after the start, and the two resonance sounds join it
// from 300 on, the last five seconds of 600. 299 is no multiple of 60 and stays silent.
TEST_F(FinalBurst, CountsEverySecondAndResonatesOverTheLastFive) {
    TagEffects();
    const struct {
        int32_t elapsed;
        std::vector<int> sounds;
    } cases[] = {
        {0, {}},  // the start is silent
        {59, {}},
        {60, {kSeCountdown}},
        {299, {}},
        {300, {kSeResonate, kSeResonation, kSeCountdown}},
        {540, {kSeResonate, kSeResonation, kSeCountdown}},
        {600, {kSeResonate, kSeResonation, kSeCountdown}},
    };
    auto* effect = new CRovori2_FinalBurstEffect(boss);
    for (const auto& c : cases) {
        boss->m_bitTimer = c.elapsed;
        harness::GameHarness::Record();
        ASSERT_TRUE(effect->Update());
        EXPECT_EQ(EffectsPlayed(), c.sounds) << c.elapsed;
    }
    delete effect;
}

// The whole 60-frame seconds left plus the running one: (600 - 0) / 60 + 1 = 11, (600 - 1) / 60 +
// 1 = 10, and 599 and 600 both give 0 + 1 = 1.
TEST(FinalBurstSeconds, TheRunningSecondCounts) {
    EXPECT_EQ(CRovori2_FinalBurstEffect::SecondsShown(0, 600), 11);
    EXPECT_EQ(CRovori2_FinalBurstEffect::SecondsShown(1, 600), 10);
    EXPECT_EQ(CRovori2_FinalBurstEffect::SecondsShown(599, 600), 1);
    EXPECT_EQ(CRovori2_FinalBurstEffect::SecondsShown(600, 600), 1);
}

class FinalBurstDrawn : public WithGameData {};

// A boss with one bit left and its timer at 0 shows 11, which is two digit images, each at blend
// parameter 196. Once the boss is deleted, Draw records no call at all.
TEST_F(FinalBurstDrawn, ShowsTheSecondsTranslucentAndNothingWithoutItsBoss) {
    Game().Pool(TaskPoolId::Bosses).DeleteAll();
    auto* boss = new CRovori2();
    boss->methodsLeft = 1;
    boss->m_bitTimeLimit = 600;
    boss->m_bitsAlive = 1;
    auto* effect = new CRovori2_FinalBurstEffect(boss);
    const auto calls = Record([&] { effect->Draw(0.0f); });
    size_t drawn = 0;
    for (const auto& call : calls) {
        if (call.kind != platform::null::CallKind::DrawImage) continue;
        ++drawn;
        EXPECT_EQ(call.state.blendParam, 196);
    }
    EXPECT_EQ(drawn, 2u) << "two digits: 11";
    delete boss;
    EXPECT_TRUE(Record([&] { effect->Draw(0.0f); }).empty());
    delete effect;
}

}  // namespace
}  // namespace effects3_test
