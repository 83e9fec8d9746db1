// The second form's twelve attack segments pinned by tables: each volley on
// the frame it is fired (class, type, colour, damage, place, speed, angle,
// and how it speeds, brakes or curls a few frames on), the frames each
// pattern fires on through its segment, segment 1's missiles and segment
// 6's shrinking interval.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "bosses/volley_table.h"
#include "c2_fixture.h"
#include "effects/signs_and_fields.h"
#include "platform/platform.h"
#include "stage/enemy_lasers.h"
#include "stage/enemy_missiles.h"
#include "stage/standard_bullets.h"
#include "stage/steered_bullets.h"

namespace {

using volley::kAny;
using volley::kDeg;
using volley::Later;
using volley::Row;

constexpr float kX = 400.0f, kY = 200.0f;
constexpr float kShipX = 600.0f, kShipY = 500.0f;

float SinDeg(float degrees) { return std::sin(degrees * kDeg); }
float Aim() { return volley::AimDeg(kX, kY, kShipX, kShipY); }

class C2SegmentTest : public c2_test::C2PlusTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(C2PlusTest::SetUp());
        Activate(0);
        ship->x = kShipX;
        ship->y = kShipY;
    }
    // The attack of method frame f at (400, 200), with the pools emptied
    // first so that they hold this frame's.
    void AttackAt(int32_t f) {
        for (TaskPoolId id : {TaskPoolId::EnemyBullets, TaskPoolId::Enemies, TaskPoolId::Effects}) {
            Game().Pool(id).DeleteAll();
        }
        boss->x = kX;
        boss->y = kY;
        boss->methodFrames = f;
        boss->Attack();
    }
};

