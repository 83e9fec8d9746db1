// The coded events of stage 4 by stage time: the mid-boss windows, the
// bullets turned into items, the wall fields and their enemies, the drone
// formations, the waves of small enemies and the crossing drones.
#include <cmath>
#include <map>

#include "core/math_helpers.h"
#include "bosses/goki.h"
#include "effects/score_items.h"
#include "stage/enemy.h"
#include "stage/sp_enemy.h"
#include "stage/stage4_events.h"
#include "stage/stage4_walls.h"
#include "stage/standard_bullets.h"
#include "stage_test.h"

namespace {

float Deg(float d) { return d / 180.0f * 3.1415927f; }

class Stage4EventsTest : public stage_test::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        Game().stageNo = 4;
    }
    void Run(int32_t t) { EXPECT_EQ(RunStage4Events(t, &Game()), 0); }
    void Clear() {
        for (TaskPoolId id : {TaskPoolId::Enemies, TaskPoolId::Bosses, TaskPoolId::EnemyBullets, TaskPoolId::Effects}) {
            Game().Pool(id).DeleteAll();
        }
    }
    int Bosses() { return Live(TaskPoolId::Bosses); }
};

TEST_F(Stage4EventsTest, OutsideItsWindowNothingHappens) {
    new CBulletC(400.0f, 300.0f, 0.0f, 0.0f, 10, 1, 0);
    for (int32_t t : {0, 8409, 9001, 9199, 9725, 13801, 20000}) {
        Run(t);
        EXPECT_EQ(Live(TaskPoolId::Enemies), 0) << t;
        EXPECT_EQ(Bosses(), 0) << t;
        EXPECT_EQ(Live(TaskPoolId::Effects), 0) << t;
    }
}

// 8410-9000: one insect (a body and three parts) whenever the boss pool is
// empty; 9200-9700: one every 50 frames while fewer than 16 objects live.
TEST_F(Stage4EventsTest, TheMidBossComesInItsTwoWindows) {
    Run(8410);
    ASSERT_EQ(Bosses(), 4);
    auto bodies = ObjectsOf<CGoki>(TaskPoolId::Bosses);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_FLOAT_EQ(bodies[0]->x, 1000.0f);
    EXPECT_FLOAT_EQ(bodies[0]->y, 200.0f);
    EXPECT_EQ(bodies[0]->hp, 1000);
    Run(8411);
    EXPECT_EQ(Bosses(), 4);
    Clear();
    Run(9000);
    EXPECT_EQ(Bosses(), 4);
    Clear();
    Run(9001);
    EXPECT_EQ(Bosses(), 0);

    for (int32_t t : {9200, 9225, 9250, 9300, 9350}) Run(t);
    EXPECT_EQ(Bosses(), 16);  // four whole insects
    bodies = ObjectsOf<CGoki>(TaskPoolId::Bosses);
    EXPECT_FLOAT_EQ(bodies[0]->x, 400.0f);
    EXPECT_FLOAT_EQ(bodies[0]->y, 0.0f);
    EXPECT_EQ(bodies[0]->hp, 300);
    Run(9400);
    EXPECT_EQ(Bosses(), 16);  // skipped with four alive
    Game().Pool(TaskPoolId::Bosses).DeleteAll();
    Run(9700);
    EXPECT_EQ(Bosses(), 4);
}

TEST_F(Stage4EventsTest, AtNineThousandNineHundredTheBulletsTurnIntoItems) {
    Run(9900);  // none on the field: nothing
    EXPECT_EQ(Live(TaskPoolId::Effects), 0);
    auto* a = new CBulletC(100.0f, 200.0f, 0.0f, 1.0f, 10, 1, 0);
    auto* b = new CBulletC(300.0f, 400.0f, 0.0f, 2.0f, 10, 1, 0);
    Run(9900);
    EXPECT_EQ(a->alive, 0);
    EXPECT_EQ(b->alive, 0);
    const auto items = ObjectsOf<CItem>(TaskPoolId::Effects);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FLOAT_EQ(items[1]->x, 300.0f);
    EXPECT_FLOAT_EQ(items[1]->y, 400.0f);
    EXPECT_FLOAT_EQ(items[1]->angle, 2.0f);
    EXPECT_FLOAT_EQ(items[1]->value, 0.1f);
}

