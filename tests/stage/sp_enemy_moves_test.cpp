// The special enemies' motions (positions and what they make at the frames
// that matter) and shot patterns (bullet counts, frames, muzzles, lasers).
#include <cmath>
#include <set>

#include "core/math_helpers.h"
#include "bullets/music_track.h"
#include "effects/effect2_base.h"
#include "effects/effect_base.h"
#include "effects/explosions.h"
#include "effects/laser_preview.h"
#include "stage/elastic_lasers.h"
#include "stage/enemy_missiles.h"
#include "stage/sp_enemy.h"
#include "stage/standard_bullets.h"
#include "stage/steered_bullets.h"
#include "stage_test.h"

namespace {

float Deg(float d) { return d / 180.0f * 3.1415927f; }

class SpEnemyMoveTest : public stage_test::StageTest {
protected:
    // The stage-3 camera on (400, 300), where world and field coincide.
    void SetUp() override {
        StageTest::SetUp();
        Game().stage3Scenery.cameraX = 400.0f;
        Game().stage3Scenery.cameraY = 300.0f;
    }
    void UpdateEnemies() { Game().Pool(TaskPoolId::Enemies).UpdateAll(); }
    void UpdateEnemies(int n) {
        for (int i = 0; i < n; ++i) UpdateEnemies();
    }
    int Bullets() { return Live(TaskPoolId::EnemyBullets); }
    template <class T>
    int Count(TaskPoolId id) {
        return static_cast<int>(ObjectsOf<T>(id).size());
    }
    // The frames (updates counted from 0) in which the enemy made bullets.
    std::vector<int> FiringFrames(int updates) {
        std::vector<int> frames;
        for (int f = 0; f < updates; ++f) {
            const int before = Bullets();
            UpdateEnemies();
            if (Bullets() > before) frames.push_back(f);
        }
        return frames;
    }
};

// --- motions -----------------------------------------------------------------------

// Kind 7 with p1 = 4.6 and p2 = 170°, motion 5: its velocity less the
// scenery's movement of the frame.
TEST_F(SpEnemyMoveTest, TheSnailCrawlsAtItsHeadingAgainstTheSceneryDrift) {
    auto* snail = new CSpEnemy(7, 9, 400.0f, 300.0f, 50, 5, 4.6f, Deg(170.0f), 0.0f, 0, 0);
    EXPECT_NEAR(snail->vx, -4.530f, 1e-3);
    EXPECT_NEAR(snail->vy, 0.799f, 1e-3);
    EXPECT_FLOAT_EQ(snail->angle, Deg(170.0f));
    Game().stage3Scenery.driftX = 1.0f;
    Game().stage3Scenery.driftY = -2.0f;
    UpdateEnemies(2);
    EXPECT_NEAR(snail->x, 400.0f + 2.0f * (snail->vx - 1.0f), 1e-3);
    EXPECT_NEAR(snail->y, 300.0f + 2.0f * (snail->vy + 2.0f), 1e-3);
    EXPECT_EQ(snail->motionCounter, 2);
}

// Kind 9 at (100, 100) aimed at (400, 500): on its way for 60 frames, snapped
// onto the target at frame 60, then turned somewhere into the middle.
TEST_F(SpEnemyMoveTest, TheAimingBitReachesItsTargetAfterSixtyFrames) {
    auto* bit = new CSpEnemy(9, 9, 100.0f, 100.0f, 50, 9, 400.0f, 500.0f, 0.0f, 0, 0);
    EXPECT_NEAR(bit->vx, 5.0f, 1e-4);
    EXPECT_NEAR(bit->vy, 400.0f / 60.0f, 1e-4);
    UpdateEnemies(60);
    EXPECT_NEAR(bit->x, 400.0f, 0.01f);
    EXPECT_NEAR(bit->y, 500.0f, 0.01f);
    UpdateEnemies();
    EXPECT_FLOAT_EQ(bit->x, 400.0f);
    EXPECT_FLOAT_EQ(bit->y, 500.0f);
    // Towards a point of 100..700 × 100..500 from (400, 500): upwards or level.
    const float a = bit->angle;
    EXPECT_LE(std::sin(a), 0.0f + 1e-6f);
    UpdateEnemies(10);
    EXPECT_FLOAT_EQ(bit->x, 400.0f);  // it does not move on
}

// Corner 2 with inset 100: the flashes at 70 and 80, the jump to (700, 590)
// at 90, left at 4 a frame from 100, firing up on even frames with
// frame mod 30 ≤ 12.
TEST_F(SpEnemyMoveTest, TheCornerJumperJumpsAndFiresOnItsFrames) {
    auto* jumper = new CSpEnemy(8, 9, 400.0f, 300.0f, 50, 8, 2.0f, 0.0f, 100.0f, 0, 0);
    UpdateEnemies(70);
    EXPECT_EQ(Count<CEffectBase>(TaskPoolId::Effects), 0);
    UpdateEnemies();  // frame 70
    EXPECT_EQ(Count<CEffectBase>(TaskPoolId::Effects), 1);
    UpdateEnemies(10);  // frame 80: the second flash at the target
    auto flashes = ObjectsOf<CEffectBase>(TaskPoolId::Effects);
    ASSERT_EQ(flashes.size(), 2u);
    EXPECT_EQ(flashes[1]->kind, 22);
    EXPECT_FLOAT_EQ(flashes[1]->x, 700.0f);
    EXPECT_FLOAT_EQ(flashes[1]->y, 590.0f);
    UpdateEnemies(10);  // frame 90
    EXPECT_FLOAT_EQ(jumper->x, 700.0f);
    EXPECT_FLOAT_EQ(jumper->y, 590.0f);
    UpdateEnemies(9);  // frames 91-99: still
    EXPECT_FLOAT_EQ(jumper->x, 700.0f);
    const std::vector<int> fired = FiringFrames(56);  // frames 100-155
    const std::vector<int> expected = {0, 2, 20, 22, 24, 26, 28, 30, 32, 50, 52, 54};
    EXPECT_EQ(fired, expected);
    EXPECT_FLOAT_EQ(jumper->x, 700.0f - 4.0f * 56.0f);
    for (CBulletC* b : ObjectsOf<CBulletC>(TaskPoolId::EnemyBullets)) EXPECT_NEAR(b->angle, 3.0f * kPi / 2.0f, 1e-5);
}

// A turret at 350° aiming at 10° turns back through 180° over 20 frames, then
// rests until the counter wraps at 200 and aims anew.
TEST_F(SpEnemyMoveTest, TheMotionThreeTurretTurnsTheLongWayRound) {
    auto* turret = new CSpEnemy(3, 9, 400.0f, 300.0f, 50, 3, 0.0f, 0.0f, 0.0f, 0, 0);
    turret->angle = Deg(350.0f);
    CPlayer* ship = PutShip(400.0f + 200.0f * std::cos(Deg(10.0f)), 300.0f + 200.0f * std::sin(Deg(10.0f)));
    UpdateEnemies(11);  // counter 10
    EXPECT_NEAR(turret->angle, Deg(180.0f), 1e-4);
    UpdateEnemies(10);  // counter 20
    EXPECT_NEAR(turret->angle, Deg(10.0f), 1e-4);
    ship->x = 400.0f;
    ship->y = 500.0f;  // straight below: 90°
    UpdateEnemies(179);  // counter 199
    EXPECT_NEAR(turret->angle, Deg(10.0f), 1e-4);
    UpdateEnemies(11);  // counter 0 again, then 10
    EXPECT_NEAR(turret->angle, Deg(50.0f), 1e-4);
}

// Motion 2 waits until the battery is down at y 20; once started it rises
// to 35 whatever its y.
TEST_F(SpEnemyMoveTest, TheRaisingBatteryRisesOnlyOnceDownInTheField) {
    auto* battery = new CSpEnemy(2, 9, 400.0f, 10.0f, 50, 2, 0.0f, 0.0f, 0.0f, 0, 0);
    UpdateEnemies(5);
    EXPECT_EQ(battery->motionCounter, 0);
    battery->anchorY = 20.0f;
    UpdateEnemies();
    EXPECT_EQ(battery->motionCounter, 1);
    battery->anchorY = 5.0f;
    UpdateEnemies(40);
    EXPECT_EQ(battery->motionCounter, 35);
}

// Motion 6 with burst depth 2: the warning line at 100, the laser at 150, and
// after 300 a burst of eighteen on the first frame with y ≥ 200, gone at once.
TEST_F(SpEnemyMoveTest, TheDivingBitWarnsFiresAndBursts) {
    new CSpEnemy(8, 9, 400.0f, 300.0f, 50, 6, 0.0f, 2.0f, 0.0f, 0, 0);
    UpdateEnemies(100);
    EXPECT_EQ(Count<CLaserPreview2E>(TaskPoolId::Effects2), 0);
    UpdateEnemies();
    EXPECT_EQ(Count<CLaserPreview2E>(TaskPoolId::Effects2), 1);
    UpdateEnemies(49);
    EXPECT_EQ(Count<CCourseEnemyLaser>(TaskPoolId::EnemyBullets), 0);
    UpdateEnemies();  // frame 150
    EXPECT_EQ(Count<CCourseEnemyLaser>(TaskPoolId::EnemyBullets), 1);
    Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
    int frame = 151;
    while (Live(TaskPoolId::Enemies) == 1 && frame < 400) {
        UpdateEnemies();
        ++frame;
    }
    EXPECT_GT(frame, 301);
    const auto burst = ObjectsOf<CBulletC>(TaskPoolId::EnemyBullets);
    ASSERT_EQ(burst.size(), 18u);
    EXPECT_GE(burst[0]->y, 200.0f);
    EXPECT_LT(burst[0]->y, 205.0f);
    EXPECT_FLOAT_EQ(burst[1]->angle, Deg(20.0f));
    EXPECT_EQ(Count<CExplode>(TaskPoolId::Effects), 1);
}

// The plain motions, one update each.
TEST_F(SpEnemyMoveTest, ThePlainMotionsMoveByVelocityTurnOrScroll) {
    Game().stageNo = 4;
    Game().fps.frameCount = 10001;  // the stage-4 drift of −4 is on
    struct Case {
        int32_t motion;
        float dx, dy, dAngle;
    };
    for (Case c : {Case{0, 0.0f, 3.0f, 0.0f}, Case{12, 0.0f, 3.0f, 0.0f}, Case{13, 0.0f, 7.0f, 0.0f},
                   Case{14, 0.0f, 4.0f, 0.0f}, Case{1, 0.0f, 0.0f, 0.0f}, Case{10, 0.0f, 0.0f, 3.0f}}) {
        SCOPED_TRACE(c.motion);
        Game().Pool(TaskPoolId::Enemies).DeleteAll();
        auto* e = new CSpEnemy(11, 9, 400.0f, 300.0f, 10, c.motion, 3.0f, kPi / 2.0f, 0.0f, 0, 0);
        const float a = e->angle;
        UpdateEnemies();
        EXPECT_NEAR(e->x, 400.0f + c.dx, 1e-4);
        EXPECT_NEAR(e->y, 300.0f + c.dy, 1e-4);
        EXPECT_NEAR(e->angle, a + c.dAngle, 1e-5);
    }
}

// --- shot patterns ---------------------------------------------------------------

// Pattern 2 with a spin of 3°: its first ring of sixteen leaves in the first
// frame inside the firing zone, along the angle already turned.
TEST_F(SpEnemyMoveTest, PatternTwoFiresItsRingAlongTheTurnedAngle) {
    auto* star = new CSpEnemy(1, 2, 400.0f, 300.0f, 50, 1, 0.0f, 0.0f, Deg(3.0f), 0, 0);
    UpdateEnemies();
    EXPECT_EQ(star->shotFrames, 1);
    const auto ring = ObjectsOf<CBulletC>(TaskPoolId::EnemyBullets);
    ASSERT_EQ(ring.size(), 16u);
    const float first = kPi / 2.0f + Deg(3.0f);
    EXPECT_NEAR(ring[0]->angle, first, 1e-5);
    EXPECT_NEAR(ring[0]->x, 400.0f + 80.0f * std::cos(first), 1e-3);
    std::set<float> speeds;
    for (CBulletC* b : ring) speeds.insert(b->speed);
    EXPECT_EQ(speeds, (std::set<float>{2.0f, 2.5f, 3.0f, 3.5f}));
    EXPECT_EQ(Count<CEffect_DependEnemy>(TaskPoolId::Effects2), 2);  // the glow and the ring sign
    UpdateEnemies(39);
    EXPECT_EQ(Bullets(), 16);
    UpdateEnemies();  // shotFrames 40
    EXPECT_EQ(Bullets(), 32);
}

// Pattern 4 fires nothing outside 275..650 × 100..500, even when the clocks
// match, and does not make the salvo up on coming in.
TEST_F(SpEnemyMoveTest, PatternFourFiresOnlyInsideItsBox) {
    auto* battery = new CSpEnemy(2, 4, 700.0f, 300.0f, 50, 2, 0.0f, 0.0f, 0.0f, 0, 0);
    UpdateEnemies(121);  // shotFrames 0-120, counter at 35 by then
    EXPECT_EQ(Bullets(), 0);
    battery->anchorX = 400.0f;
    const std::vector<int> fired = FiringFrames(60);  // shotFrames 121-180
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0], 59);
    EXPECT_EQ(Bullets(), 12);
}