TEST_F(C2SegmentTest, SegmentVolleyTable) {
    struct SegmentRow {
        int32_t from, f;  // the attack runs from frame `from`; f's volley is checked
        Row shot;
        Later later = {};
    };
    const std::type_info* round = &typeid(CBulletC);
    const std::type_info* needle = &typeid(CBulletR);
    const std::type_info* course = &typeid(CCourseBulletC);
    const std::type_info* courseNeedle = &typeid(CCourseBulletR);
    const std::type_info* accel = &typeid(CAccelBulletC);
    const float aim = Aim();
    const float w4 = 30.0f * SinDeg(8.0f * 1672), w8 = 30.0f * SinDeg(3.0f * 2872);
    const SegmentRow rows[] = {
        // 1: the ring of 50 speeding up by 0.002 n, the aimed braking streams.
        {100, 100, {course, 1, 0, 50, 10, kX, kY, 1.5f, 1.5f, 0, 735}, {1, 1.5f, 1.598f, 0, 0}},
        {4600, 4600, {course, 1, 0, 50, 10, kX, kY, 1.5f, 1.5f, 0, 735}},  // the second cycle keeps f
        {4570, 4570, {course, 1, 0, 0, 10}},
        {80, 80, {accel, 3, 1, 3, 10, kX, kY, 6, 6, aim - 25, aim + 25}, {11, 5.8f, 5.8f, 0, 0}},
        {80, 87, {accel, 3, 1, 3, 10, kX, kY, 4.6f, 4.6f, aim - 25, aim + 25}, {11, 4.379f, 4.379f, 0, 0}},
        {80, 87, {accel, 3, 1, 3, 10, kX, kY, 4.6f, 4.6f, aim - 25, aim + 25},
         {31, 1.0f + 0.24f, 1.0f + 0.24f, 0, 0}},  // braked to the floor of 1, off again by 0.1 + 0.02t
        {80, 88, {accel, 3, 1, 0, 10}},
        // 3: the spinning spray from rest, the aimed spinners with a straight one every 6 frames.
        {1200, 1200, {accel, 1, 0, 3, 10, kX, kY, 0, 0, 0, 240}, {2, 1.015f, 1.015f, 0, 0}},
        {1202, 1202, {accel, 1, 0, 3, 10, kX, kY, 0, 0, 12, 252}},
        {1402, 1402, {accel, 1, 1, 3, 10, kX, kY, 0, 0, aim + 132, aim + 12}, {2, 1.03f, 1.03f, 0, 0}},
        {1404, 1404, {accel, 1, 1, 4, 10, kX, kY, 0, 0, aim + 144, aim}, {2, 1.03f, 1.005f, 0, 0}},
        {1400, 1400, {accel, 1, 1, 3, 10, kX, kY, 0, 0, aim + 120, aim}},
        // 4: two mirrored fans from 50 either side, curling opposite ways.
        {1672, 1672,
         {courseNeedle, 1001, 0, 18, 10, kX + 50, kY, 6, 6, -80 + w4 + 7.0f * 1672, 260 - w4 - 7.0f * 1672},
         {1, 6.02f, 6.02f, 0.5f, -0.5f}},
        // 5: an 18-way ring turning 35° a volley, speeding up.
        {2065, 2065, {course, 2, 0, 18, 10, kX, kY, 11, 11, 7.0f * 2065 - 40, 7.0f * 2065 + 300}, {1, 11.1f, 11.1f, 0, 0}},
        // 6: the first ring, 19 frames into the segment.
        {2250, 2269, {round, 5, 0, 8, 10, kX, kY, 9, 9, 4.0f * 2269, 4.0f * 2269 + 315}},
        // 7: two sweeping lines of 15, straight, at speeds 3 to 8.6.
        {2590, 2590, {courseNeedle, 1004, 0, 30, 2, kX, kY, 3, 8.6f, 270, 270}, {1, 3, 8.6f, 0, 0}},
        {2600, 2600, {courseNeedle, 1004, 0, 30, 2, kX, kY, 3, 8.6f, 320, 220}},
        // 8: the waving side streams.
        {2872, 2872, {needle, 1004, 0, 16, 10, kX + 20, kY, 6, 12, w8, 180 - w8}},
        // 9: a needle straight down every 5 frames, the lasers on the kept x.
        {2900, 2900, {courseNeedle, 1002, 0, 1, 10, kX, kY, 4, 4, 90, 90}},
        {2900, 2950, {&typeid(CEnemyLaser), 1009, -1, 5, 5, kShipX - 300, -10, kAny, kAny, 90, 90}},
        // 10 and 11: rings of 18 turning one way, then the other.
        {3432, 3432, {round, 4, 0, 18, 10, kX, kY, 8, 8, 276, 276 + 340}},
        {3501, 3501, {round, 4, 0, 18, 15, kX, kY, 10, 10, 310, 310 + 340}},
        {3561, 3561, {round, 4, 0, 18, 15, kX, kY, 10, 10, 280, 280 + 340}},
        // 12: the crossing sine waves on the kept aim, the braking rings,
        // the two spirals, and the fast fans at the end.
        {3700, 3700, {&typeid(CSinBullet), 1, 1, 16, 10, kX, kY, kAny, kAny, aim, aim + 315}},
        {3800, 3800, {accel, 3, 0, 6, 10, kX, kY, 8, 8, -10, 290}, {21, 2.175f, 2.175f, 0, 0}},
        {3834, 3834, {accel, 3, 0, 6, 10, kX, kY, 8, 8, 14, 314}, {21, 2.225f, 2.225f, 0, 0}},
        {3850, 3850, {accel, 3, 0, 6, 10, kX, kY, 8, 8, 0, 300}, {20, 2, 2, 0, 0}},
        {3720, 3720, {accel, 3, 0, 0, 10}},
        {3920, 3920, {&typeid(CAngleVBullet), 6, 0, 5, 25, kX, kY, kAny, kAny, 0, 288}},
        {4160, 4160, {&typeid(CAngleVBullet), 6, 0, 10, 25, kX, kY, kAny, kAny, 0, 324}},
        {4040, 4040, {&typeid(CAngleVBullet), 5, 0, 4, 25, kX, kY, kAny, kAny, 0, 270}},
        {4200, 4200, {&typeid(CAngleVBullet), 5, 0, 8, 25, kX, kY, kAny, kAny, 0, 315}},
        {4050, 4050, {round, 1, 0, 10, 0, kX, kY, 7, 7, 270, 270 + 324}},
        {4152, 4152, {needle, 1001, 1, 6, 0, kX, kY, 12, 12, aim, aim + 300}},
        {4254, 4254, {round, 2, 1, 8, 0, kX, kY, 18, 18, aim - 80, aim + 80}},
    };
    for (const SegmentRow& r : rows) {
        SCOPED_TRACE(testing::Message() << "frame " << r.f << " type " << r.shot.type);
        for (int32_t f = r.from; f <= r.f; ++f) AttackAt(f);
        volley::Check(r.shot);
        volley::CheckLater(r.shot, r.later);
    }
}

