// The special enemies of the coded timelines: what each kind is (size,
// score, armour, death), the hit with its armour and kill reactions, entry,
// lingering and removal, the camera placement of the world kinds, the wall
// battery's blast and the health gauge.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/math_helpers.h"
#include "effects/effect2_base.h"
#include "effects/explosions.h"
#include "effects/laser_preview.h"
#include "effects/score_items.h"
#include "effects/scripted_explosions.h"
#include "platform/null/recorder.h"
#include "player/damage_fields.h"
#include "stage/elastic_lasers.h"
#include "stage/sp_enemy.h"
#include "stage/stage4_walls.h"
#include "stage/standard_bullets.h"
#include "stage_test.h"

using platform::null::CallKind;
using platform::null::Recorder;

namespace {

class SpEnemyTest : public stage_test::StageTest {
protected:
    // The stage-3 camera on (400, 300), where world and field coincide.
    void SetUp() override {
        StageTest::SetUp();
        Game().stage3Scenery.cameraX = 400.0f;
        Game().stage3Scenery.cameraY = 300.0f;
    }
    // An enemy standing still (motion 1) that fires nothing (pattern 9).
    CSpEnemy* Make(int32_t kind, int32_t hp, float x = 400.0f, float y = 300.0f, int32_t shot = 9) {
        return new CSpEnemy(kind, shot, x, y, hp, 1, 0.0f, 0.0f, 0.0f, 0, 0);
    }
    void UpdateEnemies() { Game().Pool(TaskPoolId::Enemies).UpdateAll(); }
    template <class T>
    int Count(TaskPoolId id) {
        return static_cast<int>(ObjectsOf<T>(id).size());
    }
    int ExplodesOfKind(int32_t kind) {
        int n = 0;
        for (CExplode* e : ObjectsOf<CExplode>(TaskPoolId::Effects)) n += e->kind == kind;
        return n;
    }
};

// Kinds 0-14 from the table of kinds: size, score, armour and what the death
// makes first (the world kinds' wreck follows the camera; the bee bit
// explodes twice over; the blade star of kind 0 has no blast effect).
TEST_F(SpEnemyTest, EachKindHasItsSizeScoreArmourAndDeath) {
    struct Case {
        int32_t kind, size, score;
        bool armoured;
        int blasts;       // CEffect 4000-4008
        int firstKind;    // the CExplode made before the common death, 0 for none
        int explodes;     // every CExplode
    };
    const Case cases[] = {
        {0, 80, 1, false, 0, 1002, 7},   {1, 80, 300, false, 1, 0, 6},   {2, 20, 200, false, 1, 1007, 7},
        {3, 20, 200, false, 1, 1007, 7}, {4, 25, 400, true, 1, 1007, 7}, {5, 20, 200, false, 1, 1007, 7},
        {6, 20, 200, false, 1, 1007, 7}, {7, 48, 300, false, 1, 0, 6},   {8, 24, 1, false, 1, 0, 6},
        {9, 24, 1, false, 1, 0, 6},      {10, 30, 70, false, 2, 0, 12},  {11, 24, 500, false, 1, 0, 6},
        {12, 48, 500, false, 1, 0, 6},   {13, 48, 500, true, 1, 0, 6},   {14, 48, 500, false, 1, 0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Game().Pool(TaskPoolId::Enemies).DeleteAll();
        Game().Pool(TaskPoolId::Effects).DeleteAll();
        Game().score.pendingPoints = 0;
        CSpEnemy* enemy = Make(c.kind, 10);
        EXPECT_EQ(enemy->size, c.size);
        EXPECT_EQ(enemy->baseScore, c.score);
        EXPECT_EQ(CSpEnemy::LookOf(c.kind).armoured, c.armoured);
        enemy->Damage(-10, 1.0f);
        EXPECT_EQ(Game().score.pendingPoints, c.score);
        Game().Pool(TaskPoolId::Effects).DeleteAll();  // the pop-up
        UpdateEnemies();
        EXPECT_EQ(enemy->alive, 0);
        EXPECT_EQ(Count<CEffect>(TaskPoolId::Effects), c.blasts);
        EXPECT_EQ(Count<CExplode>(TaskPoolId::Effects), c.explodes);
        if (c.firstKind != 0) {
            EXPECT_EQ(ExplodesOfKind(c.firstKind), 1);
        }
        EXPECT_EQ(ExplodesOfKind(1004), c.kind == 10 ? 2 : 1);
    }
}

TEST_F(SpEnemyTest, AKindOutsideTheTableKeepsTheDefaults) {
    CSpEnemy* enemy = Make(15, 10);
    EXPECT_EQ(enemy->size, 0);
    EXPECT_EQ(enemy->baseScore, 500);
}

// The motion's construction values replace the kind's.
TEST_F(SpEnemyTest, ConstructionSetsTheMotionsParameters) {
    auto* drone = new CSpEnemy(11, 16, 100.0f, 100.0f, 10, 13, 4.0f, kPi / 4.0f, 7.0f, 0, 5);
    EXPECT_FLOAT_EQ(drone->angle, kPi / 4.0f);
    EXPECT_NEAR(drone->vx, 4.0f * std::cos(kPi / 4.0f), 1e-5);
    EXPECT_NEAR(drone->vy, 4.0f * std::sin(kPi / 4.0f), 1e-5);
    EXPECT_FLOAT_EQ(drone->paramA, 7.0f);
    EXPECT_EQ(drone->entered, 0);  // the update decides

    auto* jumper = new CSpEnemy(8, 9, 333.7f, 100.0f, 10, 8, 2.9f, 5.0f, 100.0f, 0, 0);
    EXPECT_EQ(jumper->motionCounter, 2);  // the corner replaces the kind's start x
    EXPECT_FLOAT_EQ(jumper->paramB, 100.0f);
    EXPECT_FLOAT_EQ(jumper->paramA, 2.9f);

    auto* fixed = new CSpEnemy(6, 12, 0.0f, 0.0f, 10, 11, kPi, 30.9f, 0.0f, 0, 0);
    EXPECT_FLOAT_EQ(fixed->angle, kPi);
    EXPECT_EQ(fixed->motionCounter, 30);

    auto* rotating = new CSpEnemy(5, 11, 0.0f, 0.0f, 10, 10, 0.05f, 0.0f, 0.0f, 0, 0);
    EXPECT_FLOAT_EQ(rotating->paramB, 0.05f);
}

// A battery made at world (300, 750) while the stage-3 camera stands on that
// point is placed at the field's centre, and keeps its place in the world as
// the camera moves; its wreck stays there too.
TEST_F(SpEnemyTest, WorldKindsArePlacedByTheCameraAndKeepTheirWorldPoint) {
    CStage3Scenery& scenery = Game().stage3Scenery;
    scenery.cameraX = 300.0f;
    scenery.cameraY = 750.0f;
    CSpEnemy* battery = new CSpEnemy(3, 9, 300.7f, 750.4f, 10, 3, 0, 0, 0, 0, 0);
    EXPECT_FLOAT_EQ(battery->anchorX, 300.7f);
    EXPECT_FLOAT_EQ(battery->anchorY, 750.4f);
    EXPECT_FLOAT_EQ(battery->x, 400.0f);  // the world point truncated
    EXPECT_FLOAT_EQ(battery->y, 300.0f);
    scenery.cameraX = 320.0f;
    scenery.cameraY = 700.0f;
    UpdateEnemies();
    EXPECT_FLOAT_EQ(battery->x, 380.0f);
    EXPECT_FLOAT_EQ(battery->y, 350.0f);
    battery->Damage(-10, 1.0f);
    UpdateEnemies();
    const auto wrecks = ObjectsOf<CExplode>(TaskPoolId::Effects);
    ASSERT_FALSE(wrecks.empty());
    EXPECT_EQ(wrecks[0]->kind, 1007);
    Game().Pool(TaskPoolId::Effects).UpdateAll();
    EXPECT_FLOAT_EQ(wrecks[0]->x, 380.0f);
    EXPECT_FLOAT_EQ(wrecks[0]->y, 350.0f);
}

TEST_F(SpEnemyTest, ArmourTurnsAwayWeakShotsOnTheSideTheyCameFrom) {
    for (int32_t kind : {4, 13}) {
        SCOPED_TRACE(kind);
        Game().Pool(TaskPoolId::Effects).DeleteAll();
        CSpEnemy* enemy = Make(kind, 100, 400.0f, 300.0f);
        CShotBase weak(0, 400.0f, 320.0f, 0.0f, 3.0f * kPi / 2.0f, 30, 4, 1.0f);  // flying up
        enemy->OnHit(&weak);
        EXPECT_EQ(enemy->hp, 100);
        EXPECT_EQ(enemy->guardHit, 1);
        const auto blasts = ObjectsOf<CExplode>(TaskPoolId::Effects);
        ASSERT_EQ(blasts.size(), 1u);
        EXPECT_EQ(blasts[0]->kind, 1000);
        EXPECT_NEAR(blasts[0]->x, 400.0f, 1e-3);
        EXPECT_NEAR(blasts[0]->y, 380.0f, 1e-3);  // 80 below, where the shot came from
        CShotBase strong(0, 400.0f, 320.0f, 0.0f, 0.0f, 30, 4, 2.0f);
        enemy->OnHit(&strong);
        EXPECT_EQ(enemy->hp, 70);
    }
}

TEST_F(SpEnemyTest, InvulnerableFramesBlockDamageButNotSparks) {
    auto* enemy = new CSpEnemy(11, 9, 400.0f, 300.0f, 50, 1, 0, 0, 0, 3, 0);
    CShotBase shot(0, 400.0f, 320.0f, 0.0f, 0.0f, 10, 4, 1.0f);
    const int before = Live(TaskPoolId::Particles) + Live(TaskPoolId::Effects);
    enemy->OnHit(&shot);
    EXPECT_EQ(enemy->hp, 50);
    EXPECT_GT(Live(TaskPoolId::Particles) + Live(TaskPoolId::Effects), before);
    for (int i = 0; i < 3; ++i) UpdateEnemies();
    EXPECT_EQ(enemy->invulFrames, 0);
    enemy->OnHit(&shot);
    EXPECT_EQ(enemy->hp, 40);
}

// Pattern 7 leaves a blast; a strong kill of pattern 1 or 2 clears the bullets
// within 500 pixels into items; a weak kill of pattern 16 or 17 lets go six
// aimed bullets.
TEST_F(SpEnemyTest, KillsReactByPatternAndShot) {
    PutShip(400.0f, 500.0f);
    struct Case {
        int32_t shot;
        float factor;
        int bombs, cleared, volley;
    };
    for (Case c : {Case{7, 1.0f, 1, 0, 0}, Case{1, 2.0f, 0, 1, 0}, Case{2, 3.0f, 0, 1, 0}, Case{1, 1.0f, 0, 0, 0},
                   Case{16, 1.0f, 0, 0, 6}, Case{17, 1.5f, 0, 0, 6}, Case{16, 2.0f, 0, 0, 0}}) {
        SCOPED_TRACE(c.shot);
        for (TaskPoolId id : {TaskPoolId::Enemies, TaskPoolId::EnemyBullets, TaskPoolId::Effects,
                              TaskPoolId::PlayerShots}) {
            Game().Pool(id).DeleteAll();
        }
        auto* nearBullet = new CBulletC(400.0f + 499.0f, 300.0f, 0.0f, 0.0f, 10, 1, 0);
        auto* farBullet = new CBulletC(400.0f, 300.0f - 501.0f, 0.0f, 0.0f, 10, 1, 0);
        CSpEnemy* enemy = Make(11, 10, 400.0f, 300.0f, c.shot);
        CShotBase shot(0, 400.0f, 310.0f, 0.0f, 0.0f, 10, 4, c.factor);
        enemy->OnHit(&shot);
        EXPECT_EQ(Count<CEnemyBomb>(TaskPoolId::PlayerShots), c.bombs);
        EXPECT_EQ(nearBullet->alive, c.cleared ? 0 : 1);
        EXPECT_EQ(farBullet->alive, 1);
        int clearItems = 0;
        for (CItem* item : ObjectsOf<CItem>(TaskPoolId::Effects)) clearItems += item->value == 0.04f;
        EXPECT_EQ(clearItems, c.cleared);
        const auto bullets = ObjectsOf<CBulletC>(TaskPoolId::EnemyBullets);
        ASSERT_EQ(bullets.size(), 2u + c.volley);
        for (int i = 0; i < c.volley; ++i) {
            EXPECT_FLOAT_EQ(bullets[2 + i]->speed, 5.0f + i);
            EXPECT_NEAR(bullets[2 + i]->angle, kPi / 2.0f, 1e-5);  // at the ship below
        }
    }
}

// Killed in update t: not drawn from then on, gone in update t + 3.
TEST_F(SpEnemyTest, AKilledEnemyLingersThreeUpdatesUndrawn) {
    CSpEnemy* enemy = Make(11, 5);
    UpdateEnemies();
    enemy->Damage(-5, 1.0f);
    UpdateEnemies();
    EXPECT_EQ(enemy->alive, 0);
    Recorder::Start();
    enemy->Draw(0.0f);
    EXPECT_TRUE(Recorder::Calls().empty());
    Recorder::Stop();
    UpdateEnemies();
    UpdateEnemies();
    EXPECT_EQ(Live(TaskPoolId::Enemies), 1);
    UpdateEnemies();
    EXPECT_EQ(Live(TaskPoolId::Enemies), 0);
}

TEST_F(SpEnemyTest, EntryGiveUpAndLeavingAreSilent) {
    // Entered once inside −150..950 × −150..750, bounds included.
    CSpEnemy* edge = Make(11, 5, 950.0f, -150.0f);
    CSpEnemy* outside = Make(11, 5, 950.5f, 0.0f);
    UpdateEnemies();
    EXPECT_EQ(edge->entered, 1);
    EXPECT_EQ(outside->entered, 0);
    // Never entered by frame 5000: given up without a blast.
    outside->frame = 5000;
    // Entered and then outside: gone without a blast.
    edge->x = 2000.0f;
    Game().Pool(TaskPoolId::Effects).DeleteAll();
    UpdateEnemies();
    EXPECT_EQ(outside->alive, 0);
    EXPECT_EQ(edge->alive, 0);
    EXPECT_EQ(Live(TaskPoolId::Effects), 0);
}

// A motion that ends the enemy removes it at once; what followed it (a
// warning line, a laser, a glow) holds it through the pool and lets go, also
// when the node already carries a new enemy.
TEST_F(SpEnemyTest, AnEnemyEndedByItsMotionGoesAtOnceAndNothingFollowsItsNode) {
    // Kind 8 keeps its start x through the dive: motion 7 vanishes at frame 120.
    auto* bit = new CSpEnemy(8, 9, 400.0f, 300.0f, 50, 7, 0.0f, 0.0f, 0.0f, 0, 0);
    new CLaserPreview2E(bit, 0.0f, 0.0f, kPi / 2.0f, 150.0f, 600, 500, 0.0f);
    new CCourseEnemyLaser(bit, 0.0f, 0.0f, kPi / 2.0f, 0.0f, 20.0f, 1000.0f, 1, 12, 1);
    new CEffect_DependEnemy(bit, 1, 0.0f, 0.0f, 0.0f, -1.0f);
    for (int i = 0; i < 120; ++i) UpdateEnemies();
    EXPECT_EQ(Live(TaskPoolId::Enemies), 1);
    ASSERT_EQ(Count<CCourseEnemyLaser>(TaskPoolId::EnemyBullets), 1);
    ASSERT_EQ(Count<CLaserPreview2E>(TaskPoolId::Effects2), 1);
    ASSERT_EQ(Count<CEffect_DependEnemy>(TaskPoolId::Effects2), 1);
    UpdateEnemies();  // frame 120
    EXPECT_EQ(Live(TaskPoolId::Enemies), 0);
    EXPECT_EQ(ExplodesOfKind(1001), 1);
    CSpEnemy* next = Make(11, 50, 100.0f, 100.0f);
    ASSERT_EQ(static_cast<void*>(next), static_cast<void*>(bit));  // the node reused
    Game().Pool(TaskPoolId::EnemyBullets).UpdateAll();
    Game().Pool(TaskPoolId::Effects2).UpdateAll();
    EXPECT_EQ(Count<CCourseEnemyLaser>(TaskPoolId::EnemyBullets), 0);
    EXPECT_EQ(Count<CLaserPreview2E>(TaskPoolId::Effects2), 0);
    EXPECT_EQ(Count<CEffect_DependEnemy>(TaskPoolId::Effects2), 0);
}

// The wall battery's death sets every enemy lower than 500 above it to 0 hit
// points, walls included; each then dies by its own update.
TEST_F(SpEnemyTest, AWallBatteryTakesDownEverythingBelowItsReach) {
    CSpEnemy* battery = Make(13, 10, 400.0f, 100.0f);
    CSpEnemy* high = Make(11, 10, 200.0f, -401.0f);
    CSpEnemy* justIn = Make(11, 10, 200.0f, -399.0f);
    auto* wall = new C4Wall(C4Wall::kPiece, 600.0f, 500.0f, 0.0f, kPi / 2.0f, 0.0f);
    battery->Damage(-10, 1.0f);
    const int32_t paid = Game().score.pendingPoints;
    UpdateEnemies();
    EXPECT_EQ(battery->hp, 0);
    EXPECT_EQ(high->hp, 10);
    EXPECT_EQ(justIn->hp, 0);
    EXPECT_EQ(wall->hp, 0);
    UpdateEnemies();
    EXPECT_EQ(justIn->alive, 0);
    EXPECT_EQ(wall->alive, 0);
    EXPECT_EQ(high->alive, 1);
    EXPECT_EQ(Game().score.pendingPoints, paid);  // nothing paid for them
}

// What each kind draws, in order: the pictures (by stand-in handles) with the
// blend in force, and whether a health gauge follows.
TEST_F(SpEnemyTest, EachKindDrawsItsPicturesInOrder) {
    ImageHandles& im = Game().images;
    im.suriken = 700000;
    im.batterySet[0] = 700001;
    im.batterySet[1] = 700002;
    im.batteryBase = 700003;
    im.batterySmall = 700004;
    im.batteryBig = 700005;
    im.rotaBattery = 700006;
    im.rotaBattery2 = 700007;
    im.staticBattery = 700008;
    for (int i = 0; i < 4; ++i) im.fortSnail[i] = 700010 + i;
    for (int i = 0; i < 2; ++i) im.fortSnailGun[i] = 700014 + i;
    for (int i = 0; i < 7; ++i) im.bit[i] = 700020 + i;
    im.beeBit = 700030;
    for (int i = 0; i < 3; ++i) im.aphididaeU[i] = 700040 + i;
    for (int i = 0; i < 2; ++i) im.enemyMiddle[i] = 700050 + i;
    for (int i = 0; i < 4; ++i) im.wall2[i] = 700060 + i;
    for (int i = 0; i < 2; ++i) im.dango[i] = 700070 + i;
    struct Draw {
        int image, blend;
        bool operator==(const Draw&) const = default;
    };
    struct Case {
        int32_t kind;
        std::vector<Draw> draws;
        bool gauge;
    };
    const int add = 2;
    const Case cases[] = {
        {0, {{700000, 0}}, true},
        {1, {{700000, 0}}, true},
        {2, {{700001, 0}, {700002, 0}}, false},
        {3, {{700003, 0}, {700004, 0}}, false},
        {4, {{700003, 0}, {700005, 0}}, true},
        {5, {{700007, 0}, {700006, 0}}, false},
        {6, {{700008, 0}}, false},
        {7, {{700010, 0}, {700013, add}, {700014, 0}, {700015, add}}, false},
        {8, {{700023, 0}, {700026, add}}, false},
        {9, {{700023, 0}, {700026, add}}, false},
        {10, {{700030, 0}}, false},
        {11, {{700040, 0}, {700042, add}}, false},  // frame 0: the bright glow
        {12, {{700050, 0}, {700051, add}}, true},
        {13, {{700061, 0}, {700063, add}}, false},
        {14, {{700070, 0}, {700071, 0}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CSpEnemy* enemy = Make(c.kind, 10);
        enemy->entered = 1;
        Recorder::Start();
        enemy->Draw(0.0f);
        std::vector<Draw> draws;
        for (const auto& call : Recorder::Calls()) {
            if (call.image < 700000 || call.image > 700071) continue;  // not the gauge's digits
            const Draw d{call.image, call.state.blendMode};
            if (draws.empty() || !(draws.back() == d)) draws.push_back(d);
        }
        const bool gauge = !Recorder::Find(CallKind::DrawBox).empty();
        Recorder::Stop();
        EXPECT_EQ(draws.size(), c.draws.size());
        for (size_t i = 0; i < std::min(draws.size(), c.draws.size()); ++i) {
            EXPECT_EQ(draws[i].image, c.draws[i].image) << i;
            EXPECT_EQ(draws[i].blend, c.draws[i].blend) << i;
        }
        EXPECT_EQ(gauge, c.gauge);
        enemy->alive = 0;  // out of the way of the next case
    }
}

TEST_F(SpEnemyTest, TheHealthGaugeShowsTheShareLeftFromGreenToRed) {
    CSpEnemy* beetle = Make(12, 100, 100.0f, 200.0f);
    UpdateEnemies();
    beetle->x = 100.0f;
    beetle->hp = 37;
    Recorder::Start();
    beetle->Draw(0.0f);
    const auto boxes = Recorder::Find(CallKind::DrawBox);
    Recorder::Stop();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].IntArg(0), 105);
    EXPECT_EQ(boxes[0].IntArg(1), 274);
    EXPECT_EQ(boxes[0].IntArg(2), 123);
    EXPECT_EQ(boxes[0].IntArg(3), 275);
    EXPECT_EQ(static_cast<unsigned>(boxes[0].Arg(4)), HsvToColor(120.0f * 0.37f, 0.5f, 1.0f));
}

// The push-out holds the ship on the circle of the enemy's size; with no
// ship there is nothing to push.
TEST_F(SpEnemyTest, TheShipIsHeldOnTheEnemysCircle) {
    CPlayer* ship = PutShip(400.0f, 330.0f);
    Make(12, 100, 400.0f, 300.0f);
    UpdateEnemies();
    EXPECT_NEAR(ship->x, 400.0f, 1e-3);
    EXPECT_NEAR(ship->y, 348.0f, 1e-3);
    ClearPlayerSide();
    UpdateEnemies();
    EXPECT_EQ(Live(TaskPoolId::Enemies), 1);
}

}  // namespace