// Each field's pieces counted from its table (a block of four 64-pixel
// pieces for B, one piece per set bit for C) and the enemies laid with it.
TEST_F(Stage4EventsTest, EachWallFieldLaysItsPiecesAndEnemies) {
    struct Case {
        int32_t t;
        int walls, special;
    };
    const Case cases[] = {
        {10900, 33, 0}, {11060, 28, 0}, {11220, 31, 0}, {11380, 25, 0}, {11540, 22, 18},
        {11700, 14, 20}, {11860, 18, 2}, {12020, 13, 3}, {12180, 16, 1}, {12340, 44, 1},
        {12500, 56, 0}, {12660, 65, 0}, {12820, 65, 0}, {12980, 15, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        Clear();
        Run(c.t);
        EXPECT_EQ(ObjectsOf<C4Wall>(TaskPoolId::Enemies).size(), static_cast<size_t>(c.walls));
        EXPECT_EQ(ObjectsOf<CSpEnemy>(TaskPoolId::Enemies).size(), static_cast<size_t>(c.special));
        for (C4Wall* w : ObjectsOf<C4Wall>(TaskPoolId::Enemies)) {
            EXPECT_FLOAT_EQ(w->vx, 0.0f);
            EXPECT_LT(w->y, -100.0f);  // laid above the field
        }
    }
    EXPECT_EQ(std::size(kStage4WallFieldFrames), std::size(cases));
}

TEST_F(Stage4EventsTest, TheFieldEnemiesHaveTheirKindsAndPlaces) {
    Run(12020);
    auto beetles = ObjectsOf<CSpEnemy>(TaskPoolId::Enemies);
    ASSERT_EQ(beetles.size(), 3u);
    EXPECT_EQ(beetles[1]->kind, 12);
    EXPECT_EQ(beetles[1]->shot, 18);
    EXPECT_EQ(beetles[1]->hp, 200);
    EXPECT_FLOAT_EQ(beetles[1]->x, 208.0f);
    EXPECT_FLOAT_EQ(beetles[1]->y, -1200.0f);
    EXPECT_NEAR(beetles[1]->vy, 1.0f, 1e-6);
    Clear();
    Run(12340);
    auto battery = ObjectsOf<CSpEnemy>(TaskPoolId::Enemies);
    ASSERT_EQ(battery.size(), 1u);
    EXPECT_EQ(battery[0]->kind, 13);
    EXPECT_EQ(battery[0]->motion, 14);
    EXPECT_FLOAT_EQ(battery[0]->x, 304.0f);
    EXPECT_FLOAT_EQ(battery[0]->y, -488.0f);
    Clear();
    Run(11700);
    auto mixed = ObjectsOf<CSpEnemy>(TaskPoolId::Enemies);
    ASSERT_EQ(mixed.size(), 20u);
    EXPECT_EQ(mixed[0]->kind, 14);
    EXPECT_FLOAT_EQ(mixed[0]->y, -328.0f);
    EXPECT_EQ(mixed[2]->kind, 11);
    EXPECT_FLOAT_EQ(mixed[2]->x, -100.0f);
    EXPECT_FLOAT_EQ(mixed[19]->x, -600.0f);
    EXPECT_FLOAT_EQ(mixed[19]->y, -600.0f);
    EXPECT_NEAR(mixed[19]->vx, 4.0f, 1e-5);  // flying right
}

// Formation A: eight rows of three behind (−50, −950), flying down and to the
// right; B: its mirror from (850, −1200).
TEST_F(Stage4EventsTest, TheDroneFormationsFlyInRowsOfThree) {
    struct Case {
        int32_t t;
        float heading;
        float x[3], y[3];      // the first row
        float lastX, lastY;    // the last row's middle drone
    };
    const float r = 50.0f * std::cos(Deg(45.0f));
    const float back = 700.0f * std::cos(Deg(45.0f));
    const Case cases[] = {
        {11006, 3.1415927f / 4.0f, {-50 + r, -50, -50 - r}, {-950 - r, -950, -950 + r}, -50 - back, -950 - back},
        {11273, 3.0f * 3.1415927f / 4.0f, {850 + r, 850, 850 - r}, {-1200 + r, -1200, -1200 - r}, 850 + back,
         -1200 - back},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        Clear();
        Run(c.t);
        const auto drones = ObjectsOf<CSpEnemy>(TaskPoolId::Enemies);
        ASSERT_EQ(drones.size(), 24u);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(drones[k]->x, c.x[k], 1e-2) << k;
            EXPECT_NEAR(drones[k]->y, c.y[k], 1e-2) << k;
        }
        EXPECT_NEAR(drones[22]->x, c.lastX, 1e-2);
        EXPECT_NEAR(drones[22]->y, c.lastY, 1e-2);
        for (CSpEnemy* d : drones) {
            EXPECT_EQ(d->kind, 11);
            EXPECT_EQ(d->shot, 16);
            EXPECT_EQ(d->hp, 10);
            EXPECT_FLOAT_EQ(d->angle, c.heading);
            EXPECT_NEAR(std::hypot(d->vx, d->vy), 4.0f, 1e-5);
        }
    }
}

