// The stage-4 boss's method table, its rank and bit time limit, its damage
// rules and the end of its fight, pinned by tables written from what the
// boss is meant to do.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "bosses/rovori2.h"
#include "effects/effect2_base.h"
#include "effects/effect3_base.h"
#include "effects/particles.h"
#include "rovori2_fixture.h"
#include "stage/enemy_base.h"
#include "stage/sp_enemy.h"
#include "stage/standard_bullets.h"

namespace rovori2_test {
namespace {

using Rovori2Methods = Rovori2Test;

// Pins the state right after construction: five methods to come, no cannons or body regions yet,
// and the boss parked above the field at (400, -100) with both arms at a right angle.
TEST_F(Rovori2Methods, IsMadeAboveTheFieldWithFiveMethodsToCome) {
    EXPECT_EQ(boss->methodsLeft, 5);
    EXPECT_EQ(boss->hp, 100);
    EXPECT_EQ(boss->bossId, 16);
    EXPECT_EQ(boss->radius, 20);
    EXPECT_FLOAT_EQ(boss->GetX(), 400.0f);
    EXPECT_FLOAT_EQ(boss->GetY(), -100.0f);
    EXPECT_FLOAT_EQ(boss->m_leftArmAngle, kPi / 2.0f);
    EXPECT_FLOAT_EQ(boss->m_rightArmAngle, kPi / 2.0f);
    EXPECT_EQ(boss->m_bitTimeLimit, 100);
    EXPECT_EQ(boss->Cannon(CRovori2::kLeft), nullptr);
    EXPECT_EQ(boss->Cannon(CRovori2::kRight), nullptr);
    EXPECT_EQ(boss->UpperPart(), nullptr);
    EXPECT_EQ(boss->LowerPart(), nullptr);
    // The first frame of the entry places it well above the field.
    boss->Update();
    EXPECT_FLOAT_EQ(boss->GetY(), -500.0f);
    EXPECT_EQ(boss->armour, 1);
    // The HUD shows a different id from the boss's own bossId of 16, so the two values are checked
    // separately.
    EXPECT_EQ(Game().bossHud.bossId, 7);
    EXPECT_STREQ(Game().bossHud.name, "----");
    const auto lines = LogLines();
    // Each of these lines must appear somewhere in the log; only presence is checked, not the
    // order.
    for (const char* line : {"<Ophrys>\n", "O-4-A0_ORC", "Bloom Model", "[Orchid]", "- Rovori -"}) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
}

// What each transition sets, read at the method's first active frame (the
// invulnerability has run down by the transition's length).
TEST_F(Rovori2Methods, EachTransitionSetsItsRow) {
    // Each row is what one transition leaves at its method's first active frame, with the
    // transition length counted in Update calls.
    struct Row {
        int32_t method, maxHp, length, invulnerable, timeLimit, breakBonus;
    };
    // The pool keeps 10,000; method 1's limit is 1800 + L (L = 840 at rank
    // 100); method 0 keeps method 1's limit and bonus.
    const Row rows[] = {
        {5, 10000, 5, 240, 630, 1000},  {4, 10000, 10, 20, 1870, 1000}, {3, 10000, 10, 20, 1100, 1000},
        {2, 14000, 5, 240, 12160, 4000}, {1, 8000, 120, 240, 2640, 2000}, {0, 1, 5, 300, 2640, 2000},
    };
    // Methods 4 and 3 keep whatever the pool holds, so it starts at 10,000 to match the maxHp
    // those rows expect.
    boss->hp = 10000;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.method);
        boss->methodsLeft = row.method;
        boss->methodActive = 0;
        boss->transitionStep = 0;
        int frames = 0;
        // The 200-frame cap stops a transition that never finishes; the loop then fails on the
        // length check rather than hanging.
        while (boss->methodActive == 0 && frames < 200) {
            // Earlier rows leave the gauge at method 3's value, so it is reset here so that method
            // 2 reads rank 100 from 10,000; that gives L = 840 and method 1's limit of 2640.
            if (row.method == 2 && frames == 0) boss->hp = 10000;  // the rank is taken undamaged
            boss->Update();
            ++frames;
        }
        EXPECT_EQ(frames, row.length);
        EXPECT_EQ(boss->maxHp, row.maxHp);
        // Invulnerability counts down once per transition frame; for method 1 that is 240 - 120 =
        // 120 still left at the first active frame.
        EXPECT_EQ(boss->invulnerable, row.invulnerable - row.length);
        EXPECT_EQ(boss->timeLimit, row.timeLimit);
        EXPECT_EQ(boss->breakBonus, row.breakBonus);
        EXPECT_EQ(boss->methodFrames, 0);
        // Methods 4 and 3 fight on with what the pool had.
        EXPECT_EQ(boss->hp, row.maxHp) << "the gauge at the method's start";
    }
}