// The spirals circle the boss, the even ones (type 6) 1.5° a frame one way
// and the odd ones (type 5) the other, drifting out at 3 plus 0.01 a frame.
TEST_F(C2SegmentTest, SpiralsCircleOutBothWays) {
    for (int32_t m : {3920, 4040}) {
        SCOPED_TRACE(m);
        AttackAt(m);
        const std::vector<CAngleVBullet*> arms = All<CAngleVBullet>(TaskPoolId::EnemyBullets);
        ASSERT_FALSE(arms.empty());
        EXPECT_NEAR(arms[0]->angularVelocity, (m == 3920 ? 1.5f : -1.5f) * kDeg, 1e-6f);
        EXPECT_FLOAT_EQ(arms[0]->radialSpeed, 3.0f);
        EXPECT_FLOAT_EQ(arms[0]->radialAccel, 0.01f);
    }
    AttackAt(3700);
    const std::vector<CSinBullet*> waves = All<CSinBullet>(TaskPoolId::EnemyBullets);
    ASSERT_EQ(waves.size(), 16u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(std::hypot(waves[i]->vx, waves[i]->vy), 7.0f, 1e-4f);
        EXPECT_FLOAT_EQ(waves[i]->amplitude, 50.0f);
        EXPECT_NEAR(waves[i]->phaseStep, (i == 0 ? 7.0f : -7.0f) * kDeg, 1e-6f);
    }
}

// Segment 8's four streams, at each of the four speeds: from 20 right of
// the boss at w and w + 10, from 20 left at 190 - w and 180 - w, with w
// = 30 sin(3f) waving them.
TEST_F(C2SegmentTest, SideStreamsFourWays) {
    AttackAt(2872);
    const float w = 30.0f * SinDeg(3.0f * 2872);
    const std::vector<CBulletR*> streams = All<CBulletR>(TaskPoolId::EnemyBullets);
    ASSERT_EQ(streams.size(), 16u);
    const float xs[4] = {kX + 20, kX + 20, kX - 20, kX - 20};
    const float angles[4] = {w, w + 10, 190 - w, 180 - w};
    for (size_t i = 0; i < streams.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(streams[i]->x, xs[i % 4]);
        EXPECT_NEAR(volley::AngleGap(streams[i]->angle, angles[i % 4]), 0.0f, 0.01f);
        EXPECT_NEAR(streams[i]->speed, 6.0f + 2.0f * static_cast<float>(i / 4), 1e-4f);
    }
}

