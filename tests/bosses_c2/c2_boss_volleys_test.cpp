// The stage-2 boss's body pinned by tables: what each method fires on the
// frame it fires (class, type, colour, damage, place, speed, angle, sound),
// the frames it fires on, the turning of method 5, its warning lines and
// lasers, and the last method's music cues and phases.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "bosses/volley_table.h"
#include "c2_fixture.h"
#include "effects/boss_effect.h"
#include "effects/laser_preview.h"
#include "harness/game_harness.h"
#include "stage/edit_bullets.h"
#include "stage/enemy_lasers.h"
#include "stage/enemy_missiles.h"
#include "stage/sp_enemy.h"
#include "stage/standard_bullets.h"
#include "stage/steered_bullets.h"

namespace {

using volley::AimDeg;
using volley::kAny;
using volley::kDeg;
using volley::Row;

constexpr float kClaw = 51.894119f;  // sqrt(2693)
constexpr float kShipX = 600.0f, kShipY = 500.0f;
constexpr float kMouthX = 400.0f, kMouthY = 0.0f;  // 100 above the centre (400, 100)

// A claw point of the body at (400, 100) facing `a` degrees: side +1 at
// a + 20°, side -1 at a - 20°.
float ClawX(float a, int side) { return 400.0f + kClaw * std::cos((a + 20.0f * side) * kDeg); }
float ClawY(float a, int side) { return 100.0f + kClaw * std::sin((a + 20.0f * side) * kDeg); }
float AimFromClaw(float a, int side) { return AimDeg(ClawX(a, side), ClawY(a, side), kShipX, kShipY); }
float AimFromMouth() { return AimDeg(kMouthX, kMouthY, kShipX, kShipY); }

class C2VolleyTest : public c2_test::C2Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(C2Test::SetUp());
        TagEffects();
    }
    // The body facing straight down at method frame f, the pools empty.
    void Ready(int32_t methodsLeft, int32_t f, int32_t hp = 2500) {
        for (TaskPoolId id : {TaskPoolId::EnemyBullets, TaskPoolId::Enemies, TaskPoolId::Effects, TaskPoolId::Effects2}) {
            Game().Pool(id).DeleteAll();
        }
        Activate(methodsLeft, f);
        boss->maxHp = 2500;
        boss->hp = hp;
        boss->angle = 90.0f * kDeg;
        ship->x = kShipX;
        ship->y = kShipY;
    }
};