// Even a damaged pool of 6123 out of 10,000 carries through both transitions unchanged.
TEST_F(Rovori2Methods, MethodsFourAndThreeKeepWhatThePoolHad) {
    for (int32_t m : {4, 3}) {
        SCOPED_TRACE(m);
        boss->maxHp = 10000;
        boss->hp = 6123;
        boss->methodsLeft = m;
        boss->methodActive = 0;
        boss->transitionStep = 0;
        while (boss->methodActive == 0) boss->Update();
        EXPECT_EQ(boss->hp, 6123);
    }
}

TEST_F(Rovori2Methods, RankAndBitTimeLimitFromThePool) {
    struct Row {
        int32_t hp, rank, limit;
    };
    // In every row the rank is the pool's hundreds (9999 gives 99, 1 gives 0); the limit shrinks
    // as the rank grows, from 2040 at rank 0 to 840 at rank 100.
    const Row rows[] = {{10000, 100, 840}, {9999, 99, 852}, {1, 0, 2040}, {100, 1, 2027}, {600, 6, 1967}, {8800, 88, 983}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.hp);
        EXPECT_EQ(CRovori2::RankFrom(row.hp), row.rank);
        EXPECT_EQ(CRovori2::BitTimeLimitFor(row.rank), row.limit);
    }
    // Through the transitions: the rank at method 2's start, then method 1's
    // time limit of 1800 + L.
    for (const Row& row : {rows[0], rows[2]}) {
        SCOPED_TRACE(row.hp);
        // A fresh boss for each row, so the rank left by the previous row cannot leak into this
        // one.
        Game().Pool(TaskPoolId::Bosses).DeleteAll();
        boss = new CRovori2;
        boss->methodsLeft = 2;
        // The pool is set before the transition because method 2's start takes the rank from it.
        boss->hp = row.hp;
        boss->MethodTransition();
        EXPECT_EQ(boss->m_rank, row.rank);
        boss->methodsLeft = 1;
        // The step is reset so the call starts method 1's transition from its first step, not from
        // where method 2's left off.
        boss->transitionStep = 0;
        boss->MethodTransition();
        EXPECT_EQ(boss->m_bitTimeLimit, row.limit);
        // For rank 100 this is 840 + 1800 = 2640, the value method 1 and method 0 carry in the
        // transition table.
        EXPECT_EQ(boss->timeLimit, row.limit + 1800);
    }
}

// The rank shows only in methods 2 and 1; from method 3 on the display is
// drawn see-through.
TEST_F(Rovori2Methods, TheDisplayByMethod) {
    struct Row {
        int32_t method;
        bool rankShown, translucent;
    };
    const Row rows[] = {{5, false, false}, {4, false, false}, {3, false, true},
                        {2, true, true},   {1, true, true},   {0, false, true}};
    boss->m_rank = 77;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.method);
        // Both outputs are cleared before each row, so what is read afterwards is only what this
        // row's single Update wrote.
        Game().bossHud.rank = -1;
        Game().worldFlags &= ~world_flags::kHudTranslucent;
        Activate(row.method);
        boss->Update();
        EXPECT_EQ(Game().bossHud.rank, row.rankShown ? 77 : -1);
        EXPECT_EQ((Game().worldFlags & world_flags::kHudTranslucent) != 0, row.translucent);
    }
}

TEST_F(Rovori2Methods, MethodFourTurnsTheBackgroundAndBurstsTheEnemies) {
    CSpEnemy* enemy = new CSpEnemy(10, 15, 300.0f, 200.0f, 30, 12, 0.0f, 0.0f, 0.0f, 10, 5);
    ASSERT_NE(enemy, nullptr);
    Game().stagePhase = 0;
    Game().Pool(TaskPoolId::Particles).DeleteAll();
    boss->methodsLeft = 4;
    boss->transitionStep = 0;
    boss->MethodTransition();
    EXPECT_EQ(Game().stagePhase, 1);
    EXPECT_EQ(Live(TaskPoolId::Enemies), 0);
    // The count is summed over both pools, so it holds whichever pool the burst particles are put
    // in; one enemy yields 15 of them.
    EXPECT_EQ(Count<CParticle_St4>(TaskPoolId::Effects) + Count<CParticle_St4>(TaskPoolId::Particles), 15);
    // The burst removes enemies without paying any pending score.
    EXPECT_EQ(Pending(), 0) << "no score for the burst enemies";
}

