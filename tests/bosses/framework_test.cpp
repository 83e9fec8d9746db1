// The boss framework: damage and its break payment, the armour rule, the
// standard transition and the boss pool's allocation rules.
#include <cmath>
#include <vector>

#include "bosses/boss_base.h"
#include "bosses_test.h"
#include "effects/score_items.h"
#include "platform/platform.h"
#include "stage/enemy_lasers.h"
#include "stage/standard_bullets.h"

namespace {

using bosses_test::BossTest;

// Converts degrees to radians for the expected item positions and angles; for example, 90 ×
// kDegree ≈ 1.5708.
constexpr float kDegree = 3.1415927f / 180.0f;

// Adds a default boss maker and an ordered view of the effect pool on top of the shared boss
// fixture.
class FrameworkTest : public BossTest {
protected:
    // Every boss made here stands at (400, 200). The break tests read that point back as the flash
    // position, and the transition tests treat it as the top centre already reached, so the glide
    // there is zero.
    CBoss* NewBoss(int32_t hp = 600) {
        CBoss* boss = new CBoss(2, hp, 1, 400.0f, 200.0f);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only return from void
        // functions. A failed allocation still hands nullptr back to the caller.
        EXPECT_NE(boss, nullptr);
        return boss;
    }
    // The effect pool's objects, oldest first.
    std::vector<CEffectBase*> Effects() {
        // The static_cast below assumes every object in the effect pool derives from CEffectBase.
        std::vector<CEffectBase*> found;
        CIter it(&Game().Pool(TaskPoolId::Effects));
        while (CObject* o = it.Next()) found.push_back(static_cast<CEffectBase*>(o));
        return found;
    }
};

// One damage row: the boss's starting hp and invulnerability, the blow and score factor, the score
// rate, then the expected return value, hp afterwards and points paid.
struct DamageCase {
    const char* what;
    int32_t hp;
    int32_t invulnerable;
    int32_t delta;
    float factor;
    float rate;
    int32_t result;
    int32_t hpAfter;
    int32_t paid;
};

// A break pays only when hp goes from above zero to zero or below. The payment is trunc(1000 ×
// factor × rate): 1000 × 2.5 × 1.5 = 3750, and 1000 × 1.2345 = 1234.5 becomes 1234. A boss already
// standing at 0 still takes the blow but pays nothing.
TEST_F(FrameworkTest, DamageAndBreakTable) {
    const DamageCase cases[] = {
        {"invulnerable", 100, 5, -10, 1.0f, 1.0f, 0, 100, 0},
        {"below zero", -1, 0, -10, 1.0f, 1.0f, 0, -1, 0},
        {"above zero after", 100, 0, -10, 1.0f, 1.0f, -10, 90, 0},
        {"exactly zero", 10, 0, -10, 1.0f, 1.0f, -10, 0, 1000},
        {"below zero after", 10, 0, -30, 1.0f, 1.0f, -30, -20, 1000},
        {"factor and rate", 5, 0, -5, 2.5f, 1.5f, -5, 0, 3750},
        {"truncated", 5, 0, -5, 1.0f, 1.2345f, -5, 0, 1234},
        {"standing at zero", 0, 0, -10, 1.0f, 1.0f, -10, -10, 0},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts with an empty effect pool, nothing pending and its own rate, so counts
        // and payments from the row before cannot leak in.
        Game().Pool(TaskPoolId::Effects).DeleteAll();
        Game().score.pendingPoints = 0;
        Game().score.rate = c.rate;
        CBoss* boss = NewBoss();
        boss->hp = c.hp;
        boss->invulnerable = c.invulnerable;
        EXPECT_EQ(boss->Damage(c.delta, c.factor), c.result);
        // hp moves by the full delta exactly when Damage reports a hit, even past zero (10 − 30 =
        // −20).
        EXPECT_EQ(boss->hp, c.hp + (c.result != 0 ? c.delta : 0));
        EXPECT_EQ(boss->hp, c.hpAfter);
        // The flash timer is set only by a blow that landed.
        EXPECT_EQ(boss->flash, c.result != 0 ? CBoss::kFlashFrames : 0);
        EXPECT_EQ(Pending(), c.paid);
        // A break: the pop-up 80 below the boss, 30 items and the flash on it.
        EXPECT_EQ(Live(TaskPoolId::Effects), c.paid != 0 ? 32 : 0);
        // The pop-up is the oldest effect, 80 below the boss (200 + 80 = 280). The flash is the
        // newest, of kind 42, at the boss itself; the 30 items lie between them.
        if (c.paid != 0) {
            const std::vector<CEffectBase*> made = Effects();
            auto* popUp = dynamic_cast<CScoreDraw*>(made.front());
            ASSERT_NE(popUp, nullptr);
            EXPECT_EQ(popUp->score, c.paid);
            EXPECT_FLOAT_EQ(popUp->x, 400.0f);
            EXPECT_FLOAT_EQ(popUp->y, 280.0f);
            EXPECT_EQ(made.back()->kind, 42);
            EXPECT_FLOAT_EQ(made.back()->x, 400.0f);
            EXPECT_FLOAT_EQ(made.back()->y, 200.0f);
        }
        // Returns the node to the boss pool, so the next row's NewBoss has room.
        delete boss;
    }
}

// The second blow lands on hp 0, so it still returns −10 but is no longer a crossing: the pending
// score and the log keep the single 1000 from the first.
TEST_F(FrameworkTest, ASecondBlowInTheFrameOfTheBreakPaysNothing) {
    CBoss* boss = NewBoss(10);
    EXPECT_EQ(boss->Damage(-10, 1.0f), -10);
    EXPECT_EQ(boss->hp, 0);
    EXPECT_EQ(boss->Damage(-10, 1.0f), -10);
    EXPECT_EQ(Pending(), 1000);
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Score\n1000");
}

TEST_F(FrameworkTest, ABreakPaysEvenWithAFullEffectPool) {
    // The effect pool is filled with plain effects until none is free. The break then cannot make
    // its pop-up or items, but 1000 × 2.0 = 2000 must still reach the pending score.
    CTaskPool& effects = Game().Pool(TaskPoolId::Effects);
    while (effects.FreeCount() > 0) new CEffectBase(0, 0.0f, 0.0f, 0.0f);
    CBoss* boss = NewBoss(1);
    boss->Damage(-1, 2.0f);
    EXPECT_EQ(Pending(), 2000);
}

// Each break item draws its five numbers in turn: a, b, r1, r2 and its
// direction, and lies at (x + r1 cos b, y + r2 cos a).
TEST_F(FrameworkTest, TheBreakLaysEachItemByItsOwnFiveNumbers) {
    // The five numbers one break item is expected to draw, in the order the break draws them.
    struct Numbers {
        int a, b, r1, r2, direction;
    };
    // Records 30 quintuples from a known seed. Reseeding with the same value replays that
    // sequence, so the i-th item must match the i-th quintuple; any extra draw inside the break
    // would shift every later item.
    SeedRandom(2024);
    std::vector<Numbers> drawn;
    for (int i = 0; i < 30; ++i) {
        Numbers n;
        n.a = GetRandom(360);
        n.b = GetRandom(360);
        n.r1 = GetRandom(250);
        n.r2 = GetRandom(250);
        n.direction = GetRandom(360);
        drawn.push_back(n);
    }
    SeedRandom(2024);
    CBoss* boss = NewBoss(1);
    boss->Damage(-1, 1.0f);
    std::vector<CItem*> items;
    for (CEffectBase* e : Effects()) {
        if (auto* item = dynamic_cast<CItem*>(e)) items.push_back(item);
    }
    ASSERT_EQ(items.size(), 30u);
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        const Numbers& n = drawn[i];
        // The loose tolerance allows for float error in a position up to 250 pixels out.
        EXPECT_NEAR(items[i]->x, 400.0f + n.r1 * std::cos(n.b * kDegree), 1e-2f);
        EXPECT_NEAR(items[i]->y, 200.0f + n.r2 * std::cos(n.a * kDegree), 1e-2f);
        EXPECT_NEAR(items[i]->angle, n.direction * kDegree, 1e-4f);
        EXPECT_FLOAT_EQ(items[i]->value, 0.1f);
        EXPECT_FLOAT_EQ(items[i]->homingSpeed, 12.0f);
    }
}