// 12660-12980: three small enemies on frames ≡ 0 (mod 30), two on ≡ 15; at
// 12660 they come before the field's pieces in the pool.
TEST_F(Stage4EventsTest, TheSmallEnemyWavesComeInThreesAndTwos) {
    std::map<int, int> waves;  // enemies per wave → waves
    for (int32_t t = 12600; t <= 13100; ++t) {
        const size_t before = ObjectsOf<CEnemy>(TaskPoolId::Enemies).size();
        Run(t);
        const size_t made = ObjectsOf<CEnemy>(TaskPoolId::Enemies).size() - before;
        if (made > 0) ++waves[static_cast<int>(made)];
        if (t == 12660) {
            const auto first = Objects<CEnemyBase>(TaskPoolId::Enemies);
            ASSERT_GE(first.size(), 3u);
            for (int i = 0; i < 3; ++i) EXPECT_NE(dynamic_cast<CEnemy*>(first[i]), nullptr) << i;
            const float xs[3] = {350, 450, 250};
            for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(first[i]->x, xs[i]);
        }
    }
    EXPECT_EQ(waves, (std::map<int, int>{{3, 11}, {2, 11}}));
    const auto small = ObjectsOf<CEnemy>(TaskPoolId::Enemies);
    EXPECT_EQ(small[0]->kind, 1);
    EXPECT_EQ(small[0]->shot, 11);
    EXPECT_FLOAT_EQ(small[0]->motionParam[0], 3.1415927f / 2.0f);  // radians, read as degrees
    EXPECT_FLOAT_EQ(small[0]->y, -100.0f);
}

// 31 pairs from 13200 to 13800; at 13500 both start at (450, −50) and head
// straight down.
TEST_F(Stage4EventsTest, TheCrossingDronesComeInPairs) {
    int pairs = 0;
    for (int32_t t = 13100; t <= 13900; ++t) {
        const size_t before = ObjectsOf<CSpEnemy>(TaskPoolId::Enemies).size();
        Run(t);
        const auto drones = ObjectsOf<CSpEnemy>(TaskPoolId::Enemies);
        if (drones.size() == before) continue;
        ASSERT_EQ(drones.size() - before, 2u) << t;
        ++pairs;
        const CSpEnemy* left = drones[before];
        const CSpEnemy* right = drones[before + 1];
        // Each heads for the point 450 below the other's start.
        EXPECT_NEAR(std::atan2(450.0f, right->x - left->x), left->angle, 1e-5) << t;
        EXPECT_NEAR(std::hypot(left->vx, left->vy), 8.0f, 1e-4);
        if (t == 13500) {
            EXPECT_FLOAT_EQ(left->x, 450.0f);
            EXPECT_FLOAT_EQ(right->x, 450.0f);
            EXPECT_NEAR(left->angle, 3.1415927f / 2.0f, 1e-6);
        }
        if (t == 13200) {
            EXPECT_FLOAT_EQ(left->x, 50.0f);
            EXPECT_FLOAT_EQ(right->x, 850.0f);
        }
        Clear();
    }
    EXPECT_EQ(pairs, 31);
}

}  // namespace