// --- damage ----------------------------------------------------------------------------

using Rovori2Damage = Rovori2Test;

TEST_F(Rovori2Damage, TheRulesByMethodBitsAndForm) {
    struct Row {
        int32_t method, bitsAlive;
        bool form;
        int32_t delta, lost;
    };
    // Read off the rows: with no form, fewer bits let more through (4 bits cost 2, 1 bit costs 5,
    // 0 bits cost 20 in method 1), and the form cuts -40 down to 6 in method 2 and 5 in method 1.
    const Row rows[] = {
        {1, 4, false, -10, 2},  {1, 1, false, -10, 5},  {1, 0, false, -10, 20}, {2, 0, false, -10, 10},
        {2, 0, true, -40, 6},   {1, 0, true, -40, 5},   {2, 0, true, -3, 1},    {0, 0, false, -1, 1},
        {0, 0, true, -40, 40},  // the form's halving stops at method 0
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "method " << row.method << " bits " << row.bitsAlive << " form " << row.form
                                        << " delta " << row.delta);
        Activate(row.method);
        boss->m_bitsAlive = row.bitsAlive;
        // The ship's kind selects the form; it is reset after the loop so later tests do not
        // inherit it.
        ship->objectKind = row.form ? PLAYER_KIND_FORM : 0;
        boss->Damage(row.delta, 1.0f);
        EXPECT_EQ(boss->hp, 5000 - row.lost);
        // Every hit in the table sets the flash to 5, whatever it finally cost.
        EXPECT_EQ(boss->flash, 5);
    }
    ship->objectKind = 0;
}

TEST_F(Rovori2Damage, ShotKindsThreeAndSevenAreHalvedAndInvulnerabilityOnlySparks) {
    struct Row {
        int32_t kind, power, lost;
    };
    // Scissor and bit-laser shots lose half, rounded up (9 gives 5); normal and missile shots land
    // in full.
    const Row rows[] = {{SHOT_NORMAL, 9, 9}, {SHOT_SCISSOR, 9, 5}, {SHOT_BIT_LASER, 9, 5}, {SHOT_MISSILE, 9, 9}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        Activate(2);
        boss->OnShotHit(Shot(row.kind, row.power, 1.0f));
        EXPECT_EQ(boss->hp, 5000 - row.lost);
    }
    Activate(2);
    // While invulnerable a 50-power shot takes nothing and leaves no flash either.
    boss->invulnerable = 10;
    boss->OnShotHit(Shot(SHOT_NORMAL, 50, 1.0f));
    EXPECT_EQ(boss->hp, 5000);
    EXPECT_EQ(boss->flash, 0);
}

TEST_F(Rovori2Damage, NoBreakInMethodsFiveToThree) {
    for (int32_t m : {5, 4, 3}) {
        SCOPED_TRACE(m);
        Activate(m, 10000);
        // In methods 5 to 3 the pool stops at 1 however large the blow, and a second blow at 1
        // changes nothing, so no bonus is paid.
        boss->hp = 30;
        boss->Damage(-500, 1.0f);
        EXPECT_EQ(boss->hp, 1);
        boss->Damage(-500, 1.0f);
        EXPECT_EQ(boss->hp, 1);
        EXPECT_EQ(Pending(), 0);
        boss->Update();
        EXPECT_EQ(boss->methodsLeft, m) << "the method runs on to its time";
    }
    Activate(2);
    // A positive delta heals, but from a full 5000 there is no room left.
    boss->Damage(100, 1.0f);
    EXPECT_EQ(boss->hp, 5000) << "healing stops at the maximum";
}

