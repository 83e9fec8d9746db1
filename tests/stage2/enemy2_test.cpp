// The script-driven enemy: its motion interpreter (steps, aim, homing snap
// and turn), its pattern interpreter (fans, rings, aim modes, the clock,
// restarts), the hornet's deflection, the walls' push-out and crush, and the
// field limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "effects/effect_base.h"
#include "effects/explosions.h"
#include "effects/score_items.h"
#include "effects/scripted_explosions.h"
#include "player/main_shots.h"
#include "player/player.h"
#include "stage/bullet_base.h"
#include "stage/enemy2.h"
#include "stage/move_scripts.h"
#include "stage/stage_script2.h"
#include "stage/stage_test.h"
#include "stage/standard_bullets.h"

namespace {

// Converts degrees to radians with a float value of π.
constexpr float kDeg = 3.1415927f / 180.0f;

// All fields not set here stay zero-initialised; the angle is given in degrees and stored in
// radians.
MoveStep Move(int32_t start, int32_t mode, float angleDeg, float speed, int32_t control = 0) {
    MoveStep s{};
    s.control = control;
    s.startFrame = start;
    s.angleMode = mode;
    s.angle = angleDeg * kDeg;
    s.speed = speed;
    return s;
}

// Every fire step made here has speed 3 and bullet type 1. The direction picks fan, ring or facing
// fan, and the spread, like the angle, is converted from degrees.
ShotStep Fire(int32_t frame, uint8_t direction, float angleDeg, int32_t count, float spreadDeg = 0.0f,
              int32_t aimMode = 0) {
    ShotStep s{};
    s.control = kStepFire;
    s.direction = direction;
    s.frame = frame;
    s.aimMode = aimMode;
    s.angle = angleDeg * kDeg;
    s.speed = 3.0f;
    s.spread = spreadDeg * kDeg;
    s.bulletType = 1;
    s.count = count;
    return s;
}

// A bare control step that carries only its code and frame, used for restarts, ends and unknown
// codes.
ShotStep Control(int32_t frame, uint8_t control) {
    ShotStep s{};
    s.control = control;
    s.frame = frame;
    return s;
}

// The difference of two angles, in degrees, within (−180, 180].
float DegreesBetween(float a, float b) {
    // std::remainder keeps the difference within half a turn either way, so 350° against 0° gives
    // -10° rather than 350°.
    float d = std::remainder(a - b, 2.0f * 3.1415927f);
    return d / kDeg;
}

class Enemy2Test : public stage_test::StageTest {
protected:
    // Each script is named after its index in the list and gets the next free index, so scripts
    // from earlier cases stay in place but are unused.
    int32_t AddMoves(std::vector<MoveStep> steps) {
        std::string name = std::string("m").append(std::to_string(Game().moveScripts.size()));
        Game().moveScripts.push_back(MoveScript{std::move(name), std::move(steps)});
        return static_cast<int32_t>(Game().moveScripts.size() - 1);
    }
    int32_t AddShots(std::vector<ShotStep> steps) {
        std::string name = std::string("s").append(std::to_string(Game().shotScripts.size()));
        Game().shotScripts.push_back(ShotScript{std::move(name), std::move(steps)});
        return static_cast<int32_t>(Game().shotScripts.size() - 1);
    }
    // The constructor takes the move script, then the kind, then the shot script; -1 as a script
    // index means none.
    CEnemy2* Make(int32_t kind, int32_t moves, int32_t shots, float x = 400.0f, float y = 300.0f, int32_t hp = 100) {
        return new CEnemy2(moves, kind, shots, x, y, hp, 0, 0);
    }
    // Returns the headings of the live enemy bullets in degrees, in list order, then empties the
    // pool so the next call sees only new bullets.
    std::vector<float> BulletAngles() {
        std::vector<float> angles;
        for (CObject* b : Objects<CObject>(TaskPoolId::EnemyBullets)) angles.push_back(b->angle / kDeg);
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
        return angles;
    }
};

// Within 10° of the ship the heading snaps onto it; beyond that it turns 0.4° a frame towards it,
// on whichever side is shorter, so ±170° turns to ±0.4°. Either way the homing flag is set.
TEST_F(Enemy2Test, HomingSnapsWithinTenDegreesAndTurnsFourTenthsBeyond) {
    struct Case {
        float targetDeg;  // where the ship stands, seen from the enemy
        float afterDeg;   // the heading after one update
    };
    // The step heads straight down (90°); the ship stands off that heading.
    const Case cases[] = {{9.0f, 9.0f}, {-9.0f, -9.0f}, {11.0f, 0.4f}, {-11.0f, -0.4f}, {170.0f, 0.4f}, {-170.0f, -0.4f}};
    for (const Case& c : cases) {
        Game().Pool(TaskPoolId::Enemies).DeleteAll();
        // The ship stands 200 pixels from the enemy at the case's angle, measured from the step's
        // heading of 90°.
        const float target = (90.0f + c.targetDeg) * kDeg;
        PutShip(400.0f + 200.0f * std::cos(target), 300.0f + 200.0f * std::sin(target));
        // With speed 0 the enemy stays in place, so only its heading changes.
        const int32_t moves = AddMoves({Move(0, kMoveHoming, 90.0f, 0.0f)});
        CEnemy2* e = Make(ENEMY2_MIDDLE_TURTLE, moves, -1);
        e->Move();
        EXPECT_NEAR(DegreesBetween(e->angle, 90.0f * kDeg), c.afterDeg, 1e-3) << c.targetDeg;
        EXPECT_EQ(e->homing, 1);
    }
}

// The homing step starts only at frame 30, yet from clock 1 on the enemy already faces the ship.
// Moving the ship to (600, 500) puts it 200 across and 200 down, so the heading becomes 45°. The
// homing flag stays 0 because the step has not begun.
TEST_F(Enemy2Test, AHomingStepFacesTheShipInEveryFrameBeforeItStarts) {
    PutShip(600.0f, 300.0f);
    const int32_t moves = AddMoves({Move(0, 0, 90.0f, 0.0f), Move(30, kMoveHoming, 0.0f, 1.0f)});
    CEnemy2* e = Make(ENEMY2_MIDDLE_BEETLE, moves, -1);
    e->Move();
    // Move does not advance the clock, so the test advances it between calls.
    ++e->moveClock;
    EXPECT_NEAR(DegreesBetween(e->angle, 90.0f * kDeg), 0.0f, 1e-3);  // the first step's heading
    e->Move();
    ++e->moveClock;
    EXPECT_NEAR(DegreesBetween(e->angle, 0.0f), 0.0f, 1e-3);  // the ship is to the right
    Game().player->y = 500.0f;
    e->Move();
    EXPECT_NEAR(DegreesBetween(e->angle, 45.0f * kDeg), 0.0f, 1e-3);
    EXPECT_EQ(e->homing, 0);
}

// Steps: down at 1 from frame 0, right at 1 with 0.5 acceleration from frame 10, down at 2 turning
// 1° a frame from frame 20, and an end step at frame 25.
TEST_F(Enemy2Test, MotionStepsTakeEffectOnTheirFramesAndTheLastSettingsStay) {
    PutShip(400.0f, 500.0f);
    MoveStep accel = Move(10, 0, 0.0f, 1.0f);
    accel.accel = 0.5f;  // along accelDir 0: to the right
    MoveStep turn = Move(20, 0, 90.0f, 2.0f);
    turn.angularVelocity = 1.0f * kDeg;
    const int32_t moves = AddMoves({Move(0, 0, 90.0f, 1.0f), accel, turn, Move(25, 0, 0.0f, 0.0f, 258)});
    CEnemy2* e = Make(ENEMY2_MIDDLE_TURTLE, moves, -1, 400.0f, 100.0f);
    for (int i = 0; i < 10; ++i) {
        e->Move();
        ++e->moveClock;
    }
    // Ten frames at speed 1 straight down take y from 100 to 110 with x unchanged.
    EXPECT_NEAR(e->y, 110.0f, 1e-3);
    EXPECT_NEAR(e->x, 400.0f, 1e-3);
    e->Move();  // frame 10: speed 1 to the right, +0.5 a frame
    ++e->moveClock;
    // The acceleration is added in the same frame the step starts, so x moves 1 + 0.5 = 1.5.
    EXPECT_NEAR(e->x, 401.5f, 1e-3);
    for (int i = 11; i < 25; ++i) {
        e->Move();
        ++e->moveClock;
    }
    // Frame 25: an end step (258: its low byte is 2) keeps the turn going.
    e->Move();
    // A move step of -1 marks the script as finished.
    EXPECT_EQ(e->moveStep, -1);
    const float heading = e->angle;
    e->Move();
    // After the end step the heading still turns by the last step's 1° a frame.
    EXPECT_NEAR(DegreesBetween(e->angle, heading), 1.0f, 1e-3);
}

// Three updates at 2 a frame downward give y 106, then seven updates at 1 a frame to the right
// give x 407. The script still reports it is finished even though it has no end step.
TEST_F(Enemy2Test, AMotionWithoutAnEndStepKeepsItsLastStep) {
    const int32_t moves = AddMoves({Move(0, 0, 90.0f, 2.0f), Move(3, 0, 0.0f, 1.0f)});
    CEnemy2* e = Make(ENEMY2_MIDDLE_TURTLE, moves, -1, 400.0f, 100.0f);
    for (int i = 0; i < 10; ++i) e->Update();
    EXPECT_EQ(e->moveStep, -1);
    EXPECT_NEAR(e->x, 407.0f, 1e-3);  // right at 1 a frame from the fourth update on
    EXPECT_NEAR(e->y, 106.0f, 1e-3);
}

// Index -1, index 0 (an empty script) and index 5 (past the list's end) all leave the enemy
// unmoved and silent for 100 updates, and every update reports it still alive.
TEST_F(Enemy2Test, AnEnemyWithoutScriptsStandsStillAndHoldsItsFire) {
    Game().moveScripts.push_back(MoveScript{"empty.mov", {}});
    Game().shotScripts.push_back(ShotScript{"empty.dmq", {}});
    for (int32_t index : {-1, 0, 5}) {
        CEnemy2* e = Make(ENEMY2_SMALL_GREEN, index, index);
        for (int i = 0; i < 100; ++i) EXPECT_TRUE(e->Update());
        EXPECT_FLOAT_EQ(e->x, 400.0f);
        EXPECT_FLOAT_EQ(e->y, 300.0f);
        EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 0);
    }
}