// One volley a row, on the frame it is fired; hit points out of 2500.
TEST_F(C2VolleyTest, BodyVolleyTable) {
    struct BodyRow {
        int32_t methodsLeft, f, hp;
        int sound;  // -1: none
        Row shot;
        volley::Later later = {};
    };
    const std::type_info* round = &typeid(CBulletC);
    const float a0 = 89.7f;  // method 5 turns 0.3° toward the ship first in frames 0..49 of 200
    const BodyRow rows[] = {
        // Method 5: the ring from the mouth, the claw streams, the aimed ring below half strength.
        {5, 100, 2500, 40, {round, 1, 0, 36, 10, kMouthX, kMouthY, 4.0f, 4.0f, kAny, 350.0f}},
        {5, 100, 2500, 40, {round, 3, 1, 2, 10, ClawX(90, 1), ClawY(90, 1), 4.0f, 4.0f, 90.0f, 90.0f}},
        {5, 100, 2500, 40, {round, 1, 1, 0, 10, 0, 0, 0, 0, 0, 0}},
        {5, 0, 2500, 40, {round, 3, 1, 2, 10, ClawX(a0, 1), ClawY(a0, 1), 4.0f, 4.0f, a0, a0}},
        {5, 120, 2500, 40, {round, 3, 1, 2, 10, ClawX(90, 1), ClawY(90, 1), 4.0f, 4.0f, 90.0f, 90.0f}},
        {5, 100, 1249, 40,
         {round, 1, 1, 18, 10, kMouthX, kMouthY, 3.0f, 3.0f, AimDeg(400, 100, kShipX, kShipY),
          AimDeg(400, 100, kShipX, kShipY) + 340.0f}},
        {5, 100, 1250, 40, {round, 1, 1, 0, 10, 0, 0, 0, 0, 0, 0}},
        // Method 4: the double spiral, and an aimed shot from each claw in turn.
        {4, 0, 2500, 38,
         {&typeid(CCourseBulletC), 4, 0, 60, 10, kMouthX, kMouthY, 1.5f, 1.5f, 0.0f, 348.0f},
         {1, 1.52f, 1.52f, 0.3f, -0.3f}},
        {4, 0, 2500, 38,
         {&typeid(CEditBulletC), 2, 1, 1, 10, ClawX(90, -1), ClawY(90, -1), 4.0f, 4.0f, AimFromClaw(90, -1),
          AimFromClaw(90, -1)}},
        {4, 45, 2500, 38,
         {&typeid(CEditBulletC), 2, 1, 1, 10, ClawX(90, 1), ClawY(90, 1), 4.0f, 4.0f, AimFromClaw(90, 1),
          AimFromClaw(90, 1)}},
        // Method 3: ten layers of a five-way fan aimed from each claw in turn.
        {3, 200, 2500, 40,
         {round, 3, 1, 50, 10, ClawX(90, 1), ClawY(90, 1), 3.0f, 7.5f, AimFromClaw(90, 1),
          AimFromClaw(90, 1) - 60.0f}},
        {3, 250, 2500, 40,
         {round, 3, 1, 50, 10, ClawX(90, -1), ClawY(90, -1), 3.0f, 7.5f, AimFromClaw(90, -1),
          AimFromClaw(90, -1) - 60.0f}},
        // Method 2: the body waits.
        {2, 0, 2500, -1, {round, -1, -1, 0, 10, 0, 0, 0, 0, 0, 0}},
    };
    for (const BodyRow& r : rows) {
        SCOPED_TRACE(testing::Message() << "method " << r.methodsLeft << " frame " << r.f << " hp " << r.hp
                                        << " type " << r.shot.type);
        Ready(r.methodsLeft, r.f, r.hp);
        harness::GameHarness::Record();
        boss->Attack();
        volley::Check(r.shot);
        EXPECT_EQ(EffectsPlayed(), r.sound < 0 ? std::vector<int>{} : std::vector<int>{r.sound});
        for (CEditBulletC* b : All<CEditBulletC>(TaskPoolId::EnemyBullets)) EXPECT_EQ(b->mode, 2);
        volley::CheckLater(r.shot, r.later);
    }
}

// The frames a pattern fires on, through one cycle of its method.
TEST_F(C2VolleyTest, BodyTimingTable) {
    struct TimingRow {
        int32_t methodsLeft, hp;
        Row shot;
        bool (*fires)(int32_t f);
    };
    const std::type_info* round = &typeid(CBulletC);
    const TimingRow rows[] = {
        {5, 2500, {round, 3, 1}, [](int32_t f) { return f % 100 < 25 && f % 5 == 0; }},
        {5, 2500, {round, 1, 0}, [](int32_t f) { return f % 50 == 0; }},
        {5, 1000, {round, 1, 1}, [](int32_t f) { return f % 100 == 0; }},
        {5, 2500, {&typeid(CBossLaser), -1, -1}, [](int32_t f) { return f % 400 == 90 || f % 400 == 290; }},
        {4, 2500, {&typeid(CCourseBulletC), 4, 0}, [](int32_t f) { return f % 60 == 0; }},
        {4, 2500, {&typeid(CEditBulletC), 2, 1}, [](int32_t f) { return f % 90 == 0 || f % 90 == 45; }},
        {3, 2500, {round, 3, 1}, [](int32_t f) { return f >= 200 && f % 50 == 0; }},
    };
    for (const TimingRow& r : rows) {
        SCOPED_TRACE(testing::Message() << "method " << r.methodsLeft << " type " << r.shot.type);
        const std::set<int32_t> frames = volley::FiringFrames(r.shot, 0, 459, [&](int32_t f) {
            Ready(r.methodsLeft, f, r.hp);
            boss->Attack();
        });
        EXPECT_EQ(frames, volley::FramesWhere(0, 459, r.fires));
    }
}