// Pattern 3: four parallel bullets from the muzzles, aimed from the centre.
TEST_F(SpEnemyMoveTest, PatternThreeFiresFourParallelAimedBullets) {
    PutShip(400.0f, 500.0f);
    new CSpEnemy(2, 3, 400.0f, 300.0f, 50, 2, 0.0f, 0.0f, 0.0f, 0, 0);
    const std::vector<int> fired = FiringFrames(141);
    EXPECT_EQ(fired, (std::vector<int>{70, 140}));
    const auto bullets = ObjectsOf<CBulletC>(TaskPoolId::EnemyBullets);
    ASSERT_EQ(bullets.size(), 8u);
    const float muzzles[4] = {7, 21, -21, -7};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(bullets[i]->angle, kPi / 2.0f, 1e-5);
        EXPECT_NEAR(bullets[i]->x, 400.0f + muzzles[i], 1e-3);
    }
}

// Pattern 5 with the motion counter from 0: 30, 32, ..., 50: eleven bullets.
// Pattern 8: pairs on counter 0, 2, ..., 14 of every 30: eight pairs a cycle.
TEST_F(SpEnemyMoveTest, PatternsFiveAndEightFollowTheMotionCounter) {
    new CSpEnemy(7, 5, 400.0f, 300.0f, 50, 5, 0.0f, 0.0f, 0.0f, 0, 0);
    UpdateEnemies(100);
    EXPECT_EQ(Bullets(), 11);

    Game().Pool(TaskPoolId::Enemies).DeleteAll();
    Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
    auto* pairs = new CSpEnemy(7, 8, 400.0f, 300.0f, 50, 5, 0.0f, 0.0f, 0.0f, 0, 0);
    UpdateEnemies(29);  // counter 29
    ASSERT_EQ(pairs->motionCounter, 29);
    const int before = Bullets();
    UpdateEnemies(30);  // counter 30-59
    EXPECT_EQ(Bullets() - before, 16);
}