// A fan of 4 with 10° spread runs from 70 to 100, so an even count leans to the negative side. A
// ring of 4 steps 90° apart from 45°. Direction 3 or a count of 0 fires nothing.
TEST_F(Enemy2Test, FansRingsAndFacingFansFlyAtTheirAngles) {
    PutShip(400.0f, 550.0f);
    struct Case {
        const char* name;
        ShotStep step;
        float enemyAngleDeg;
        std::vector<float> angles;
    };
    const Case cases[] = {
        {"a fan of 4 leans to the negative side", Fire(0, kShotFan, 90.0f, 4, 10.0f), 90.0f, {70, 80, 90, 100}},
        {"a fan of 3 is centred", Fire(0, kShotFan, 90.0f, 3, 10.0f), 90.0f, {80, 90, 100}},
        {"a ring of 4 from 45", Fire(0, kShotRing, 45.0f, 4), 90.0f, {45, 135, 225, 315}},
        {"a fan on the facing", Fire(0, kShotFacingFan, 0.0f, 3, 10.0f), 180.0f, {80, 90, 100}},
        {"no such direction fires nothing", Fire(0, 3, 0.0f, 3, 10.0f), 90.0f, {}},
        {"a count of 0 fires nothing", Fire(0, kShotFan, 90.0f, 0), 90.0f, {}},
    };
    for (const Case& c : cases) {
        // Each case uses a fresh enemy with a one-step pattern and no motion.
        CEnemy2* e = Make(ENEMY2_MIDDLE_TURTLE, -1, AddShots({c.step}));
        e->angle = c.enemyAngleDeg * kDeg;
        e->Shoot();
        const std::vector<float> angles = BulletAngles();
        ASSERT_EQ(angles.size(), c.angles.size()) << c.name;
        for (size_t i = 0; i < angles.size(); ++i) {
            // Comparing through DegreesBetween treats 315° and -45° as the same heading.
            EXPECT_NEAR(DegreesBetween(angles[i] * kDeg, c.angles[i] * kDeg), 0.0f, 1e-3) << c.name << " " << i;
        }
    }
}