// Method 5 turns 0.3° a frame toward the ship's x in the first 50 frames of
// every 200, between 75° and 105°.
TEST_F(C2VolleyTest, MethodFiveTurnTable) {
    struct TurnRow {
        float from;  // degrees
        float shipX;
        int32_t f;
        float to;
    };
    const TurnRow rows[] = {
        {90.0f, 600.0f, 0, 89.7f},   {90.0f, 200.0f, 0, 90.3f},  {90.0f, 600.0f, 49, 89.7f},
        {90.0f, 600.0f, 249, 89.7f}, {90.0f, 600.0f, 50, 90.0f}, {90.0f, 400.0f, 0, 90.0f},
        {75.1f, 600.0f, 0, 75.0f},   {104.9f, 200.0f, 0, 105.0f},
    };
    for (const TurnRow& r : rows) {
        SCOPED_TRACE(testing::Message() << r.from << " ship " << r.shipX << " frame " << r.f);
        Ready(5, r.f);
        boss->angle = r.from * kDeg;
        ship->x = r.shipX;
        boss->Attack();
        EXPECT_NEAR(boss->angle / kDeg, r.to, 1e-3f);
    }
}

// Method 5's warning lines at each claw 40 frames before its laser.
TEST_F(C2VolleyTest, MethodFiveWarnsThenFiresFromEachClaw) {
    struct ClawRow {
        int32_t f;
        int side;
        bool laser;
    };
    for (const ClawRow& r : {ClawRow{50, 1, false}, ClawRow{90, 1, true}, ClawRow{250, -1, false},
                             ClawRow{290, -1, true}}) {
        SCOPED_TRACE(r.f);
        Ready(5, r.f);
        boss->Attack();
        const float dx = ClawX(90, r.side) - 400.0f, dy = ClawY(90, r.side) - 100.0f;
        if (r.laser) {
            const std::vector<CBossLaser*> lasers = All<CBossLaser>(TaskPoolId::EnemyBullets);
            ASSERT_EQ(lasers.size(), 1u);
            EXPECT_NEAR(lasers[0]->offsetX, dx, 1e-3f);
            EXPECT_NEAR(lasers[0]->offsetY, dy, 1e-3f);
            EXPECT_NEAR(volley::AngleGap(lasers[0]->angle, 90.0f), 0.0f, 1e-3f);
            EXPECT_EQ(lasers[0]->damage, 3);
            EXPECT_EQ(lasers[0]->duration, 60);
        } else {
            const std::vector<CLaserPreview2B*> lines = All<CLaserPreview2B>(TaskPoolId::Effects2);
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NEAR(lines[0]->dx, dx, 1e-3f);
            EXPECT_NEAR(lines[0]->dy, dy, 1e-3f);
            EXPECT_FLOAT_EQ(lines[0]->shrink, 15.0f);
            EXPECT_EQ(lines[0]->count, 500);
            EXPECT_EQ(lines[0]->lifetime, 40);
            EXPECT_FALSE(lines[0]->followAngle);
        }
    }
}

