// The stage-3 boss's first method, walked frame by frame through its 7560
// frames: what it fires and when, where it stands at the key frames, when the
// pilot is out and when it charges; then the music's part of section A.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <map>
#include <set>

#include "bosses/volley_table.h"
#include "effects/laser_preview.h"
#include "effects/signs_and_fields.h"
#include "stage/edit_bullets.h"
#include "stage/elastic_lasers.h"
#include "stage/enemy_lasers.h"
#include "stage/sp_enemy.h"
#include "stage/steered_bullets.h"
#include "tau_fixture.h"

namespace {

using tau_test::TauTest;

// What one frame fires, by bullet type (types 1-3 round, 1002 needles).
struct Volley {
    int32_t c;
    std::map<int32_t, int> types;
    int sound;  // the effect played in that frame, -1 none
};

// Where the boss stands after the update of frame c (the ship at x 700).
struct Stand {
    int32_t c;
    float x, y;
};

// Pilot kind out after frame c (-1: none), the charge and the heading flag.
struct State {
    int32_t c;
    int32_t pilotKind;
    uint8_t charge;
    uint8_t heading;
};

const Volley kVolleys[] = {
    // A1, music at 0: from the five segments and the tail 2 × 5 speeds of
    // round bullets, from the body its fan of four, from the tail 4 × 5 needles.
    {0, {{1, 62}, {2, 2}, {1002, 20}}, 39},
    {10, {{1, 2}, {2, 2}, {1002, 20}}, -1},
    {40, {{1, 62}, {2, 2}, {1002, 20}}, 39},
    {45, {}, -1},
    // B1: two needles across each of the six every 10 frames.
    {2000, {{1002, 12}}, -1},
    {2010, {{1002, 12}}, -1},
    {2015, {}, -1},
    // B2: two round bullets of type 2 at four speeds from each of the six.
    {2936, {{2, 48}}, 39},
    {2937, {}, -1},
    // E: twelve slowing bullets from each of the six.
    {4120, {{2, 72}}, 39},
    {4270, {{2, 72}}, 39},
    // G: the closing pairs, and the aimed ring of twelve every 30 frames.
    {5320, {{3, 12}, {1002, 12}}, -1},
    {5325, {{3, 12}}, -1},
    {6000, {}, -1},
    {6010, {{2, 78}}, -1},
    // H: six directions at four speeds from each of the six.
    {6800, {{3, 144}}, -1},
};

const Stand kStands[] = {
    {119, 400.0f, 100.0f},   {239, 400.0f, 600.0f},   {519, 400.0f, 100.0f},  {639, 400.0f, 600.0f},
    {2000, 400.0f, -1.0f},   {2179, 400.0f, 1600.0f}, {2379, 700.0f, -800.0f}, {2859, 400.0f, 100.0f},
    {2919, 400.0f, 100.0f},  {2920, 380.0f, 100.0f},  {3020, -80.0f, 150.0f}, {3120, 880.0f, 100.0f},
    {3509, 400.0f, 100.0f},  {3650, 400.0f, -80.0f},  {3999, 400.0f, 300.0f}, {5200, 400.0f, 600.0f},
    {5245, 400.0f, 0.0f},    {5290, 400.0f, 600.0f},  {7559, 400.0f, -100.0f},
};

const State kStates[] = {
    {2859, -1, 0, 1}, {2860, 0, 0, 1}, {2919, 0, 0, 1}, {2920, 0, 1, 1}, {3399, 0, 1, 1}, {3400, 0, 0, 1},
    {3509, 0, 0, 1},  {3510, -1, 0, 1}, {3649, -1, 0, 1}, {3650, -1, 1, 1}, {3999, -1, 1, 1}, {4000, 1, 0, 1},
    {4119, 1, 0, 1},  {4120, 1, 0, 0}, {5019, 1, 0, 0},  {5020, 1, 0, 1}, {5069, 1, 0, 1},  {5070, -1, 0, 1},
    {6599, -1, 0, 1}, {6600, 2, 0, 1}, {7509, 2, 0, 1},  {7510, -1, 0, 1},
};

TEST_F(TauTest, TheFirstMethodsScheduleFrameByFrame) {
    TagEffects();
    boss->Update();  // the method's start
    ASSERT_EQ(boss->methodFrames, 1);
    boss->invulnerable = 0;
    std::set<int32_t> lasersAt, warningsAt, invulnerableAt;
    int cautions3650 = 0, summoned2020 = 0;
    for (int32_t c = 0; c < CTauElim::kCycle; ++c) {
        boss->methodFrames = c;
        harness::GameHarness::Record();
        Frame();
        ASSERT_EQ(boss->methodsLeft, 2);
        const std::vector<int> sounds = EffectsPlayed();
        for (const Volley& v : kVolleys) {
            if (v.c != c) continue;
            SCOPED_TRACE(c);
            std::map<int32_t, int> types = BulletTypes();
            EXPECT_EQ(types, v.types);
            EXPECT_EQ(sounds, v.sound < 0 ? std::vector<int>{} : std::vector<int>{v.sound});
        }
        for (const Stand& s : kStands) {
            if (s.c != c) continue;
            SCOPED_TRACE(c);
            EXPECT_NEAR(boss->x, s.x, 0.05f);
            if (s.y != -1.0f) {
                EXPECT_NEAR(boss->y, s.y, 0.05f);
            }
        }
        for (const State& s : kStates) {
            if (s.c != c) continue;
            SCOPED_TRACE(c);
            EXPECT_EQ(boss->Pilot() ? boss->Pilot()->kind : -1, s.pilotKind);
            EXPECT_EQ(boss->charge, s.charge);
            EXPECT_EQ(boss->headingFollow, s.heading);
        }
        if (!All<CBossLaser2>(TaskPoolId::EnemyBullets).empty()) lasersAt.insert(c);
        if (!All<CLaserPreview2B>(TaskPoolId::Effects2).empty()) warningsAt.insert(c);
        if (boss->invulnerable > 0) invulnerableAt.insert(c);
        if (c == 3650) cautions3650 = static_cast<int>(All<CCaution>(TaskPoolId::Effects).size());
        if (c == 2020) summoned2020 = static_cast<int>(All<CSpEnemy>(TaskPoolId::Enemies).size());
        if (c == 3650) {
            EXPECT_EQ(sounds, std::vector<int>{49});
        }
        if (c == 2000) {
            EXPECT_EQ(All<CCaution>(TaskPoolId::Effects).size(), 1u);
        }
    }
    EXPECT_EQ(lasersAt, (std::set<int32_t>{4210, 4510, 4810}));
    EXPECT_EQ(warningsAt, (std::set<int32_t>{4140, 4440, 4740}));
    EXPECT_EQ(*invulnerableAt.begin(), 3650);
    EXPECT_EQ(*invulnerableAt.rbegin(), 3998);
    EXPECT_EQ(cautions3650, 7) << "the column over the field only";
    EXPECT_EQ(summoned2020, 2);
}

// Section G, circling (c = 5200 + h): every 5 frames from h = 120 a pair
// from each of the six across its facing, closing from 165° to 85° off it
// over 600 frames; every 30 frames a ring of twelve needles from the body,
// aimed at the ship, 30° apart. Each row's places are read from the chain
// as it stood before the frame.
TEST_F(TauTest, SectionGVolleyTable) {
    struct GRow {
        int32_t h;
        float w;  // degrees off the facing
        int pairs, ring;
    };
    const GRow rows[] = {
        {119, 0, 0, 0},      {120, 165, 12, 12}, {121, 0, 0, 0},   {125, 85 + 80 * (595.0f / 600), 12, 0},
        {150, 161, 12, 12},  {420, 125, 12, 12}, {720, 85, 12, 12}, {795, 85, 12, 0},
        {800, 0, 0, 0},
    };
    constexpr float kDeg = volley::kDeg;
    boss->Update();  // the method's start
    boss->invulnerable = 0;
    size_t next = 0;
    for (int32_t c = 5200; c <= 6000 && next < std::size(rows); ++c) {
        const std::vector<CTauElimParts*> chain = Chain();
        const float headX = chain.front()->x, headY = chain.front()->y, headAngle = chain.front()->angle;
        const float tailX = chain.back()->x, tailY = chain.back()->y, tailAngle = chain.back()->angle;
        boss->methodFrames = c;
        Frame();
        const GRow& r = rows[next];
        if (c != 5200 + r.h) continue;
        ++next;
        SCOPED_TRACE(r.h);
        const float phi = static_cast<float>(4 * r.h + 90) * kDeg;
        const float bx = 400.0f + 300.0f * std::cos(phi), by = 300.0f + 300.0f * std::sin(phi);
        const float aim = volley::AimDeg(bx, by, shipX, shipY);
        volley::Check({&typeid(CBulletC), 3, 0, r.pairs, 10, headX, headY, 8, 8, headAngle / kDeg - r.w,
                       tailAngle / kDeg + r.w});
        if (r.pairs > 0) {
            EXPECT_NEAR(volley::Picked({&typeid(CBulletC), 3, 0}).back()->x, tailX, 0.01f);
            EXPECT_NEAR(volley::Picked({&typeid(CBulletC), 3, 0}).back()->y, tailY, 0.01f);
        }
        volley::Check({&typeid(CBulletR), 1002, 1, r.ring, 10, bx, by, 3, 3, aim, aim + 330});
    }
    EXPECT_EQ(next, std::size(rows));
}

TEST_F(TauTest, TheSweepsStandStillInTheMusicsFreezeWindows) {
    struct Row {
        int32_t m;
        bool still;
    };
    const Row rows[] = {
        {530299, false}, {530300, true},  {538500, true},  {538501, false}, {550000, true},
        {557600, true},  {557601, false}, {568500, true},  {576500, true},  {588000, true},
        {590000, true},  {595000, true},  {600000, true},  {600001, false}, {604800, false},
    };
    boss->Attack(0, 0);
    for (int32_t c = 1; c < 60; ++c) boss->Attack(c, 0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m);
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
        const float x = boss->x, y = boss->y;
        const int32_t step = boss->curveStep;
        boss->Attack(61, row.m);
        EXPECT_EQ(boss->x == x && boss->y == y, row.still);
        EXPECT_EQ(boss->curveStep, row.still ? step : step + 1);
        // The bullets come in or out of the windows alike.
        EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 0);
        boss->Attack(70, row.m);
        EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 24);
    }
}