// Only the low byte of the aim mode counts: 258 acts as 2, 257 as 1, and 256 as 0. Mode 1 aims
// straight at the ship's 37°, mode 2 gives 30°, and modes 0 and 3 keep the step's own angle of 0.
// SnapAimAngle must agree with the fired bullet in every case.
TEST_F(Enemy2Test, AimModesUseTheLowByte) {
    // The ship 37° below the horizontal, to the right of the muzzle.
    PutShip(400.0f + 300.0f * std::cos(37.0f * kDeg), 300.0f + 300.0f * std::sin(37.0f * kDeg));
    const std::pair<int32_t, float> table[] = {{0, 0.0f}, {1, 37.0f}, {2, 30.0f}, {258, 30.0f}, {257, 37.0f},
                                               {3, 0.0f}, {256, 0.0f}};
    for (const auto& [mode, expected] : table) {
        CEnemy2* e = Make(ENEMY2_MIDDLE_TURTLE, -1, AddShots({Fire(0, kShotFan, 0.0f, 1, 0.0f, mode)}));
        e->Shoot();
        const std::vector<float> angles = BulletAngles();
        ASSERT_EQ(angles.size(), 1u) << mode;
        EXPECT_NEAR(angles[0], expected, 1e-3) << mode;
        EXPECT_FLOAT_EQ(SnapAimAngle(mode, 37.0f * kDeg), expected * kDeg) << mode;
    }
    // With -37° mode 2 gives -30°, rounding towards zero rather than down to a larger negative
    // angle.
    EXPECT_NEAR(SnapAimAngle(2, -37.0f * kDeg) / kDeg, -30.0f, 1e-3);  // toward 0
}

