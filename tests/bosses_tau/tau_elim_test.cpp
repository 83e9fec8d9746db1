// The stage-3 boss's body: its making with the chain, the values of its two
// methods, its damage rules (the eliminator form's halving and clamp, the
// shot kinds in each method, the parts' and the pilot's share), the ending
// of a method and the defeat, and the charge's contact.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "effects/effect3_base.h"
#include "effects/score_items.h"
#include "player/eliminator.h"
#include "stage/standard_bullets.h"
#include "tau_fixture.h"

namespace {

using tau_test::TauTest;

// The fixture's boss has just been made, so this reads the constructor's values. The body carries
// id 13 but sets the HUD to 6, each part carries 14, and the name goes to the log as three
// separate lines.
TEST_F(TauTest, IsMadeAboveTheFieldWithItsChainHangingUp) {
    EXPECT_EQ(boss->bossId, 13);
    EXPECT_EQ(boss->methodsLeft, 2);
    EXPECT_EQ(boss->hp, 100);
    EXPECT_EQ(boss->radius, 80);
    EXPECT_EQ(boss->breakBonus, 1000);
    EXPECT_FLOAT_EQ(boss->x, 300.0f);
    EXPECT_FLOAT_EQ(boss->y, -100.0f);
    EXPECT_EQ(boss->methodActive, 0);
    EXPECT_EQ(Game().bossHud.bossId, 6);
    const std::vector<std::string> log = LogLines();
    // Checked first so that indexing the first three lines cannot run past a shorter log.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "<Pterostylis>\n");
    EXPECT_EQ(log[1], "Diruvirode");
    EXPECT_EQ(log[2], "[Orchid]");

    const std::vector<CTauElimParts*> chain = Chain();
    ASSERT_EQ(chain.size(), 6u);
    EXPECT_EQ(chain.back(), boss->ChainTail());
    for (size_t k = 0; k < chain.size(); ++k) {
        SCOPED_TRACE(k);
        CTauElimParts& s = *chain[k];
        EXPECT_EQ(s.index, static_cast<int32_t>(k));
        EXPECT_EQ(s.bossId, 14);
        EXPECT_EQ(s.hp, 100);
        EXPECT_EQ(s.GetMethodRest(), 1);
        // Only the tail, the last of the six parts, is bigger, with radius 50 against the
        // segments' 40.
        EXPECT_EQ(s.radius, k == 5 ? 50 : 40);
        EXPECT_EQ(s.IsTail(), k == 5);
        // Straight up from the body, 120 apart, facing down the chain.
        EXPECT_NEAR(s.x, 300.0f, 1e-3);
        // Segment k hangs 120·(k+1) above the body's y of -100. The first is at -220 and the tail
        // at -820.
        EXPECT_NEAR(s.y, -100.0f - 120.0f * static_cast<float>(k + 1), 1e-3);
        // The angle is kept unreduced at 5π/2 rather than π/2, so it is compared with that exact
        // value.
        EXPECT_NEAR(s.angle, 5.0f * kPi / 2.0f, 1e-4);
    }
    // The pool holds the body first, then the chain in order.
    const std::vector<CBossBase*> pool = All<CBossBase>(TaskPoolId::Bosses);
    // Seven nodes: the body, five segments and the tail.
    ASSERT_EQ(pool.size(), 7u);
    EXPECT_EQ(pool[0], boss);
    // Pool order is creation order, so the body is added before any part.
    for (size_t k = 0; k < 6; ++k) EXPECT_EQ(pool[k + 1], chain[k]);
}

// An Update with no method active starts the next one and runs its first frame at once. The
// invulnerability therefore reads one less than granted (60 → 59, 180 → 179), methodFrames is 1,
// and the HUD's time is timeLimit - 1 (15120 → 15119).
TEST_F(TauTest, EachMethodStartsAtOnceWithItsOwnValues) {
    struct Row {
        int32_t methodsLeft, hp, invulnerable, timeLimit;
    };
    // The invulnerability is seen after the starting frame has taken one.
    const Row rows[] = {{2, 18000, 59, 15120}, {1, 9000, 179, 9999}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.methodsLeft);
        boss->methodsLeft = row.methodsLeft;
        boss->methodActive = 0;
        // Off-range values, so the second method's start is seen to reset both: transitionStep
        // reads 1 after the frame and secondPhase reads 0.
        boss->transitionStep = 77;
        boss->secondPhase = 2;
        // A four-dash name shows which start writes the HUD name. The first writes five dashes,
        // the second leaves it.
        Game().bossHud.SetName("----");
        ASSERT_TRUE(boss->Update());
        EXPECT_EQ(boss->methodActive, 1);
        EXPECT_EQ(boss->hp, row.hp);
        EXPECT_EQ(boss->maxHp, row.hp);
        EXPECT_EQ(boss->invulnerable, row.invulnerable);
        EXPECT_EQ(boss->timeLimit, row.timeLimit);
        EXPECT_EQ(boss->methodFrames, 1);
        EXPECT_EQ(Game().bossHud.maxHp, row.hp);
        EXPECT_EQ(Game().bossHud.methodsLeft, row.methodsLeft);
        EXPECT_EQ(Game().bossHud.timeLeft, row.timeLimit - 1);
        if (row.methodsLeft == 2) {
            EXPECT_STREQ(Game().bossHud.name, "-----");
        } else {
            EXPECT_STREQ(Game().bossHud.name, "----") << "the second method leaves the name";
            EXPECT_EQ(boss->transitionStep, 1) << "the entry counter starts at 0";
            EXPECT_EQ(boss->secondPhase, 0);
        }
    }
}

