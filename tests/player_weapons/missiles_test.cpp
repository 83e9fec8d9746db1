// a.stinger's missiles: the launch, the spin round to the target, the flight
// and the burst on the first hit.
#include "core/math_helpers.h"
#include "player/missiles.h"
#include "weapons_fixture.h"

namespace weapons_test {
namespace {

// The heading that moves a missile toward smaller y: the straight-ahead case expects its first
// flight step to be dx 0, dy -1.4.
constexpr float kUp = 3.0f * kPi / 2.0f;

class Missiles : public WeaponsTest {};

TEST_F(Missiles, CourseAtFramesFifteenAndThirty) {
    struct CourseCase {
        const char* name;
        float targetX;
        float targetY;
        float heading;  // after the spin
        float dx;       // the flight's first step
        float dy;
    };
    const CourseCase cases[] = {
        {"target straight ahead: one full turn, on up", 400.0f, 0.0f, kUp, 0.0f, -1.4f},
        {"target to the right: swings round to it", 800.0f, 420.0f, 0.0f, 1.4f, 0.0f},
    };
    for (const CourseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The fifth argument is the boost delay; 0 here, so the boost comes on the first flight
        // frame.
        CMissile* missile = new CMissile(400.0f, 600.0f, kUp, 3.0f, 0, c.targetX, c.targetY);
        ASSERT_NE(missile, nullptr);
        // Fifteen updates carry it from y 600 to y 420 with no sideways drift, whatever the
        // target.
        Run(missile, 15);
        EXPECT_NEAR(missile->GetX(), 400.0f, 1e-3);
        EXPECT_NEAR(missile->GetY(), 420.0f, 1e-3);
        // Standing through the aim, turning 24° a frame on top of its turn.
        float turned = 0.0f;
        // Each frame's signed turn is normalized before it is summed, so crossing the 0/2π seam
        // counts as a small step and the total shows whether a full turn was made.
        for (int f = 15; f < 30; ++f) {
            const float before = missile->GetAngle();
            missile->Update();
            float step = missile->GetAngle() - before;
            NormalizeAngle(&step);
            turned += step;
        }
        EXPECT_NEAR(missile->GetY(), 420.0f, 1e-3);
        // AngleDistance compares headings whatever their winding, so 0 and 2π count as the same.
        EXPECT_NEAR(AngleDistance(missile->GetAngle(), c.heading), 0.0f, 1e-3);
        EXPECT_GE(turned, 2.0f * kPi - 1e-3);
        // Frame 30: speed 1 along the heading, and with no delay the boost at once.
        missile->Update();
        EXPECT_NEAR(missile->GetX() - 400.0f, c.dx, 1e-3);
        EXPECT_NEAR(missile->GetY() - 420.0f, c.dy, 1e-3);
        delete missile;
    }
}

// A puff (kind 3) where the missile stands, with its heading, on every
// frame divisible by 3.
TEST_F(Missiles, PuffsEveryThirdFrame) {
    CMissile* missile = new CMissile(400.0f, 500.0f, kUp, 2.0f, 0, 400.0f, 100.0f);
    // Effects left from earlier setup are dropped, so only the updates' own effects are counted.
    ClearPool(TaskPoolId::Effects);
    std::vector<int> puffs;
    for (int f = 0; f < 10; ++f) {
        // The position is read before the update because the puff is expected where the missile
        // stood, not where it moved to.
        const float x = missile->x;
        const float y = missile->y;
        missile->Update();
        for (CEffectBase* e : ObjectsOf<CEffectBase>(TaskPoolId::Effects)) {
            if (e->kind != 3) continue;
            puffs.push_back(f);
            EXPECT_EQ(e->x, x);
            EXPECT_EQ(e->y, y);
        }
        // Clearing after each frame ties every kind-3 effect found to the frame that made it.
        ClearPool(TaskPoolId::Effects);
    }
    EXPECT_EQ(puffs, (std::vector<int>{0, 3, 6, 9}));
    delete missile;
}

TEST_F(Missiles, BoostWaitsForItsDelay) {
    // A boost delay of 5 keeps it at speed 1 for that many frames after the spin.
    CMissile* missile = new CMissile(400.0f, 600.0f, kUp, 3.0f, 5, 400.0f, 0.0f);
    // Thirty-one updates bring it through frame 30, its first frame of flight.
    Run(missile, 31);
    const float y30 = missile->GetY();
    missile->Update();
    EXPECT_NEAR(y30 - missile->GetY(), 1.0f, 1e-3);  // frames 31 to 34 still at speed 1
    Run(missile, 3);
    const float y34 = missile->GetY();
    missile->Update();
    // Frame 35: the delay is over and the step grows to 1.4.
    EXPECT_NEAR(y34 - missile->GetY(), 1.4f, 1e-3);
    delete missile;
}

TEST_F(Missiles, HitsEveryEnemyItOverlapsThenBursts) {
    TestEnemy* ahead = new TestEnemy(400.0f, 260.0f, 1000, 5);   // 40 ahead: inside 40 + 5
    TestEnemy* behind = new TestEnemy(400.0f, 340.0f, 1000, 5);
    TestEnemy* beside = new TestEnemy(413.0f, 300.0f, 1000, 5);  // 13 across: outside 7 + 5
    CMissile* missile = new CMissile(400.0f, 300.0f, kUp, 3.0f, 0, 400.0f, 0.0f);
    // The first update already overlaps two enemies, so it returns false: the missile ends there.
    EXPECT_FALSE(missile->Update());
    EXPECT_EQ(ahead->hits, 1);
    EXPECT_EQ(behind->hits, 1);
    EXPECT_EQ(beside->hits, 0);
    // One kind-29 burst effect for each enemy hit.
    EXPECT_EQ(EffectsOfKind(29).size(), 2u);
    delete missile;
}

TEST_F(Missiles, ADyingEnemyTakesNoSecondMissile) {
    TestEnemy* enemy = new TestEnemy(400.0f, 290.0f, 10, 5);
    CMissile* first = new CMissile(400.0f, 300.0f, kUp, 3.0f, 0, 400.0f, 0.0f);
    CMissile* second = new CMissile(400.0f, 300.0f, kUp, 3.0f, 0, 400.0f, 0.0f);
    EXPECT_FALSE(first->Update());
    // The first missile leaves the enemy dying, so the second finds nothing to hit and its update
    // keeps it alive.
    EXPECT_TRUE(second->Update());
    EXPECT_EQ(enemy->hits, 1);
    delete first;
    delete second;
}

TEST_F(Missiles, BossCircleAndBox) {
    struct BossCase {
        const char* name;
        bool box;
        float bossY;
        bool hit;
    };
    const BossCase cases[] = {
        {"circle of 10, 39 ahead", false, 261.0f, true},
        {"circle of 10, 41 ahead", false, 259.0f, false},
        {"box beside the body", true, 300.0f, true},
    };
    for (const BossCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClearPool(TaskPoolId::Bosses);
        TestBoss* boss = c.box ? new TestBoss(400.0f, c.bossY, 60, true, 60, -30, -30)
                               : new TestBoss(400.0f, c.bossY, 10);
        CMissile* missile = new CMissile(400.0f, 300.0f, kUp, 3.0f, 0, 400.0f, 0.0f);
        // HitTest returns false in every case; a hit shows only in the boss's count and the
        // missile's alive flag.
        EXPECT_FALSE(missile->HitTest(boss));
        EXPECT_EQ(boss->hits, c.hit ? 1 : 0);
        EXPECT_EQ(missile->alive, c.hit ? 0 : 1);
        delete missile;
    }
}

TEST_F(Missiles, StingerAfterChaserLaunchesNinePairs) {
    ReadyShip(400.0f, 400.0f);
    // Chaser first, then stinger; the second launch puts 18 missiles in the player-shot pool.
    Keys({"c", "cd", "c", "cd", "cs", "c", "cs"});
    EXPECT_EQ(ObjectsOf<CMissile>(TaskPoolId::PlayerShots).size(), 18u);
}

}  // namespace
}  // namespace weapons_test
