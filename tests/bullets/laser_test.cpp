// Enemy and boss lasers: the widen/full/fade clock, the beam test at its
// strict edges (and type 1010 behind its origin), the wing held in a beam,
// the sweeping type 1011, a boss laser whose boss ended even though a new
// boss stands on its node or moved on to its next method, and the explosions
// where any beam strikes anything but a wing.
#include <cmath>
#include <vector>

#include "bosses/boss_base.h"
#include "effects/effect2_base.h"
#include "effects/effect_base.h"
#include "platform/null/recorder.h"
#include "stage/enemy.h"
#include "stage/enemy_lasers.h"
#include "stage/stage_test.h"

using platform::null::CallKind;
using platform::null::Recorder;
using stage_test::TestTarget;

namespace {

constexpr float kDown = 1.5707964f;

class LaserTest : public stage_test::StageTest {
protected:
    void UpdateBullets() { Game().Pool(TaskPoolId::EnemyBullets).UpdateAll(); }
    CBossBase* MakeBoss(float x, float y) {
        auto* boss = new CBossBase(x, y, kDown);
        boss->hp = 100;
        return boss;
    }
};

TEST_F(LaserTest, TheClockWidensHoldsFadesAndEnds) {
    auto* laser = new CEnemyLaser(400, 100, kDown, 0, 100, 60.0f, 0, 10, laser_types::kSegmented);
    EXPECT_EQ(laser->width, 0);
    std::vector<int32_t> widths;
    int updates = 0;
    while (Live(TaskPoolId::EnemyBullets) == 1 && updates < 200) {
        widths.push_back(laser->width);
        UpdateBullets();
        ++updates;
    }
    // widths[k] is the width after k updates, at age k.
    EXPECT_EQ(updates, 90);
    const std::vector<int32_t> widening = {0, 1, 3, 4, 6, 7, 9, 10, 12, 13, 15};
    EXPECT_EQ(std::vector<int32_t>(widths.begin(), widths.begin() + 11), widening);
    EXPECT_EQ(widths[59], 15);
    EXPECT_EQ(widths[60], 15);
    EXPECT_EQ(widths[75], 7);
    EXPECT_EQ(widths[89], 0);
}

// The wall battery's laser ticks twice a frame: the width is read at the odd
// age between the ticks, so it widens in 5 frames and fades in 15, and the
// hit test finds an even age on every frame of its full phase.
TEST_F(LaserTest, TheWallBatterysLaserRunsItsClockAtTwiceThePace) {
    CEnemy* battery = new CEnemy(ENEMY_SMALL, 400, 100, 50, 0, 0, 0, 0, SHOT_NO, 1, 0, 0, 0);
    auto* laser = new CEnemyLaser_DE(battery, kDown, 0, 40.0f);
    EXPECT_EQ(laser->lock, 1);
    EXPECT_EQ(laser->damage, 5);
    auto* wing = new TestTarget(laser->x, laser->y, 60, 1);
    struct Case {
        int update;  // 1 = after the first update
        int32_t age;
        int32_t width;
    };
    const Case cases[] = {{1, 2, 1},   {2, 4, 4},   {3, 6, 7},   {4, 8, 10},  {5, 10, 13}, {6, 12, 15},
                          {20, 40, 15}, {21, 42, 14}, {22, 44, 13}, {34, 68, 1}};
    std::vector<Case> seen;
    int updates = 0;
    while (Live(TaskPoolId::EnemyBullets) == 1 && updates < 100) {
        wing->x = laser->x;
        wing->y = laser->y;
        UpdateBullets();
        ++updates;
        if (Live(TaskPoolId::EnemyBullets) == 1) seen.push_back({updates, laser->age, laser->width});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.update);
        ASSERT_LE(c.update, static_cast<int>(seen.size()));
        EXPECT_EQ(seen[c.update - 1].age, c.age);
        EXPECT_EQ(seen[c.update - 1].width, c.width);
    }
    // Gone on the update that brings it to age 70 (duration + 30).
    EXPECT_EQ(updates, 35);
    // Ages 0, 2, ... 40: a test on each of the 21 frames of the full phase.
    EXPECT_EQ(wing->hits, 21);
}