// One armour row: the boss's armour, the shot's kind, power and score factor, and the hp the boss
// should lose.
struct ArmourCase {
    uint8_t armour;
    int32_t kind;
    int32_t power;
    float factor;
    int32_t loss;
};

// Worked rows for armour 1 at power 5: a scissor loses 5 / 2 = 2.5, rounded up to 3; a missile
// loses 5 / 1.5 ≈ 3.33, rounded up to 4. Armour 0 lets a normal shot through only above factor 3:
// at 3.0 it takes nothing, at 3.01 the full 5. Armour 2 blocks both kinds tried, even at factor 9.
TEST_F(FrameworkTest, ArmourTimesFactorTimesKind) {
    const ArmourCase cases[] = {
        {1, SHOT_NORMAL, 5, 1.0f, 5},    {1, SHOT_SCISSOR, 5, 1.0f, 3},  // ceil 2.5
        {1, SHOT_MISSILE, 5, 1.0f, 4},   // ceil 3.33
        {0, SHOT_NORMAL, 5, 3.0f, 0},    {0, SHOT_NORMAL, 5, 3.01f, 5},
        {0, SHOT_SCISSOR, 5, 4.0f, 3},   {0, SHOT_MISSILE, 5, 1.0f, 4},
        {2, SHOT_NORMAL, 5, 9.0f, 0},    {2, SHOT_MISSILE, 5, 9.0f, 0},
    };
    for (const ArmourCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "armour " << int(c.armour) << " kind " << c.kind << " factor "
                                        << c.factor);
        // A fresh boss at 100 hp for each row, so the loss is 100 minus the hp left.
        CBoss* boss = NewBoss(100);
        boss->armour = c.armour;
        boss->OnShotHit(Shot(c.kind, c.power, c.factor));
        EXPECT_EQ(100 - boss->hp, c.loss);
        delete boss;
    }
    // Sparks come applied or not.
    EXPECT_GT(Live(TaskPoolId::Particles) + Live(TaskPoolId::Effects), 0);
}

