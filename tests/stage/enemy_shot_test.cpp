// The sixteen shot patterns: bullet counts, kinds, speeds and directions on
// the frames they fire, and the parameters that would never fire or never
// finish.
#include <cmath>

#include "stage/enemy.h"
#include "stage/standard_bullets.h"
#include "stage_test.h"

namespace {

// The enemy's centre; with motion 0 and Shoot called directly the enemy never moves, so bullet
// origins are checked against this point.
constexpr float kX = 400.0f;
constexpr float kY = 100.0f;
constexpr float kDeg = 3.1415927f / 180.0f;

class EnemyShotTest : public stage_test::StageTest {
protected:
    // Motion 0 with zero parameters, plus the pattern's s1 and s2; kind is changed only for the
    // fort tests, whose gun angle is checked.
    CEnemy* Make(int32_t shot, int32_t s1, int32_t s2, int32_t kind = ENEMY_SMALL) {
        return new CEnemy(kind, kX, kY, 1000, 0, 0, 0, 0, shot, s1, s2, 0, 0);
    }
    // Fires the enemy's pattern as in update t.
    static void ShootAt(CEnemy* enemy, int32_t t) {
        enemy->frame = t;
        enemy->Shoot();
    }
    std::vector<CBulletBase*> Bullets() { return Objects<CBulletBase>(TaskPoolId::EnemyBullets); }
    void ClearBullets() { Game().Pool(TaskPoolId::EnemyBullets).DeleteAll(); }
    // atan2 of the velocity: 0 is to the right and π/2 straight down, since y grows downwards.
    static float Heading(const CBulletBase* b) { return std::atan2(b->vy, b->vx); }
    static float Speed(const CBulletBase* b) { return std::hypot(b->vx, b->vy); }
};

TEST_F(EnemyShotTest, PatternsFireTheirCountsOnTheirFrames) {
    PutShip(kX, 500.0f);
    struct Case {
        const char* name;
        int32_t shot, s1, s2;
        // Each pair is a stage time and the number of bullets that single Shoot call must add.
        std::vector<std::pair<int32_t, size_t>> frames;  // t, bullets made
    };
    // Worked numbers: aim_player with s1 = 30 fires at 0 and 60 but not 15; circle fires at 0 and
    // 100 but not 50; aim_player_n fires every second frame from 0 to 8, s1 = 5 shots, then not
    // again until 150; middle_1_1 makes 16 at 0, 4 at 30 and both sets at 150; the unknown pattern
    // 77 fires nothing.
    const std::vector<Case> cases = {
        {"circle", SHOT_CIRCLE, 12, 3, {{0, 12}, {50, 0}, {100, 12}}},
        {"circle of none", SHOT_CIRCLE, 0, 3, {{0, 0}}},
        {"aim_player", SHOT_AIM_PLAYER, 30, 4, {{0, 1}, {15, 0}, {60, 1}}},
        {"random", SHOT_RANDOM, 20, 0, {{0, 2}, {10, 0}}},
        {"aim_player_miss", SHOT_AIM_PLAYER_MISS, 25, 10, {{25, 2}, {26, 0}}},
        {"roll", SHOT_ROLL, 7, 0, {{0, 1}, {1, 0}, {2, 1}}},
        {"aim_player_n", SHOT_AIM_PLAYER_N, 5, 0, {{0, 1}, {8, 1}, {9, 0}, {10, 0}, {150, 1}}},
        {"aim_player_n2", SHOT_AIM_PLAYER_N2, 3, 0, {{0, 1}, {4, 1}, {6, 0}}},
        {"3way", SHOT_3WAY, 40, 20, {{0, 5}, {20, 0}}},
        {"shotgun", SHOT_SHOTGUN, 40, 6, {{40, 6}, {41, 0}}},
        {"fort_limit", SHOT_FORT_LIMIT, 30, 30, {{0, 1}, {10, 0}}},
        {"no", SHOT_NO, 1, 1, {{0, 0}, {1, 0}}},
        {"fort_limit_shotgun", SHOT_FORT_LIMIT_SHOTGUN, 30, 45, {{30, 5}, {31, 0}}},
        {"aim_angle", SHOT_AIM_ANGLE, 45, 0, {{45, 1}, {46, 0}}},
        {"aim_angle_shotgun", SHOT_AIM_ANGLE_SHOTGUN, 45, 30, {{0, 5}}},
        {"middle_1_1", SHOT_MIDDLE_1_1, 0, 0, {{30, 4}, {0, 16}, {150, 16 + 4}, {1, 0}}},
        {"big_1_1", SHOT_BIG_1_1, 0, 0, {{0, 90}, {50, 0}}},
        {"unknown", 77, 1, 1, {{0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's enemy; bullets are cleared before each frame so the count
        // holds only that frame's volley.
        Game().Pool(TaskPoolId::Enemies).DeleteAll();
        CEnemy* enemy = Make(c.shot, c.s1, c.s2);
        for (auto [t, count] : c.frames) {
            ClearBullets();
            ShootAt(enemy, t);
            EXPECT_EQ(Bullets().size(), count) << "t = " << t;
        }
    }
}

// The first bullet of each pattern, with the muzzle away from the enemy's
// centre so that the origin tells which one a pattern fires from, and the
// sound of the volley.
TEST_F(EnemyShotTest, EachPatternsFirstBulletAndSound) {
    // The muzzle sits 30 right of and 60 below the centre: the patterns down to aim_player_n2 must
    // start there, and those from 3way on at the centre.
    constexpr float kMuzzleX = kX + 30.0f;
    constexpr float kMuzzleY = kY + 60.0f;
    PutShip(kX, 500.0f);  // straight below the centre: aim(E) is 90 degrees
    // The aim from the muzzle rather than the centre, which the muzzle patterns use;
    // aim_player_miss is 10 degrees off it.
    const float aimM = std::atan2(500.0f - kMuzzleY, kX - kMuzzleX);
    // A heading no case reaches, marking random, whose heading check is skipped.
    constexpr float kAnyHeading = 1000.0f;  // a random direction
    struct Case {
        const char* name;
        int32_t shot, s1, s2, t;
        int32_t type, color;
        float speed, heading;  // radians
        float x, y;
        bool sound;
    };
    const Case cases[] = {
        {"circle", SHOT_CIRCLE, 12, 3, 0, 1, 0, 3.0f, 0.0f, kMuzzleX, kMuzzleY, true},
        {"aim_player", SHOT_AIM_PLAYER, 30, 5, 0, 4, 1, 5.0f, aimM, kMuzzleX, kMuzzleY, true},
        {"random", SHOT_RANDOM, 20, 0, 0, 1, 0, 3.0f, kAnyHeading, kMuzzleX, kMuzzleY, true},
        {"aim_player_miss", SHOT_AIM_PLAYER_MISS, 25, 10, 25, 4, 1, 4.0f, aimM - 10 * kDeg, kMuzzleX, kMuzzleY, true},
        {"roll", SHOT_ROLL, 7, 0, 2, 1, 0, 3.0f, 14 * kDeg, kMuzzleX, kMuzzleY, true},
        {"aim_player_n", SHOT_AIM_PLAYER_N, 5, 0, 0, 1, 1, 4.0f, aimM, kMuzzleX, kMuzzleY, true},
        {"aim_player_n2", SHOT_AIM_PLAYER_N2, 3, 0, 0, 1, 1, 4.0f, aimM, kMuzzleX, kMuzzleY, true},
        {"3way", SHOT_3WAY, 40, 20, 0, 1001, 1, 5.0f, 90 * kDeg, kX, kY, true},
        {"shotgun", SHOT_SHOTGUN, 40, 6, 40, 1, 1, 6.0f, 90 * kDeg, kX, kY, true},
        {"fort_limit", SHOT_FORT_LIMIT, 30, 30, 0, 1, 1, 6.0f, 90 * kDeg, kX, kY, true},
        {"fort_limit_shotgun", SHOT_FORT_LIMIT_SHOTGUN, 30, 45, 30, 1, 1, 6.0f, 90 * kDeg, kX, kY, true},
        {"aim_angle", SHOT_AIM_ANGLE, 45, 30, 45, 1, 0, 6.0f, 120 * kDeg, kX, kY, true},
        {"aim_angle_shotgun", SHOT_AIM_ANGLE_SHOTGUN, 45, 30, 0, 1, 0, 6.0f, 120 * kDeg, kX, kY, true},
        {"middle_1_1", SHOT_MIDDLE_1_1, 0, 0, 30, 1002, 0, 2.0f, 45 * kDeg, kX, kY, false},
        // From the first ring point (x + 30, y), 20 higher, at 200 above the
        // ship (the enemy is more than 200 above it).
        {"big_1_1", SHOT_BIG_1_1, 0, 0, 0, 1, 0, 3.0f, std::atan2(200.0f, -30.0f), kX + 30.0f, kY - 20.0f, false},
    };
    TagEffects();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game().Pool(TaskPoolId::Enemies).DeleteAll();
        ClearBullets();
        // A new frame for each case, so that each case's sound can play.
        ++Game().fps.frameCount;  // the shot sound plays once a frame
        CEnemy* enemy = Make(c.shot, c.s1, c.s2);
        enemy->muzzleX = kMuzzleX;
        enemy->muzzleY = kMuzzleY;
        harness::GameHarness::Record();
        ShootAt(enemy, c.t);
        const auto bullets = Bullets();
        ASSERT_FALSE(bullets.empty());
        const CBulletBase* b = bullets[0];
        EXPECT_EQ(b->type, c.type);
        EXPECT_EQ(b->color, c.color);
        EXPECT_EQ(b->damage, 10);
        EXPECT_NEAR(Speed(b), c.speed, 1e-4);
        if (c.heading != kAnyHeading) {
            // remainder folds the difference into one turn around zero, so headings equal modulo
            // 2π pass.
            EXPECT_NEAR(std::remainder(Heading(b) - c.heading, 2 * 3.1415927f), 0.0f, 1e-4);
        }
        EXPECT_NEAR(b->x, c.x, 1e-3);
        EXPECT_NEAR(b->y, c.y, 1e-3);
        // Every pattern here plays effect 34 once, except middle_1_1 and big_1_1, which are
        // silent.
        EXPECT_EQ(EffectsPlayed(), c.sound ? std::vector<int>{34} : std::vector<int>{});
    }
    // "no" fires nothing and is silent.
    ClearBullets();
    // Again a new frame, so silence here is not the once-a-frame limit at work.
    ++Game().fps.frameCount;
    harness::GameHarness::Record();
    ShootAt(Make(SHOT_NO, 1, 1), 0);
    EXPECT_TRUE(Bullets().empty());
    EXPECT_TRUE(EffectsPlayed().empty());
}

TEST_F(EnemyShotTest, CircleSpreadsEvenlyAtItsSpeed) {
    CEnemy* enemy = Make(SHOT_CIRCLE, 12, 3);
    ShootAt(enemy, 0);
    const auto bullets = Bullets();
    ASSERT_EQ(bullets.size(), 12u);
    for (size_t i = 0; i < bullets.size(); ++i) {
        EXPECT_NEAR(Speed(bullets[i]), 3.0f, 1e-4);
        // Twelve bullets share the circle evenly, 360 / 12 = 30 degrees apart starting at 0, all
        // at speed s2 = 3.
        EXPECT_NEAR(std::remainder(Heading(bullets[i]) - 30.0f * i * kDeg, 2 * 3.1415927f), 0.0f, 1e-4) << i;
        EXPECT_EQ(bullets[i]->type, 1);
        EXPECT_EQ(bullets[i]->damage, 10);
    }
}

TEST_F(EnemyShotTest, AnEnemyEnteringTheZoneLateFiresOnTheNextCycle) {
    // Falls 3 an update from y -111, so the y before update t is -111 + 3t, reaching 0 at t = 37;
    // the circle does not fire then but waits for its firing frame 100.
    CEnemy* enemy = new CEnemy(ENEMY_SMALL, kX, -111.0f, 10, MOTION_STRAIGHT, 0, 3, 0, SHOT_CIRCLE, 12, 3, 0, 0);
    int firstShot = -1;
    for (int update = 0; update < 150 && firstShot < 0; ++update) {
        // t is read before Update because the volley belongs to the frame of that update.
        const int t = enemy->frame;
        enemy->Update();
        if (!Bullets().empty()) firstShot = t;
    }
    EXPECT_EQ(firstShot, 100);  // inside the zone from t = 37 on
}

TEST_F(EnemyShotTest, BurstsAimWhereTheShipWasAtTheirStart) {
    CPlayer* ship = PutShip(kX, 500.0f);
    CEnemy* enemy = Make(SHOT_AIM_PLAYER_N, 5, 0);
    // Shots at t 0, 2, 4, 6 and 8 make the five-bullet burst; moving the ship 100 right after each
    // must not change the aim taken at t = 0.
    for (int t = 0; t < 10; t += 2) {
        ShootAt(enemy, t);
        ship->x += 100.0f;  // the aim of t = 0 holds for the whole burst
    }
    const auto bullets = Bullets();
    ASSERT_EQ(bullets.size(), 5u);
    for (const CBulletBase* b : bullets) EXPECT_NEAR(Heading(b), 90.0f * kDeg, 1e-5);
}

TEST_F(EnemyShotTest, TheFortGunSnapsToSteps) {
    struct Case {
        float aimDegrees, gunDegrees;
    };
    // The gun snaps to the nearest multiple of s2 = 30 degrees: 100 goes to 90, 110 to 120, 200 to
    // 210, and -10 comes out as 360 rather than 0.
    for (Case c : {Case{90, 90}, Case{100, 90}, Case{110, 120}, Case{-10, 360}, Case{200, 210}}) {
        SCOPED_TRACE(c.aimDegrees);
        PutShip(kX + 300.0f * std::cos(c.aimDegrees * kDeg), kY + 300.0f * std::sin(c.aimDegrees * kDeg));
        CEnemy* enemy = Make(SHOT_FORT_LIMIT, 7, 30, ENEMY_FORT_SNAIL);
        ShootAt(enemy, 1);
        EXPECT_NEAR(enemy->angle, c.gunDegrees * kDeg, 1e-4);
    }
}

TEST_F(EnemyShotTest, ThreeWayMakesALineOfRodsAndTwoFlankers) {
    PutShip(kX, 500.0f);
    ShootAt(Make(SHOT_3WAY, 40, 20), 0);
    const auto bullets = Bullets();
    ASSERT_EQ(bullets.size(), 5u);
    // The three rods go straight down at 5, each 0.2 faster than the one before, and the two
    // flankers at 6 are s2 = 20 degrees either side of the aim.
    const float speeds[] = {5.0f, 5.2f, 5.4f, 6.0f, 6.0f};
    const float headings[] = {90, 90, 90, 110, 70};
    const int32_t types[] = {1001, 1001, 1001, 1, 1};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(Speed(bullets[i]), speeds[i], 1e-4) << i;
        EXPECT_NEAR(Heading(bullets[i]), headings[i] * kDeg, 1e-4) << i;
        EXPECT_EQ(bullets[i]->type, types[i]) << i;
    }
}

TEST_F(EnemyShotTest, NothingFiresWhileTheEnemyMayNot) {
    CEnemy* enemy = Make(SHOT_CIRCLE, 12, 3);
    // mayFire 0 silences the pattern even on a firing frame.
    enemy->mayFire = 0;
    ShootAt(enemy, 0);
    EXPECT_TRUE(Bullets().empty());
}

TEST_F(EnemyShotTest, APeriodOfZeroNeverFiresAndAStepOfZeroNeverHangs) {
    PutShip(kX + 100.0f, 400.0f);
    for (int32_t shot : {SHOT_AIM_PLAYER, SHOT_RANDOM, SHOT_AIM_PLAYER_MISS, SHOT_3WAY, SHOT_SHOTGUN, SHOT_FORT_LIMIT,
                         SHOT_FORT_LIMIT_SHOTGUN, SHOT_AIM_ANGLE, SHOT_AIM_ANGLE_SHOTGUN}) {
        // Each listed pattern must stay silent over frames 0 to 4 when s1, the period, is 0.
        CEnemy* enemy = Make(shot, 0, 5);
        for (int t = 0; t < 5; ++t) ShootAt(enemy, t);
        EXPECT_TRUE(Bullets().empty()) << shot;
    }
    for (int32_t step : {0, -30}) {
        // With a snap step of 0 or -30 the gun takes the raw aim from (400, 100) to the ship at
        // (500, 400), atan2(300, 100).
        CEnemy* fort = Make(SHOT_FORT_LIMIT, 1, step, ENEMY_FORT_SNAIL);
        ShootAt(fort, 0);  // the gun follows the aim unsnapped
        EXPECT_NEAR(fort->angle, std::atan2(300.0f, 100.0f), 1e-4);
    }
}

TEST_F(EnemyShotTest, AHugeCountStopsAtAFullPool) {
    // Two billion bullets asked for: the loop must end once the bullet pool is full, leaving
    // exactly its capacity live.
    CEnemy* enemy = Make(SHOT_CIRCLE, 2000000000, 3);
    ShootAt(enemy, 0);
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), Game().Pool(TaskPoolId::EnemyBullets).Capacity());
}