TEST_F(LaserTest, TheWallBatterysLaserEndedInItsFullPhaseJumpsPastItsLastTest) {
    CEnemy* battery = new CEnemy(ENEMY_SMALL, 400, 100, 50, 0, 0, 0, 0, SHOT_NO, 1, 0, 0, 0);
    auto* laser = new CEnemyLaser_DE(battery, kDown, 0, 40.0f);
    auto* wing = new TestTarget(laser->x, laser->y, 60, 1);
    auto update = [&] {
        wing->x = laser->x;
        wing->y = laser->y;
        UpdateBullets();
    };
    for (int i = 0; i < 10; ++i) update();
    ASSERT_EQ(wing->hits, 10);
    laser->alive = 0;  // locked: only a direct write ends it
    update();          // tested at age 20, then 21 jumps to 40 and ticks on
    EXPECT_EQ(laser->age, 41);
    EXPECT_EQ(laser->width, 15);
    update();
    EXPECT_EQ(wing->hits, 11);
    EXPECT_EQ(laser->width, 14);
}

TEST_F(LaserTest, AClearedLaserSkipsToItsFadeUnlessLocked) {
    auto* plain = new CEnemyLaser(300, 100, kDown, 0, 100, 60.0f, 0, 10, laser_types::kSegmented);
    auto* locked = new CEnemyLaser(500, 100, kDown, 0, 100, 60.0f, 1, 10, laser_types::kSegmented);
    for (int i = 0; i < 20; ++i) UpdateBullets();
    plain->SetAlive(0);
    locked->SetAlive(0);
    UpdateBullets();
    EXPECT_EQ(plain->age, 60);
    EXPECT_EQ(locked->age, 21);
    EXPECT_EQ(locked->alive, 1);
}

struct EdgeCase {
    int32_t type;
    float across, along;
    bool hits;
};

TEST_F(LaserTest, TheBeamHitsOnlyStrictlyInsideItsEdges) {
    // Width 15: 3/4 of it truncated is 11, plus 2 is 13 to either side. The
    // beam runs 100 pixels down from (400, 100); it reaches 2 past its end and
    // 2 behind its origin, type 1010 its full width (100) plus 2 behind.
    const EdgeCase cases[] = {
        {1009, 12.9f, 50, true},   {1009, 13.0f, 50, false},  {1009, -12.9f, 50, true},
        {1009, -13.0f, 50, false}, {1009, 0, 101.9f, true},   {1009, 0, 102.0f, false},
        {1009, 0, -1.9f, true},    {1009, 0, -2.0f, false},   {1009, 0, -50.0f, false},
        {1010, 0, -50.0f, true},   {1010, 0, -101.9f, true},  {1010, 0, -102.0f, false},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.across << ", " << c.along);
        ClearPlayerSide();
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
        // The object's own radius plays no part in a beam test.
        auto* ship = new TestTarget(400 - c.across, 100 + c.along, 30);
        auto* laser = new CEnemyLaser(400, 100, kDown, 0, 100, 60.0f, 0, 10, c.type);
        laser->width = 15;
        laser->HitCheck();
        EXPECT_EQ(ship->hits, c.hits ? 1 : 0);
        EXPECT_EQ(laser->alive, 1);  // never used up
    }
}

TEST_F(LaserTest, AWingInTheBeamTakesItOnEveryEvenFrameOfTheFullPhase) {
    auto* wing = new TestTarget(400, 150, 60, 1);
    new CEnemyLaser(400, 100, kDown, 0, 100, 20.0f, 0, 10, laser_types::kSegmented);
    for (int i = 0; i < 50; ++i) UpdateBullets();
    // Ages 0, 2, ... 20 test (age 0 at width 0 still reaches 2 pixels across).
    EXPECT_EQ(wing->hits, 11);
}

