// The coded events of stage 4 by stage time: the mid-boss windows, the
// bullets turned into items, the wall fields and their enemies, the drone
// formations, the waves of small enemies and the crossing drones.
#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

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

// The fields as the level map writes them: for each frame, rows of y values
// that carry the same pieces. "W x" is a big block; "Bp x" a 2 × 2 block of
// pattern p (its laser pieces on the side the pattern faces); "Cm x" the
// cells of mask m of a 2 × 2 block; "sN@F x" a small piece of type N facing
// F degrees.
struct FieldRow {
    const char* frames;
    const char* ys;
    const char* pieces;
};
constexpr FieldRow kFieldMap[] = {
    {"10900", "-200, -328, -456", "W -48, W 80, W 208, W 592, W 720, W 848"},
    {"10900", "-584", "W -48, W 80, B0 208, B2 592, W 720, W 848"},
    {"10900", "-712", "W -48, W 80, W 208"},
    {"11060", "-200", "W -48, W 80, C4 208"},
    {"11060", "-328", "W -48, C4 80, C2 464, W 592, W 720, W 848"},
    {"11060", "-456", "C4 -48, C2 336, W 464, W 592, W 720, W 848"},
    {"11060", "-584", "W 336, W 464, W 592, W 720, W 848"},
    {"11060", "-712", "B2 336, W 464, W 592, W 720, W 848"},
    {"11220", "-200, -328", "B2 336, W 464, W 592, W 720, W 848"},
    {"11220", "-456", "C1 -48, W 336, W 464, W 592, W 720, W 848"},
    {"11220", "-584", "C8 336, W 464, W 592, W 720, W 848"},
    {"11220", "-712", "C8 464, W 592, W 720, W 848"},
    {"11380", "-200", "W -48, C1 80, C8 592, W 720, W 848"},
    {"11380", "-328", "W -48, W 80, C1 208, C8 720, W 848"},
    {"11380", "-456", "W -48, W 80, W 208, C1 336"},
    {"11380", "-584", "W -48, W 80, W 208, W 336"},
    {"11380", "-712", "W -48, W 80, W 208, B0 336"},
    {"11540", "-200, -328", "W -48, W 80, W 208, B0 336"},
    {"11540", "-456, -584", "W -48, W 80, W 208, W 336"},
    {"11700", "-328, -456", "W -48, W 80, W 336, W 464, W 592, W 720, W 848"},
    {"11860", "-200, -328", "W -48, W 80, W 208, W 336, W 464, W 720, W 848"},
    {"11860", "-424", "s2@180 688, s1@180 752, s1@180 816, s1@180 880"},
    {"12020", "-552", "s2@90 560"},
    {"12020", "-584, -712", "W 336, W 464, W 720, W 848"},
    {"12020", "-616, -680, -744, -808", "s1@90 560"},
    {"12180", "-200", "W 336, W 464, C5 592, W 720, W 848"},
    {"12180", "-328, -456", "W 336, W 464, W 592, W 720, W 848"},
    {"12340", "-168", "s2@90 368"},
    {"12340", "-232, -296, -360, -424, -488", "s1@90 368"},
    {"12340", "-200", "W -48, W 80, W 208, B1 464, B1 592, W 784"},
    {"12340", "-328, -456", "W -48, W 80, W 208, W 464, W 592, W 784"},
    {"12340", "-584", "W -48, W 80, W 208, W 336, W 464, C13 592, W 784"},
    {"12340", "-712", "W -48, W 80, W 208, W 336, W 784"},
    {"12500", "-264", "W 528, W 656, W 784, W 912"},
    {"12500", "-328",
     "s1@0 -48, s1@0 16, s1@0 80, s1@0 144, s1@0 400, s1@0 464, s1@0 528, s1@0 592, s1@0 656, s1@0 720, s1@0 784, "
     "s1@0 848, s1@0 912"},
    {"12500", "-456, -584, -712", "W -112, W 16, B0 144, B2 528, W 656, W 784, W 912"},
    {"12660, 12820", "-200, -328, -456, -584, -712", "W -112, W 16, B0 144, B2 528, W 656, W 784, W 912"},
    {"12980", "-200", "W -112, W 16, C4 144, C8 528, W 656, W 784, W 912"},
    {"12980", "-328", "W -112, C4 16, C8 656, W 784, W 912"},
    {"12980", "-456", "C4 -112, C8 784, W 912"},
};