// Segment 12's sine waves take their aim at the ship every 70 frames and
// keep it in between.
TEST_F(C2SegmentTest, SineWavesAimEverySeventyFrames) {
    struct AimRow {
        int32_t f;
        float shipX;
        float aimShipX;  // where the ship stood when the waves took their aim
        size_t waves;
    };
    for (const AimRow& r : {AimRow{3700, kShipX, kShipX, 16}, AimRow{3703, 200.0f, kShipX, 16},
                            AimRow{3769, 200.0f, kShipX, 0}, AimRow{3770, 200.0f, 200.0f, 0},
                            AimRow{3772, kShipX, 200.0f, 16}}) {
        SCOPED_TRACE(r.f);
        ship->x = r.shipX;
        AttackAt(r.f);
        const std::vector<CSinBullet*> waves = All<CSinBullet>(TaskPoolId::EnemyBullets);
        ASSERT_EQ(waves.size(), r.waves);
        if (r.waves > 0) {
            EXPECT_NEAR(volley::AngleGap(waves[0]->angle, volley::AimDeg(kX, kY, r.aimShipX, kShipY)), 0.0f, 0.01f);
        }
    }
}

// The frames each pattern fires on through its segment (and a little on
// either side), with the boss standing at x 400.
TEST_F(C2SegmentTest, SegmentTimingTable) {
    struct TimingRow {
        Row shot;
        int32_t first, last;
        bool (*fires)(int32_t f);
    };
    const std::type_info* accel = &typeid(CAccelBulletC);
    const std::type_info* courseNeedle = &typeid(CCourseBulletR);
    const std::type_info* round = &typeid(CBulletC);
    const TimingRow rows[] = {
        {{&typeid(CCourseBulletC), 1, 0}, 40, 860, [](int32_t f) { return f >= 50 && f <= 850 && f % 50 == 0; }},
        {{accel, 3, 1}, 40, 860, [](int32_t f) { return f >= 50 && f <= 850 && f % 80 < 8; }},
        {{round, -1, 0}, 910, 1110, [](int32_t f) { return f >= 920 && f <= 1100 && f % 8 == 0; }},
        {{accel, 1, 0}, 1190, 1330, [](int32_t f) { return f >= 1200 && f <= 1320 && f % 2 == 0; }},
        {{accel, 1, 1}, 1390, 1530, [](int32_t f) { return f >= 1400 && f <= 1520 && f % 2 == 0; }},
        {{courseNeedle, 1001, 0}, 1661, 1990, [](int32_t f) { return f >= 1671 && f <= 1980 && f % 4 == 0; }},
        {{&typeid(CCourseBulletC), 2, 0}, 2051, 2200, [](int32_t f) { return f >= 2061 && f <= 2190 && f % 5 == 0; }},
        {{courseNeedle, 1004, 0}, 2580, 2880, [](int32_t f) { return f >= 2590 && f < 2870 && f % 70 <= 36; }},
        {{&typeid(CBulletR), 1004, 0}, 2860, 3710, [](int32_t f) { return f >= 2870 && f < 3700 && f % 4 == 0; }},
        {{courseNeedle, 1002, 0}, 2890, 3390, [](int32_t f) { return f >= 2900 && f < 3380 && f % 5 == 0; }},
        {{&typeid(CEnemyLaser), 1009, -1}, 2890, 3390, [](int32_t f) { return f >= 2900 && f < 3380 && f % 100 == 50; }},
        {{round, 4, 0}, 3420, 3610, [](int32_t f) { return f >= 3430 && f < 3600 && f % 3 == 0; }},
        {{&typeid(CSinBullet), -1, -1}, 3690, 4510,
         [](int32_t f) { return f >= 3700 && f < 4500 && (f - 3700) % 70 <= 40 && (f - 3700) % 3 == 0; }},
        {{accel, 3, 0}, 3790, 4510,
         [](int32_t f) {
             const int32_t u = (f - 3700) % 60;
             return f >= 3800 && f < 4500 && u % 2 == 0 && (u <= 14 || (u >= 30 && u <= 44));
         }},
        {{&typeid(CAngleVBullet), 6, 0}, 3890, 4510, [](int32_t f) { return f >= 3900 && f < 4500 && f % 80 == 0; }},
        {{&typeid(CAngleVBullet), 5, 0}, 3890, 4510, [](int32_t f) { return f >= 3950 && f < 4500 && f % 80 == 40; }},
        {{round, 1, 0}, 4040, 4510, [](int32_t f) { return f >= 4050 && f < 4500 && f % 6 == 0; }},
        {{&typeid(CBulletR), 1001, 1}, 4140, 4510, [](int32_t f) { return f >= 4150 && f < 4500 && f % 8 == 0; }},
        {{round, 2, 1}, 4240, 4510, [](int32_t f) { return f >= 4250 && f < 4500 && f % 6 == 0; }},
    };
    for (const TimingRow& r : rows) {
        SCOPED_TRACE(testing::Message() << "type " << r.shot.type << " from " << r.first);
        const std::set<int32_t> frames =
            volley::FiringFrames(r.shot, r.first, r.last, [&](int32_t f) { AttackAt(f); });
        EXPECT_EQ(frames, volley::FramesWhere(r.first, r.last, r.fires));
    }
}