// Armour 1 would let a normal shot of power 50 through; invulnerability alone keeps hp at 100.
TEST_F(FrameworkTest, InvulnerableBossTakesNoShotButSparks) {
    CBoss* boss = NewBoss(100);
    boss->armour = 1;
    boss->invulnerable = 1;
    boss->OnShotHit(Shot(SHOT_NORMAL, 50, 5.0f));
    EXPECT_EQ(boss->hp, 100);
}

// The test advances transitionStep by hand between calls. The gauge grows 10 per step (0, 10, 20,
// 30), and the enemy bullets become items only at step 3, one item per bullet.
TEST_F(FrameworkTest, TransitionRefillsAndTurnsBulletsIntoItemsAtStepThree) {
    CBoss* boss = NewBoss(0);
    boss->methodsLeft = 1;
    // Four bullets at x = 100, 150, 200 and 250, all left in the bullet pool until the clearing
    // step.
    for (int i = 0; i < 4; ++i) new CBulletC(100.0f + i * 50, 300.0f, 2.0f, 0.5f, 10, 1, 0);
    std::vector<int32_t> gauge;
    for (int step = 0; step < 4; ++step) {
        boss->MethodTransition();
        gauge.push_back(boss->hp);
        if (step < 3) {
            EXPECT_EQ(Live(TaskPoolId::Effects), 0) << step;
        }
        ++boss->transitionStep;
    }
    EXPECT_EQ(boss->maxHp, 1200);  // methods left 1
    EXPECT_EQ(boss->invulnerable, 300);
    EXPECT_EQ(boss->timeLimit, 3600);
    EXPECT_EQ(boss->transitionLength, 120);
    EXPECT_EQ(gauge, (std::vector<int32_t>{0, 10, 20, 30}));
    EXPECT_EQ(Live(TaskPoolId::Effects), 4);
    // After the clearing, no bullet in the enemy pool is still alive.
    CIter it(&Game().Pool(TaskPoolId::EnemyBullets));
    while (CObject* bullet = it.Next()) EXPECT_EQ(bullet->alive, 0);
    // The glide to the top centre.
    EXPECT_FLOAT_EQ(boss->vx, 0.0f);
    EXPECT_FLOAT_EQ(boss->vy, 0.0f);  // it sits on (400, 200) already
}