struct WallPiece {
    int32_t type;
    int x, y, facingDeg;
    auto operator<=>(const WallPiece&) const = default;
};

std::vector<int> Numbers(const char* list) {
    std::vector<int> numbers;
    std::istringstream in(list);
    for (std::string item; std::getline(in, item, ',');) numbers.push_back(std::stoi(item));
    return numbers;
}

// The pieces one item of the map lays at height y.
void Expand(const std::string& item, int y, std::vector<WallPiece>& out) {
    std::istringstream in(item);
    std::string what;
    int x = 0;
    in >> what >> x;
    const char lay = what[0];
    if (lay == 'W') {
        out.push_back({0, x, y, 0});
    } else if (lay == 's') {
        out.push_back({what[1] - '0', x, y, std::stoi(what.substr(3))});
    } else if (lay == 'B') {
        // Pattern 1 puts its laser pieces in the lower row, 2 on the left
        // and 3 in the upper row; any other in the right column.
        const int pattern = std::stoi(what.substr(1));
        const int mask = pattern == 1 ? 0b1100 : pattern == 2 ? 0b0101 : pattern == 3 ? 0b0011 : 0b1010;
        for (int i = 0; i < 4; ++i) {
            const int type = (mask >> i) & 1 ? 2 : 1;
            out.push_back({type, x - 32 + 64 * (i % 2), y - 32 + 64 * (i / 2), pattern * 90});
        }
    } else if (lay == 'C') {
        const int mask = std::stoi(what.substr(1));
        for (int i = 0; i < 4; ++i) {
            if ((mask >> i) & 1) out.push_back({1, x - 32 + 64 * (i % 2), y - 32 + 64 * (i / 2), 0});
        }
    }
}

std::vector<WallPiece> MapPieces(int32_t frame) {
    std::vector<WallPiece> pieces;
    for (const FieldRow& row : kFieldMap) {
        const std::vector<int> frames = Numbers(row.frames);
        if (std::find(frames.begin(), frames.end(), frame) == frames.end()) continue;
        for (int y : Numbers(row.ys)) {
            std::istringstream in(row.pieces);
            for (std::string item; std::getline(in, item, ',');) Expand(item, y, pieces);
        }
    }
    std::sort(pieces.begin(), pieces.end());
    return pieces;
}

// Every piece of every field: its type, its place and where it faces.
TEST_F(Stage4EventsTest, EachWallFieldPutsEveryPieceInItsPlace) {
    for (int32_t t : {10900, 11060, 11220, 11380, 11540, 11700, 11860, 12020, 12180, 12340, 12500, 12660, 12820,
                      12980}) {
        SCOPED_TRACE(t);
        Clear();
        Run(t);
        std::vector<WallPiece> laid;
        for (C4Wall* w : ObjectsOf<C4Wall>(TaskPoolId::Enemies)) {
            laid.push_back({w->wallType, static_cast<int>(std::lround(w->x)), static_cast<int>(std::lround(w->y)),
                            static_cast<int>(std::lround(w->facing / 3.1415927f * 180.0f))});
            EXPECT_EQ(w->size, w->wallType == 0 ? 64 : 32);
            EXPECT_FLOAT_EQ(w->angle, 3.1415927f / 2.0f);
        }
        std::sort(laid.begin(), laid.end());
        const std::vector<WallPiece> expected = MapPieces(t);
        ASSERT_EQ(laid.size(), expected.size());
        for (size_t i = 0; i < laid.size(); ++i) {
            EXPECT_TRUE(laid[i] == expected[i])
                << i << ": laid type " << laid[i].type << " at (" << laid[i].x << ", " << laid[i].y << ") facing "
                << laid[i].facingDeg << ", the map has type " << expected[i].type << " at (" << expected[i].x << ", "
                << expected[i].y << ") facing " << expected[i].facingDeg;
        }
    }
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
