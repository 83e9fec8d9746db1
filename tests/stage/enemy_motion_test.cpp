// The thirteen motions of the stage-script enemies, each against a few
// updates of expected positions.
#include <cmath>

#include "stage/enemy.h"
#include "stage_test.h"

namespace {

// The spawn point of every enemy Make builds unless a test passes its own; every expected position
// below is written as an offset from it.
constexpr float kX = 400.0f;
constexpr float kY = 100.0f;

class EnemyMotionTest : public stage_test::StageTest {
protected:
    // Builds a small enemy with the given motion, its three parameters and SHOT_NO, so only
    // movement is tested; the enemy is made with new and never deleted here.
    CEnemy* Make(int32_t motion, float m1, float m2, float m3, float x = kX, float y = kY) {
        return new CEnemy(ENEMY_SMALL, x, y, 1000, motion, m1, m2, m3, SHOT_NO, 1, 0, 0, 0);
    }
    // Runs the enemy's own update n times.
    static void Step(CEnemy* enemy, int n) {
        for (int i = 0; i < n; ++i) enemy->Update();
    }
};

// One expected position; updates counts every update since the enemy was made, not since the
// previous checkpoint.
struct Checkpoint {
    int updates;
    float x, y;
};

struct MotionCase {
    const char* name;
    int32_t motion;
    float m1, m2, m3;
    std::vector<Checkpoint> points;
};

TEST_F(EnemyMotionTest, EachMotionFollowsItsPath) {
    const float r2 = std::sqrt(2.0f);
    // Worked numbers: parabola moves 5 across each update while its fall speed grows by m3 before
    // each move, so y gains 0.5 after one update and 0.5 + 1 + 1.5 + 2 = 5 after four; sin reaches
    // +m3 at update 31 and -m3 at 91, a 120-update swing; bend3 falls 2 an update for 9 updates,
    // stands until 81, then by 83 has moved 0.5 along 120 degrees (x -0.433, y -0.25).
    const std::vector<MotionCase> cases = {
        {"straight down at 2", MOTION_STRAIGHT, 0, 2, 0, {{1, kX, kY + 2}, {10, kX, kY + 20}}},
        {"straight to the left", MOTION_STRAIGHT, 90, 3, 0, {{10, kX - 30, kY}}},
        {"stay", MOTION_STAY, 3, 60, 0, {{60, kX, kY + 180}, {100, kX, kY + 180}}},
        {"fort straight", MOTION_FORT_STRAIGHT, 0, 0.5f, 0, {{10, kX, kY + 5}}},
        {"sin", MOTION_SIN, 0, 1, 10, {{31, kX + 10, kY + 31}, {61, kX, kY + 61}, {91, kX - 10, kY + 91}}},
        {"parabola", MOTION_PARABOLA, -90, 5, 0.5f, {{1, kX + 5, kY + 0.5f}, {4, kX + 20, kY + 5}}},
        {"bend", MOTION_BEND, 0, 10, 90, {{10, kX, kY + 50}, {20, kX - 50, kY + 50}}},
        {"fixed bend", MOTION_FIXED_BEND, 10, 0, 0, {{10, kX - 5, kY}, {20, kX - 5 - 10 * r2, kY - 10 * r2}}},
        {"bend2", MOTION_BEND2, 0, 10, -90, {{10, kX, kY + 30}, {60, kX, kY + 30}, {70, kX + 30, kY + 30}}},
        {"bend3", MOTION_BEND3, 0, 4, 0.5f, {{9, kX, kY + 18}, {81, kX, kY + 18}, {83, kX - 0.4330127f, kY + 17.75f}}},
        {"bend4", MOTION_BEND4, 0, 1, 90, {{10, kX, kY + 55}, {81, kX, kY + 55}, {83, kX - 1, kY + 55}}},
        {"unknown", 99, 5, 5, 5, {{10, kX, kY}}},
    };
    for (const MotionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's enemy so each case starts from an empty pool.
        Game().Pool(TaskPoolId::Enemies).DeleteAll();
        CEnemy* enemy = Make(c.motion, c.m1, c.m2, c.m3);
        // Checkpoints are cumulative, so only the difference from the last one is stepped; the
        // 2e-3 tolerance absorbs float drift over up to 100 updates.
        int done = 0;
        for (const Checkpoint& p : c.points) {
            Step(enemy, p.updates - done);
            done = p.updates;
            EXPECT_NEAR(enemy->x, p.x, 2e-3) << "after " << p.updates;
            EXPECT_NEAR(enemy->y, p.y, 2e-3) << "after " << p.updates;
        }
    }
}

TEST_F(EnemyMotionTest, StraightStopsFiringBelowTheLine) {
    // Spawned five above the firing line at y 500 and moving 2 an update, so the fourth update is
    // the first taken from below the line.
    CEnemy* enemy = Make(MOTION_STRAIGHT, 0, 2, 0, kX, 495.0f);
    Step(enemy, 3);  // y 495, 497, 499 before each step
    EXPECT_EQ(enemy->mayFire, 1);
    Step(enemy, 1);  // y 501
    EXPECT_EQ(enemy->mayFire, 0);
}

TEST_F(EnemyMotionTest, StayReturnStopsWaitsAndClimbs) {
    // m1 = 120 is the wait; the test reads motionWork[0] as the phase (0 moving, 1 stopped, 2
    // climbing) and motionWork[1] as the update at which it stopped.
    CEnemy* enemy = Make(MOTION_STAY_RETURN, 120, 0, 0);
    Step(enemy, 70);
    EXPECT_FLOAT_EQ(enemy->motionWork[0], 0.0f);
    Step(enemy, 1);  // update t = 70: the speed falls below 0
    EXPECT_FLOAT_EQ(enemy->motionWork[0], 1.0f);
    EXPECT_FLOAT_EQ(enemy->motionWork[1], 70.0f);
    const float stopped = enemy->y;
    Step(enemy, 120);  // through t = 190, where it turns
    EXPECT_FLOAT_EQ(enemy->y, stopped);
    EXPECT_FLOAT_EQ(enemy->motionWork[0], 2.0f);
    Step(enemy, 1);  // t = 191: up by 0.1
    EXPECT_NEAR(enemy->y, stopped - 0.1f, 1e-4);
    // The climb speed grows by 0.1 each update, so the second climbing update adds 0.2, 0.3 in
    // all.
    Step(enemy, 1);
    EXPECT_NEAR(enemy->y, stopped - 0.3f, 1e-4);
}

TEST_F(EnemyMotionTest, StayReturnWithAShortWaitTurnsWithoutStopping) {
    // With a wait of 30 or 0 the enemy must never enter the stopped phase 1, and after 200 updates
    // it must be higher (smaller y) than the lowest point it reached.
    for (float wait : {30.0f, 0.0f}) {
        CEnemy* enemy = Make(MOTION_STAY_RETURN, wait, 0, 0);
        float lowest = enemy->y;
        for (int i = 0; i < 200; ++i) {
            enemy->Update();
            EXPECT_NE(enemy->motionWork[0], 1.0f) << wait;
            // y grows downwards, so the largest y seen is the lowest point.
            lowest = std::max(lowest, enemy->y);
        }
        EXPECT_LT(enemy->y, lowest) << wait;
    }
}

TEST_F(EnemyMotionTest, HomingSnapsOntoTheAimAndOtherwiseTurnsOneDegree) {
    PutShip(kX, kY + 300.0f);  // straight below: within 10 degrees
    // m1 = 1 is the starting speed and m2 = 0.5 is added before each move, so three updates cover
    // 1.5 + 2 + 2.5; the heading starts at π/2, straight down.
    CEnemy* below = Make(MOTION_PLAYER_HOMING, 1, 0.5f, 0);
    Step(below, 3);
    EXPECT_NEAR(below->angle, 1.5707964f, 1e-5);
    EXPECT_NEAR(below->y, kY + 1.5f + 2.0f + 2.5f, 1e-4);

    PutShip(kX + 300.0f, kY);  // to the right: turn toward 0, one degree a frame
    CEnemy* turning = Make(MOTION_PLAYER_HOMING, 1, 0, 0);
    Step(turning, 5);
    // One degree is 0.01745329 radians; a ship to the right lowers the angle toward 0 and one to
    // the left raises it.
    EXPECT_NEAR(turning->angle, 1.5707964f - 5 * 0.01745329f, 1e-4);
    PutShip(kX - 300.0f, kY);  // to the left: the other way
    CEnemy* other = Make(MOTION_PLAYER_HOMING, 1, 0, 0);
    Step(other, 5);
    EXPECT_NEAR(other->angle, 1.5707964f + 5 * 0.01745329f, 1e-4);
}

// Both homing motions, standing (speed 0) in a frame where they home: the
// aim (plus the offset m3, in degrees) is taken at once when it is less than
// 10 degrees off, else the heading turns one degree toward it.
TEST_F(EnemyMotionTest, HomingSnapsWithinTenDegreesAndAddsItsOffset) {
    constexpr float kDeg = 3.1415927f / 180.0f;
    struct Case {
        const char* name;
        float aimDegrees, offset, heading;  // heading after one update
    };
    // The heading starts at 90 degrees: an aim of 99 is 9 off and taken, 101 is 11 off so the
    // heading only moves to 91, and an aim of 90 with offset -12 becomes 78, 12 off, so it turns
    // to 89.
    const Case cases[] = {
        {"9 degrees off: snaps", 99, 0, 99},   {"11 degrees off: turns", 101, 0, 91},
        {"11 the other way", 79, 0, 89},       {"offset +5 added", 90, 5, 95},
        {"offset -12 added, then turns", 90, -12, 89},
    };
    for (int32_t motion : {MOTION_PLAYER_HOMING, MOTION_PLAYER_HOMING2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (motion == MOTION_PLAYER_HOMING ? " (homing)" : " (homing2)"));
            PutShip(kX + 300.0f * std::cos(c.aimDegrees * kDeg), kY + 300.0f * std::sin(c.aimDegrees * kDeg));
            CEnemy* enemy = Make(motion, 0, 0, c.offset);
            // Setting frame directly puts the single update in a homing frame without running the
            // earlier ones.
            enemy->frame = motion == MOTION_PLAYER_HOMING ? 1 : 150;  // homing2 homes from 150 on
            enemy->Update();
            EXPECT_NEAR(enemy->angle, c.heading * kDeg, 1e-4);
        }
    }
}