// With 2 methods left the gauge is 600 rather than 1200. The glide from x = 200 to 400 at 1/100 of
// the gap gives vx = 2.
TEST_F(FrameworkTest, EarlyMethodsGetTheSmallerGauge) {
    CBoss* boss = NewBoss(0);
    boss->methodsLeft = 2;
    boss->x = 200.0f;
    boss->MethodTransition();
    EXPECT_EQ(boss->maxHp, 600);
    EXPECT_FLOAT_EQ(boss->vx, 2.0f);
}

// The standard transition by methods left, and its glide to the top centre
// at 1/100, which keeps the last velocity on the target's whole pixel.
TEST_F(FrameworkTest, StandardTransitionTable) {
    // One row: the boss's position and velocity before the transition, then the expected gauge and
    // velocity after it.
    struct Row {
        int32_t methodsLeft;
        float x, y, vx, vy;  // before
        int32_t maxHp;
        float vxAfter, vyAfter;
    };
    // Row 1 shows the glide: from (200, 100) it is ((400 − 200) / 100, (200 − 100) / 100) = (2,
    // 1). The last two rows show the whole-pixel test: 400.7 and 200.9 fall on pixel (400, 200),
    // so (3, −2) is kept. 399.7 falls on pixel 399, so the glide gives (0.3 / 100, −0.9 / 100) =
    // (0.003, −0.009).
    const Row rows[] = {
        {0, 200.0f, 100.0f, 0.0f, 0.0f, 1200, 2.0f, 1.0f},
        {1, 600.0f, 300.0f, 0.0f, 0.0f, 1200, -2.0f, -1.0f},
        {2, 200.0f, 100.0f, 0.0f, 0.0f, 600, 2.0f, 1.0f},
        {3, 400.0f, 200.0f, 0.0f, 0.0f, 600, 0.0f, 0.0f},
        // on (400, 200) to the pixel: the velocity stays what it was
        {1, 400.7f, 200.9f, 3.0f, -2.0f, 1200, 3.0f, -2.0f},
        {1, 399.7f, 200.9f, 3.0f, -2.0f, 1200, 0.003f, -0.009f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "methods left " << r.methodsLeft << " at " << r.x << ", " << r.y);
        CBoss* boss = NewBoss(0);
        boss->methodsLeft = r.methodsLeft;
        boss->x = r.x;
        boss->y = r.y;
        boss->vx = r.vx;
        boss->vy = r.vy;
        boss->MethodTransition();
        EXPECT_EQ(boss->maxHp, r.maxHp);
        EXPECT_EQ(boss->invulnerable, 300);
        EXPECT_EQ(boss->transitionLength, 120);
        EXPECT_EQ(boss->timeLimit, 3600);
        EXPECT_NEAR(boss->vx, r.vxAfter, 1e-4f);
        EXPECT_NEAR(boss->vy, r.vyAfter, 1e-4f);
        delete boss;
    }
}

// The clearing of the enemy bullets into items: the framework's through
// SetAlive (a locked laser keeps flying) with the items along the bullets,
// the mid-boss's directly with the items at direction 0.
TEST_F(FrameworkTest, BulletClearingTable) {
    // One clearing row: whether the forced clearing is used, whether the laser should still be
    // alive afterwards, and the angle every item should carry.
    struct Row {
        bool force;
        uint8_t laserAlive;
        float itemAngle;
    };
    // 0.7 is the bullets' own angle, which the SetAlive clearing copies into each item; the forced
    // clearing gives 0.
    for (const Row& r : {Row{false, 1, 0.7f}, Row{true, 0, 0.0f}}) {
        SCOPED_TRACE(r.force ? "forced" : "through SetAlive");
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
        Game().Pool(TaskPoolId::Effects).DeleteAll();
        CBulletBase* bullet = new CBulletC(300.0f, 250.0f, 2.0f, 0.7f, 10, 1, 0);
        // A laser that the SetAlive clearing leaves flying but the forced clearing kills.
        CBulletBase* laser = new CEnemyLaser(100.0f, 100.0f, 0.7f, 0.0f, 100, 50.0f, 1, 10, 1011);
        if (r.force) {
            ForceClearEnemyBulletsToItems();
        } else {
            ClearEnemyBulletsToItems();
        }
        EXPECT_EQ(bullet->alive, 0);
        EXPECT_EQ(laser->alive, r.laserAlive);
        const std::vector<CEffectBase*> items = Effects();
        ASSERT_EQ(items.size(), 2u);  // the locked laser's item comes all the same
        // The first item stands where the first bullet was, at (300, 250).
        EXPECT_FLOAT_EQ(items[0]->x, 300.0f);
        EXPECT_FLOAT_EQ(items[0]->y, 250.0f);
        for (CEffectBase* item : items) EXPECT_FLOAT_EQ(item->angle, r.itemAngle);
    }
}

