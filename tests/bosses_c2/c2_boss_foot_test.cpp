// The stage-2 boss's feet and legs: their places, break weights and pay,
// the half of each hit they pass on, the break-up into eight legs with their
// hit points, the blades and their hit bullets, and their end with the body.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bosses/bosses_test.h"
#include "bosses/c2_boss.h"
#include "bosses/c2_boss_foot.h"
#include "stage/bullet_base.h"

namespace {

class C2BossFootTest : public bosses_test::BossTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(BossTest::SetUp());
        Game().bgm.current = CBgmTable::kNone;
        boss = new C2Boss;
        ASSERT_NE(boss, nullptr);
        boss->x = 400.0f;
        boss->y = 100.0f;
        boss->vx = boss->vy = 0.0f;
    }
    std::vector<C2BossFoot*> Parts() {
        std::vector<C2BossFoot*> found;
        CIter it(&Game().Pool(TaskPoolId::Bosses));
        while (CObject* o = it.Next()) {
            if (auto* foot = dynamic_cast<C2BossFoot*>(o)) found.push_back(foot);
        }
        return found;
    }
    // One world frame of the boss pool, body first, as the game runs it.
    void PoolFrame() {
        CIter it(&Game().Pool(TaskPoolId::Bosses));
        while (CObject* o = it.Next()) {
            if (o->alive && !o->Update()) it.DeleteCurrent();
        }
    }
    void Activate(int32_t methodsLeft) {
        boss->methodsLeft = methodsLeft;
        boss->methodActive = 1;
        boss->invulnerable = 0;
        boss->hp = boss->maxHp = 3000;
        boss->timeLimit = 2500;
    }

    C2Boss* boss = nullptr;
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