TEST_F(LaserTest, TheSweepingBeamKillsEnemiesAndClearsBullets) {
    CEnemy* inBeam = new CEnemy(ENEMY_SMALL, 400, 300, 50, 0, 0, 0, 0, SHOT_NO, 1, 0, 0, 0);
    CEnemy* beside = new CEnemy(ENEMY_SMALL, 600, 300, 50, 0, 0, 0, 0, SHOT_NO, 1, 0, 0, 0);
    // Enemies of kind 12 are left alone by the sweep, whatever their class.
    CEnemy* kind12 = new CEnemy(ENEMY_SMALL, 400, 350, 50, 0, 0, 0, 0, SHOT_NO, 1, 0, 0, 0);
    CEnemy* kind11 = new CEnemy(ENEMY_SMALL, 400, 400, 50, 0, 0, 0, 0, SHOT_NO, 1, 0, 0, 0);
    kind12->kind = 12;
    kind11->kind = 11;
    inBeam->entered = 1;
    beside->entered = 1;
    kind12->entered = 1;
    kind11->entered = 1;
    auto* sweeper = new CEnemyLaser(400, 100, kDown, 0, 400, 60.0f, 1, 10, laser_types::kSweeper);
    auto* bullet = new CBulletC(410, 250, 0, 0, 10, 1, 0);
    auto* farBullet = new CBulletC(700, 250, 0, 0, 10, 1, 0);
    auto* lockedLaser = new CEnemyLaser(405, 200, 0, 0, 50, 60.0f, 1, 10, laser_types::kSegmented);
    for (int i = 0; i < 12; ++i) UpdateBullets();
    EXPECT_LE(inBeam->hp, 0);
    EXPECT_EQ(beside->hp, 50);
    EXPECT_EQ(kind12->hp, 50);
    EXPECT_LE(kind11->hp, 0);
    EXPECT_EQ(sweeper->alive, 1);
    EXPECT_EQ(lockedLaser->alive, 1);
    EXPECT_EQ(farBullet->alive, 1);
    // The cleared bullet has gone from the pool.
    for (CBulletBase* b : Objects<CBulletBase>(TaskPoolId::EnemyBullets)) EXPECT_NE(b, bullet);
}

TEST_F(LaserTest, ABossLaserNoticesItsBossEndedThoughItsNodeWasReused) {
    CBossBase* boss = MakeBoss(400, 100);
    new CBossLaser(boss, 0, 0, kDown, 10, 120, 200.0f, 10, 0, 1, 1);
    UpdateBullets();
    ASSERT_EQ(Live(TaskPoolId::EnemyBullets), 1);
    const int effectsBefore = Live(TaskPoolId::Effects);
    Game().Pool(TaskPoolId::Bosses).DeleteAll();
    CBossBase* successor = MakeBoss(100, 100);
    ASSERT_EQ(successor, boss);  // the same node, a new boss
    UpdateBullets();
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 0);
    // Sparks every 50 pixels along the 130-pixel beam: at 0, 50 and 100.
    EXPECT_EQ(Live(TaskPoolId::Effects) - effectsBefore, 3);
}

TEST_F(LaserTest, ABossLaserBreaksUpWhenItsBossMovesOnToItsNextMethodAndNotBefore) {
    CBossBase* boss = MakeBoss(400, 100);
    boss->methodsLeft = 3;
    auto* laser = new CBossLaser(boss, 0, 0, kDown, 10, 120, 200.0f, 10, 0, 1, 1);
    auto* inFront = new CBossLaser2(boss, 50, 0, 0, 300, 200, laser_types::kThick, 10, 0, 0);
    // Hurt, turned and moved, but in the same method: the beam holds.
    for (int i = 0; i < 20; ++i) {
        boss->hp = 100 - i;
        boss->angle += 0.01f;
        boss->x += 1.0f;
        UpdateBullets();
        ASSERT_EQ(ObjectsOf<CBossLaser>(TaskPoolId::EnemyBullets).size(), 1u) << i;
    }
    const int32_t length = laser->Length();
    ASSERT_EQ(length, 320);
    const int effectsBefore = Live(TaskPoolId::Effects);
    boss->methodsLeft = 2;
    UpdateBullets();
    EXPECT_TRUE(ObjectsOf<CBossLaser>(TaskPoolId::EnemyBullets).empty());
    // Sparks at 0, 50, ... 300 along the beam.
    EXPECT_EQ(Live(TaskPoolId::Effects) - effectsBefore, 7);
    // The laser in front of the boss only follows its boss's end.
    EXPECT_EQ(inFront->age, 21);
}