// The last method by the music's play position p: the gapped ring of phase
// 0, the answers to the rings of phase 1, the missiles and star of phase 2.
TEST_F(C2VolleyTest, LastMethodVolleyTable) {
    struct LastRow {
        int32_t phase, f, trigger, broken;
        int sound;
        Row shot;
    };
    const float aim = AimFromMouth();
    const LastRow rows[] = {
        {0, 0, 0, 0, -1, {&typeid(CEditBulletC), 3, 0, 90, 10, kMouthX, kMouthY, 4.0f, 4.0f, kAny, 348.0f}},
        {0, 20, 0, 0, -1, {&typeid(CEditBulletC), 3, 0, 0, 10, 0, 0, 0, 0, 0, 0}},
        {1, 7, 1, 0, 38, {&typeid(CBulletC), 5, 1, 1, 5, kMouthX, kMouthY, 15.0f, 15.0f, aim, aim}},
        {1, 7, 2, 0, 38, {&typeid(CBulletC), 6, 1, 1, 5, kMouthX, kMouthY, 15.0f, 15.0f, aim, aim}},
        {1, 7, 2, 2, 38, {&typeid(CBulletC), 5, 1, 2, 10, kMouthX, kMouthY, 2.0f, 4.0f, aim, aim}},
        {1, 7, 0, 2, -1, {&typeid(CBulletC), -1, -1, 0, 10, 0, 0, 0, 0, 0, 0}},
        {2, 0, 0, 0, -1, {&typeid(CBulletC), 2, 0, 5, 10, kMouthX, kMouthY, 5.0f, 5.0f, 0.0f, 288.0f}},
        {2, 4, 0, 0, -1, {&typeid(CBulletC), 2, 0, 5, 10, kMouthX, kMouthY, 5.0f, 5.0f, 12.0f, 300.0f}},
        {2, 2, 0, 0, -1, {&typeid(CBulletC), 2, 0, 0, 10, 0, 0, 0, 0, 0, 0}},
    };
    const int64_t inPhase[] = {0, 2800000, 3050000};
    for (const LastRow& r : rows) {
        SCOPED_TRACE(testing::Message() << "phase " << r.phase << " frame " << r.f << " trigger " << r.trigger);
        Ready(1, r.f);
        boss->lastMethodPhase = r.phase;
        boss->shotTrigger = r.trigger;
        boss->brokenParts = r.broken;
        harness::GameHarness::Record();
        boss->AttackLast(r.f, inPhase[r.phase]);
        volley::Check(r.shot);
        EXPECT_EQ(EffectsPlayed(), r.sound < 0 ? std::vector<int>{} : std::vector<int>{r.sound});
        EXPECT_EQ(boss->shotTrigger, 0);
    }
    // The ring's bullets are of mode 0: they move with the music's windows.
    Ready(1, 0);
    boss->AttackLast(0, 0);
    for (CEditBulletC* b : All<CEditBulletC>(TaskPoolId::EnemyBullets)) EXPECT_EQ(b->mode, 0);
}

// Phase 2's missiles every 10 frames: pairs from the mouth, w + 10k - 90
// and w + 10k off the aim, turning 1.5° a frame toward each other.
TEST_F(C2VolleyTest, PhaseTwoMissiles) {
    Ready(1, 10);
    boss->lastMethodPhase = 2;
    boss->AttackLast(10, 3050000);
    const std::vector<CEnemyMissile*> missiles = All<CEnemyMissile>(TaskPoolId::Enemies);
    ASSERT_EQ(missiles.size(), 10u);
    const float aim = AimFromMouth();
    const float w = volley::AngleGap(missiles[1]->angle, aim);  // the first pair's second: w off the aim
    EXPECT_GE(w, -0.01f);
    EXPECT_LE(w, 30.01f);
    for (size_t i = 0; i < missiles.size(); ++i) {
        SCOPED_TRACE(i);
        const CEnemyMissile& m = *missiles[i];
        const float v = w + 10.0f * static_cast<float>(i / 2);
        EXPECT_NEAR(volley::AngleGap(m.angle, aim + v - (i % 2 == 0 ? 90.0f : 0.0f)), 0.0f, 0.01f);
        EXPECT_NEAR(m.turnRate, (i % 2 == 0 ? 1.5f : -1.5f) * kDeg, 1e-5f);
        EXPECT_EQ(m.hp, 2);
        EXPECT_FLOAT_EQ(m.speed, 3.0f);
        EXPECT_FLOAT_EQ(m.accel, 0.2f);
        EXPECT_EQ(m.damage, 10);
        EXPECT_EQ(m.missileType, 0);
        EXPECT_EQ(m.invulFrames, 230);  // the countdown
        EXPECT_FLOAT_EQ(m.x, kMouthX);
        EXPECT_FLOAT_EQ(m.y, kMouthY);
    }
    Ready(1, 15);
    boss->lastMethodPhase = 2;
    boss->AttackLast(15, 3050000);
    EXPECT_TRUE(All<CEnemyMissile>(TaskPoolId::Enemies).empty());
}