// At x 100 the enemy is outside the shooting zone: 100 updates leave the clock at 0 and no
// bullets. Moved to x 400, it fires at clock 0 and restarts at 60, so bullets appear on calls 1,
// 61 and 121.
TEST_F(Enemy2Test, ThePatternClockRunsOnlyInTheShootingZone) {
    PutShip(400.0f, 550.0f);
    const int32_t shots = AddShots({Fire(0, kShotFan, 90.0f, 1), Control(60, kStepRestart)});
    CEnemy2* e = Make(ENEMY2_MIDDLE_TURTLE, -1, shots, 100.0f, 300.0f);
    for (int i = 0; i < 100; ++i) e->Update();
    EXPECT_EQ(e->shotClock, 0);
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 0);
    e->x = 400.0f;
    std::vector<int> firedOn;
    for (int call = 1; call <= 130; ++call) {
        e->Update();
        // The pool is emptied after every call, so each entry records only the calls that fired.
        if (Live(TaskPoolId::EnemyBullets) > 0) firedOn.push_back(call);
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
    }
    EXPECT_EQ(firedOn, (std::vector<int>{1, 61, 121}));
}

// The counts imply each Shoot call advances the pattern by one frame. A restart fires once per
// call without looping, an end at frame 1 stops firing after the first call, unknown code 7 is
// skipped so frames 0 and 2 fire, and a lone step at frame 1 fires on the second call only.
TEST_F(Enemy2Test, RestartsEndsAndUnknownControlsNeverLoopWithinACall) {
    PutShip(400.0f, 550.0f);
    struct Case {
        const char* name;
        std::vector<ShotStep> steps;
        std::vector<int> bulletsPerCall;  // four calls
    };
    ShotStep odd = Control(0, 7);
    const Case cases[] = {
        {"a restart at clock 0 takes effect in the next call",
         {Fire(0, kShotFan, 90.0f, 1), Control(0, kStepRestart)}, {1, 1, 1, 1}},
        {"an end step ends the pattern", {Fire(0, kShotFan, 90.0f, 2), Control(1, kStepEnd), Fire(2, kShotFan, 90.0f, 1)},
         {2, 0, 0, 0}},
        {"an unknown control is passed over", {odd, Fire(0, kShotFan, 90.0f, 1), Fire(2, kShotFan, 90.0f, 1)},
         {1, 0, 1, 0}},
        {"no end step: the pattern ends after its last step", {Fire(1, kShotFan, 90.0f, 1)}, {0, 1, 0, 0}},
        {"a random angle (-1) still fires", {Fire(0, kShotRing, -1.0f / kDeg, 4)}, {4, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        CEnemy2* e = Make(ENEMY2_MIDDLE_TURTLE, -1, AddShots(c.steps));
        std::vector<int> counts;
        for (int call = 0; call < 4; ++call) {
            e->Shoot();
            counts.push_back(static_cast<int>(BulletAngles().size()));
        }
        EXPECT_EQ(counts, c.bulletsPerCall) << c.name;
    }
}

// The step puts the muzzle 50 away at 90°. With the enemy facing left, the beetle turns the muzzle
// with its body, giving x 350, while the turtle keeps it unturned, giving x 400.
TEST_F(Enemy2Test, TheMuzzleTurnsWithSmallEnemiesButNotWithBigOnes) {
    PutShip(400.0f, 550.0f);
    ShotStep step = Fire(0, kShotFan, 90.0f, 1);
    step.muzzleDist = 50.0f;
    step.muzzleDir = 90.0f * kDeg;  // 50 pixels "ahead" in the file's frame
    for (const auto& [kind, expectX] : {std::pair{ENEMY2_MIDDLE_BEETLE, 350.0f}, std::pair{ENEMY2_MIDDLE_TURTLE, 400.0f}}) {
        CEnemy2* e = Make(kind, -1, AddShots({step}));
        e->angle = 180.0f * kDeg;  // facing left
        e->Shoot();
        const auto bullets = Objects<CObject>(TaskPoolId::EnemyBullets);
        ASSERT_EQ(bullets.size(), 1u);
        EXPECT_NEAR(bullets[0]->x, expectX, 1e-3) << kind;
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
    }
}

TEST_F(Enemy2Test, AHornetTurnsWeakShotsAside) {
    // A shot with factor 1.5 is deflected: hp stays 100 and deflectFlag becomes 1. A shot with
    // factor 2.0 takes 10 hp off and leaves the flag at 0.
    for (const auto& [factor, damaged] : {std::pair{1.5f, false}, std::pair{2.0f, true}}) {
        CEnemy2* e = Make(ENEMY2_HORNET, -1, -1, 400.0f, 300.0f, 100);
        CShot shot(400.0f, 320.0f, 0.0f, -kPi / 2.0f, 10, factor, 0);
        e->OnHit(&shot);
        EXPECT_EQ(e->hp, damaged ? 90 : 100) << factor;
        EXPECT_EQ(e->deflectFlag, damaged ? 0 : 1) << factor;
    }
}

// The ship comes up from 640 into a size-30 wall at 570. It is pushed back below to 570 + 32 =
// 602, which is 600 or more, so it is crushed. It is thrown to (400, 300), its shield opens, it
// loses 70 energy and it gets 40 invulnerable frames.
TEST_F(Enemy2Test, AWallShovesTheShipAndCrushesItAgainstTheBottom) {
    CPlayer* ship = PutShip(400.0f, 640.0f);  // below the wall
    CEnemy2* wall = Make(ENEMY2_WALL_2, -1, -1, 400.0f, 570.0f);
    EXPECT_EQ(wall->size, 30);
    EXPECT_EQ(wall->baseScore, 100);
    ship->stateFlags |= player_flags::kAutoBombUsed;  // the blow lands on the shield itself
    const int32_t energy = ship->shieldEnergy;
    ship->y = 590.0f;  // now overlapping, having come from below
    wall->Update();
    EXPECT_FLOAT_EQ(ship->x, 400.0f);
    EXPECT_FLOAT_EQ(ship->y, 300.0f);
    EXPECT_EQ(ship->shieldOpen, 1);
    EXPECT_EQ(ship->shieldEnergy, energy - 70);
    EXPECT_EQ(ship->invulnerableFrames, 40);

    // From the side, high on the field: only pushed.
    ship = PutShip(340.0f, 300.0f);
    // Coming from 340 to 380 at the wall's left, the ship is put at 400 − 32 = 368 with no
    // invulnerability, since y 300 is far from the bottom.
    CEnemy2* side = Make(ENEMY2_WALL_1, -1, -1, 400.0f, 300.0f);
    ship->x = 380.0f;
    side->Update();
    EXPECT_FLOAT_EQ(ship->x, 368.0f);
    EXPECT_FLOAT_EQ(ship->y, 300.0f);
    EXPECT_EQ(ship->invulnerableFrames, 0);
}

// A wall (size 30) puts the ship 32 from its centre on the side the ship
// was on a frame before; it reaches exactly 30 either way. Pushed down to y
// 600 or more, the ship is crushed and thrown to the middle.
TEST_F(Enemy2Test, AWallPutsTheShipThirtyTwoAwayOnTheSideItCameFrom) {
    // A ship at 270 is exactly 30 from a wall at 300 and is still pushed to 268, but at 269 it is
    // 31 away and stays. A ship already inside when the frame began is left where it is. With the
    // wall at 566 the push ends at 598, while at 568 it reaches 600 and crushes the ship.
    const stage_test::PushCase cases[] = {
        {"from above", 300, 400, 250, 400, 280, 400, 268},
        {"from below", 300, 400, 350, 400, 320, 400, 332},
        {"from the left", 300, 340, 300, 380, 300, 368, 300},
        {"from the right", 300, 460, 300, 420, 300, 432, 300},
        {"at the edge of its reach", 300, 400, 250, 400, 270, 400, 268},
        {"just outside", 300, 400, 250, 400, 269, 400, 269},
        {"already inside", 300, 400, 310, 400, 290, 400, 290},
        {"pushed down to 598: not crushed", 566, 400, 640, 400, 590, 400, 598},
        {"pushed down to 600: crushed", 568, 400, 640, 400, 590, 400, 300},
    };
    // The wall is made while the ship is at its first place; the ship is then moved to its second
    // place and the wall gets one update.
    ExpectPushes(cases, [&](const stage_test::PushCase& c, CPlayer* ship) {
        ship->stateFlags |= player_flags::kAutoBombUsed;
        CEnemy2* wall = Make(ENEMY2_WALL_2, -1, -1, 400.0f, c.wallY);
        ship->x = c.toX;
        ship->y = c.toY;
        wall->Update();
    });
}

// The sounds of a hit: the shot's hit (30), after the deflection (28) when
// a hornet turns a weak shot aside; none while invulnerable.
TEST_F(Enemy2Test, HitsSoundByWhatTheyDo) {
    struct Case {
        const char* what;
        int32_t kind;
        float factor;
        int32_t invulnerable;
        std::vector<int> sounds;
    };
    const Case cases[] = {
        {"a hit", ENEMY2_MIDDLE_TURTLE, 1.0f, 0, {30}},
        {"a hornet turns it aside", ENEMY2_HORNET, 1.5f, 0, {28, 30}},
        {"a hornet hit by a strong shot", ENEMY2_HORNET, 2.0f, 0, {30}},
        {"invulnerable", ENEMY2_MIDDLE_TURTLE, 1.0f, 5, {}},
    };
    // Tagging is done once before the loop, while recording restarts for each case so that only
    // that hit's sounds are compared.
    TagEffects();
    for (const Case& c : cases) {
        CEnemy2* e = Make(c.kind, -1, -1);
        e->invulFrames = c.invulnerable;
        e->frame = 1;  // no sparks
        CShot shot(400.0f, 320.0f, 0.0f, -kPi / 2.0f, 10, c.factor, 0);
        harness::GameHarness::Record();
        e->OnHit(&shot);
        EXPECT_EQ(EffectsPlayed(), c.sounds) << c.what;
    }
}

// Each kind's death: the blast effect, the debris (two particles a burst),
// the small explosions and the sound, after the boss-hit loop is stopped. Small enemies throw 10 bursts, walls
// 15, divided (whole numbers) by the load level 2, 5 or 200 of more than
// 300, 600 or 1000 live effects and particles, as are the 5 small explosions.
TEST_F(Enemy2Test, DeathsThrowDebrisByKindAndLoad) {
    // Marks kinds whose death plays no sound.
    constexpr int kNone = -1;
    struct Case {
        int32_t kind;
        int load;
        int effectFrom, effectTo;
        int debris, sparks;  // particles; kind-1005 explosions
        int sound;
    };
    // Small kinds throw 10 bursts of 2 particles and walls throw 15. At load 301 these halve to 5
    // and 7 bursts (10 and 14 particles) and the sparks drop to 5 / 2 = 2. At 601 they are a fifth
    // (4 and 6 particles, 1 spark), and at 1001 they are gone. A load of exactly 300 keeps the
    // full amounts.
    const Case cases[] = {
        {ENEMY2_SMALL_GREEN, 0, 4000, 4008, 20, 5, 31},   {ENEMY2_SMALL_RED, 0, 4000, 4008, 20, 5, 31},
        {ENEMY2_TOTSHI, 0, 4000, 4008, 20, 5, 31},        {ENEMY2_WALL_1, 0, 4000, 4008, 30, 5, 31},
        {ENEMY2_WALL_BATTERY, 0, 4000, 4008, 30, 5, 31},  {ENEMY2_SMALL_BROWN, 301, 4000, 4008, 10, 2, 31},
        {ENEMY2_WALL_2, 301, 4000, 4008, 14, 2, 31},      {ENEMY2_SMALL_GREEN, 300, 4000, 4008, 20, 5, 31},
        {ENEMY2_SMALL_GREEN, 601, 4000, 4008, 4, 1, 31},  {ENEMY2_WALL_1, 601, 4000, 4008, 6, 1, 31},
        {ENEMY2_SMALL_GREEN, 1001, 4000, 4008, 0, 0, 31}, {ENEMY2_TANK_SNAIL, 0, 4009, 4009, 0, 0, 32},
        {ENEMY2_MIDDLE_BEETLE, 0, 4009, 4009, 0, 0, 32},  {ENEMY2_HORNET, 0, 4009, 4009, 0, 0, 32},
        {ENEMY2_BIG_DRAGONFLY, 0, 4010, 4010, 0, 0, kNone}, {ENEMY2_BIG_HAWK, 0, 4010, 4010, 0, 0, kNone},
    };
    TagEffects();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", load " << c.load);
        Game().Pool(TaskPoolId::Effects).DeleteAll();
        // The load is made of plain kind-4 effects, which count towards the live total without
        // being blasts or explosions.
        for (int i = 0; i < c.load; ++i) new CEffectBase(4, 0.0f, 0.0f, 0.0f);
        CEnemy2* e = Make(c.kind, -1, -1);
        // The loop flag is raised so that its reset by Explode can be checked.
        Game().se.bossHitLoop = 1;
        harness::GameHarness::Record();
        e->Explode();
        EXPECT_EQ(EffectsPlayed(), c.sound == kNone ? std::vector<int>{} : std::vector<int>{c.sound});
        // Any death silences the boss-hit loop.
        const auto stops = harness::GameHarness::Calls();
        // Exactly one StopSound call on the boss-hit handle must come from this one death.
        EXPECT_EQ(std::count_if(stops.begin(), stops.end(),
                                [&](const auto& call) {
                                    return call.kind == platform::null::CallKind::StopSound &&
                                           call.IntArg(0) == Game().se.Handle(CSeTable::kBossHit);
                                }),
                  1);
        EXPECT_EQ(Game().se.bossHitLoop, 0);
        EXPECT_EQ(Live(TaskPoolId::Particles), c.debris);
        int blasts = 0, sparks = 0, wrecks = 0;
        // A CEffect is the one blast, with its kind in the case's range. Among CExplode objects,
        // kind 1005 counts as a spark and kind 1004 as a wreck; a wreck appears only for kinds
        // whose blast lies in 4000–4008.
        for (CEffectBase* fx : ObjectsOf<CEffectBase>(TaskPoolId::Effects)) {
            if (auto* blast = dynamic_cast<CEffect*>(fx)) {
                ++blasts;
                EXPECT_GE(blast->kind, c.effectFrom);
                EXPECT_LE(blast->kind, c.effectTo);
            } else if (auto* explode = dynamic_cast<CExplode*>(fx)) {
                sparks += explode->kind == 1005;
                wrecks += explode->kind == 1004;
            }
        }
        EXPECT_EQ(blasts, 1);
        EXPECT_EQ(sparks, c.sparks);
        EXPECT_EQ(wrecks, c.effectFrom == 4000 ? 1 : 0);
        // Dead enemies are removed so that the next case starts with an empty enemy pool.
        Game().Pool(TaskPoolId::Enemies).DeleteAll();
    }
}