TEST_F(Rovori2Damage, ABreakAtExactlyZeroIsPaidOnceWhateverElseLandsThatFrame) {
    MakeCannons();
    CRovori2_Cannon* cannon = boss->Cannon(CRovori2::kRight);
    ASSERT_NE(cannon, nullptr);
    Activate(2);
    boss->hp = 10;
    // Damage returns the delta it was given; it lands exactly on 0 and pays method 2's bonus of
    // 4000 once.
    EXPECT_EQ(boss->Damage(-10, 1.0f), -10);
    EXPECT_EQ(boss->hp, 0);
    EXPECT_EQ(Pending(), 4000);
    // What the break's clearing removed stays gone; what comes after it is
    // not cleared again by blows that pay nothing.
    CSpEnemy* enemy = new CSpEnemy(10, 15, 300.0f, 200.0f, 30, 12, 0.0f, 0.0f, 0.0f, 10, 5);
    ASSERT_NE(enemy, nullptr);
    // Blows after the break, whether through a cannon or straight to the boss, pay nothing and
    // leave the enemy made after the break alive.
    cannon->Damage(-10, 1.0f);  // a cannon's forward
    boss->Damage(-10, 2.0f);     // the screen bomb's sweep
    EXPECT_EQ(Pending(), 4000);
    EXPECT_EQ(Live(TaskPoolId::Enemies), 1);
    // Method 1's break also empties the bullets.
    Activate(1);
    boss->m_bitsAlive = 0;
    boss->hp = 5;
    new CBulletC(100.0f, 100.0f, 1.0f, 0.0f, 10, 3, 0);
    boss->Damage(-10, 1.0f);
    // 4000 from the earlier break plus method 1's 2000.
    EXPECT_EQ(Pending(), 6000);
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 0);
}

// --- the end of a method and of the fight ------------------------------------------------

using Rovori2Ending = Rovori2Test;

// The shield-release sound (effect 3) marks a method shot down, never one
// that ran out of time.
TEST_F(Rovori2Ending, SoundThreeOnlyWhenShotDown) {
    TagEffects();
    struct Row {
        int32_t method;
        bool shotDown, sound;
    };
    const Row rows[] = {{4, false, false}, {3, false, false}, {2, true, true}, {2, false, false},
                        {1, true, true},   {0, true, true},   {0, false, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "method " << row.method << (row.shotDown ? " shot down" : " timed out"));
        Activate(row.method);
        // With one frame already run and a limit of 2, a single Update ends the method by time
        // when it is not shot down.
        boss->methodFrames = 1;
        if (row.shotDown) {
            boss->hp = 0;
        } else {
            boss->timeLimit = 2;
        }
        harness::GameHarness::Record();
        boss->Update();
        ASSERT_EQ(boss->methodsLeft, row.method - 1);
        const auto played = EffectsPlayed();
        EXPECT_EQ(std::count(played.begin(), played.end(), 3), row.sound ? 1 : 0);
    }
}

// Nine frames into a limit of ten, one walk of the pool times out method 0.
TEST_F(Rovori2Ending, MethodZeroTimingOutDefeatsTheBossAndClearsItsPool) {
    MakeCannons();
    Activate(0);
    boss->timeLimit = 10;
    boss->methodFrames = 9;
    new CBulletC(100.0f, 100.0f, 1.0f, 0.0f, 10, 3, 0);
    ASSERT_GT(Live(TaskPoolId::Bosses), 1);
    // Emptied so that the one entry left afterwards can only be the explosion.
    Game().Pool(TaskPoolId::Effects3).DeleteAll();
    // Through the pool's own walk, as in play.
    Game().Pool(TaskPoolId::Bosses).UpdateAll();
    EXPECT_EQ(Live(TaskPoolId::Bosses), 0);
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 0);
    EXPECT_EQ(Live(TaskPoolId::Effects3), 1) << "the big explosion";
    EXPECT_EQ(Game().stageCleared, 0) << "it waits for the explosion and a fresh shot press";
}

TEST_F(Rovori2Ending, AFullSequencePoolStillEndsTheStage) {
    Activate(0);
    boss->hp = 0;
    // Every node of the sequence pool is taken, so the explosion cannot be made; the stage must
    // still be marked cleared.
    while (Game().Pool(TaskPoolId::Effects3).FreeCount() > 0) {
        ASSERT_NE(new CEffect3Base(CEffect3Base::kClearRing, 0.0f, 0.0f, 0.0f, 9999, 0), nullptr);
    }
    Game().Pool(TaskPoolId::Bosses).UpdateAll();
    EXPECT_EQ(Live(TaskPoolId::Bosses), 0);
    EXPECT_NE(Game().stageCleared, 0);
}

}  // namespace
}  // namespace rovori2_test