// Pattern 12 with a delay of 30: first at shotFrames 132 (t = 102), every
// third up to t = 120: seven bullets; the next burst starts at t = 201.
TEST_F(SpEnemyMoveTest, PatternTwelveWaitsForItsDelay) {
    new CSpEnemy(6, 12, 400.0f, 300.0f, 50, 11, kPi / 2.0f, 30.0f, 0.0f, 0, 0);
    const std::vector<int> fired = FiringFrames(232);
    const std::vector<int> expected = {132, 135, 138, 141, 144, 147, 150, 231};
    EXPECT_EQ(fired, expected);
    auto* bullet = ObjectsOf<CCourseBulletC>(TaskPoolId::EnemyBullets).front();
    EXPECT_EQ(bullet->scrollLock, 1);
    EXPECT_NEAR(bullet->y, 330.0f, 1e-3);  // 30 along the facing
}

// Pattern 17's two muzzles mix their sines and cosines: for a = π/2 they
// start at (x ∓ 3.42, y + 9.40).
TEST_F(SpEnemyMoveTest, PatternSeventeenFiresFromItsMixedMuzzles) {
    new CSpEnemy(11, 17, 400.0f, 300.0f, 50, 1, 0.0f, 0.0f, 0.0f, 0, 0);
    UpdateEnemies();
    const auto pair = ObjectsOf<CCourseBulletC>(TaskPoolId::EnemyBullets);
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_NEAR(pair[0]->x, 400.0f - 3.42f, 0.01f);
    EXPECT_NEAR(pair[1]->x, 400.0f + 3.42f, 0.01f);
    for (auto* b : pair) {
        EXPECT_NEAR(b->y, 309.40f, 0.01f);
        EXPECT_FLOAT_EQ(b->speed, 6.0f);
        EXPECT_NEAR(b->angle, kPi / 2.0f, 1e-5);
    }
    UpdateEnemies(9);
    EXPECT_EQ(Bullets(), 2);
    UpdateEnemies();
    EXPECT_EQ(Bullets(), 4);
}

