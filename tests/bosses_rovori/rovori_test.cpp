// The stage-1 boss on its own: the transition table, the approach's lines,
// its parts' damage routes and payment, the joined cannons' pivot, the frames
// of its removal, and what each method fires at chosen frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "rovori_fixture.h"
#include "bosses/rovori.h"
#include "bosses/rovori_parts.h"
#include "effects/boss_defeat.h"
#include "effects/effect_base.h"
#include "stage/bullet_base.h"
#include "stage/elastic_lasers.h"
#include "effects/score_items.h"
#include "stage/enemy_base.h"
#include "stage/enemy_lasers.h"
#include "stage/standard_bullets.h"

namespace {

constexpr float kDeg = 3.1415927f / 180.0f;

using rovori_test::RovoriTest;

TEST_F(RovoriTest, EachTransitionSetsItsMethodsValues) {
    struct Row {
        int32_t methodsLeft, maxHp, length, invulnerable, timeLimit;
        uint8_t armour;
        int effects;  // the kind-20 flash
    };
    const Row rows[] = {
        {2, 5000, 20, 120, 2150, 1, 0},
        {1, 5000, 120, 240, 5200, 0, 1},
        {0, 1, 120, 420, 99, 0, 1},  // the closing one keeps the time limit
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.methodsLeft);
        Game().Pool(TaskPoolId::Effects).DeleteAll();
        boss->methodsLeft = row.methodsLeft;
        boss->methodActive = 0;
        boss->transitionStep = 0;
        boss->timeLimit = 99;
        boss->armour = 1;
        boss->attackClock = boss->methodFrames = 77;
        boss->MethodTransition();
        EXPECT_EQ(boss->maxHp, row.maxHp);
        EXPECT_EQ(boss->transitionLength, row.length);
        EXPECT_EQ(boss->invulnerable, row.invulnerable);
        EXPECT_EQ(boss->timeLimit, row.timeLimit);
        EXPECT_EQ(boss->armour, row.armour);
        EXPECT_EQ(boss->hp, 0);  // the gauge fills from empty
        EXPECT_EQ(boss->attackClock, 0);
        EXPECT_EQ(boss->methodFrames, 0);
        EXPECT_EQ(Game().bossHud.maxHp, row.maxHp);
        EXPECT_EQ(static_cast<int>(EffectsOfKind(20).size()), row.effects);
    }
}

TEST_F(RovoriTest, TheApproachNamesTheBossAndTheFirstMethodStartsAfter20Frames) {
    std::vector<int32_t> gauge;
    for (int i = 0; i < 20; ++i) {
        boss->Update();
        gauge.push_back(boss->hp);
    }
    EXPECT_EQ(gauge[0], 0);
    EXPECT_EQ(gauge[10], 5000 * 10 / 20);
    EXPECT_EQ(boss->methodActive, 1);
    EXPECT_EQ(boss->hp, 5000);
    std::vector<std::string> lines = LogLines();
    const std::vector<std::string> expected = {"<Ophrys>\n", "O-4-A0_ORC", "Bloom Model", "[Orchid]", "- Rovori -",
                                               "Start Method"};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(boss->invulnerable, 100);
    EXPECT_EQ(Game().bossHud.bossId, 1);
}

TEST_F(RovoriTest, AMethodShotDownAsItsTimeRunsOutEndsOnceAsTimeIsUp) {
    Activate(2);
    boss->hp = 0;
    boss->methodFrames = boss->timeLimit = 2150;
    boss->Update();
    boss->Update();
    EXPECT_EQ(boss->methodsLeft, 1);
    const std::vector<std::string> lines = LogLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), " \nTime is Up!"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Method Rest 1"), 1);
}