TEST_F(LaserTest, EveryBeamBlowsUpWhereItStrikesAllButAWing) {
    struct Case {
        int32_t type;
        uint8_t wing;
        int blasts;
    };
    for (Case c : {Case{laser_types::kScreenWide, 0, 1}, Case{laser_types::kScreenWide, 1, 0},
                   Case{laser_types::kThick, 0, 1}, Case{laser_types::kThick, 1, 0},
                   Case{laser_types::kSegmented, 0, 1}, Case{laser_types::kSweeper, 0, 1},
                   Case{laser_types::kBurst, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << c.type << " wing " << int(c.wing));
        ClearPlayerSide();
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
        Game().Pool(TaskPoolId::Effects).DeleteAll();
        Game().Pool(TaskPoolId::Effects2).DeleteAll();
        auto* target = new TestTarget(420, 300, 2, c.wing);
        auto* laser = new CBossLaser2(MakeBoss(400, 100), 0, 0, 0, 500, 100, c.type, 10, 0, 0);
        laser->width = 100;
        laser->HitCheck();
        EXPECT_EQ(target->hits, 1);
        const auto blasts = ObjectsOf<CExplode2>(TaskPoolId::Effects2);
        ASSERT_EQ(blasts.size(), static_cast<size_t>(c.blasts));
        // None of the first family.
        EXPECT_EQ(Live(TaskPoolId::Effects), 0);
        if (c.blasts == 1) {
            EXPECT_EQ(blasts[0]->kind, 4);
            EXPECT_FLOAT_EQ(blasts[0]->x, 420);
            EXPECT_FLOAT_EQ(blasts[0]->y, 300);
            EXPECT_NEAR(std::hypot(blasts[0]->vx, blasts[0]->vy), 3.0f, 1e-4f);
        }
    }
}

TEST_F(LaserTest, TheThinBeamsPieceNearestItsOriginIsClippedThere) {
    struct Case {
        float direction;
        char edge;  // the side of the clip rectangle that runs through the origin
    };
    const Case cases[] = {{0.0f, 'L'}, {0.7f, 'L'}, {kDown, 'T'}, {2.0f * kDown, 'R'}, {3.0f * kDown, 'B'},
                          {-0.7f, 'L'}, {-0.9f, 'B'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
        // 120 long: pieces with their fronts at 95 and 45 from the origin.
        auto* laser = new CEnemyLaser(400, 300, c.direction, 0, 120, 60.0f, 0, 10, laser_types::kSegmented);
        laser->width = 15;
        laser->age = 20;
        Recorder::Start();
        laser->Draw(0.0f);
        Recorder::Stop();
        const auto quads = Recorder::Find(CallKind::DrawImageQuadF);
        ASSERT_EQ(quads.size(), 4u);  // drawn twice over
        for (size_t i = 0; i < quads.size(); ++i) {
            const auto& q = quads[i];
            // Every piece is its full 50 pixels long, none squeezed.
            EXPECT_NEAR(std::hypot(q.Arg(6) - q.Arg(0), q.Arg(7) - q.Arg(1)), 50.0, 1e-3);
            const auto& a = q.state;
            if (i % 2 == 0) {
                EXPECT_EQ(std::vector<int>({a.areaX1, a.areaY1, a.areaX2, a.areaY2}),
                          std::vector<int>({0, 0, 800, 600}));
                continue;
            }
            const int through = c.edge == 'L' ? a.areaX1 : c.edge == 'T' ? a.areaY1 : c.edge == 'R' ? a.areaX2 : a.areaY2;
            EXPECT_EQ(through, c.edge == 'L' || c.edge == 'R' ? 400 : 300);
        }
    }
}

// How each beam blends as drawn: its first and last drawing, with alpha 99
// in force before the draw (a beam that sets no blend of its own draws in
// it). Duration 60: the full phase runs to age 59, the fade-out to age 89.
TEST_F(LaserTest, EachBeamBlendsAsItsTypeSays) {
    struct Blend {
        int mode, param;
        bool operator==(const Blend&) const = default;
    };
    struct Case {
        const char* name;
        int32_t type;
        bool inFrontOfABoss;
        int32_t age;
        Blend first, last;
    };
    const Case cases[] = {
        // The thin beam: additive, fading by 8 a frame; its glow last at 128.
        {"thin beam, full", laser_types::kSegmented, false, 30, {BLEND_ADD, 255}, {BLEND_ADD, 128}},
        {"thin beam, fading", laser_types::kSegmented, false, 70, {BLEND_ADD, 175}, {BLEND_ADD, 128}},
        {"thin beam, last frame", laser_types::kSegmented, false, 89, {BLEND_ADD, 23}, {BLEND_ADD, 128}},
        {"thin beam before a boss, fading", laser_types::kSegmented, true, 70, {BLEND_ADD, 175}, {BLEND_ADD, 128}},
        // The thick beam and the sweeper set no blend of their own.
        {"thick beam", laser_types::kThick, false, 30, {BLEND_ALPHA, 99}, {BLEND_ALPHA, 99}},
        {"sweeper", laser_types::kSweeper, false, 30, {BLEND_ALPHA, 99}, {BLEND_ALPHA, 99}},
        {"thick beam before a boss", laser_types::kThick, true, 30, {BLEND_ALPHA, 99}, {BLEND_ALPHA, 99}},
        // The boss's great beams: alpha 255, then 1.8 times as wide additive
        // 128, both scaled down over the 30 frames of the fade.
        {"burst, full", laser_types::kBurst, true, 30, {BLEND_ALPHA, 255}, {BLEND_ADD, 128}},
        {"burst, fading", laser_types::kBurst, true, 75, {BLEND_ALPHA, 127}, {BLEND_ADD, 64}},
        {"screen-wide, full", laser_types::kScreenWide, true, 5, {BLEND_ALPHA, 255}, {BLEND_ADD, 128}},
        {"screen-wide, fading", laser_types::kScreenWide, true, 80, {BLEND_ALPHA, 85}, {BLEND_ADD, 42}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
        Game().Pool(TaskPoolId::Bosses).DeleteAll();
        CEnemyLaser* laser = nullptr;
        if (c.inFrontOfABoss) {
            laser = new CBossLaser2(MakeBoss(400, 100), 50, 0, 0, 300, 60, c.type, 10, 0, 0);
        } else {
            laser = new CEnemyLaser(400, 100, kDown, 0, 300, 60.0f, 0, 10, c.type);
        }
        ASSERT_NE(laser, nullptr);
        laser->age = c.age;
        laser->width = 10;
        SetBlendMode(BLEND_ALPHA, 99);
        Recorder::Start();
        laser->Draw(0.0f);
        Recorder::Stop();
        const auto& calls = Recorder::Calls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ((Blend{calls.front().state.blendMode, calls.front().state.blendParam}), c.first);
        EXPECT_EQ((Blend{calls.back().state.blendMode, calls.back().state.blendParam}), c.last);
        SetBlendMode(BLEND_NONE, 255);
    }
}

TEST_F(LaserTest, ABossLaserFollowsItsBossAndBreaksUpWhenItsHitPointsRunOut) {
    CBossBase* boss = MakeBoss(400, 100);
    auto* laser = new CBossLaser(boss, 5, 20, 0.0f, 0, 100, 200.0f, 10, 0, 1, 1);
    boss->x = 300;
    boss->angle = 1.0f;
    UpdateBullets();
    EXPECT_FLOAT_EQ(laser->x, 305);
    EXPECT_FLOAT_EQ(laser->y, 120);
    EXPECT_FLOAT_EQ(laser->angle, 1.0f);
    boss->hp = 0;
    UpdateBullets();
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 0);
}

TEST_F(LaserTest, BossBeamsNeverStandLongerThan1050) {
    CBossBase* boss = MakeBoss(400, 100);
    auto* bossLaser = new CBossLaser(boss, 0, 0, kDown, 20, 1040, 200.0f, 10, 0, 1, 1);
    auto* inFront = new CBossLaser2(boss, 50, 0, 20, 1040, 200, laser_types::kThick, 10, 0, 0);
    auto* plain = new CEnemyLaser(400, 100, kDown, 20, 1040, 200.0f, 1, 10, laser_types::kSegmented);
    UpdateBullets();
    EXPECT_EQ(bossLaser->Length(), 1010);
    EXPECT_EQ(inFront->Length(), 1010);
    EXPECT_EQ(plain->Length(), 1060);
}

TEST_F(LaserTest, ALaserInFrontOfABossFadesOutWhenItsBossEnds) {
    CBossBase* boss = MakeBoss(400, 100);
    auto* laser = new CBossLaser2(boss, 50, 0, 0, 300, 100, laser_types::kThick, 10, 0, -20);
    EXPECT_EQ(laser->swingAmplitude, 20);
    EXPECT_EQ(laser->swingReversed, 1);
    EXPECT_FLOAT_EQ(laser->y, 150);
    for (int i = 0; i < 5; ++i) UpdateBullets();
    Game().Pool(TaskPoolId::Bosses).DeleteAll();
    UpdateBullets();
    EXPECT_EQ(laser->age, 101);
    // The fade runs out its 30 frames from age 100.
    for (int i = 0; i < 29; ++i) UpdateBullets();
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 1);
    UpdateBullets();
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 0);
}

