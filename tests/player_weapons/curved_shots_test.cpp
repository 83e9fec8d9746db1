// a.chaser's homing lasers: the curve they follow, the trail that grows
// behind them, and the hits of every trail point on enemies and bosses.
#include "platform/null/recorder.h"
#include "player/curved_shots.h"
#include "weapons_fixture.h"

namespace weapons_test {
namespace {

class HomingLasers : public WeaponsTest {
protected:
    // A laser that stands on (x, y): all three points there.
    static CHomingLaser* StillLaser(float x, float y, int32_t power = 1) {
        return new CHomingLaser(10, power, 2.0f, x, y, x, y, x, y);
    }
};

TEST_F(HomingLasers, LiveInTheCurvedShotPool) {
    const int shots = Game().Pool(TaskPoolId::PlayerShots).LiveCount();
    CHomingLaser* laser = StillLaser(400.0f, 300.0f);
    ASSERT_NE(laser, nullptr);
    EXPECT_EQ(Game().Pool(TaskPoolId::CurvedShots).LiveCount(), 1);
    EXPECT_EQ(Game().Pool(TaskPoolId::PlayerShots).LiveCount(), shots);
    EXPECT_EQ(laser->kind, SHOT_HOMING);
    EXPECT_EQ(laser->pierce, 1);
    // Only the laser's own update ends it.
    laser->SetAlive(0);
    EXPECT_EQ(laser->alive, 1);
}

TEST_F(HomingLasers, TrailGrowsOneAFrameUpToNine) {
    const struct {
        int updates;
        int32_t trail;
    } cases[] = {{1, 0}, {2, 1}, {5, 4}, {10, 9}, {15, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.updates);
        CHomingLaser* laser = StillLaser(400.0f, 300.0f);
        Run(laser, c.updates);
        EXPECT_EQ(laser->trailCount, c.trail);
        delete laser;
    }
}

TEST_F(HomingLasers, FollowsTheCurvePastItsEndThenDiesTwentyFramesAfterLeaving) {
    // A straight curve: P(t) = (100 + 200 t, 300), standing one frame behind.
    CHomingLaser* laser = new CHomingLaser(10, 1, 2.0f, 100.0f, 300.0f, 200.0f, 300.0f, 300.0f, 300.0f);
    Run(laser, 12);
    EXPECT_FLOAT_EQ(laser->GetX(), 300.0f);
    Run(laser, 10);
    EXPECT_FLOAT_EQ(laser->GetX(), 500.0f);
    EXPECT_NEAR(laser->GetAngle(), 0.0f, 1e-4);
    int updates = 22;
    while (laser->Update()) ++updates;
    ++updates;
    // Leaves past x 1100 on update 53, is removed 20 updates later.
    EXPECT_EQ(updates, 73);
    EXPECT_FLOAT_EQ(laser->GetX(), 1120.0f);
    delete laser;
}

TEST_F(HomingLasers, EveryTrailPointHitsAnEnemy) {
    TestEnemy* enemy = new TestEnemy(400.0f, 300.0f);
    CHomingLaser* laser = StillLaser(400.0f, 300.0f);
    std::vector<int> hits;
    for (int i = 0; i < 4; ++i) {
        laser->Update();
        hits.push_back(enemy->hits);
    }
    // No trail on the first frame, then 1, 2 and 3 points inside.
    EXPECT_EQ(hits, (std::vector<int>{0, 1, 3, 6}));
}

TEST_F(HomingLasers, EnemyReachIsStrict) {
    const struct {
        float x;
        int hits;
    } cases[] = {{413.0f, 0}, {412.9f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        ClearPool(TaskPoolId::Enemies);
        TestEnemy* enemy = new TestEnemy(c.x, 300.0f, 1000, 10);
        CHomingLaser* laser = StillLaser(400.0f, 300.0f);
        Run(laser, 2);
        EXPECT_EQ(enemy->hits, c.hits);
        delete laser;
    }
}

TEST_F(HomingLasers, ADyingEnemyIsNotHitAgainByTheOtherTrailPoints) {
    TestEnemy* enemy = new TestEnemy(400.0f, 300.0f, 3);
    CHomingLaser* laser = StillLaser(400.0f, 300.0f, 5);
    Run(laser, 6);
    EXPECT_EQ(enemy->hits, 1);
    EXPECT_LE(enemy->hp, 0);
}

TEST_F(HomingLasers, BossRulesCircleAgainstBox) {
    struct BossCase {
        const char* name;
        bool box;
        float bossX;
        float laserX;  // where the laser stands when it tests
        int hits;
    };
    const BossCase cases[] = {
        {"box: every trail point within 20 pixels", true, 415.0f, 400.0f, 3},
        {"box: 19.9 pixels off", true, 419.9f, 400.0f, 3},
        {"box: exactly 20 pixels off", true, 420.0f, 400.0f, 0},
        {"box: 21 pixels off, whatever its box", true, 421.0f, 400.0f, 0},
        {"circle: the laser inside it", false, 400.0f, 400.0f, 3},
        {"circle: trail inside, the laser outside", false, 400.0f, 450.0f, 0},
    };
    for (const BossCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClearPool(TaskPoolId::Bosses);
        // A box 200 × 200 about its centre; a circle of radius 30.
        TestBoss* boss = c.box ? new TestBoss(c.bossX, 300.0f, 200, true, 200, -100, -100)
                               : new TestBoss(c.bossX, 300.0f, 30);
        CHomingLaser* laser = StillLaser(400.0f, 300.0f);
        Run(laser, 4);  // three trail points on (400, 300), hits so far: 0 + 1 + 2 or none
        const int before = boss->hits;
        laser->x = c.laserX;
        EXPECT_FALSE(laser->HitTest(boss));
        EXPECT_EQ(boss->hits - before, c.hits);
        // The target saw the hit on the trail point; the laser is put back.
        if (c.hits > 0) {
            EXPECT_FLOAT_EQ(boss->hitX, 400.0f);
        }
        EXPECT_FLOAT_EQ(laser->GetX(), c.laserX);
        delete laser;
    }
}

// The ribbon's sheet alternates every two frames: laser_b, laser_b,
// laser_w, laser_w, ...; nothing is drawn before the first update.
TEST_F(HomingLasers, TheRibbonSwitchesItsSheetEveryTwoFrames) {
    using platform::null::CallKind;
    using platform::null::Recorder;
    CImageTable& images = Game().images;
    for (int i = 0; i < 10; ++i) {
        images.laserB[i] = 7000 + i;
        images.laserW[i] = 8000 + i;
    }
    CHomingLaser* laser = new CHomingLaser(10, 1, 2.0f, 400.0f, 500.0f, 400.0f, 300.0f, 400.0f, 100.0f);
    struct SheetCase {
        int32_t frame;
        int headImage;  // -1: nothing drawn
    };
    const SheetCase cases[] = {{0, -1},   {1, 7000}, {2, 8000}, {3, 8000},
                               {4, 7000}, {5, 7000}, {6, 8000}, {9, 7000}};
    for (const SheetCase& c : cases) {
        SCOPED_TRACE(c.frame);
        laser->frame = c.frame;
        SetBlendMode(BLEND_ALPHA, 99);  // the ribbon sets no blend of its own
        Recorder::Start();
        laser->Draw(0.0f);
        Recorder::Stop();
        SetBlendMode(BLEND_NONE, 255);
        const auto quads = Recorder::Find(CallKind::DrawImageQuadF);
        if (c.headImage < 0) {
            EXPECT_TRUE(quads.empty());
            continue;
        }
        ASSERT_FALSE(quads.empty());
        EXPECT_EQ(quads[0].image, c.headImage);
        for (const auto& quad : quads) {
            EXPECT_EQ(quad.state.blendMode, BLEND_ALPHA);
            EXPECT_EQ(quad.state.blendParam, 99);
        }
    }
    delete laser;
}

TEST_F(HomingLasers, ChaserEnteredOnTheKeysLaunchesThem) {
    CPlayer* ship = ReadyShip(400.0f, 400.0f);
    ASSERT_NE(ship, nullptr);
    TestEnemy* enemy = new TestEnemy(400.0f, 150.0f);
    Keys({"c", "cd", "c", "cd", "cs"});
    std::vector<CHomingLaser*> lasers = ObjectsOf<CHomingLaser>(TaskPoolId::CurvedShots);
    // One aimed at the enemy and five at random points.
    ASSERT_EQ(lasers.size(), 6u);
    for (CHomingLaser* laser : lasers) EXPECT_EQ(laser->power, 5);
    Keys({"c*12"});
    EXPECT_GT(enemy->hits, 0);
}

}  // namespace
}  // namespace weapons_test