// The eliminator form halves a hit, truncating toward zero, then clamps it to 4 in the first
// method and 5 in the second. Worked: -12 halves to -6 and then clamps to -4 or -5, -5 halves to
// -2, and -40 halves to -20 and then clamps to -4. The plain ship's -12 passes unchanged.
TEST_F(TauTest, DamageRulesOfTheBodyAndTheEliminatorForm) {
    struct Row {
        bool form;
        int32_t methodsLeft;
        int32_t delta;
        int32_t dealt;
    };
    const Row rows[] = {
        {false, 2, -12, -12}, {false, 1, -12, -12},
        {true, 2, -10, -5},   {true, 1, -10, -5},
        {true, 2, -11, -5},   {true, 1, -11, -5},
        {true, 2, -12, -4},   {true, 1, -12, -5},  // halved to -6, then clamped
        {true, 2, -5, -2},    {true, 2, -40, -4},
    };
    CPlayer* realShip = Game().player;
    // The form is built from the real ship and swapped into Game().player per row. The real ship
    // is put back afterwards so the later hits use the plain rules.
    CPEliminator* form = new CPEliminator(*realShip);
    ASSERT_NE(form, nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.form << " " << row.methodsLeft << " " << row.delta);
        Game().player = row.form ? form : realShip;
        boss->methodsLeft = row.methodsLeft;
        boss->hp = boss->maxHp = 1000;
        boss->invulnerable = 0;
        EXPECT_EQ(boss->Damage(row.delta, 1.0f), row.dealt);
        EXPECT_EQ(boss->hp, 1000 + row.dealt);
        // Every hit that deals damage sets the 5-frame flash.
        EXPECT_EQ(boss->flash, 5);
    }
    Game().player = realShip;
    boss->hp = 500;
    // Any invulnerability left makes the hit deal 0 and leaves hp as it was.
    boss->invulnerable = 3;
    EXPECT_EQ(boss->Damage(-10, 1.0f), 0);
    EXPECT_EQ(boss->hp, 500);
    boss->invulnerable = 0;
    // The return is the full +900 asked for, although hp rises only by 500 to its cap.
    EXPECT_EQ(boss->Damage(+900, 1.0f), 900) << "healing stops at the gauge's top";
    EXPECT_EQ(boss->hp, 1000);
    // A gauge already below zero takes nothing more.
    boss->hp = -1;
    EXPECT_EQ(boss->Damage(-10, 1.0f), 0);
}

// The gauge reaching exactly 0 counts as the kill. The 3000 pending equals breakBonus 1000 × rate
// 2.0 × the hit's 1.5.
TEST_F(TauTest, AKillAtExactlyZeroIsPaidOnceWithoutABreakFlash) {
    boss->methodsLeft = 2;
    boss->hp = boss->maxHp = 20;
    boss->invulnerable = 0;
    Game().score.rate = 2.0f;
    EXPECT_EQ(boss->Damage(-20, 1.5f), -20);
    EXPECT_EQ(boss->hp, 0);
    EXPECT_EQ(Pending(), 3000);
    // A part's forwarded share and a second shot land in the same frame.
    EXPECT_EQ(Chain()[2]->Damage(-10, 1.0f), -10);
    boss->OnShotHit(Shot(SHOT_NORMAL, 5, 1.0f));
    EXPECT_EQ(Pending(), 3000);
    // The single payout leaves 30 items, and no effect of kind 42 appears.
    EXPECT_EQ(static_cast<int>(All<CItem>(TaskPoolId::Effects).size()), 30);
    for (CEffectBase* e : All<CEffectBase>(TaskPoolId::Effects)) EXPECT_NE(e->kind, 42);
}