// The swing: p = age × 360 / (duration + 30) degrees, negated when the
// amplitude was given negative; the swing is the amplitude × sin p degrees.
TEST_F(LaserTest, ALaserInFrontOfABossSwingsOnceOverItsLifeTheGivenWay) {
    struct SwingCase {
        int32_t amplitude;
        int updates;  // the last one ran at age updates - 1
        float degrees;
    };
    const SwingCase cases[] = {{20, 26, 20},  {-20, 26, -20}, {20, 51, 0},   {-20, 51, 0},
                               {20, 76, -20}, {-20, 76, 20},  {20, 1, 0},    {-20, 11, -11.756f}};
    for (const SwingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amplitude << " after " << c.updates);
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
        Game().Pool(TaskPoolId::Bosses).DeleteAll();
        CBossBase* boss = MakeBoss(400, 100);
        // Duration 70: its life of 100 frames is one full swing.
        auto* laser = new CBossLaser2(boss, 50, 0, 0, 300, 70, laser_types::kThick, 10, 0, c.amplitude);
        for (int i = 0; i < c.updates; ++i) UpdateBullets();
        EXPECT_NEAR(laser->swing, c.degrees / 180.0f * 3.1415927f, 2e-3f);
    }
}

TEST_F(LaserTest, PrognosisShortensAThinBeamNearTheShip) {
    CPlayer* ship = PutShip(600, 300);
    ship->stateFlags |= player_flags::kPrognosis;
    // The beam runs down x = 400: the ship stands 200 pixels beside it.
    auto* laser = new CEnemyLaser(400, 100, kDown, 4, 40, 60.0f, 0, 10, laser_types::kSegmented);
    laser->HitCheck();
    EXPECT_EQ(laser->Length(), 20);
    laser->HitCheck();
    EXPECT_EQ(laser->Length(), 10);
    laser->HitCheck();
    EXPECT_EQ(laser->Length(), 10);
}

}  // namespace