TEST_F(RovoriTest, ShootingOffACannonPaysFiveMillionAndShowsTheFactorsShare) {
    struct Row {
        float factor, rate;
        int32_t shown;
    };
    for (const Row& row : {Row{1.0f, 1.0f, 1000}, Row{2.5f, 1.0f, 2500}, Row{1.0f, 2.0f, 2000}}) {
        SCOPED_TRACE(row.shown);
        Activate(2);
        left->hp = 10;
        left->broken = 0;
        Game().score.rate = row.rate;
        Game().score.pendingPoints = 0;
        Game().log.Clear();
        left->OnShotHit(Shot(SHOT_NORMAL, 20, row.factor));
        EXPECT_EQ(Pending(), 5000000 + row.shown);
        EXPECT_EQ(boss->hp, 5000 - 10);  // half of the 20
        EXPECT_EQ(LogLines(), std::vector<std::string>{"Score\n" + std::to_string(row.shown)});
        // The pop-up, 80 below the cannon, shows the factor's share only.
        const std::vector<CScoreDraw*> popUps = All<CScoreDraw>(TaskPoolId::Effects);
        ASSERT_FALSE(popUps.empty());
        const CScoreDraw* popUp = popUps.back();
        EXPECT_EQ(popUp->score, row.shown);
        EXPECT_FLOAT_EQ(popUp->x, left->x);
        EXPECT_FLOAT_EQ(popUp->y, left->y + 80.0f);
        // A broken cannon pays nothing more.
        left->OnShotHit(Shot(SHOT_NORMAL, 20, row.factor));
        EXPECT_EQ(Pending(), 5000000 + row.shown);
        left->Update();
        EXPECT_EQ(left->broken, 1);
    }
}

TEST_F(RovoriTest, PartsPassTheirDamageOnAndEachCannonHalfOfItToTheBody) {
    enum Target { kCannon, kCannonRegion, kWing, kBody };
    struct Row {
        Target target;
        int32_t kind, power;
        int32_t cannonHp;  // before
        int32_t cannonLoss, bossLoss;
    };
    const Row rows[] = {
        {kCannon, SHOT_NORMAL, 10, 2500, 10, 5},
        {kCannon, SHOT_NORMAL, 7, 2500, 7, 3},  // the half is taken toward zero
        {kCannon, SHOT_HYPER, 50, 2500, 1, 0},
        {kCannon, SHOT_SCISSOR, 10, 2500, 5, 2},
        {kCannonRegion, SHOT_NORMAL, 10, 2500, 10, 5},
        {kCannonRegion, SHOT_NORMAL, 10, 0, 0, 5},  // broken: the body still loses half
        {kWing, SHOT_NORMAL, 10, 2500, 0, 10},
        {kBody, SHOT_MISSILE, 9, 2500, 0, 6},
        {kCannon, SHOT_BIT_LASER, 10, 2500, 5, 2},  // halved, then half of that to the body
        {kCannon, SHOT_COUNTER, 10, 2500, 3, 1},
        {kWing, SHOT_COUNTER, 10, 2500, 0, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.target << " kind " << row.kind << " power " << row.power);
        Activate(1);
        left->hp = row.cannonHp;
        CBossBase* part = row.target == kCannon         ? static_cast<CBossBase*>(left)
                          : row.target == kCannonRegion ? boss->HitRegion(CRovori::kLeftCannonRegion)
                          : row.target == kWing         ? boss->HitRegion(CRovori::kRightWing)
                                                        : boss->HitRegion(CRovori::kBodyRegion);
        part->OnShotHit(Shot(row.kind, row.power, 1.0f));
        EXPECT_EQ(row.cannonHp - left->hp, row.cannonLoss);
        EXPECT_EQ(5000 - boss->hp, row.bossLoss);
        EXPECT_EQ(boss->HitRegion(CRovori::kRightWing)->hp, CRovori_HitRegion::kHitPoints);
    }
    // While the boss is invulnerable a shot does nothing.
    Activate(1);
    boss->invulnerable = 10;
    left->OnShotHit(Shot(SHOT_NORMAL, 10, 1.0f));
    EXPECT_EQ(left->hp, CRovori_ElimCannon::kHitPoints);
    EXPECT_EQ(boss->hp, 5000);
}