// Every hit, on any target, comes off the body's gauge, with a loss set by the shot's kind and the
// method. For example, a scissor shot of power 5 costs 2 in the first method and 3 in the second.
TEST_F(TauTest, ShotPowerByKindInEachMethodAndThroughTheChainAndThePilot) {
    TagEffects();
    struct Row {
        int target;  // 0 body, 1 segment, 2 tail, 3 pilot
        int32_t methodsLeft;
        int32_t kind, power;
        int32_t lost;
    };
    const Row rows[] = {
        {0, 2, SHOT_NORMAL, 4, 4},        {0, 2, SHOT_SCISSOR, 5, 2},      {0, 1, SHOT_SCISSOR, 5, 3},
        {0, 2, SHOT_BIT_LASER, 9, 3},     {0, 1, SHOT_BIT_LASER, 9, 5},    {0, 2, SHOT_DECOY_BOMB, 9, 5},
        {0, 1, SHOT_DECOY_BOMB, 9, 9},    {0, 2, SHOT_BOMB, 7, 7},         {1, 2, SHOT_NORMAL, 4, 4},
        {1, 2, SHOT_SCISSOR, 11, 3},      {1, 1, SHOT_DECOY_BOMB, 10, 3},  {1, 2, SHOT_BIT_LASER, 12, 2},
        {1, 2, SHOT_SCISSOR, 20, 4},      {2, 1, SHOT_SCISSOR, 20, 4},     {1, 1, SHOT_BIT_LASER, 30, 5},
        {2, 2, SHOT_TURNED_BACK, 5, 3},   {2, 2, SHOT_DAMAGE_FIELD, 5, 3}, {3, 2, SHOT_SCISSOR, 9, 3},
        {3, 2, SHOT_TURNED_BACK, 5, 3},   {3, 2, SHOT_COUNTER, 100, 1},    {3, 2, SHOT_DECOY_BOMB, 9, 9},
    };
    boss->SendPilot(0);
    CTau* pilot = boss->Pilot();
    ASSERT_NE(pilot, nullptr);
    const std::vector<CTauElimParts*> chain = Chain();
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.target << " " << row.methodsLeft << " kind " << row.kind);
        boss->methodsLeft = row.methodsLeft;
        boss->hp = boss->maxHp = 1000;
        boss->invulnerable = 0;
        // Target 1 is a middle segment and target 2 the tail, the chain's last part.
        CBossBase* target = row.target == 0   ? static_cast<CBossBase*>(boss)
                            : row.target == 1 ? static_cast<CBossBase*>(chain[1])
                            : row.target == 2 ? static_cast<CBossBase*>(chain[5])
                                              : static_cast<CBossBase*>(pilot);
        harness::GameHarness::Record();
        target->OnShotHit(Shot(row.kind, row.power, 1.0f));
        EXPECT_EQ(boss->hp, 1000 - row.lost);
        // Each accepted hit plays sound 30 exactly once.
        EXPECT_EQ(EffectsPlayed(), std::vector<int>{30});
        // The segments keep their 100 and the pilot its 1, so the parts pass the loss on rather
        // than take it.
        EXPECT_EQ(target->hp, row.target == 0 ? 1000 - row.lost : row.target == 3 ? 1 : 100);
    }
    // While the body cannot be hurt every hit only throws sparks.
    for (CBossBase* target : {static_cast<CBossBase*>(boss), static_cast<CBossBase*>(chain[0]),
                              static_cast<CBossBase*>(pilot)}) {
        boss->hp = 1000;
        boss->invulnerable = 10;
        // Both pools are emptied first, so that any live spark counted below comes from this one
        // hit.
        Game().Pool(TaskPoolId::Particles).DeleteAll();
        Game().Pool(TaskPoolId::Effects).DeleteAll();
        harness::GameHarness::Record();
        target->OnShotHit(Shot(SHOT_NORMAL, 50, 1.0f));
        EXPECT_EQ(boss->hp, 1000);
        EXPECT_TRUE(EffectsPlayed().empty());
        EXPECT_GT(Live(TaskPoolId::Particles) + Live(TaskPoolId::Effects), 0) << "the sparks";
        // Direct Damage on the body, a segment or the pilot also deals 0 while the body is
        // invulnerable.
        EXPECT_EQ(target->Damage(-10, 1.0f), 0);
    }
}

