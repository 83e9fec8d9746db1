// Steered bullets: each class's course at a few frames, the slowed frame, the
// scroll lock and the spiral's fixed angle.
#include <functional>
#include <vector>

#include "stage/stage_test.h"
#include "stage/steered_bullets.h"

namespace {

constexpr float kQuarter = 1.5707964f;

class SteeredBulletTest : public stage_test::StageTest {
protected:
    void UpdateBullets() { Game().Pool(TaskPoolId::EnemyBullets).UpdateAll(); }
};

struct Checkpoint {
    int frames;  // updates run so far
    float x, y;
};

struct Course {
    const char* name;
    std::function<CBulletBase*()> make;
    std::vector<Checkpoint> points;
};

TEST_F(SteeredBulletTest, EachBulletFollowsItsCourse) {
    const std::vector<Course> courses = {
        // Accelerating straight: the velocity grows, the speed field does not.
        {"course C accelerating",
         [] { return new CCourseBulletC(100, 100, 2, 0.1f, 0, 0, 0, 10, 1, 0); },
         {{1, 102.1f, 100}, {2, 104.3f, 100}, {10, 125.5f, 100}}},
        // Turning a quarter a frame at speed 10: a square back to the start.
        {"course R turning",
         [] { return new CCourseBulletR(100, 100, 10, 0, 0, kQuarter, 0, 10, 1001, 0); },
         {{1, 100, 110}, {2, 90, 110}, {3, 90, 100}, {4, 100, 100}}},
        // Slows by 1 a frame from 3, halts at 0, then speeds up by 0.5 from age 5.
        {"accel stops at zero",
         [] { return new CAccelBulletC(100, 100, 3, 0, 0.5f, -1.0f, 0, 0, 5, -1, 1, 1, 0); },
         {{1, 102, 100}, {2, 103, 100}, {5, 103, 100}, {6, 103.5f, 100}, {7, 104.5f, 100}}},
        // The same slowing, but a later second acceleration: never below speed 1.
        {"accel floor of 1",
         [] { return new CAccelBulletC(100, 100, 3, 0, -1.0f, 0.5f, 0, 5, 0, -1, 0, 1, 0); },
         {{1, 102, 100}, {2, 103, 100}, {4, 105, 100}, {6, 107.5f, 100}}},
        // Weaving a quarter phase a frame, 10 pixels either side of its line.
        {"sine",
         [] { return new CSinBullet(100, 100, 2, 0, 10, kQuarter); },
         {{1, 102, 110}, {2, 104, 100}, {3, 106, 90}, {4, 108, 100}}},
        // Circling outwards from its centre, the distance growing 6, 13, 21.
        {"spiral",
         [] { return new CAngleVBullet(400, 300, 0, kQuarter, 5, 1, 10, 1); },
         {{1, 400, 306}, {2, 387, 300}, {3, 400, 279}}},
    };
    for (const Course& course : courses) {
        SCOPED_TRACE(course.name);
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
        CBulletBase* bullet = course.make();
        ASSERT_NE(bullet, nullptr);
        int frames = 0;
        for (const Checkpoint& point : course.points) {
            while (frames < point.frames) {
                UpdateBullets();
                ++frames;
            }
            SCOPED_TRACE(point.frames);
            ASSERT_EQ(Live(TaskPoolId::EnemyBullets), 1);
            EXPECT_NEAR(bullet->x, point.x, 1e-3f);
            EXPECT_NEAR(bullet->y, point.y, 1e-3f);
        }
    }
}

TEST_F(SteeredBulletTest, ASlowedFrameTurnsFullyButAcceleratesAQuarter) {
    auto* bullet = new CCourseBulletC(100, 100, 2, 0.4f, 0, 0.05f, 0, 10, 1, 0);
    bullet->slowDivisor = 4;
    UpdateBullets();
    EXPECT_FLOAT_EQ(bullet->angle, 0.05f);
    EXPECT_FLOAT_EQ(bullet->speed, 2.1f);
    EXPECT_EQ(bullet->slowDivisor, 1);
    UpdateBullets();
    EXPECT_FLOAT_EQ(bullet->angle, 0.1f);
    EXPECT_FLOAT_EQ(bullet->speed, 2.5f);
}

TEST_F(SteeredBulletTest, AScrollLockedBulletLosesTheDrift) {
    Game().stageNo = 3;
    Game().stage3Scenery.driftY = 2.0f;
    auto* locked = new CCourseBulletC(100, 100, 1, 0, kQuarter, 0, 1, 10, 1, 0);
    auto* free = new CCourseBulletC(200, 100, 1, 0, kQuarter, 0, 0, 10, 1, 0);
    for (int i = 0; i < 3; ++i) UpdateBullets();
    EXPECT_NEAR(free->y - locked->y, 6.0f, 1e-4f);
    // Slowed by 5 or more, it no longer follows the scroll.
    locked->slowDivisor = 5;
    free->slowDivisor = 5;
    UpdateBullets();
    EXPECT_NEAR(free->y - locked->y, 6.0f, 1e-4f);
    // Slowed by 4 (D.Prognosis), it follows a quarter of the scroll.
    locked->slowDivisor = 4;
    free->slowDivisor = 4;
    UpdateBullets();
    EXPECT_NEAR(free->y - locked->y, 6.5f, 1e-4f);
}

// The phase wraps below 2π and is then raised by 2π when it is 0 or below:
// a phase that comes to exactly 0 stands at 2π.
TEST_F(SteeredBulletTest, TheSinePhaseWrapsIntoAboveZeroUpTo2Pi) {
    constexpr float kTwoPi = 6.2831854820251465f;
    struct PhaseCase {
        float step;
        float phase;  // after one update
    };
    for (const PhaseCase& c : {PhaseCase{0.0f, kTwoPi}, PhaseCase{-0.5f, kTwoPi - 0.5f}, PhaseCase{1.0f, 1.0f},
                               PhaseCase{kTwoPi, kTwoPi}, PhaseCase{kTwoPi + 0.5f, 0.5f}}) {
        SCOPED_TRACE(c.step);
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
        auto* bullet = new CSinBullet(400, 300, 0, 0, 10, c.step);
        UpdateBullets();
        EXPECT_NEAR(bullet->phase, c.phase, 1e-5f);
    }
}

// The accelerating bullet turns while its age is at most the turn's end
// frame (that frame included) and only while it moves.
TEST_F(SteeredBulletTest, TheAcceleratingBulletTurnsUpToItsTurnEndFrame) {
    struct TurnCase {
        float speed;
        int32_t turnEnd;
        int updates;
        float angle;
    };
    const TurnCase cases[] = {{2, 3, 3, 0.3f}, {2, 3, 4, 0.4f}, {2, 3, 8, 0.4f}, {2, 0, 3, 0.1f},
                              {2, -1, 3, 0.0f}, {0, 3, 3, 0.0f}};
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << " " << c.turnEnd << " " << c.updates);
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
        // Its acceleration stays 0: the second one from age 0, the first at 100.
        auto* bullet = new CAccelBulletC(400, 300, c.speed, 0, 0, 0, 0.1f, 0, 100, c.turnEnd, 0, 1, 0);
        for (int i = 0; i < c.updates; ++i) UpdateBullets();
        EXPECT_NEAR(bullet->angle, c.angle, 1e-5f);
    }
}

TEST_F(SteeredBulletTest, TheSpiralIgnoresTurnsAndRedirections) {
    auto* spiral = new CAngleVBullet(400, 300, 0, 0, 10, 0, 10, 1);
    spiral->SetAngle(1.0f);
    spiral->SetVX(50.0f);
    spiral->SetVY(50.0f);
    UpdateBullets();
    EXPECT_FLOAT_EQ(spiral->angle, 0.0f);
    EXPECT_NEAR(spiral->x, 410.0f, 1e-4f);
    EXPECT_NEAR(spiral->y, 300.0f, 1e-4f);
}

TEST_F(SteeredBulletTest, ASteeredBulletStillHitsTheShipBeforeItMoves) {
    auto* ship = new stage_test::TestTarget(100, 100, 2);
    new CSinBullet(100, 100, 2, 0, 10, kQuarter);
    UpdateBullets();
    EXPECT_EQ(ship->hits, 1);
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 0);
}

}  // namespace
