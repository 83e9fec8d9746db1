// The stage-2 boss's feet and legs: their places, break weights and pay,
// the half of each hit they pass on, the break-up into eight legs with their
// hit points, the blades and their hit bullets, and their end with the body.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "c2_fixture.h"
#include "stage/stage_test.h"
#include "stage/bullet_base.h"

namespace {

// The body at (400, 100) with its feet under it.
class C2BossFootTest : public c2_test::C2Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(C2Test::SetUp());
        boss->x = 400.0f;
        boss->y = 100.0f;
        boss->vx = boss->vy = 0.0f;
    }
};

TEST_F(C2BossFootTest, FourFeetStandAtTheirHomeSlots) {
    const std::vector<C2BossFoot*> feet = Parts();
    ASSERT_EQ(feet.size(), 4u);
    const float homes[] = {60.0f, 120.0f, 210.0f, 330.0f};
    for (C2BossFoot* foot : feet) {
        SCOPED_TRACE(foot->index);
        EXPECT_EQ(foot->kind, C2BossFoot::kFoot);
        EXPECT_EQ(foot->hp, 32000);
        EXPECT_EQ(foot->Master(), boss);
        EXPECT_NEAR(foot->angle, homes[foot->index] * 3.1415927f / 180.0f, 1e-5f);
        EXPECT_NEAR(std::hypot(foot->x - foot->hipX, foot->y - foot->hipY), 120.0f, 1e-3f);
    }
}

TEST_F(C2BossFootTest, BreakingPaysOnceAndCountsByWeight) {
    Activate(5);
    const int32_t weights[] = {1, 2, 2, 1};
    int32_t broken = 0;
    for (C2BossFoot* foot : Parts()) {
        SCOPED_TRACE(foot->index);
        foot->solo = 1;
        foot->hp = 50;
        Game().score.pendingPoints = 0;
        EXPECT_EQ(foot->Damage(-50, 1.0f), -50);
        EXPECT_EQ(Pending(), 1200);
        foot->Damage(-30, 1.0f);  // a second blow in the same frame pays nothing
        EXPECT_EQ(Pending(), 1200);
        broken += weights[foot->index];
        EXPECT_EQ(boss->brokenParts, broken);
        EXPECT_EQ(foot->broken, 1);
        EXPECT_EQ(foot->attackFlag, 0);
        EXPECT_EQ(foot->hp, 1);
    }
}

TEST_F(C2BossFootTest, HalfOfEveryHitGoesToTheBodyUnlessSolo) {
    Activate(5);
    C2BossFoot* foot = Parts()[0];
    foot->Damage(-31, 1.0f);
    EXPECT_EQ(boss->hp, 3000 - 15);
    EXPECT_EQ(foot->hp, 32000 - 31);
    foot->solo = 1;
    foot->Damage(-31, 1.0f);
    EXPECT_EQ(boss->hp, 3000 - 15);
}

TEST_F(C2BossFootTest, EachFootBreaksIntoTwoLegsThatGetTheirHitPoints) {
    Parts()[1]->broken = 1;  // a broken foot still yields two fresh legs
    boss->methodsLeft = 1;
    boss->methodActive = 0;
    boss->transitionStep = 0;
    while (boss->methodActive == 0) PoolFrame();
    std::vector<C2BossFoot*> legs = Parts();
    ASSERT_EQ(legs.size(), 8u);
    struct Setup {
        int32_t hp;
        uint8_t solo;
    };
    const Setup setups[] = {{1400, 1}, {2700, 0}, {2700, 0}, {1400, 1}, {700, 1}, {700, 1}, {700, 1}, {700, 1}};
    for (C2BossFoot* leg : legs) {
        SCOPED_TRACE(leg->index);
        EXPECT_EQ(leg->kind, leg->index % 2 == 0 ? C2BossFoot::kEvenLeg : C2BossFoot::kOddLeg);
        EXPECT_EQ(leg->hp, setups[leg->index].hp);
        EXPECT_EQ(leg->solo, setups[leg->index].solo);
        EXPECT_EQ(leg->broken, 0);
        EXPECT_EQ(leg->blade, 0);
    }
}