// Segment 1's missile fans every 20 frames: seven slots of 15° from 225°
// with the straight-up one empty, then nine from 225° to 315°, each turning
// for 60 frames so that it ends pointing down, accelerating by its slot.
TEST_F(C2SegmentTest, MissileFanTable) {
    AttackAt(60);
    const std::vector<CEnemyMissile*> missiles = All<CEnemyMissile>(TaskPoolId::Enemies);
    ASSERT_EQ(missiles.size(), 15u);
    struct Slot {
        size_t i;
        float angle, accel;
        float turn;  // degrees over its 60 frames of turning: round to 90°
    };
    const Slot slots[] = {{0, 225, 0.04f, -135}, {2, 255, 0.08f, -165}, {3, 285, 0.08f, 165},
                          {5, 315, 0.04f, 135},  {6, 225, 0.08f, -135}, {9, 258, 0.14f, -168},
                          {10, 270, 0.16f, 180}, {14, 315, 0.08f, 135}};
    for (const Slot& s : slots) {
        SCOPED_TRACE(s.i);
        const CEnemyMissile& m = *missiles[s.i];
        EXPECT_NEAR(volley::AngleGap(m.angle, s.angle), 0.0f, 0.01f);
        EXPECT_NEAR(m.accel, s.accel, 1e-6f);
        EXPECT_NEAR(m.turnRate / kDeg * 60.0f, s.turn, 0.01f);
    }
    for (const CEnemyMissile* m : missiles) {
        EXPECT_EQ(m->hp, 12);
        EXPECT_EQ(m->damage, 15);
        EXPECT_FLOAT_EQ(m->speed, 3.0f);
        EXPECT_EQ(m->missileType, 0);
        EXPECT_EQ(m->invulFrames, 60);  // the frames it turns
        EXPECT_FLOAT_EQ(m->x, kX);
        EXPECT_FLOAT_EQ(m->y, kY);
    }
    std::set<int32_t> fans;
    for (int32_t f = 40; f <= 860; ++f) {
        AttackAt(f);
        if (!All<CEnemyMissile>(TaskPoolId::Enemies).empty()) fans.insert(f);
    }
    EXPECT_EQ(fans, volley::FramesWhere(40, 860, [](int32_t f) { return f >= 50 && f <= 850 && f % 20 == 0; }));
}