// The music's cues move the last method from phase to phase, and its
// windows hold the gapped ring back, first and last sample included.
TEST_F(C2VolleyTest, LastMethodCueTable) {
    struct CueRow {
        int32_t phase;
        int64_t p;
        int32_t after;
        int ring;  // gapped-ring bullets made (phase 0, frame 0)
    };
    const CueRow rows[] = {
        {0, -1, 0, 90},       {0, 2187499, 0, 90},  {0, 2187500, 0, 0},   {0, 2208500, 0, 0},
        {0, 2208501, 0, 90},  {0, 2274000, 0, 0},   {0, 2293000, 0, 0},   {0, 2442000, 0, 0},
        {0, 2462500, 0, 0},   {0, 2531000, 0, 0},   {0, 2547000, 0, 0},   {0, 2616000, 0, 0},
        {0, 2631600, 0, 0},   {0, 2631601, 0, 90},  {0, 2649999, 0, 90},  {0, 2650000, 1, 90},
        {1, 2999999, 1, 0},   {1, 3000000, 2, 0},   {2, 3149999, 2, 0},   {2, 3150000, 3, 0},
        {3, 2650001, 3, 0},   {3, 2650000, 0, 0},
    };
    for (const CueRow& r : rows) {
        SCOPED_TRACE(testing::Message() << "phase " << r.phase << " at " << r.p);
        Ready(1, 40);
        boss->lastMethodPhase = r.phase;
        boss->AttackLast(40, r.p);
        EXPECT_EQ(boss->lastMethodPhase, r.after);
        EXPECT_EQ(static_cast<int>(All<CEditBulletC>(TaskPoolId::EnemyBullets).size()), r.ring);
    }
}

// Entering phase 1 puts up the two search rings; entering phase 2 summons
// the frame of 28 blade stars round the field; going back to phase 0 ends
// every enemy.
TEST_F(C2VolleyTest, PhaseChangesBringTheRingsTheFrameAndItsEnd) {
    Ready(1, 1);
    boss->AttackLast(1, 2650000);
    const std::vector<CBossEffect*> rings = All<CBossEffect>(TaskPoolId::Effects);
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_FLOAT_EQ(rings[0]->x, 550.0f);
    EXPECT_FLOAT_EQ(rings[0]->y, 400.0f);
    EXPECT_EQ(rings[0]->RingReport(), 1);
    EXPECT_FLOAT_EQ(rings[1]->x, 250.0f);
    EXPECT_FLOAT_EQ(rings[1]->y, 400.0f);
    EXPECT_EQ(rings[1]->RingReport(), 2);

    Ready(1, 1);
    boss->lastMethodPhase = 1;
    boss->AttackLast(1, 3000000);
    const std::vector<CSpEnemy*> stars = All<CSpEnemy>(TaskPoolId::Enemies);
    ASSERT_EQ(stars.size(), 28u);
    struct Target {
        size_t i;
        float x, y;
    };
    for (const Target& t : {Target{0, 50, 20}, Target{1, 50, 580}, Target{14, 750, 20}, Target{15, 750, 580},
                            Target{16, 750, 100}, Target{17, 50, 100}, Target{27, 50, 500}}) {
        SCOPED_TRACE(t.i);
        EXPECT_NEAR(stars[t.i]->x + 60.0f * stars[t.i]->vx, t.x, 0.05f);
        EXPECT_NEAR(stars[t.i]->y + 60.0f * stars[t.i]->vy, t.y, 0.05f);
        EXPECT_EQ(stars[t.i]->hp, 1200);
    }
    boss->lastMethodPhase = 3;
    boss->AttackLast(2, 2650000);
    for (CSpEnemy* s : All<CSpEnemy>(TaskPoolId::Enemies)) EXPECT_EQ(s->hp, 0);
}

}  // namespace