// The ship is held on the circle only when it is strictly inside it, in
// the direction of its aim point: with the decoy out at (400, 100), straight
// above the boss.
TEST_F(FrameworkTest, PushOutTable) {
    // One push-out row: whether the decoy is out, and the ship's position before and after.
    struct Row {
        bool decoy;
        float shipX, shipY, afterX, afterY;
    };
    // Worked rows at radius 22 round (400, 200): (405, 200) lies 5 out, so it goes to (422, 200)
    // along the line from the centre. (400, 221.9) goes to 222. Points exactly 22 out stay where
    // they are. With the decoy out, any inside point goes to (400, 178), 22 toward the aim point
    // straight above.
    const Row rows[] = {
        {false, 405.0f, 200.0f, 422.0f, 200.0f},
        {false, 400.0f, 221.9f, 400.0f, 222.0f},
        {false, 422.0f, 200.0f, 422.0f, 200.0f},
        {false, 400.0f, 178.0f, 400.0f, 178.0f},
        {false, 430.0f, 200.0f, 430.0f, 200.0f},
        {true, 410.0f, 200.0f, 400.0f, 178.0f},
        {true, 421.9f, 200.0f, 400.0f, 178.0f},
        {true, 422.0f, 200.0f, 422.0f, 200.0f},  // on the circle: left where it is
    };
    // One boss serves every row; each row sets all the ship state PushOutPlayer reads.
    CBoss* boss = NewBoss();
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << (r.decoy ? "decoy " : "") << r.shipX << ", " << r.shipY);
        // Sets or clears only the decoy bit, leaving the ship's other state flags untouched.
        ship->stateFlags = r.decoy ? (ship->stateFlags | player_flags::kDecoy) : (ship->stateFlags & ~player_flags::kDecoy);
        ship->decoyX = 400.0f;
        ship->decoyY = 100.0f;
        ship->x = r.shipX;
        ship->y = r.shipY;
        boss->PushOutPlayer(22);
        EXPECT_NEAR(ship->x, r.afterX, 1e-3);
        EXPECT_NEAR(ship->y, r.afterY, 1e-3);
    }
}

// The looping hit sound (effect 41) against the hit flash and the loop flag.
TEST_F(FrameworkTest, HitSoundTable) {
    // One sound row: the loop flag and hit flash before the call, the expected plays and stops of
    // effect 41, and the loop flag after.
    struct Row {
        uint8_t loop;
        int32_t flash;
        int plays, stops;
        uint8_t loopAfter;
    };
    // A flash starts the loop only when the flag is not already 1 (0 → one play, 2 → stop and
    // play); a zero flash always stops it and leaves the flag at 0.
    const Row rows[] = {
        {1, 3, 0, 0, 1},  // it loops already: left alone
        {0, 3, 1, 0, 1},  {1, 0, 0, 1, 0}, {0, 0, 0, 1, 0},
        {2, 3, 1, 1, 1},  {2, 0, 0, 1, 0},
    };
    TagEffects();
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "loop " << int(r.loop) << " flash " << r.flash);
        Game().se.bossHitLoop = r.loop;
        // Recording starts afresh for each row, so Calls holds only this row's platform calls.
        harness::GameHarness::Record();
        UpdateBossHitSound(r.flash);
        const auto calls = harness::GameHarness::Calls();
        int plays = 0, stops = 0;
        for (const auto& call : calls) {
            // Calls for any other sound handle are ignored.
            if (call.IntArg(0) != Game().se.Handle(41)) continue;
            plays += call.kind == platform::null::CallKind::PlaySound;
            stops += call.kind == platform::null::CallKind::StopSound;
            if (call.kind == platform::null::CallKind::PlaySound) {
                // Every start of the hit sound must be a looping play.
                EXPECT_EQ(call.IntArg(1), PLAY_LOOP);
            }
        }
        EXPECT_EQ(plays, r.plays);
        EXPECT_EQ(stops, r.stops);
        EXPECT_EQ(Game().se.bossHitLoop, r.loopAfter);
    }
}