// The other patterns: what one standing enemy makes over its first frames
// inside the zone (every object of the enemy-bullet pool, lasers included).
TEST_F(SpEnemyMoveTest, EachPatternsVolleysOverItsFirstFrames) {
    struct Case {
        int32_t shot;
        int32_t motion;
        int updates;
        int bullets;
        int missiles;
    };
    const Case cases[] = {
        {0, 1, 160, 4, 0},                        // four lasers at shotFrames 20
        {1, 1, 160, 54 * 4, 0},                   // shotFrames 0, 3, ..., 159
        {6, 3, 160, 1, 0},                        // the laser at the re-aim counter 50
        {7, 5, 50, 0, 1},                         // the missile at the motion counter 50
        {9, 1, 160, 0, 0},                        // nothing
        {11, 1, 160, 4 * (9 + 9 + 9 + 5), 0},     // shotFrames mod 50 ≤ 16, even frames
        {14, 1, 160, 0, 0},                       // nothing
        {15, 1, 160, 24, 0},                      // frame 10 only
        {16, 1, 160, 3 * 16, 0},                  // every tenth frame
        {18, 1, 160, 36 * 4, 0},                  // frames 0, 40, 80, 120
        {19, 1, 160, 0, 0},                       // the wall battery only glows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        for (TaskPoolId id : {TaskPoolId::Enemies, TaskPoolId::EnemyBullets}) Game().Pool(id).DeleteAll();
        new CSpEnemy(7, c.shot, 400.0f, 300.0f, 50, c.motion, 0.0f, 0.0f, 0.0f, 0, 0);
        UpdateEnemies(c.updates);
        const auto missiles = ObjectsOf<CEnemyMissile>(TaskPoolId::Enemies);
        ASSERT_EQ(static_cast<int>(missiles.size()), c.missiles);
        for (CEnemyMissile* m : missiles) {
            EXPECT_EQ(m->hp, 30);
            EXPECT_EQ(m->missileType, 2);
            EXPECT_EQ(m->baseScore, 1);
            EXPECT_EQ(m->kind, 16);
        }
        EXPECT_EQ(Bullets(), c.bullets);
    }
}