// Segment 2's rings from a random point near the boss: of 36 round bullets
// 10° apart (when the fourth draw is below 60) or of 24 larger ones 15° apart.
TEST_F(C2SegmentTest, RandomRingsPickTheirKindByTheFourthDraw) {
    int seen[2] = {0, 0};
    for (uint32_t seed = 1; seed < 40 && (seen[0] == 0 || seen[1] == 0); ++seed) {
        SeedRandom(seed);
        const int32_t ox = GetRandom(80), oy = GetRandom(80), turn = GetRandom(360);
        const bool small = GetRandom(100) < 60;
        SeedRandom(seed);
        AttackAt(928);
        SCOPED_TRACE(seed);
        const int32_t n = small ? 36 : 24;
        volley::Check({&typeid(CBulletC), small ? 1 : 2, 0, n, 10, kX + ox - 40, kY + oy - 40, 10, 10,
                       static_cast<float>(turn), static_cast<float>(turn + (small ? 350 : 345))});
        ++seen[small ? 0 : 1];
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
}

// Segment 3's side shots every 8 frames while the boss stands more than 5
// pixels off x 400.
TEST_F(C2SegmentTest, SideShotTable) {
    struct SideRow {
        float x;
        int count;
        float angle;
    };
    for (const SideRow& r : {SideRow{410, 1, 0}, SideRow{405.5f, 1, 0}, SideRow{405, 0, 0}, SideRow{395, 0, 0},
                             SideRow{394.5f, 1, 180}, SideRow{390, 1, 180}}) {
        SCOPED_TRACE(r.x);
        for (TaskPoolId id : {TaskPoolId::EnemyBullets, TaskPoolId::Effects}) Game().Pool(id).DeleteAll();
        boss->x = r.x;
        boss->y = kY;
        boss->methodFrames = 1104;
        boss->Attack();
        volley::Check({&typeid(CBulletC), 6, 0, r.count, 10, r.x, kY, 4, 4, r.angle, r.angle});
    }
}

// Segment 6's rings: intervals of 19, 19, 18, 17 ... down to 4, then every
// 3 frames to the segment's end.
TEST_F(C2SegmentTest, ShrinkingRingIntervals) {
    std::set<int32_t> expected;
    int32_t f = 2250 + 19;
    for (int32_t interval = 19; f < 2550; interval = std::max(interval - 1, 3)) {
        expected.insert(f);
        f += interval;
    }
    const std::set<int32_t> frames = volley::FiringFrames({&typeid(CBulletC), 5, 0}, 2240, 2560, [&](int32_t at) {
        boss->x = kX;
        boss->y = kY;
        boss->methodFrames = at;
        boss->Attack();
    });
    EXPECT_EQ(frames, expected);
}

// Segment 9's warning signs: five columns on the ship's x as it stood at the
// start of the 100 frames, running down the screen and gone by frame 50,
// when the lasers fall on them.
TEST_F(C2SegmentTest, WarningSignsStandOnTheKeptX) {
    AttackAt(2900);
    ship->x = 200.0f;  // moving away does not move the signs
    AttackAt(2910);
    const std::vector<CCaution*> signs = All<CCaution>(TaskPoolId::Effects);
    ASSERT_EQ(signs.size(), 5u);
    EXPECT_FLOAT_EQ(signs[0]->x, kShipX - 240.0f);
    EXPECT_FLOAT_EQ(signs[4]->x, kShipX + 240.0f);
    EXPECT_FLOAT_EQ(signs[0]->y, 200.0f);
    EXPECT_EQ(signs[0]->lifetime, 40);
    EXPECT_EQ(signs[0]->size, 60);
    AttackAt(2932);
    EXPECT_TRUE(All<CCaution>(TaskPoolId::Effects).empty());
    // The lasers fall there at frame 50: from length 0, 20 a frame, for 100
    // frames, locked against clearing.
    AttackAt(2950);
    const std::vector<CEnemyLaser*> lasers = All<CEnemyLaser>(TaskPoolId::EnemyBullets);
    ASSERT_EQ(lasers.size(), 5u);
    for (const CEnemyLaser* laser : lasers) {
        EXPECT_FLOAT_EQ(laser->Growth(), 20.0f);
        EXPECT_EQ(laser->Length(), 0);
        EXPECT_EQ(laser->duration, 100);
        EXPECT_EQ(laser->lock, 1);
    }
}

}  // namespace