// The motions that keep mayFire up to date set it from y before the step
// (at most 500: 1), only in the frames they say; the others leave it.
TEST_F(EnemyMotionTest, MayFireFollowsTheLineWhereTheMotionsSetIt) {
    struct Case {
        const char* name;
        int32_t motion, t;
        float y;
        int mayFire;  // after one update from mayFire 1
    };
    // y 500 keeps mayFire at 1 and 501 clears it; plain homing sets it through frame 999 only,
    // homing2 from 150 through 1000, and stay and bend leave it at 1 even below the line.
    const Case cases[] = {
        {"straight on the line", MOTION_STRAIGHT, 0, 500, 1},
        {"straight below", MOTION_STRAIGHT, 0, 501, 0},
        {"sin on the line", MOTION_SIN, 0, 500, 1},
        {"sin below", MOTION_SIN, 5, 501, 0},
        {"homing below", MOTION_PLAYER_HOMING, 999, 501, 0},
        {"homing at 1000 no longer", MOTION_PLAYER_HOMING, 1000, 501, 1},
        {"homing2 before 150", MOTION_PLAYER_HOMING2, 149, 501, 1},
        {"homing2 at 150", MOTION_PLAYER_HOMING2, 150, 501, 0},
        {"homing2 at 1000", MOTION_PLAYER_HOMING2, 1000, 501, 0},
        {"homing2 after 1000", MOTION_PLAYER_HOMING2, 1001, 501, 1},
        {"stay never", MOTION_STAY, 0, 501, 1},
        {"bend never", MOTION_BEND, 0, 501, 1},
    };
    PutShip(kX, 590.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game().Pool(TaskPoolId::Enemies).DeleteAll();
        CEnemy* enemy = Make(c.motion, 0, 0, 0, kX, c.y);
        // frame is set directly so the one update runs as stage time t of the case.
        enemy->frame = c.t;
        enemy->Update();
        EXPECT_EQ(enemy->mayFire, c.mayFire);
    }
}