TEST_F(Enemy2Test, TheDragonflyMayGoFurtherDownThanTheRest) {
    // Both are updated once at y 650, then moved to 800 and updated again; only the dragonfly
    // still has alive equal to 1.
    for (const auto& [kind, staysAt800] : {std::pair{ENEMY2_BIG_DRAGONFLY, true}, std::pair{ENEMY2_MIDDLE_TURTLE, false}}) {
        CEnemy2* e = Make(kind, -1, -1, 400.0f, 650.0f);
        e->Update();
        e->y = 800.0f;
        e->Update();
        EXPECT_EQ(e->alive == 1, staysAt800) << kind;
    }
}

TEST_F(Enemy2Test, TheDragonflyFiresFromItsFourSideGunsOnEvenFrames) {
    PutShip(400.0f, 550.0f);
    CEnemy2* e = Make(ENEMY2_BIG_DRAGONFLY, AddMoves({Move(0, 0, 90.0f, 0.0f)}), -1);
    // The heading of 90° comes from the first move step as soon as the enemy is made.
    EXPECT_FLOAT_EQ(e->angle, 90.0f * kDeg);
    e->frame = 1;
    e->Shoot();
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 0);
    e->frame = 2;
    e->Shoot();
    const auto rods = Objects<CBulletBase>(TaskPoolId::EnemyBullets);
    ASSERT_EQ(rods.size(), 4u);
    // Facing down, the guns sit where the body's frame puts them, the right
    // pair firing to the right and the left pair to the left.
    const float guns[4][2] = {{486.0f, 298.0f}, {314.0f, 298.0f}, {475.0f, 344.0f}, {325.0f, 344.0f}};
    for (size_t i = 0; i < rods.size(); ++i) {
        EXPECT_NEAR(rods[i]->x, guns[i][0], 1e-2) << i;
        EXPECT_NEAR(rods[i]->y, guns[i][1], 1e-2) << i;
        EXPECT_EQ(rods[i]->type, 1002);
        EXPECT_EQ(rods[i]->damage, 10);
        const float heading = DegreesBetween(rods[i]->angle, 0.0f);
        if (guns[i][0] > 400.0f) {
            // The right-hand rods head within 20° of straight right, the left-hand ones within 20°
            // of straight left, and each rod's speed falls between 4 and 7.
            EXPECT_TRUE(heading >= -20.01f && heading <= 20.01f) << i << " " << heading;
        } else {
            EXPECT_TRUE(std::fabs(heading) >= 159.99f) << i << " " << heading;
        }
        EXPECT_TRUE(rods[i]->speed >= 4.0f && rods[i]->speed <= 7.0f) << rods[i]->speed;
    }
}