TEST_F(C2BossFootTest, EveryFootCarriesItsBladeIntoMethodTwo) {
    Parts()[2]->broken = 1;
    boss->methodsLeft = 2;
    boss->methodActive = 0;
    boss->transitionStep = 0;
    while (boss->methodActive == 0) PoolFrame();
    for (C2BossFoot* foot : Parts()) EXPECT_EQ(foot->blade, 1) << foot->index;
}

TEST_F(C2BossFootTest, ABladeHitHandsItsBulletOverAtOnce) {
    Activate(2);
    C2BossFoot* foot = Parts()[0];
    PoolFrame();  // the feet take their places under the body
    foot->blade = 1;
    foot->bladeFrame = 0;
    ship->invulnerableFrames = 0;
    ship->shieldOpen = 0;
    ship->x = foot->x + 140.0f * std::cos(foot->angle);
    ship->y = foot->y + 140.0f * std::sin(foot->angle);
    Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
    PoolFrame();
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 0);  // no standing bullet left at the tip
    EXPECT_EQ(ship->hitStep, 1);
}

// The blade's box: 104 wide along the foot, from 202 behind its tip (140
// out from the foot) to 226 past it, all strict. A wing it touches takes a
// blow of 2, anything else of the player's side one of 20.
TEST_F(C2BossFootTest, BladeTable) {
    struct Row {
        uint8_t wing;
        float across, along;  // from the tip, across and along the foot
        int hits;
        int32_t damage;
    };
    const Row rows[] = {
        {1, 0, 0, 1, 2},        {0, 0, 0, 1, 20},      {0, 51.5f, 0, 1, 20}, {0, -51.5f, 0, 1, 20},
        {0, 52.5f, 0, 0, 0},    {0, -52.5f, 0, 0, 0},  {0, 0, 225.5f, 1, 20}, {0, 0, 226.5f, 0, 0},
        {0, 0, -201.5f, 1, 20}, {0, 0, -202.5f, 0, 0}, {1, 40, 200, 1, 2},
    };
    Activate(2, 40);  // between foot 0's lift and its sweep: it stands still
    ship->x = 100.0f;
    ship->y = 580.0f;
    C2BossFoot* foot = Parts()[0];
    const float a = 60.0f * 3.1415927f / 180.0f;
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "wing " << int(r.wing) << " across " << r.across << " along " << r.along);
        foot->angle = a;
        foot->blade = 1;
        foot->bladeFrame = 0;
        // The foot stands 120 from its hip (60, 50) off the body; the tip 140 further.
        const float tipX = 400.0f + 60.0f + 260.0f * std::cos(a);
        const float tipY = 100.0f + 50.0f + 260.0f * std::sin(a);
        auto* target = new stage_test::TestTarget(tipX + r.along * std::cos(a) - r.across * std::sin(a),
                                                  tipY + r.along * std::sin(a) + r.across * std::cos(a), 10, r.wing);
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(foot->Update());
        EXPECT_EQ(target->hits, r.hits);
        EXPECT_EQ(target->lastDamage, r.damage);
        delete target;
    }
}

TEST_F(C2BossFootTest, FeetGoWithTheBodyAndForgetItWhenItIsGone) {
    boss->methodsLeft = 0;
    boss->methodActive = 0;
    for (C2BossFoot* foot : Parts()) EXPECT_FALSE(foot->Update());
    std::vector<C2BossFoot*> feet = Parts();
    delete boss;
    for (C2BossFoot* foot : feet) {
        EXPECT_EQ(foot->Master(), nullptr);
        EXPECT_EQ(foot->GetMethodRest(), 0);
        EXPECT_FALSE(foot->Update());
        EXPECT_EQ(foot->Damage(-10, 1.0f), -10);  // no body to pass half on to
    }
}

}  // namespace