// The lasers the special enemies fire: where each starts from the enemy,
// where it points, how fast it grows, how long it lasts and what it costs.
TEST_F(SpEnemyMoveTest, EachLaserHasItsPlaceGrowthLifeAndDamage) {
    struct Beam {
        float distance, offsetDeg, angleDeg;  // angleDeg < -999: the enemy's own angle
    };
    struct Case {
        const char* what;
        int32_t kind, shot, motion;
        float p2;
        int updates;
        std::vector<Beam> beams;
        float growth;
        int32_t duration, damage;
        uint8_t relative, keepOnClear;
        float turn;  // per frame
    };
    constexpr float kOwn = -1000.0f;
    const Case cases[] = {
        {"the blade star's cross", 1, 0, 1, 0.0f, 21, {{80, 0, 0}, {80, 90, 90}, {80, 180, 180}, {80, -90, 270}},
         12.0f, 30, 25, 1, 0, 0.0f},
        {"the big turret's beam", 4, 6, 3, 0.0f, 51, {{40, 90, kOwn}}, 15.0f, 100, 1, 0, 0, 0.0f},
        {"the diving bit's beam", 8, 9, 6, 2.0f, 151, {{0, 0, 90}}, 20.0f, 120, 12, 1, 1, 0.000174533f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (TaskPoolId id : {TaskPoolId::Enemies, TaskPoolId::EnemyBullets}) Game().Pool(id).DeleteAll();
        auto* e = new CSpEnemy(c.kind, c.shot, 400.0f, 300.0f, 50, c.motion, 0.0f, c.p2, 0.0f, 0, 0);
        UpdateEnemies(c.updates);
        const auto lasers = ObjectsOf<CCourseEnemyLaser>(TaskPoolId::EnemyBullets);
        ASSERT_EQ(lasers.size(), c.beams.size());
        for (size_t i = 0; i < lasers.size(); ++i) {
            const CCourseEnemyLaser* l = lasers[i];
            const Beam& b = c.beams[i];
            EXPECT_NEAR(l->distance, b.distance, 1e-3) << i;
            if (b.distance > 0.0f) {
                EXPECT_NEAR(std::remainder(l->offsetAngle - Deg(b.offsetDeg), 2 * kPi), 0.0f, 1e-5) << i;
            }
            const float angle = b.angleDeg == kOwn ? e->angle : Deg(b.angleDeg);
            EXPECT_NEAR(std::remainder(l->baseAngle - angle, 2 * kPi), 0.0f, 1e-5) << i;
            EXPECT_FLOAT_EQ(l->Growth(), c.growth);
            EXPECT_EQ(l->duration, c.duration);
            EXPECT_EQ(l->damage, c.damage);
            EXPECT_EQ(l->relative, c.relative);
            EXPECT_EQ(l->keepOnClear, c.keepOnClear);
            EXPECT_FLOAT_EQ(l->angularVelocity, c.turn);
        }
    }
}

// Pattern 10 is silent until the music reaches its cue, then fires a pair of
// needles every third frame.
TEST_F(SpEnemyMoveTest, PatternTenWaitsForTheMusic) {
    bullet_test::ScriptedMusic music(Game().bgm, 3300000);
    ASSERT_TRUE(music.Loaded());
    auto* e = new CSpEnemy(11, 10, 400.0f, 300.0f, 50, 1, 0.0f, 0.0f, 0.0f, 0, 0);
    music.SetPosition(3199999);
    UpdateEnemies(6);
    EXPECT_EQ(Bullets(), 0);
    EXPECT_EQ(e->motionCounter, 0);
    music.SetPosition(3200000);
    UpdateEnemies(3);  // frames 6, 7, 8
    EXPECT_EQ(Bullets(), 2);
    EXPECT_EQ(e->motionCounter, 1);
    const auto pair = ObjectsOf<CBulletR>(TaskPoolId::EnemyBullets);
    EXPECT_NEAR(pair[1]->angle - pair[0]->angle, kPi, 1e-5);
}

}  // namespace