TEST_F(Enemy2Test, TheBigOnesTurnTheBulletsIntoScoreItemsWhenTheyFall) {
    struct Case {
        int32_t kind;
        int bullets;
        size_t items;
        float value;  // all items together
    };
    // The dragonfly makes one item for every s bullets (s = bullets / 150 + 1)
    // and, for the bullets between, items worth the remainder.
    const Case cases[] = {{ENEMY2_BIG_HAWK, 10, 10, 0.5f}, {ENEMY2_BIG_DRAGONFLY, 10, 10, 0.5f},
                          {ENEMY2_BIG_DRAGONFLY, 300, 300, 30.0f}};
    for (const Case& c : cases) {
        Game().Pool(TaskPoolId::Effects).DeleteAll();
        // The bullets are spread one pixel apart along x and must all be gone from the enemy
        // bullet pool after the explosion.
        for (int i = 0; i < c.bullets; ++i) new CBulletC(100.0f + i, 100.0f, 0.0f, 0.0f, 10, 1, 0);
        CEnemy2* e = Make(c.kind, -1, -1);
        e->Explode();
        EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 0) << c.kind;
        const auto items = ObjectsOf<CItem>(TaskPoolId::Effects);
        float total = 0.0f;
        for (CItem* item : items) total += item->value;
        EXPECT_EQ(items.size(), c.items) << c.kind << " " << c.bullets;
        EXPECT_NEAR(total, c.value, 1e-3) << c.kind << " " << c.bullets;
    }
}

// At 0 hp the first update clears alive but still returns true. Two more updates return true, and
// the fourth returns false.
TEST_F(Enemy2Test, KilledItLingersThreeUpdates) {
    CEnemy2* e = Make(ENEMY2_SMALL_RED, -1, -1);
    e->hp = 0;
    EXPECT_TRUE(e->Update());
    EXPECT_EQ(e->alive, 0);
    EXPECT_TRUE(e->Update());
    EXPECT_TRUE(e->Update());
    EXPECT_FALSE(e->Update());
    // The dead enemy is removed from the pool before the test ends.
    Game().Pool(TaskPoolId::Enemies).DeleteAll();
}

}  // namespace
