// The boss-defeat explosion banks: values by frame, the streak ring and the
// sparks, and the calls of chosen frames.
#include <gtest/gtest.h>

#include <memory>

#include "effects/boss_overlays.h"
#include "overlay_fixture.h"
#include "platform/system.h"
#include "support/scoped_work_dir.h"

namespace {

using platform::null::CallKind;

class ExplosionBank : public OverlayNullTest {
protected:
    void SetUp() override {
        OverlayNullTest::SetUp();
        SeedRandom(7);
        set = std::make_unique<CBossExplosionBankSet>();
    }
    // Updates 0..last at the centre (400, 300), as the defeat sequence does.
    void RunTo(int last) {
        for (int t = 0; t <= last; ++t) set->Update(400, 300, t);
    }
    std::unique_ptr<CBossExplosionBankSet> set;
};

struct BankRow {
    int last;
    int bank;
    bool visible;
    int alpha;
    double scale;
};

TEST_F(ExplosionBank, ImageBanksByFrame) {
    const BankRow rows[] = {
        {0, 1, true, 0, 0.1},     {0, 2, false, 0, 0.1},   {0, 3, false, 0, 1.6},
        {0, 4, true, 0, 3.0},     {349, 1, true, 180, 0.1 + 269 * 0.002},
        {399, 3, false, 63, 1.6 - 319 * 0.008},            {349, 4, true, 75, 3.0 - 299 * 0.01},
        {421, 1, true, 250, 2.0}, {423, 2, true, 250, 3.0}, {425, 3, true, 150, 0.0},
        {424, 1, false, 250, 2.0}, {424, 2, false, 250, 3.0}, {426, 3, false, 150, 0.0},
        {460, 1, true, 250, 0.1}, {470, 1, true, 240, 0.1 + 10 * 0.04},
        {455, 2, true, 225, 0.6}, {450, 4, true, 100, 0.1}, {452, 4, true, 90, 0.12},
    };
    int done = -1;
    for (const BankRow& r : rows) {
        if (r.last < done) {
            SeedRandom(7);
            set = std::make_unique<CBossExplosionBankSet>();
            done = -1;
        }
        for (int t = done + 1; t <= r.last; ++t) set->Update(400, 300, t);
        done = r.last;
        SCOPED_TRACE(::testing::Message() << "bank " << r.bank << " after update " << r.last);
        const CBossExplosionBank& b = set->Bank(r.bank);
        EXPECT_EQ(b.visible, r.visible);
        EXPECT_EQ(b.alpha, r.alpha);
        EXPECT_NEAR(b.scale, r.scale, 1e-4);
    }
}

TEST_F(ExplosionBank, StreaksConvergeRestAndFlyOut) {
    const CBossExplosionBank& ring = set->Bank(5);
    RunTo(94);
    EXPECT_EQ(ring.streaks[0].phase, StreakPhase::Converging);  // 47 steps: c = 93 < 94
    RunTo(0);  // frame 0 restarts the whole explosion
    EXPECT_EQ(ring.streaks[0].counter, 0);
    RunTo(95);
    EXPECT_EQ(ring.streaks[0].phase, StreakPhase::AtCentre);
    EXPECT_EQ(ring.streaks[0].alpha, 60);
    // The last streak uses 3 steps: it starts at 358 and rests from 364.
    RunTo(363);
    EXPECT_EQ(ring.streaks[119].phase, StreakPhase::Converging);
    set->Update(400, 300, 364);
    EXPECT_EQ(ring.streaks[119].phase, StreakPhase::AtCentre);
    // Between 400 and 430 nothing moves; from 431 the first 103 fly out.
    for (int t = 365; t <= 431; ++t) set->Update(400, 300, t);
    EXPECT_EQ(ring.streaks[0].phase, StreakPhase::FlyingOut);
    EXPECT_EQ(ring.streaks[0].counter, 1);
    EXPECT_EQ(ring.streaks[102].phase, StreakPhase::FlyingOut);
    EXPECT_EQ(ring.streaks[103].phase, StreakPhase::AtCentre);
    // A resting streak has all four corners at the centre, within its half-width steps.
    const ExplosionStreak& s = ring.streaks[0];
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(s.xs[k], 400, 2 * s.width);
        EXPECT_NEAR(s.ys[k], 300, 2 * s.width);
    }
}

TEST_F(ExplosionBank, SparksSpreadTwice) {
    const CBossExplosionBank& b = set->Bank(6);
    RunTo(50);
    EXPECT_TRUE(b.sparks[0].visible);
    EXPECT_EQ(b.sparks[0].alpha, 98);  // +2 for 49 frames
    EXPECT_EQ(b.sparks[6].counter, 50 - 0);  // 50 > 5 * 6 - 30: from frame 1
    EXPECT_EQ(b.sparks[7].counter, 50 - 5);  // from frame 6
    RunTo(51);
    EXPECT_EQ(b.sparks[0].alpha, 96);
    RunTo(571);
    for (const ExplosionSpark& s : b.sparks) {
        EXPECT_EQ(s.alpha, 150);
        EXPECT_EQ(s.counter, 571);
        EXPECT_DOUBLE_EQ(s.scale, 0.02500000037252903);
    }
}

TEST_F(ExplosionBank, FlashFrameDrawsTheBankCopies) {
    ASSERT_GE(set->Image(1), 0) << "sample picture";
    RunTo(421);
    const Calls calls = Record([&] { set->Draw(422); });
    // Bank 1: its copy at alpha 250 - 50 and scale 1.8, then the plain image.
    const Calls draws = OfKind(calls, CallKind::DrawImageRotated);
    ASSERT_GE(draws.size(), 2u);
    EXPECT_EQ(draws[0].image, set->Image(1));
    EXPECT_EQ(draws[0].state.blendParam, 200);
    EXPECT_NEAR(draws[0].Arg(2), 1.8, 1e-6);
    EXPECT_EQ(draws[1].state.blendParam, 250);
    EXPECT_NEAR(draws[1].Arg(2), 2.0, 1e-6);
    EXPECT_EQ(draws[1].state.blendMode, BLEND_ADD);
    // Between 400 and 430 the streak ring draws nothing.
    EXPECT_TRUE(OfKind(calls, CallKind::DrawImageQuad).empty());
}

TEST_F(ExplosionBank, FirstStreakDrawnBeforeItsFirstAdvanceIsFlat) {
    set->Update(400, 300, 0);
    const Calls quads = OfKind(Record([&] { set->Draw(1); }), CallKind::DrawImageQuad);
    ASSERT_EQ(quads.size(), 1u);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(quads[0].IntArg(k), 0);
    EXPECT_EQ(quads[0].state.blendMode, BLEND_ADD);
    EXPECT_EQ(quads[0].state.blendParam, 30);
}

TEST_F(ExplosionBank, WithoutPicturesNothingIsDrawn) {
    testsupport::ScopedWorkDir empty;  // every load fails here
    CBossExplosionBankSet bare;
    for (int t = 0; t <= 460; ++t) bare.Update(400, 300, t);
    EXPECT_EQ(ImageDraws(Record([&] { bare.Draw(461); })), 0);
}

}  // namespace