TEST_F(EnemyMotionTest, HomingStandsDeadAtFrameThousandButStillFires) {
    PutShip(kX, kY + 300.0f);
    // Unlike Make, this enemy aims bullets at the ship, so live enemy bullets show it kept
    // shooting while standing.
    CEnemy* enemy = new CEnemy(ENEMY_SMALL, kX, kY, 10, MOTION_PLAYER_HOMING, 1, 0, 0, SHOT_AIM_PLAYER, 10, 3, 0, 0);
    Step(enemy, 2);
    // From frame 1000 on plain homing stops moving, so the position after 20 more updates must
    // equal the one taken here.
    enemy->frame = 1000;
    const float x = enemy->x;
    const float y = enemy->y;
    Step(enemy, 20);
    EXPECT_FLOAT_EQ(enemy->x, x);
    EXPECT_FLOAT_EQ(enemy->y, y);
    EXPECT_GT(Live(TaskPoolId::EnemyBullets), 0);
}

TEST_F(EnemyMotionTest, SecondHomingComesDownStopsThenChasesAtItsTopSpeed) {
    PutShip(kX, kY + 400.0f);
    // m1 = 4 caps the chase speed and m2 = 1 is its gain per update, after a 200-pixel descent
    // over the first 100 updates.
    CEnemy* enemy = Make(MOTION_PLAYER_HOMING2, 4, 1, 0);
    Step(enemy, 100);
    EXPECT_FLOAT_EQ(enemy->y, kY + 200.0f);
    Step(enemy, 50);  // t = 100 to 149: standing
    EXPECT_FLOAT_EQ(enemy->y, kY + 200.0f);
    Step(enemy, 10);  // speeds 1, 2, 3, 4, then held at 4
    EXPECT_NEAR(enemy->y, kY + 200.0f + 1 + 2 + 3 + 4 * 7, 1e-3);
}

}  // namespace