TEST_F(TauTest, AMethodEndsOnceOnItsTimeOrItsGaugeAndTheSecondEndsInTheDefeat) {
    ASSERT_TRUE(boss->Update());
    // A live enemy bullet, so the method's end can be seen to clear the bullet pool.
    new CBulletC(100.0f, 100.0f, 1.0f, 0.0f, 10, 1, 0);
    boss->SendPilot(0);
    // The gauge at 0 and the time up in the same frame: one ending, timed out.
    boss->hp = 0;
    // 15120 is the first method's time limit. The run-out time wins the log over the empty gauge,
    // and only one ending is written.
    boss->methodFrames = 15120;
    Game().log.Clear();
    TagEffects();
    harness::GameHarness::Record();
    ASSERT_TRUE(boss->Update());
    // The ending drops methodsLeft from 2 to 1 and leaves the next method to start on a later
    // Update.
    EXPECT_EQ(boss->methodsLeft, 1);
    EXPECT_EQ(boss->methodActive, 0);
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 0);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{" \nTime is Up!", " \nEnd Method", "Method Rest 1"}));
    EXPECT_EQ(EffectsPlayed(), (std::vector<int>{39, 3})) << "the cycle's frame 0 fires first";

    // The second method's end is the defeat in the same frame: the chain and
    // the pilot go, the big explosion of type 3 starts.
    boss->methodActive = 1;
    // Marks the entry as finished, so the empty gauge ends the second method at once.
    boss->transitionStep = CTauElim::kEntryFrames;
    boss->hp = 0;
    Frame();
    EXPECT_TRUE(All<CTauElim>(TaskPoolId::Bosses).empty());
    EXPECT_EQ(All<CTauElimParts>(TaskPoolId::Bosses).size(), 0u);
    EXPECT_EQ(All<CTau>(TaskPoolId::Bosses).size(), 0u);
    // The defeat leaves exactly one sequence in Effects3.
    EXPECT_EQ(Live(TaskPoolId::Effects3), 1);
}

TEST_F(TauTest, ADefeatWithNoRoomForItsSequenceStillClearsTheStage) {
    CTaskPool& seq = Game().Pool(TaskPoolId::Effects3);
    while (seq.FreeCount() > 0) ASSERT_NE(new CEffect3Base(999, 0.0f, 0.0f, 0.0f, 100000, 0), nullptr);
    Game().stageCleared = 0;
    boss->methodsLeft = 1;
    boss->methodActive = 1;
    boss->transitionStep = CTauElim::kEntryFrames;
    // 9000 is the second method's full gauge.
    boss->maxHp = 9000;
    boss->hp = 0;
    Frame();
    EXPECT_TRUE(All<CTauElim>(TaskPoolId::Bosses).empty());
    EXPECT_EQ(Game().stageCleared, 1);
}

TEST_F(TauTest, TheChargeHurtsOnContactWithABulletThatDoesNotStay) {
    // Starts the first method before the contact rows run.
    ASSERT_TRUE(boss->Update());
    ship->invulnerableFrames = 0;
    ship->shieldOpen = 0;
    struct Row {
        uint8_t charge;
        bool poolFull;
        bool hit;
    };
    // Contact hurts only while the charge is on and a bullet node is free. A full bullet pool
    // means no hit, and no charge means no hit even at the same distance.
    for (const Row row : {Row{0, false, false}, Row{1, false, true}, Row{1, true, false}}) {
        SCOPED_TRACE(testing::Message() << int(row.charge) << row.poolFull);
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
        if (row.poolFull) {
            while (Game().Pool(TaskPoolId::EnemyBullets).FreeCount() > 0) new CBulletC(-1000.0f, 0.0f, 0, 0, 10, 1, 0);
        }
        const int bullets = Live(TaskPoolId::EnemyBullets);
        ship->hitStep = 0;
        ship->hitDamage = 0;
        boss->charge = row.charge;
        boss->x = 400.0f;
        boss->y = 300.0f;
        boss->ownVx = boss->ownVy = 0.0f;
        boss->methodFrames = 2870;  // the body waits for its pilot there
        // The ship is placed 30 from the body's centre, inside its radius of 80.
        ship->x = 430.0f;
        ship->y = 300.0f;
        boss->invulnerable = 0;
        boss->Update();
        EXPECT_EQ(ship->hitDamage, row.hit ? 50 : 0);
        // The hurting contact leaves no bullet of its own in the pool.
        EXPECT_EQ(Live(TaskPoolId::EnemyBullets), bullets) << "no bullet stays behind";
        // Pushed out onto the circle of the body's radius plus its own.
        EXPECT_NEAR(std::hypot(ship->x - boss->x, ship->y - boss->y), 80.0f + ship->hitRadius, 0.01);
    }
}

}  // namespace