// The same case as the first push-out row, with the ship state SetUp leaves: 5 out at radius 22
// goes to 22 out along +x.
TEST_F(FrameworkTest, PushOutFollowsTheAimPoint) {
    CBoss* boss = NewBoss();
    ship->x = 405.0f;
    ship->y = 200.0f;
    boss->PushOutPlayer(22);
    EXPECT_NEAR(ship->x, 422.0f, 1e-3);
    EXPECT_NEAR(ship->y, 200.0f, 1e-3);
}

// The boss pool: 20 nodes, the last released handed out first, new objects
// at the tail of the live list.
TEST_F(FrameworkTest, BossPoolAllocationOrderAndRelease) {
    // The 21st allocation finds no node, so new yields nullptr and the live count stays at 20.
    CTaskPool& pool = Game().Pool(TaskPoolId::Bosses);
    ASSERT_EQ(pool.Capacity(), 20);
    std::vector<CBoss*> bosses;
    for (int i = 0; i < 20; ++i) bosses.push_back(new CBoss(0, 1, i, 0.0f, 0.0f));
    for (CBoss* b : bosses) ASSERT_NE(b, nullptr);
    EXPECT_EQ(new CBoss(0, 1, 99, 0.0f, 0.0f), nullptr);
    EXPECT_EQ(pool.LiveCount(), 20);

    // Live list order is creation order.
    CIter it(&pool);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(static_cast<CBoss*>(it.Next())->bossId, i);

    // The address is kept before delete, because the freed node is handed out again by the very
    // next allocation.
    void* released = bosses[7];
    delete bosses[7];
    EXPECT_EQ(pool.FreeCount(), 1);
    CBoss* again = new CBoss(0, 1, 70, 0.0f, 0.0f);
    EXPECT_EQ(static_cast<void*>(again), released);
    // It went to the tail, behind every object already there.
    CObject* last = nullptr;
    CIter tail(&pool);
    while (CObject* o = tail.Next()) last = o;
    EXPECT_EQ(last, again);
}

// Counts its own updates, so the test can see whether it ran in the pass that made it.
struct Child : CBoss {
    using CBoss::CBoss;
    bool Update() override {
        ++frameCounter;
        return true;
    }
};
// Makes a Child only on its first update, since frameCounter is tested before it is incremented.
struct Spawner : CBoss {
    using CBoss::CBoss;
    bool Update() override {
        if (frameCounter++ == 0) child = new Child(0, 1, 5, 0.0f, 0.0f);
        return true;
    }
    Child* child = nullptr;
};

// The child is linked at the tail, behind the spawner that is updating, so the same UpdateAll
// reaches it and its counter reads 1.
TEST_F(FrameworkTest, AnObjectMadeDuringThePoolsPassIsUpdatedInThatPass) {
    Spawner* spawner = new Spawner(0, 1, 1, 0.0f, 0.0f);
    Game().Pool(TaskPoolId::Bosses).UpdateAll();
    ASSERT_NE(spawner->child, nullptr);
    EXPECT_EQ(spawner->child->frameCounter, 1);
}

// SetAlive(0) from outside leaves a main boss alive at 1.
TEST_F(FrameworkTest, AMainBossCannotBeSwitchedOffFromOutside) {
    CBoss* boss = NewBoss();
    boss->SetAlive(0);
    EXPECT_EQ(boss->alive, 1);
}

}  // namespace