TEST_F(RovoriTest, JoinedCannonsReportThePivotTheyTurnAbout) {
    Activate(1);
    for (float a : {0.0f, 0.5f, -1.2f}) {
        SCOPED_TRACE(a);
        boss->SetCannonArms(a, 20.0f);
        UpdateParts();
        left->joined = right->joined = 0;
        EXPECT_EQ(left->GetX(), left->x);
        left->joined = right->joined = 1;
        for (CRovori_ElimCannon* gun : {left, right}) {
            EXPECT_NEAR(gun->GetX(), 420.0f, 1e-3f);
            EXPECT_NEAR(gun->GetY(), 100.0f, 1e-3f);
            EXPECT_FLOAT_EQ(gun->angle, a);
        }
        // The cannon's hit region sits at the cannon, not at the pivot.
        const CVector2 hit = left->GetHitPoint();
        EXPECT_NEAR(hit.x, left->x + (-100.0f * std::cos(a) + 115.0f * std::sin(a)), 1e-3f);
    }
}

TEST_F(RovoriTest, AfterItsLastMethodThePartsGoNextFrameAndTheBodyInTheFifth) {
    Activate(1);
    boss->hp = 0;
    h->RunFrames(1);  // the method ends; the parts see it in the same frame
    ASSERT_EQ(boss->methodsLeft, 0);
    EXPECT_EQ(Live(TaskPoolId::Bosses), 8);
    EXPECT_EQ(EffectsOfKind(4010).size(), 2u);
    EXPECT_EQ(EffectsOfKind(4009).size(), 5u);
    const float offsetX[2] = {left->offsetX, right->offsetX};
    const float offsetY[2] = {left->offsetY, right->offsetY};
    h->RunFrames(1);
    EXPECT_EQ(Live(TaskPoolId::Bosses), 1);
    // The cannons placed themselves once more before they went.
    const CVector2 last[2] = {{boss->x + offsetX[0], boss->y + offsetY[0]}, {boss->x + offsetX[1], boss->y + offsetY[1]}};
    new CBulletC(400.0f, 300.0f, 1.0f, 0.0f, 10, 1, 0);
    Game().Pool(TaskPoolId::Effects).DeleteAll();
    for (int i = 0; i < 3; ++i) {
        h->RunFrames(1);
        EXPECT_EQ(Live(TaskPoolId::Bosses), 1) << i;
    }
    const float bx = boss->x, by = boss->y;
    h->RunFrames(1);  // the fifth frame after the method's end
    EXPECT_EQ(Live(TaskPoolId::Bosses), 0);
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 0);
    ASSERT_EQ(Live(TaskPoolId::Effects3), 1);
    CIter it(&Game().Pool(TaskPoolId::Effects3));
    auto* explosion = dynamic_cast<CBossBigExplosion*>(it.Next());
    ASSERT_NE(explosion, nullptr);
    EXPECT_EQ(explosion->bossType, 1);
    EXPECT_NEAR(explosion->GetX(), bx, 1.0f);
    EXPECT_NEAR(explosion->GetY(), by + 41.0f, 1.0f);
    const std::vector<CEffectBase*> blasts = EffectsOfKind(4010);
    ASSERT_EQ(blasts.size(), 2u);
    for (int side = 0; side < 2; ++side) {
        EXPECT_FLOAT_EQ(blasts[side]->x, last[side].x) << side;
        EXPECT_FLOAT_EQ(blasts[side]->y, last[side].y) << side;
    }
}

// With the third-effect pool full the defeat sequence cannot be made: the
// stage is cleared at once instead of waiting for it for ever.
TEST_F(RovoriTest, ADefeatWithNoRoomForItsSequenceStillClearsTheStage) {
    Activate(1);
    while (new CBossBigExplosion(0.0f, 0.0f, 0)) {
    }
    const int full = Live(TaskPoolId::Effects3);
    boss->hp = 0;
    h->RunFrames(6);
    EXPECT_EQ(Live(TaskPoolId::Bosses), 0);
    EXPECT_EQ(Live(TaskPoolId::Effects3), full);
    EXPECT_EQ(Game().stageCleared, 1);
}

}  // namespace

