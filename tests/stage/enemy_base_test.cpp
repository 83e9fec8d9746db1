// The enemy family's shared rules: the kill that pays and announces the
// score and drops items, the hit reaction, the entry window, the shooting
// zone and the push-out of the ship.
#include <cmath>
#include <string>

#include "effects/particle_base.h"
#include "effects/score_items.h"
#include "stage/enemy.h"
#include "stage_test.h"

namespace {

class EnemyBaseTest : public stage_test::StageTest {
protected:
    // Only the kind, hit points, item count and position vary; the enemy is made with SHOT_NO and
    // every other argument fixed at zero or one.
    CEnemy* Make(int32_t kind, int32_t hp, int32_t items = 0, float x = 400.0f, float y = 200.0f) {
        return new CEnemy(kind, x, y, hp, 0, 0, 0, 0, SHOT_NO, 1, 0, 0, items);
    }
    // Items and score pop-ups share the Effects pool, so each helper picks its own class out of it
    // by dynamic_cast.
    std::vector<CItem*> Items() {
        std::vector<CItem*> items;
        for (CEffectBase* e : Objects<CEffectBase>(TaskPoolId::Effects)) {
            if (auto* item = dynamic_cast<CItem*>(e)) items.push_back(item);
        }
        return items;
    }
    std::vector<CScoreDraw*> PopUps() {
        std::vector<CScoreDraw*> popUps;
        for (CEffectBase* e : Objects<CEffectBase>(TaskPoolId::Effects)) {
            if (auto* p = dynamic_cast<CScoreDraw*>(e)) popUps.push_back(p);
        }
        return popUps;
    }
};

TEST_F(EnemyBaseTest, AKillPaysBaseScoreTimesFactorTimesRateTruncated) {
    Game().score.rate = 1.3f;
    CEnemy* middle = Make(ENEMY_MIDDLE, 10);
    // The first argument is added to the hit points: 10 plus -4 leaves 6, so nothing is paid yet.
    middle->Damage(-4, 1.5f);
    EXPECT_EQ(Game().score.pendingPoints, 0);  // still alive
    EXPECT_TRUE(PopUps().empty());
    middle->Damage(-6, 1.5f);
    // 500 is the middle enemy's base score and 1.5 the kill's factor; 1.3f widened to double is
    // just under 1.3, so 750 × 1.2999999523 = 974.99996, truncated to 974.
    const int32_t expected = static_cast<int32_t>(500.0 * 1.5 * static_cast<double>(1.3f));
    EXPECT_EQ(Game().score.pendingPoints, expected);
    ASSERT_EQ(PopUps().size(), 1u);
    EXPECT_EQ(PopUps()[0]->score, expected);
    EXPECT_EQ(LastLogLine(), "Score " + std::to_string(expected));
}

TEST_F(EnemyBaseTest, BigScoresGoOnASecondLogLine) {
    struct Case {
        int32_t baseScore;
        const char* line;
    };
    // 99998 still fits on one line and 99999 breaks after the word; a zero base score is still
    // announced.
    for (Case c : {Case{99998, "Score 99998"}, Case{99999, "Score\n99999"}, Case{0, "Score 0"}}) {
        CEnemy* enemy = Make(ENEMY_SMALL, 1);
        enemy->baseScore = c.baseScore;
        enemy->Damage(-1, 1.0f);
        EXPECT_EQ(LastLogLine(), c.line);
    }
}

TEST_F(EnemyBaseTest, ItemsAreCappedByKindAndShareTheirWorth) {
    struct Case {
        int32_t kind, itemCount;
        size_t made;
        float value;
    };
    // The worth shared out is the item count × 0.1: a small enemy keeps 5 of 20 items at 0.4 each,
    // the fort snail keeps 15 of 20 at 2 / 15 each, and zero or negative counts make no items.
    for (Case c : {Case{ENEMY_SMALL, 20, 5, 0.4f}, Case{ENEMY_SMALL, 5, 5, 0.1f}, Case{ENEMY_FORT_SNAIL, 20, 15, 0.13333f},
                   Case{ENEMY_BIG, 15, 15, 0.1f}, Case{ENEMY_SMALL3, 0, 0, 0.0f}, Case{ENEMY_SMALL, -3, 0, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.itemCount);
        Game().Pool(TaskPoolId::Effects).DeleteAll();
        CEnemy* enemy = Make(c.kind, 1, c.itemCount, 400.0f, 200.0f);
        enemy->Damage(-1, 1.0f);
        const auto items = Items();
        ASSERT_EQ(items.size(), c.made);
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_NEAR(items[i]->value, c.value, 1e-4);
            // Items sit evenly on a 120-pixel circle about the enemy, at i × 360 / made degrees in
            // integer division: with 15 items, 24 degrees apart.
            const float theta = static_cast<float>(i * 360 / c.made) / 180.0f * 3.1415927f;
            EXPECT_NEAR(items[i]->x, 400.0f + 120.0f * std::cos(theta), 1e-3) << i;
            EXPECT_NEAR(items[i]->y, 200.0f + 120.0f * std::sin(theta), 1e-3) << i;
        }
    }
}

TEST_F(EnemyBaseTest, DamageOnAnEnemyBelowZeroDoesNothingAndAtZeroPaysAgain) {
    CEnemy* enemy = Make(ENEMY_SMALL, 1);
    // Below zero the enemy counts as already dead, so damage neither changes its hit points nor
    // pays again.
    enemy->hp = -1;
    enemy->Damage(-5, 1.0f);
    EXPECT_EQ(enemy->hp, -1);
    EXPECT_TRUE(PopUps().empty());
    // At exactly zero, even a zero change counts as the kill and pays the small enemy's 70.
    enemy->hp = 0;
    enemy->Damage(0, 1.0f);
    EXPECT_EQ(PopUps().size(), 1u);
    EXPECT_EQ(Game().score.pendingPoints, 70);
}

TEST_F(EnemyBaseTest, DamageNeverWrapsTheHitPoints) {
    CEnemy* enemy = Make(ENEMY_SMALL, INT32_MAX);
    // Adding INT32_MAX to INT32_MAX stops at INT32_MAX instead of wrapping negative; adding
    // INT32_MIN still drives the hit points below zero.
    enemy->Damage(INT32_MAX, 1.0f);
    EXPECT_EQ(enemy->hp, INT32_MAX);
    enemy->Damage(INT32_MIN, 1.0f);
    EXPECT_LT(enemy->hp, 0);
}

TEST_F(EnemyBaseTest, HitsDamageUnlessInvulnerableAndSparkOnEvenFrames) {
    struct Case {
        int32_t invul, frame, shotKind, enemyKind;
        bool damaged, sparks;
    };
    // Invulnerable frames block the damage but not the sparks. An odd frame, shot kinds 2 and 12,
    // and enemy kind 13 each suppress the sparks but still take damage.
    for (Case c : {Case{0, 0, 0, ENEMY_SMALL, true, true}, Case{5, 0, 0, ENEMY_SMALL, false, true},
                   Case{0, 1, 0, ENEMY_SMALL, true, false}, Case{0, 0, 2, ENEMY_SMALL, true, false},
                   Case{0, 0, 12, ENEMY_SMALL, true, false}, Case{0, 0, 0, 13, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.invul << " " << c.frame << " " << c.shotKind << " " << c.enemyKind);
        Game().Pool(TaskPoolId::Effects).DeleteAll();  // the particles live in the effects' list
        CEnemy* enemy = Make(c.enemyKind, 50);
        enemy->invulFrames = c.invul;
        enemy->frame = c.frame;
        CShotBase shot(c.shotKind, 410.0f, 190.0f, 0.0f, 0.0f, 4, 10, 1.0f);
        enemy->OnHit(&shot);
        // The shot's 4 takes 50 hit points to 46.
        EXPECT_EQ(enemy->hp, c.damaged ? 46 : 50);
        EXPECT_EQ(Live(TaskPoolId::Particles) > 0, c.sparks);
    }
}

// The window runs from -100 to 900 across and from -100 to 700 down, both ends included; half a
// pixel beyond either end is outside.
TEST_F(EnemyBaseTest, TheEntryWindowIncludesItsBounds) {
    EXPECT_EQ(Make(ENEMY_SMALL, 1, 0, 900.0f, 700.0f)->entered, 1);
    EXPECT_EQ(Make(ENEMY_SMALL, 1, 0, -100.0f, -100.0f)->entered, 1);
    EXPECT_EQ(Make(ENEMY_SMALL, 1, 0, 900.5f, 700.0f)->entered, 0);
    EXPECT_EQ(Make(ENEMY_SMALL, 1, 0, 400.0f, -100.5f)->entered, 0);
}

TEST_F(EnemyBaseTest, TheShootingZoneIsAStripOfTheScreen) {
    struct Case {
        float x, y, viewOffset;
        bool inside;
    };
    // With no view offset the zone is x 176 to 749 and y 1 to 599. An offset of 50 moves the x
    // bounds left by 50, so 126 is inside and 700 is past the right edge.
    for (Case c : {Case{176, 1, 0, true}, Case{175, 300, 0, false}, Case{749, 599, 0, true}, Case{750, 300, 0, false},
                   Case{400, 0, 0, false}, Case{400, 600, 0, false}, Case{126, 300, 50, true},
                   Case{700, 300, 50, false}}) {
        Game().viewOffset = c.viewOffset;
        EXPECT_EQ(Make(ENEMY_SMALL, 1, 0, c.x, c.y)->InShootingZone(), c.inside) << c.x << " " << c.viewOffset;
    }
}

TEST_F(EnemyBaseTest, TheShipIsHeldOnTheEnemysCircle) {
    // The ship is pushed only when it is strictly nearer than the reach it is given (size 24 + 2 =
    // 26). It moves out along its line from the centre to the enemy's size, so 420 becomes 424.
    CPlayer* ship = PutShip(420.0f, 200.0f);  // 20 from the centre, reach 26
    CEnemy* enemy = Make(ENEMY_SMALL, 10);
    enemy->PushOutPlayer(enemy->size + 2);
    EXPECT_NEAR(ship->x, 424.0f, 1e-4);
    EXPECT_NEAR(ship->y, 200.0f, 1e-4);
    ship->x = 426.0f;  // at the reach: left alone
    enemy->PushOutPlayer(enemy->size + 2);
    EXPECT_FLOAT_EQ(ship->x, 426.0f);
}

TEST_F(EnemyBaseTest, KindsFixSizeAndScore) {
    struct Case {
        int32_t kind, size, score;
    };
    // Kinds with no entry (5 and 0) fall back to size 1 and score 0.
    for (Case c : {Case{1, 24, 70}, Case{3, 24, 70}, Case{4, 48, 300}, Case{7, 48, 500}, Case{9, 48, 700},
                   Case{5, 1, 0}, Case{0, 1, 0}}) {
        CEnemy* enemy = Make(c.kind, 10);
        EXPECT_EQ(enemy->size, c.size) << c.kind;
        EXPECT_EQ(enemy->baseScore, c.score) << c.kind;
    }
}

}  // namespace