TEST_F(EnemyShotTest, TheFortSnailFiresFromItsGunOfTheUpdateBefore) {
    PutShip(kX, 500.0f);
    // Driven by Update rather than ShootAt, so the gun is aimed as part of each update and the
    // next volley uses that aim.
    CEnemy* snail = new CEnemy(ENEMY_FORT_SNAIL, kX, 200.0f, 100, 0, 0, 0, 0, SHOT_AIM_PLAYER, 1, 3, 0, 0);
    snail->Update();  // the first volley leaves from the spawn point
    ASSERT_EQ(Bullets().size(), 1u);
    EXPECT_FLOAT_EQ(Bullets()[0]->x, kX);
    ClearBullets();
    snail->Update();  // then from the gun, 30 behind the heading (angle π/2)
    ASSERT_EQ(Bullets().size(), 1u);
    // At heading π/2 the gun point is 30 to the left of the centre with y unchanged.
    EXPECT_NEAR(Bullets()[0]->x, kX - 30.0f, 1e-3);
    EXPECT_NEAR(Bullets()[0]->y, 200.0f, 1e-3);
}

TEST_F(EnemyShotTest, TheBigVolleyAimsFromARingAroundTheEnemy) {
    CPlayer* ship = PutShip(kX, kY + 100.0f);
    ShootAt(Make(SHOT_BIG_1_1, 0, 0), 0);
    const auto bullets = Bullets();
    // The volley is ninety bullets, one set from each ring point.
    ASSERT_EQ(bullets.size(), 90u);
    // The first ring point is (x + 30, y); its bullets start 20 higher.
    EXPECT_NEAR(bullets[0]->x, kX + 30.0f, 1e-4);
    EXPECT_NEAR(bullets[0]->y, kY - 20.0f, 1e-4);
    // The ship is only 100 below here, so the first bullet aims straight at it from its ring
    // point.
    EXPECT_NEAR(Heading(bullets[0]), std::atan2(ship->y - kY, ship->x - (kX + 30.0f)), 1e-4);
    EXPECT_NEAR(Heading(bullets[1]), std::atan2(120.0f, 70.0f), 1e-4);
    // A ship far below is aimed at 200 above it.
    ClearBullets();
    // With the ship 600 below, the aim point is 200 above it, at kY + 400, so from the ring point
    // (kX + 30, kY) the heading is atan2(400, -30).
    ship->y = kY + 600.0f;
    ShootAt(Make(SHOT_BIG_1_1, 0, 0), 100);
    EXPECT_NEAR(Heading(Bullets()[0]), std::atan2(400.0f, -30.0f), 1e-4);
}

}  // namespace
