#include "stage/stage4_events.h"

#include "bosses/boss_base.h"
#include "bosses/goki.h"
#include "core/game_system.h"
#include "core/math_helpers.h"
#include "stage/enemy.h"
#include "stage/sp_enemy.h"
#include "stage/stage4_walls.h"
#include "stage/stage_timeline.h"

namespace {

constexpr float kDown = kPi / 2.0f;

// --- the mid-boss --------------------------------------------------------------
constexpr int32_t kGokiFrom = 8410, kGokiTo = 9000;
constexpr int32_t kSwarmFrom = 9200, kSwarmTo = 9700, kSwarmEvery = 50;
// A body and its three parts take four nodes: four whole insects fill this.
constexpr int kSwarmLimit = 16;
constexpr int32_t kBulletsToItems = 9900;

// --- the wall fields ------------------------------------------------------------
// W: a big block; B: SpawnWallBlock with a pattern; C: SpawnWallCells with a
// mask; S: one small piece of a type, facing a number of degrees.
enum class Lay : uint8_t { None, W, B, C, S };
struct Piece {
    Lay lay;
    float x;
    int32_t param;     // pattern, mask or small piece type
    float facingDeg;   // small pieces only
};
constexpr int kMaxRowYs = 5;
constexpr int kMaxRowPieces = 13;
// Rows of pieces laid at each listed y, y by y; unused slots stay zero.
struct Row {
    int32_t frame;
    float ys[kMaxRowYs];
    Piece pieces[kMaxRowPieces];
};

constexpr Piece W(float x) { return {Lay::W, x, 0, 0.0f}; }
constexpr Piece B(int32_t pattern, float x) { return {Lay::B, x, pattern, 0.0f}; }
constexpr Piece C(int32_t mask, float x) { return {Lay::C, x, mask, 0.0f}; }
constexpr Piece S(int32_t type, float facingDeg, float x) { return {Lay::S, x, type, facingDeg}; }

// The fields: columns of big blocks 128 apart, with gaps guarded by laser
// blocks that face into them and staircases cut by the cell groups.
constexpr Row kWallRows[] = {
    // An opening corridor down the middle, its lower end watched by two
    // laser blocks firing across it.
    {10900, {-200, -328, -456}, {W(-48), W(80), W(208), W(592), W(720), W(848)}},
    {10900, {-584}, {W(-48), W(80), B(0, 208), B(2, 592), W(720), W(848)}},
    {10900, {-712}, {W(-48), W(80), W(208)}},
    // The corridor swings right through diagonal steps.
    {11060, {-200}, {W(-48), W(80), C(4, 208)}},
    {11060, {-328}, {W(-48), C(4, 80), C(2, 464), W(592), W(720), W(848)}},
    {11060, {-456}, {C(4, -48), C(2, 336), W(464), W(592), W(720), W(848)}},
    {11060, {-584}, {W(336), W(464), W(592), W(720), W(848)}},
    {11060, {-712}, {B(2, 336), W(464), W(592), W(720), W(848)}},
    // The left side opens wide; the right stays a solid bank.
    {11220, {-200, -328}, {B(2, 336), W(464), W(592), W(720), W(848)}},
    {11220, {-456}, {C(1, -48), W(336), W(464), W(592), W(720), W(848)}},
    {11220, {-584}, {C(8, 336), W(464), W(592), W(720), W(848)}},
    {11220, {-712}, {C(8, 464), W(592), W(720), W(848)}},
    // The bank steps away to the right and a new one grows on the left.
    {11380, {-200}, {W(-48), C(1, 80), C(8, 592), W(720), W(848)}},
    {11380, {-328}, {W(-48), W(80), C(1, 208), C(8, 720), W(848)}},
    {11380, {-456}, {W(-48), W(80), W(208), C(1, 336)}},
    {11380, {-584}, {W(-48), W(80), W(208), W(336)}},
    {11380, {-712}, {W(-48), W(80), W(208), B(0, 336)}},
    {11540, {-200, -328}, {W(-48), W(80), W(208), B(0, 336)}},
    {11540, {-456, -584}, {W(-48), W(80), W(208), W(336)}},
    // A narrow slot at column 208 where the dumplings sit.
    {11700, {-328, -456}, {W(-48), W(80), W(336), W(464), W(592), W(720), W(848)}},
    // A gap at column 592 and a row of pieces whose battery fires left.
    {11860, {-200, -328}, {W(-48), W(80), W(208), W(336), W(464), W(720), W(848)}},
    {11860, {-424}, {S(2, 180, 688), S(1, 180, 752), S(1, 180, 816), S(1, 180, 880)}},
    // A column of pieces topped by a battery firing down its gap.
    {12020, {-552}, {S(2, 90, 560)}},
    {12020, {-584, -712}, {W(336), W(464), W(720), W(848)}},
    {12020, {-616, -680, -744, -808}, {S(1, 90, 560)}},
    {12180, {-200}, {W(336), W(464), C(5, 592), W(720), W(848)}},
    {12180, {-328, -456}, {W(336), W(464), W(592), W(720), W(848)}},
    // A second column, firing blocks facing down and the wall battery's notch.
    {12340, {-168}, {S(2, 90, 368)}},
    {12340, {-232, -296, -360, -424, -488}, {S(1, 90, 368)}},
    {12340, {-200}, {W(-48), W(80), W(208), B(1, 464), B(1, 592), W(784)}},
    {12340, {-328, -456}, {W(-48), W(80), W(208), W(464), W(592), W(784)}},
    {12340, {-584}, {W(-48), W(80), W(208), W(336), W(464), C(13, 592), W(784)}},
    {12340, {-712}, {W(-48), W(80), W(208), W(336), W(784)}},
    // The columns shift by half a block: a barrier of pieces with two gaps,
    // then a long corridor lined by lasers on both sides.
    {12500, {-264}, {W(528), W(656), W(784), W(912)}},
    {12500,
     {-328},
     {S(1, 0, -48), S(1, 0, 16), S(1, 0, 80), S(1, 0, 144), S(1, 0, 400), S(1, 0, 464), S(1, 0, 528), S(1, 0, 592),
      S(1, 0, 656), S(1, 0, 720), S(1, 0, 784), S(1, 0, 848), S(1, 0, 912)}},
    {12500, {-456, -584, -712}, {W(-112), W(16), B(0, 144), B(2, 528), W(656), W(784), W(912)}},
    {12660, {-200, -328, -456, -584, -712}, {W(-112), W(16), B(0, 144), B(2, 528), W(656), W(784), W(912)}},
    {12820, {-200, -328, -456, -584, -712}, {W(-112), W(16), B(0, 144), B(2, 528), W(656), W(784), W(912)}},
    // The corridor's end opens outwards in steps.
    {12980, {-200}, {W(-112), W(16), C(4, 144), C(8, 528), W(656), W(784), W(912)}},
    {12980, {-328}, {W(-112), C(4, 16), C(8, 656), W(784), W(912)}},
    {12980, {-456}, {C(4, -112), C(8, 784), W(912)}},
};

void LayPiece(const Piece& p, float y) {
    switch (p.lay) {
        case Lay::W: new C4Wall(C4Wall::kBlock, p.x, y, 0.0f, kDown, 0.0f); break;
        case Lay::B: SpawnWallBlock(p.x, y, p.param); break;
        case Lay::C: SpawnWallCells(p.x, y, p.param); break;
        case Lay::S: new C4Wall(p.param, p.x, y, 0.0f, kDown, DegToRad(p.facingDeg)); break;
        case Lay::None: break;
    }
}

void LayWallField(int32_t t) {
    for (const Row& row : kWallRows) {
        if (row.frame != t) continue;
        for (float y : row.ys) {
            if (y == 0.0f) break;
            for (const Piece& p : row.pieces) {
                if (p.lay == Lay::None) break;
                LayPiece(p, y);
            }
        }
    }
}

// --- the enemies of the fields ----------------------------------------------------
// A special enemy of the given kind, pattern, hit points, motion, p1 (speed),
// p2 (heading) and items; p3 and the invulnerable frames are 0 throughout.
struct SpSetup {
    int32_t kind, shot, hp, motion;
    float p1, p2;
    int32_t items;
};
void Spawn(const SpSetup& s, float x, float y) {
    new CSpEnemy(s.kind, s.shot, x, y, s.hp, s.motion, s.p1, s.p2, 0.0f, 0, s.items);
}

constexpr SpSetup kDumpling = {14, 14, 150, 14, 0.0f, 0.0f, 10};
constexpr SpSetup kBeetle = {12, 18, 200, 13, 1.0f, kDown, 10};
constexpr SpSetup kWallBattery = {13, 19, 350, 14, 0.0f, 0.0f, 10};

// Six columns of three drones flying level at speed 4.
void DroneBlock(float firstX, float stepX, const float (&ys)[3], float heading) {
    const SpSetup drone = {11, 17, 20, 13, 4.0f, heading, 5};
    for (int i = 0; i < 6; ++i) {
        for (float y : ys) Spawn(drone, firstX + stepX * static_cast<float>(i), y);
    }
}

void FieldEnemies(int32_t t) {
    switch (t) {
        case 11540: DroneBlock(1200.0f, 100.0f, {-750.0f, -800.0f, -850.0f}, kPi); break;
        case 11700:
            for (float y : {-328.0f, -456.0f}) Spawn(kDumpling, 208.0f, y);
            DroneBlock(-100.0f, -100.0f, {-700.0f, -650.0f, -600.0f}, 0.0f);
            break;
        case 11860:
            for (float y : {-200.0f, -328.0f}) Spawn(kDumpling, 592.0f, y);
            break;
        case 12020:
            Spawn(kBeetle, 80.0f, -1000.0f);
            Spawn(kBeetle, 208.0f, -1200.0f);
            Spawn(kBeetle, 80.0f, -1400.0f);
            break;
        case 12180: Spawn(kWallBattery, 624.0f, -232.0f); break;
        case 12340: Spawn(kWallBattery, 304.0f, -488.0f); break;
        default: break;
    }
}

// Eight rows of three drones, 100 apart along the line of flight behind the
// lead point, the rows' drones 50 apart across it.
void DroneFormation(float leadX, float leadY, float backDeg, float firstSideDeg, float heading) {
    const SpSetup drone = {11, 16, 10, 13, 4.0f, heading, 5};
    for (int a = 0; a <= 700; a += 100) {
        for (int k = 0; k < 3; ++k) {
            const float theta = DegToRad(firstSideDeg + 90.0f * static_cast<float>(k));
            const float d = k == 1 ? 0.0f : 50.0f;
            const float back = DegToRad(backDeg);
            const float x = static_cast<float>(a) * CosF(back) + d * CosF(theta) + leadX;
            const float y = d * SinF(theta) + leadY + static_cast<float>(a) * SinF(back);
            Spawn(drone, x, y);
        }
    }
}

// --- the closing waves ----------------------------------------------------------
constexpr int32_t kWavesFrom = 12660, kWavesTo = 12980;
constexpr int32_t kCrossFrom = 13200, kCrossTo = 13800;

void SmallEnemyWave(int32_t t) {
    if (t < kWavesFrom || t > kWavesTo) return;
    // The motion takes its heading in degrees but is given π/2 as the
    // stage always gave it: 91.57°, nearly straight down with a slight drift
    // to the left.
    auto small = [](float x) { new CEnemy(1, x, -100.0f, 10, 1, kDown, 10.0f, 0.0f, 11, 0, 0, 0, 5); };
    if (t % 30 == 0) {
        for (float x : {350.0f, 450.0f, 250.0f}) small(x);
    } else if (t % 30 == 15) {
        for (float x : {300.0f, 400.0f}) small(x);
    }
}

void CrossingDrones(int32_t t) {
    if (t < kCrossFrom || t > kCrossTo || t % 20 != 0) return;
    const float q = static_cast<float>(t - kCrossFrom) * 800.0f / 600.0f;
    const float xL = 50.0f + q;
    const float xR = 850.0f - q;
    // Each heads for the point 450 below the other's start.
    new CSpEnemy(11, 17, xL, -50.0f, 14, 12, 8.0f, Atan2F(450.0f, xR - xL), 0.0f, 0, 5);
    new CSpEnemy(11, 17, xR, -50.0f, 14, 12, 8.0f, Atan2F(450.0f, xL - xR), 0.0f, 0, 5);
}

}  // namespace

int32_t RunStage4Events(int32_t t, CGameSystem* game) {
    const int bossObjects = game->Pool(TaskPoolId::Bosses).LiveCount();
    if (t >= kGokiFrom && t <= kGokiTo && bossObjects == 0) new CGoki(1000.0f, 200.0f, 1000, kPi);
    if (t >= kSwarmFrom && t <= kSwarmTo && t % kSwarmEvery == 0 && bossObjects < kSwarmLimit) {
        new CGoki(400.0f, 0.0f, 300, kPi);
    }
    if (t == kBulletsToItems) ClearEnemyBulletsToItems();
    // At 12660 the wave comes before the field.
    SmallEnemyWave(t);
    LayWallField(t);
    FieldEnemies(t);
    if (t == 11006) DroneFormation(-50.0f, -950.0f, 225.0f, -45.0f, kPi / 4.0f);
    if (t == 11273) DroneFormation(850.0f, -1200.0f, 315.0f, 45.0f, 3.0f * kPi / 4.0f);
    CrossingDrones(t);
    return 0;
}