TEST_F(TauTest, TheMusicsPositionPicksTheSweepsWeapons) {
    struct Row {
        int32_t m;
        int editBullets, elasticLasers, bossLasers, plain;
    };
    // At frame 0 of the cycle (every pattern's multiple).
    const Row rows[] = {
        {0, 84, 0, 0, 0},        {604800, 84, 0, 0, 0},     {604801, 0, 41, 0, 0},  {1200000, 0, 41, 0, 0},
        {1200001, 0, 0, 3, 80},  {1200002, 0, 0, 3, 80},    {1200003, 0, 0, 0, 80}, {1699999, 0, 0, 0, 80},
        {1700000, 0, 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m);
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
        boss->Attack(0, row.m);
        EXPECT_EQ(static_cast<int>(All<CEditBulletC>(TaskPoolId::EnemyBullets).size() +
                                   All<CEditBulletR>(TaskPoolId::EnemyBullets).size()),
                  row.editBullets);
        EXPECT_EQ(static_cast<int>(All<CElasticLaser>(TaskPoolId::EnemyBullets).size()), row.elasticLasers);
        EXPECT_EQ(static_cast<int>(All<CBossLaser2>(TaskPoolId::EnemyBullets).size()), row.bossLasers);
        EXPECT_EQ(Live(TaskPoolId::EnemyBullets) - row.editBullets - row.elasticLasers - row.bossLasers, row.plain);
    }
}

}  // namespace