namespace {

// What one frame of a method fires into the enemy-bullet pool: how many, and
// the first one's type, speed, heading, damage, colour and (for lasers) how
// long it stays. Headings marked aimed are added to the direction from the
// muzzle to the ship at (400, 550); NAN, a type, damage or colour of -1 and
// a duration of -1 are not checked.
TEST_F(RovoriTest, EachMethodFiresItsVolleysOnTheAttackClock) {
    enum Aim { kNone, kFromLeft, kFromRight };
    struct Row {
        int32_t methodsLeft, pattern, clock;
        int count;
        int32_t type;
        float speed;
        float heading;
        Aim aim;
        int32_t damage = -1;
        int32_t colour = -1;
        int32_t duration = -1;
    };
    const Row rows[] = {
        // the first method: the sweeping stream, the ring burst, the aimed
        // burst with the first gravity drops, a drop alone, the spirals
        {2, 0, 0, 6, 1, 3.0f, 0.0f, kFromLeft, 10, 1},
        {2, 0, 7, 6, 1, 3.0f + 7 * 6.0f / 330.0f, (1.0f - 7 / 300.0f) * 120.0f * std::sin(-35 * kDeg) * kDeg, kFromLeft,
         10, 1},
        {2, 0, 320, 36, 6, 10.0f, 0.0f, kNone, 30, 0},
        {2, 0, 660, 36 + 7, 5, 10.0f, 0.0f, kFromRight, 30, 0},
        {2, 0, 690, 7, 1002, 0.0f, 90 * kDeg, kNone, 10, 0},
        // the cannons' lasers down their length, staying 220 then 170 frames
        {2, 0, 770, 2, -1, 0.0f, 90 * kDeg, kNone, 5, -1, 220},
        {2, 0, 1100, 2, -1, 0.0f, 90 * kDeg, kNone, 5, -1, 170},
        {2, 0, 1350, 8, 1, 3.0f, 0.0f, kNone, 10, 0},
        {2, 0, 1353, 8, 1, 3.0f, 12 * kDeg, kNone, 10, 0},
        {2, 0, 1630, 16, 6, 4.0f, NAN, kNone, 10, 1},  // the aimed lines from the wings
        {2, 0, 1650, 0, 0, 0.0f, 0.0f, kNone},  // the spirals pause for the missiles
        {2, 0, 2000, 0, 0, 0.0f, 0.0f, kNone},  // the quiet end
        // the cannon phase: rings, the follow fans, the shoulder streams,
        // the opening fans, the worm lasers
        {1, 0, 60, 0, 0, 0.0f, 0.0f, kNone},
        {1, 0, 80, 16, 1, 3.0f, 4 * kDeg, kNone, 10, 0},
        {1, 0, 100, 16, 1, 3.0f, 5 * kDeg, kNone, 10, 0},
        // the ten beams after the warnings: thin, damage 7, 420 frames
        {1, 0, 150, 10, 1009, 0.0f, NAN, kNone, 7, -1, 420},
        // the fan (turned with the swinging cannon), then the wide laser
        {1, 0, 900, 18 + 1, 4, 5.0f, 90 * kDeg + std::sin(100 * kDeg) * 15 * kDeg, kNone, 5, 0},
        {1, 0, 1560, 6, 1, 3.0f, 3120 * kDeg, kNone, 10, 0},
        {1, 0, 1860, 12, 2, 4.0f, -75 * kDeg, kFromLeft, 10, 1},
        {1, 0, 1890, 12, 2, 4.0f, 75 * kDeg, kFromRight, 10, 1},
        {1, 0, 2115, 12, 2, 3.0f, 30 * kDeg, kNone, 10, 0},
        {1, 0, 2240, 6, 1007, 6.0f, 1120 * kDeg, kNone, 25},
        // the open phase: all three laser volleys at once
        {1, 1, 0, 10, 1007, 6.0f, 90 * kDeg, kNone, 25},
        {1, 1, 70, 2, 1007, 6.0f, 90 * kDeg, kNone, 25},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "methods left " << row.methodsLeft << " pattern " << row.pattern << " c "
                                        << row.clock);
        Activate(row.methodsLeft, row.pattern);
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
        boss->attackClock = boss->methodFrames = row.clock;
        boss->Attack();
        ASSERT_EQ(Live(TaskPoolId::EnemyBullets), row.count);
        if (row.count == 0) continue;
        CIter it(&Game().Pool(TaskPoolId::EnemyBullets));
        auto* first = static_cast<CBulletBase*>(it.Next());
        if (row.type >= 0) {
            EXPECT_EQ(first->type, row.type);
        }
        EXPECT_FLOAT_EQ(first->speed, row.speed);
        float heading = row.heading;
        if (row.aim == kFromLeft) heading += std::atan2(550.0f - 150.0f, 400.0f - 350.0f);
        if (row.aim == kFromRight) heading += std::atan2(550.0f - 150.0f, 400.0f - 450.0f);
        if (!std::isnan(heading)) {
            EXPECT_NEAR(first->angle, heading, 1e-4f);
        }
        if (row.damage >= 0) {
            EXPECT_EQ(first->damage, row.damage);
        }
        if (row.colour >= 0) {
            EXPECT_EQ(first->color, row.colour);
        }
        if (row.duration >= 0) {
            // A volley of lasers: every one of them alike.
            CIter lasers(&Game().Pool(TaskPoolId::EnemyBullets));
            while (CObject* o = lasers.Next()) {
                auto* laser = dynamic_cast<CEnemyLaser*>(o);
                ASSERT_NE(laser, nullptr);
                EXPECT_EQ(laser->duration, row.duration);
                EXPECT_EQ(laser->damage, row.damage);
            }
        }
    }
}

TEST_F(RovoriTest, MissileVolleysRiseFromBothShoulders) {
    struct Row {
        int32_t methodsLeft, clock;
        int missiles;
    };
    for (const Row& row : {Row{2, 1680, 18}, Row{2, 1960, 0}, Row{1, 1470, 26}, Row{1, 1680, 27}}) {
        SCOPED_TRACE(row.clock);
        Activate(row.methodsLeft);
        Game().Pool(TaskPoolId::Enemies).DeleteAll();
        boss->attackClock = boss->methodFrames = row.clock;
        boss->Attack();
        EXPECT_EQ(Live(TaskPoolId::Enemies), row.missiles);
    }
}

TEST_F(RovoriTest, WithBothCannonsOffTheOpenPhaseBeginsAfterFrame600) {
    Activate(1);
    left->broken = right->broken = 1;
    left->hp = right->hp = -5;
    boss->attackClock = 600;
    boss->Attack();
    EXPECT_EQ(boss->pattern, 0);
    // An elastic laser ignores SetAlive.
    CBulletBase* bullet = new CElasticLaser(300.0f, 300.0f, 1.0f, 0.25f, 80, 1, 0.0f, 0, 25);
    boss->attackClock = 601;
    boss->Attack();
    EXPECT_EQ(boss->pattern, 1);
    EXPECT_EQ(boss->attackClock, 0);
    for (CRovori_ElimCannon* gun : {left, right}) {
        EXPECT_EQ(gun->broken, 0);
        EXPECT_EQ(gun->hp, CRovori_ElimCannon::kRepairedHitPoints);
    }
    // The bullet goes (even one that ignores SetAlive) and leaves an item on
    // its place along its angle; the open phase's first volleys are out.
    EXPECT_EQ(bullet->alive, 0);
    const std::vector<CEffectBase*> items = EffectsOfKind(0);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->x, 300.0f);
    EXPECT_EQ(items[0]->angle, 0.25f);
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 1 + 10);
}

}  // namespace
