// The stage-4 boss's attack schedule and movement at key frames, its
// cannons and hit regions, its rolling bits, and the paths it must survive
// when a full boss pool denies it its parts.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "bosses/rovori2.h"
#include "bosses/slave_base.h"
#include "effects/effect2_base.h"
#include "effects/final_burst_countdown.h"
#include "effects/particles.h"
#include "effects/signs_and_fields.h"
#include "rovori2_fixture.h"
#include "stage/enemy_lasers.h"
#include "stage/enemy_missiles.h"
#include "stage/sp_enemy.h"
#include "stage/standard_bullets.h"

namespace rovori2_test {
namespace {

float Rad(float degrees) { return degrees / 180.0f * 3.1415927f; }

using Rovori2Schedule = Rovori2Test;

// Calls Move directly for each of the first 630 method frames rather than running whole game
// frames. The enemy, effect and bullet pools are emptied before every call, so each count below
// holds only what that one frame spawned. Throughout the entry the boss must stay at invulnerable
// 2 and keep the HUD's skipOnce flag set.
TEST_F(Rovori2Schedule, TheEntryRainsBeeBitsAndWarnsOfTwoLasers) {
    Activate(5);
    int specials = 0, cautions = 0;
    bool laser300 = false;
    for (int32_t f = 0; f < 630; ++f) {
        Game().Pool(TaskPoolId::Enemies).DeleteAll();
        Game().Pool(TaskPoolId::Effects).DeleteAll();
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
        // Setting methodFrames by hand lets any frame be tested on its own, without playing the
        // frames before it.
        boss->methodFrames = f;
        boss->Move();
        EXPECT_EQ(boss->invulnerable, 2);
        EXPECT_EQ(Game().bossHud.skipOnce, 1);
        specials += Count<CSpEnemy>(TaskPoolId::Enemies);
        cautions += Count<CCaution>(TaskPoolId::Effects);
        // Frames 300 and 500 must each hold exactly one laser. Every other frame must leave the
        // bullet pool empty, so a stray bullet on any frame fails.
        if (f == 300 || f == 500) {
            EXPECT_EQ(Count<CEnemyLaser>(TaskPoolId::EnemyBullets), 1) << f;
            laser300 |= f == 300;
        } else {
            EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 0) << f;
        }
    }
    EXPECT_EQ(specials, 90);  // every 7th frame from 0 to 623
    EXPECT_EQ(cautions, 26);  // 13 signs for each laser
    EXPECT_TRUE(laser300);
}

// Each row checks the bullets and slaves that a single frame of method 4 makes. For example, frame
// 0 makes 8 slaves and frame 80 a volley of 60.
TEST_F(Rovori2Schedule, MethodFourRingsLinesAndSlaves) {
    struct Row {
        int32_t f;
        int bullets;
        int slaves;
    };
    const Row rows[] = {
        {0, 0, 8},   {80, 60, 0},   {640, 60, 0}, {720, 0, 0},    {700, 0, 6},   {900, 0, 1}, {1000, 0, 1},
        {1025, 6, 0}, {1200, 6, 0}, {1225, 0, 0}, {1010, 0, 0},   {1280, 0, 6},  {200, 0, 8},
    };
    Activate(4);
    // The rows are not in frame order, so each row builds a fresh boss. Without this, slaves from
    // an earlier row would still be in the boss pool and spoil the slave count of a later one.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.f);
        // Deleting the whole boss pool also removes the previous boss and its slaves. The new
        // CRovori2 has to be activated again before it fires.
        Game().Pool(TaskPoolId::Bosses).DeleteAll();
        boss = new CRovori2;
        Activate(4);
        EXPECT_EQ(BulletsAt(row.f), row.bullets);
        EXPECT_EQ(Count<CSlaveBase>(TaskPoolId::Bosses), row.slaves);
    }
}

// Only the first bullet in the pool has its speed checked. A speed of 0 in a row means nothing is
// checked.
TEST_F(Rovori2Schedule, MethodThreeStreamsAndClearings) {
    Activate(3);
    struct Row {
        int32_t f;
        int bullets;
        float speed;  // of the first needle, 0 where not checked
    };
    // Rows 400, 548 and 550 fit a linear rise from 5 to 9 between frames 400 and 550. At 548 this
    // gives 5 + 148 × 4 / 150 ≈ 8.9467.
    const Row rows[] = {
        {112, 48, 12.0f}, {126, 48, 12.0f}, {400, 4, 5.0f},  {548, 4, 8.9466667f}, {550, 4, 9.0f},
        {680, 0, 0.0f},   // the streams of 680 are cleared in the same frame
        {720, 24 + 1, 0.0f},      // the slow rings and one burst shell
        {800, 24 * 2 + 1, 0.0f},  // 40 and 25 both divide it: both rings
        {1000, 0, 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.f);
        EXPECT_EQ(BulletsAt(row.f), row.bullets);
        if (row.speed > 0.0f) {
            auto bullets = All<CBulletBase>(TaskPoolId::EnemyBullets);
            ASSERT_FALSE(bullets.empty());
            // Speed is the length of the velocity vector, so it is checked whatever the heading.
            const float speed = std::sqrt(bullets[0]->vx * bullets[0]->vx + bullets[0]->vy * bullets[0]->vy);
            EXPECT_NEAR(speed, row.speed, 1e-3f);
        }
    }
    // The level-ups open the banner and throw 100 × (level − 1) specks.
    Game().Pool(TaskPoolId::Particles).DeleteAll();
    Game().Pool(TaskPoolId::Effects2).DeleteAll();
    // Frame 385 is run with Attack alone, after the particle and Effects2 pools are emptied. The
    // single CEffect2Base must therefore be that level-up's banner, and the display then reads
    // level 3. By the rule above, that level throws 100 × (3 − 1) = 200 specks.
    boss->methodFrames = 385;
    boss->Attack();
    EXPECT_EQ(Count<CEffect2Base>(TaskPoolId::Effects2), 1);
    EXPECT_EQ(Game().levelUpDisplay.level, 3);
}

// The sound effects each volley plays: 38 the rings, lines, columns, fans
// and side guns, 40 the elastic lasers, 37 and 36 a level-up, 6 the slaves,
// 31 the last stand's explosions.
TEST_F(Rovori2Schedule, TheSoundsOfTheVolleys) {
    // Cannons are made first so that the volleys fired from the cannons can play their sounds.
    // Each row names the exact list of sounds it expects, order and repeats included, so an extra
    // or missing sound fails.
    MakeCannons();
    TagEffects();
    struct Row {
        int32_t method, f, rank;
        std::vector<int> sounds;
    };
    // The rows for method 1 at frame 300 and ranks 20 and 19 mark the side-gun rank gate: rank 20
    // plays 38 and rank 19 plays nothing. RankGatesThePatterns tests the same gate.
    const Row rows[] = {
        {4, 80, 100, {38}},       {4, 1025, 100, {38}},  {4, 1010, 100, {}},     {3, 60, 100, {37, 36}},
        {2, 360, 100, {38}},      {2, 950, 100, {6}},    {2, 2260, 100, {38}},   {2, 3600, 100, {40, 38}},
        {2, 4240, 100, {40, 40}}, {2, 5000, 100, {38}},  {1, 300, 20, {38}},     {1, 300, 19, {}},
        {1, 500, 90, {40}},       {0, 0, 100, {31}},     {0, 5, 100, {31}},      {0, 181, 100, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "method " << row.method << " at " << row.f);
        // Each row sets up its own method and rank, so its expected sounds do not depend on the
        // rows before it.
        ActivateAtRank(row.method, row.rank);
        harness::GameHarness::Record();
        BulletsAt(row.f);
        EXPECT_EQ(EffectsPlayed(), row.sounds);
    }
}

// Each velocity is the gap to the target divided by a negative frame count. At frame 650 of method
// 4 the boss is at y 200 and heads for 50, so vy = 150 / −20 = −7.5. Method 3 heads for y 250,
// giving vy = −50 / −10 = 5.
TEST_F(Rovori2Schedule, MovementAtKeyFrames) {
    // Method 4 heads for its set points; method 3 for (400, 250).
    Activate(4);
    boss->methodFrames = 650;
    boss->Move();
    EXPECT_FLOAT_EQ(boss->moveTargetX, 400.0f);
    EXPECT_FLOAT_EQ(boss->moveTargetY, 50.0f);
    EXPECT_FLOAT_EQ(boss->vx, 0.0f);
    EXPECT_FLOAT_EQ(boss->vy, (200.0f - 50.0f) / -20.0f);
    boss->methodFrames = 950;
    boss->Move();
    EXPECT_FLOAT_EQ(boss->moveTargetX, 600.0f);
    Activate(3);
    boss->Move();
    EXPECT_FLOAT_EQ(boss->vy, (200.0f - 250.0f) / -10.0f);
    // The transitions glide toward their entry targets.
    Activate(1);
    // With methodActive 0 and transitionStep 1, MethodTransition runs the glide step directly.
    // From y 300 toward 150 this gives vy = 150 / −20 = −7.5.
    boss->y = 300.0f;
    boss->methodActive = 0;
    boss->transitionStep = 1;
    boss->MethodTransition();
    EXPECT_FLOAT_EQ(boss->vy, (300.0f - 150.0f) / -20.0f);
}

// Two shots differ only in the third Shot argument, 3.0 against 3.01, and in their side of the
// boss at x 400. Only the 3.0 shot is deflected by frame 200 of the last stand.
TEST_F(Rovori2Schedule, TheLastStandFlingsWeakShotsAndFiresLines) {
    Activate(0);
    CShotBase* weak = Shot(SHOT_NORMAL, 5, 3.0f, 350.0f, 300.0f);
    CShotBase* strong = Shot(SHOT_NORMAL, 5, 3.01f, 450.0f, 300.0f);
    ASSERT_TRUE(weak && strong);
    weak->vx = 0.0f;
    weak->vy = -10.0f;
    strong->vx = 0.0f;
    strong->vy = -10.0f;
    EXPECT_EQ(BulletsAt(200), 10);
    // The weak shot at x 350 is left of the boss, so it gets vx −8 while keeping vy −10.
    EXPECT_FLOAT_EQ(weak->vx, -8.0f) << "left of the boss: flung left";
    // The drawn angle must follow the new velocity: atan2(−10, −8). A stale angle would draw the
    // shot flying the old way.
    EXPECT_FLOAT_EQ(weak->GetAngle(), Atan2F(-10.0f, -8.0f));
    EXPECT_FLOAT_EQ(strong->vx, 0.0f);
    // Frame 179 fires no lines, while frame 200 fires 10.
    EXPECT_EQ(BulletsAt(179), 0);
}

// --- method 2, the cannon phase -----------------------------------------------------------

using Rovori2CannonPhase = Rovori2Test;

// Rows cover ranks 0, 50 and 100, plus the pairs around each period boundary: hip 8 → 4 between
// ranks 39 and 40, column 20 → 10 between 90 and 91. The amplitude fits 6 + 0.08 × rank, so rank
// 39 gives 9.12 and rank 91 gives 13.28.
TEST_F(Rovori2CannonPhase, RankValuesAtBothEndsAndTheirBoundaries) {
    struct Row {
        int32_t rank, arm, column, hip, drop, fan;
        float amp;
        int32_t ring;
    };
    const Row rows[] = {
        {100, 10, 10, 4, 10, 2, 14.0f, 30}, {0, 5, 20, 8, 20, 12, 6.0f, 80}, {50, 8, 20, 4, 15, 7, 10.0f, 55},
        // the hip period's boundary, and the column period's
        {39, 7, 20, 8, 16, 8, 9.12f, 60},   {40, 7, 20, 4, 16, 8, 9.2f, 60},
        {90, 10, 20, 4, 11, 3, 13.2f, 35},  {91, 10, 10, 4, 10, 2, 13.28f, 34},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rank);
        // CannonPhaseValues is static: the values depend on the rank alone, not on any boss state.
        const CRovori2::RankValues r = CRovori2::CannonPhaseValues(row.rank);
        EXPECT_EQ(r.armBullets, row.arm);
        EXPECT_EQ(r.columnPeriod, row.column);
        EXPECT_EQ(r.hipPeriod, row.hip);
        EXPECT_EQ(r.dropPeriod, row.drop);
        EXPECT_EQ(r.fanPeriod, row.fan);
        EXPECT_FLOAT_EQ(r.amplitude, row.amp);
        EXPECT_EQ(r.ringPeriod, row.ring);
    }
}

// Each row plays its frame twice, at the given rank and at one rank less, and checks the
// difference. A positive difference means the pattern starts exactly at that rank. A negative one,
// as at frame 5530, means the lower rank fires there and the higher rank does not.
TEST_F(Rovori2CannonPhase, RankGatesThePatterns) {
    MakeCannons();
    // Each row: the bullets and missiles one frame makes at a rank, more
    // than at one rank less.
    struct Row {
        int32_t method, f, rank;
        int bullets, missiles;
    };
    const Row rows[] = {
        {2, 360, 26, 15, 0},    // the right cannon's long-muzzle fan needs rank 26
        {2, 420, 51, 15, 0},    // the left's, rank 51
        {2, 360, 100, 0, 0},
        {2, 2460, 40, 0, 2},    // the hips every 4 frames from rank 40, else every 8
        {2, 2470, 91, 12, 1},   // the columns every 10 from rank 91, and the drop missile
        {2, 2930, 31, 0, 20},   // the sweep's hip missiles need rank 31
        {2, 2930, 11, 64, 0},   // its arm sprays rank 11
        {2, 2930, 50, 10, 0},   // its beams: ten a side from rank 50, else five
        {2, 5000, 10, 12, 0},   // the turning rings: one way from rank 10,
        {2, 5000, 50, 12, 0},   // both ways from rank 50
        {2, 5500, 76, 24, 0},   // from rank 76 every 100 frames, offset 50,
        {2, 5550, 76, 24, 0},
        {2, 5530, 76, -24, 0},  // below it every 140, offset 70
        {1, 300, 20, 24, 0},    // the side-gun fans need rank 20: right,
        {1, 450, 20, 24, 0},    // then left
        {1, 90, 50, 0, 6},      // the hip missiles rank 50: every 90 frames,
        {1, 30, 76, 0, 6},      // every 30 from rank 76
        {1, 90, 76, 0, 0},
        {1, 500, 90, 2, 0},     // the elastic lasers rank 90
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "method " << row.method << " at " << row.f << " rank " << row.rank);
        // Index 0 holds the counts at row.rank and index 1 those at row.rank − 1.
        int bullets[2], missiles[2];
        for (int i = 0; i < 2; ++i) {
            ActivateAtRank(row.method, row.rank - i);
            // The enemy pool is cleared before each run, so the missile count covers only that
            // frame.
            Game().Pool(TaskPoolId::Enemies).DeleteAll();
            bullets[i] = BulletsAt(row.f);
            missiles[i] = Count<CEnemyMissile>(TaskPoolId::Enemies);
        }
        EXPECT_EQ(bullets[0] - bullets[1], row.bullets);
        EXPECT_EQ(missiles[0] - missiles[1], row.missiles);
    }
    Activate(2);
    // Right after Activate(2), frame 5 fires a ring of 36 bullets, and by frame 105 the ring has
    // stopped.
    EXPECT_EQ(BulletsAt(5), 36) << "the entry's ring from both short muzzles";
    EXPECT_EQ(BulletsAt(105), 0) << "the ring ends after frame 100";
    // Arm needles in a pass: five lines of n_arm each.
    Activate(2);
    // Only m_rank changes here, not the activation. The arm lines follow it: five lines of 5
    // needles at rank 0 give 25, and of 10 at rank 100 give 50. These match the armBullets values
    // of CannonPhaseValues at both ends.
    boss->m_rank = 0;
    EXPECT_EQ(BulletsAt(258), 5 * 5);
    boss->m_rank = 100;
    EXPECT_EQ(BulletsAt(258), 5 * 10);
}

// Every kind of missile the boss launches, found among those of its frame by
// where it starts (from the boss at (400, 200)), its heading and its thrust.
TEST_F(Rovori2CannonPhase, EveryMissileAsLaunched) {
    // Every row runs at rank 100. The wanted missile is picked out from the frame's missiles by
    // its start position, heading and acceleration, and only then are its other fields checked.
    // The count checks that the frame launched no more and no fewer missiles.
    MakeCannons();
    struct Row {
        const char* what;
        int32_t method, f;
        int count;  // of the frame
        float dx, dy, degrees, accel;
        int32_t hp;
        float speed, turnDegrees;
        int32_t steering, damage, type;
    };
    const Row rows[] = {
        {"passes: right hip", 2, 2260, 3, 26, -130, 270, 0.1f, 3, 8, 6, 60, 10, 4},
        {"passes: left hip", 2, 2260, 3, -26, -130, 270, 0.1f, 3, 8, 6, 60, 10, 4},
        {"passes: drop missile", 2, 2260, 3, 0, 150, 90, 0.1f, 50, 0, 0, 0, 30, 1},
        // The last pass drops its missiles only below 2700.
        {"last pass: last drop", 2, 2690, 1, 0, 150, 90, 0.1f, 50, 0, 0, 0, 30, 1},
        {"last pass: hips, no drop", 2, 2700, 2, 26, -130, 270, 0.1f, 3, 8, 6, 60, 10, 4},
        {"sweep: first", 2, 2930, 20, 26, -130, 180, 0.01f, 1, 12, 4, 60, 10, 4},
        {"sweep: last", 2, 2930, 20, -26, -130, 342, 0.01f, 1, 12, 4, 60, 10, 4},
        {"bits: slowest", 1, 30, 6, 26, -130, 270, 0.01f, 1, 6, 4, 60, 10, 4},
        {"bits: middle", 1, 30, 6, -26, -130, 270, 0.02f, 1, 6, 4, 60, 10, 4},
        {"bits: fastest", 1, 30, 6, -26, -130, 270, 0.03f, 1, 6, 4, 60, 10, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ActivateAtRank(row.method, 100);
        Game().Pool(TaskPoolId::Enemies).DeleteAll();
        BulletsAt(row.f);
        const auto missiles = All<CEnemyMissile>(TaskPoolId::Enemies);
        EXPECT_EQ(static_cast<int>(missiles.size()), row.count);
        const CEnemyMissile* found = nullptr;
        for (const CEnemyMissile* m : missiles) {
            // std::remainder wraps the heading difference into [−π, π], so a stored −90° still
            // matches a row's 270°.
            const float turned = std::remainder(m->angle - Rad(row.degrees), 2.0f * kPi);
            // Matches use a 0.01 tolerance on position. The right hip, for example, must start at
            // (400 + 26, 200 − 130) = (426, 70).
            if (std::fabs(m->x - (400.0f + row.dx)) < 0.01f && std::fabs(m->y - (200.0f + row.dy)) < 0.01f &&
                std::fabs(turned) < 1e-4f && std::fabs(m->accel - row.accel) < 1e-6f) {
                found = m;
            }
        }
        // If several missiles match, found keeps the last one in pool order. A row with no match
        // stops here before its fields are read.
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->hp, row.hp);
        EXPECT_FLOAT_EQ(found->speed, row.speed);
        EXPECT_NEAR(found->turnRate, Rad(row.turnDegrees), 1e-6f);
        EXPECT_EQ(found->invulFrames, row.steering);
        EXPECT_EQ(found->damage, row.damage);
        EXPECT_EQ(found->missileType, row.type);
    }
}

// The sweep's burst (its turn's frame 50, f 2930) and a fan of the turn
// (f 2932), each volley found among the bullets of its frame by where it
// starts, its heading and its speed. The arms stand at 70° and 110°, the
// ship off every line of fire.
TEST_F(Rovori2CannonPhase, TheSweepsBurstBulletByBullet) {
    MakeCannons();
    // Index 0 is the left cannon and index 1 the right, matching the rows' side field.
    CRovori2_Cannon* cannons[2] = {boss->Cannon(CRovori2::kLeft), boss->Cannon(CRovori2::kRight)};
    ASSERT_TRUE(cannons[0] && cannons[1]);
    enum From { kTip, kBeam, kGun, kMuzzle };
    enum Base { kFixed, kAim, kCannon };  // what the heading counts from
    struct Row {
        const char* what;
        int32_t f;
        From from;
        int side;  // 1 right, 0 left
        Base base;
        float degrees, speed;
        int32_t shape, colour;
    };
    const Row rows[] = {
        {"arm spray: first", 2930, kTip, 1, kFixed, 70, 3.0f, 3, 0},
        {"arm spray: right, last", 2930, kTip, 1, kFixed, 40, 6.5f, 3, 0},
        {"arm spray: left, last", 2930, kTip, 0, kFixed, 140, 6.5f, 3, 0},
        {"beams: right, first", 2930, kBeam, 1, kFixed, 70, 1.0f, 1006, 0},
        {"beams: right, last", 2930, kBeam, 1, kFixed, 70, 3.25f, 1006, 0},
        {"beams: left, last", 2930, kBeam, 0, kFixed, 110, 3.25f, 1006, 0},
        {"side gun: right", 2930, kGun, 1, kAim, 15, 8.0f, 2, 1},
        {"side gun: left", 2930, kGun, 0, kAim, 345, 4.0f, 2, 1},
        {"ring: right muzzle", 2930, kMuzzle, 1, kFixed, 80, 8.0f, 1, 0},
        {"ring: left muzzle", 2930, kMuzzle, 0, kFixed, 260, 8.0f, 1, 0},
        {"fan: right", 2932, kMuzzle, 1, kCannon, -5, 14.0f, 1, 0},
        {"fan: left, last", 2932, kMuzzle, 0, kCannon, 180, 14.0f, 1, 0},
    };
    // The ship is placed at (300, 520). The kAim headings of the side guns are measured from the
    // line toward this point.
    ship->x = 300.0f;
    ship->y = 520.0f;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Arm angles are set again after each activation, because the arm-tip origins and the beam
        // directions depend on them.
        ActivateAtRank(2, 100);
        boss->m_rightArmAngle = Rad(70.0f);
        boss->m_leftArmAngle = Rad(110.0f);
        CRovori2_Cannon* cannon = cannons[row.side];
        // The cannon's angle is taken both before and after the frame, because rings and fans
        // leave at different points of the cannon's turn.
        const float angleBefore = cannon->angle;
        ASSERT_GT(BulletsAt(row.f), 0);
        const float angleAfter = cannon->angle;
        float ox = 0.0f, oy = 0.0f;
        switch (row.from) {
            case kTip:
                ox = boss->GetArmTipX(row.side);
                oy = boss->GetArmTipY(row.side);
                break;
            case kBeam: {
                // Beams start 190 beyond the arm tip, turned 14° outward from the arm. That is 84°
                // for the right arm at 70° and 96° for the left arm at 110°.
                const float a = row.side == 1 ? Rad(70.0f + 14.0f) : Rad(110.0f - 14.0f);
                ox = boss->GetArmTipX(row.side) + 190.0f * std::cos(a);
                oy = boss->GetArmTipY(row.side) + 190.0f * std::sin(a);
                break;
            }
            case kGun:
                ox = 400.0f + (row.side == 1 ? 53.0f : -53.0f);
                oy = 200.0f - 38.0f;
                break;
            case kMuzzle:
                // The ring leaves before the cannons turn this frame's 0.3°.
                cannon->angle = row.base == kCannon ? angleAfter : angleBefore;
                ox = cannon->GetMuzzleX(1);
                oy = cannon->GetMuzzleY(1);
                cannon->angle = angleAfter;
                break;
        }
        float heading = Rad(row.degrees);
        // Side-gun headings are offsets from the aim at the ship, taken from the gun's own origin.
        if (row.base == kAim) heading += std::atan2(ship->y - oy, ship->x - ox);
        if (row.base == kCannon) heading += cannon->angle;
        int found = 0;
        for (CBulletBase* b : All<CBulletBase>(TaskPoolId::EnemyBullets)) {
            const float turned = std::remainder(b->GetAngle() - heading, 2.0f * kPi);
            // A bullet counts only if it matches in position, heading, speed, shape and colour,
            // and has damage 10.
            found += std::fabs(b->x - ox) < 0.01f && std::fabs(b->y - oy) < 0.01f && std::fabs(turned) < 1e-3f &&
                     std::fabs(std::hypot(b->vx, b->vy) - row.speed) < 1e-3f && b->type == row.shape &&
                     b->color == row.colour && b->damage == 10;
        }
        // Exactly one match is required, so a duplicated bullet also fails the row.
        EXPECT_EQ(found, 1);
    }
    // The whole burst: the ring, the arm sprays, the beams, both side guns'
    // 24 directions at five speeds and a laser on each cannon.
    ActivateAtRank(2, 100);
    // 36 + 64 + 20 + 240 + 2 = 362 bullets and lasers in the single frame 2930 at rank 100.
    EXPECT_EQ(BulletsAt(2930), 36 + 2 * 8 * 4 + 2 * 10 + 2 * 24 * 5 + 2);
}

// For 0 to 3 free nodes in the boss pool, the boss has to attack and draw with whatever parts it
// managed to make. The test passes if the checks hold and nothing breaks along the way.
TEST_F(Rovori2CannonPhase, AFullBossPoolLeavesNoPartsAndNothingBreaks) {
    for (int free : {0, 1, 2, 3}) {
        SCOPED_TRACE(free);
        Game().Pool(TaskPoolId::Bosses).DeleteAll();
        boss = new CRovori2;
        LeaveFreeNodes(free);
        MakeCannons();
        // The right cannon comes first and takes its region's node too.
        EXPECT_EQ(boss->Cannon(CRovori2::kRight) != nullptr, free >= 1);
        EXPECT_EQ(boss->Cannon(CRovori2::kLeft) != nullptr, free >= 3);
        Activate(2);
        boss->m_rank = 100;
        // Every phase of a turn and both ends of method 1 and 0.
        for (int32_t f = 0; f < 6080; f += 7) {
            boss->methodFrames = f;
            boss->Attack();
            boss->Draw(0.0f);
            // Bullets and enemies are cleared after each frame so that the full pools do not pile
            // up.
            Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
            Game().Pool(TaskPoolId::Enemies).DeleteAll();
        }
        // Method 1 with every bit fallen, then with the countdown run out.
        for (int32_t timer : {0, 100}) {
            Activate(1);
            boss->m_bitTimeLimit = 100;
            boss->m_bitTimer = timer;
            for (int32_t f = 0; f < 700; ++f) {
                boss->methodFrames = f;
                boss->Attack();
                boss->Draw(0.0f);
                Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
                Game().Pool(TaskPoolId::Enemies).DeleteAll();
            }
            // No node was free to make a bit, so the live-bit count must stay 0 instead of
            // counting bits that were never made.
            EXPECT_EQ(boss->m_bitsAlive, 0) << "no node was left for a bit";
        }
        // Methods 3 and 0 are drawn with the parts missing, sampled every 5 frames.
        for (int32_t m : {3, 0}) {
            Activate(m);
            for (int32_t f = 0; f < 1100; f += 5) {
                boss->methodFrames = f;
                boss->Draw(0.0f);
            }
        }
    }
}

// With two free nodes, frame 0 of method 1 can make only two bits. m_bitsAlive must count those
// two, not the four made when the pool has room.
TEST_F(Rovori2CannonPhase, OnlyTheBitsThatWereMadeCount) {
    LeaveFreeNodes(2);
    Activate(1);
    boss->methodFrames = 0;
    boss->Attack();
    EXPECT_EQ(Count<CRovori2_RollingBit>(TaskPoolId::Bosses), 2);
    EXPECT_EQ(boss->m_bitsAlive, 2);
}

// --- cannons and regions ------------------------------------------------------------------

using Rovori2Cannons = Rovori2Test;

// A shot landing on the cannon or on its region takes points from the boss, whose hp starts at
// 5000. The points lost depend on the shot kind and power, as the rows give them.
TEST_F(Rovori2Cannons, HitsOnACannonOrItsRegionGoToTheBoss) {
    MakeCannons();
    CRovori2_Cannon* cannon = boss->Cannon(CRovori2::kLeft);
    ASSERT_NE(cannon, nullptr);
    ASSERT_NE(cannon->Part(), nullptr);
    EXPECT_EQ(cannon->boxFlag, 1);
    EXPECT_FLOAT_EQ(cannon->m_offsetX, -200.0f);
    struct Row {
        int32_t kind, power, lost;
    };
    const Row rows[] = {{SHOT_SCISSOR, 30, 7}, {SHOT_TURNED_BACK, 100, 5}, {SHOT_NORMAL, 9, 6},
                        {SHOT_BIT_LASER, 30, 3}, {SHOT_DECOY_BOMB, 30, 10}, {SHOT_DAMAGE_FIELD, 30, 10}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        for (CBossBase* target : {static_cast<CBossBase*>(cannon), static_cast<CBossBase*>(cannon->Part())}) {
            // Activating again before each hit puts the boss back at 5000, so each expectation
            // measures one hit alone.
            Activate(2);
            target->OnShotHit(Shot(row.kind, row.power, 1.0f));
            EXPECT_EQ(boss->hp, 5000 - row.lost);
        }
    }
    Activate(2);
    // While the boss is invulnerable a cannon hit costs nothing, and the cannon's own hp never
    // moves.
    boss->invulnerable = 30;
    cannon->OnShotHit(Shot(SHOT_NORMAL, 30, 1.0f));
    EXPECT_EQ(boss->hp, 5000);
    EXPECT_EQ(cannon->hp, CRovori2_Cannon::kHitPoints) << "the cannon's own points never change";
}

TEST_F(Rovori2Cannons, RegionsAreLinkedAtTheFrontAndBodyRegionsHoldTheShipOff) {
    MakeCannons();
    CRovori2_Parts* lower = boss->LowerPart();
    ASSERT_NE(lower, nullptr);
    // LiveSentinel()->next is the first live node. The lower region was made last but must sit at
    // the front of the list.
    CTaskLink* first = Game().Pool(TaskPoolId::Bosses).LiveSentinel()->next;
    EXPECT_EQ(static_cast<CTask*>(first), static_cast<CTask*>(lower)) << "made last, linked first";
    Activate(2);
    ship->x = 400.0f;
    ship->y = 290.0f;  // 10 below the lower region's centre (200 + 80)
    lower->Update();
    const float dx = ship->x - 400.0f, dy = ship->y - 280.0f;
    // The ship starts 10 below the centre of the radius-70 lower region. After the region's Update
    // it must rest exactly on the edge: 70 plus the ship's hit radius from the centre.
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 70.0f + ship->hitRadius, 0.01f);
}

TEST_F(Rovori2Cannons, TheCannonsLeaveAtMethodZero) {
    MakeCannons();
    CRovori2_Cannon* cannon = boss->Cannon(CRovori2::kRight);
    ASSERT_NE(cannon, nullptr);
    Activate(0);
    // At method 0 the first Update returns true and marks the cannon dead. Any later Update
    // returns false.
    EXPECT_TRUE(cannon->Update());
    EXPECT_EQ(cannon->alive, 0);
    EXPECT_FALSE(cannon->Update());
}

TEST_F(Rovori2Cannons, MovesOpenAndCloseTheCovers) {
    MakeCannons();
    CRovori2_Cannon* right = boss->Cannon(CRovori2::kRight);
    ASSERT_NE(right, nullptr);
    right->SetPosition(200.0f, 0.0f);
    // Moving toward the open position opens the covers. The offset advances 20 along the heading
    // the test computes from (200, 0) toward (24, 100).
    right->MoveTowardOpen(0.0f, 100.0f, 20.0f);
    EXPECT_EQ(right->m_coversOpen, 1);
    const float a = Atan2F(100.0f, 24.0f - 200.0f);
    EXPECT_FLOAT_EQ(right->m_offsetX, 200.0f + 20.0f * CosF(a));
    // Moving toward the closed position shuts the covers again.
    right->MoveTowardClosed(150.0f, 0.0f, 20.0f);
    EXPECT_EQ(right->m_coversOpen, 0);
    right->SetPosition(170.0f, 5.0f);
    // From (170, 5) the target lies within one step of 20. The cannon lands exactly on it instead
    // of overshooting, with offsetY 0.
    right->MoveTowardClosed(150.0f, 0.0f, 20.0f);
    EXPECT_FLOAT_EQ(right->m_offsetX, 175.0f) << "snaps onto the target";
    EXPECT_FLOAT_EQ(right->m_offsetY, 0.0f);
}

// --- the rolling bits -------------------------------------------------------------------

using Rovori2RollingBits = Rovori2Test;

// Every fan is 73 bullets. The rows fit a 200-frame cycle in which bit i fires 50 × i past each
// multiple. No fan is fired at frameCounter 0 or 50.
TEST_F(Rovori2RollingBits, FansOfSeventyThreeFiftyFramesApart) {
    Activate(1);
    boss->m_bitTimeLimit = 5000;
    struct Row {
        int32_t index, f;
        bool fires;
    };
    const Row rows[] = {{2, 100, true}, {2, 300, true}, {2, 200, false}, {0, 0, false}, {0, 200, true},
                        {1, 50, false}, {1, 250, true}, {3, 150, true},  {3, 350, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "bit " << row.index << " at " << row.f);
        // Each bit is made straight into the pool and deleted at the end of its row, so only one
        // bit is firing.
        auto* bit = new CRovori2_RollingBit(boss, row.index, 300.0f, 300.0f);
        ASSERT_NE(bit, nullptr);
        bit->frameCounter = row.f;
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
        // One Update at the chosen frameCounter decides whether this frame fires a fan.
        bit->Update();
        EXPECT_EQ(Live(TaskPoolId::EnemyBullets), row.fires ? 73 : 0);
        delete bit;
    }
}

// The fan covers three quarters of a turn and leaves its gap of 90 degrees
// centred on the ship, wherever the ship stands; with the decoy out, on the
// decoy.
TEST_F(Rovori2RollingBits, TheFansGapIsCentredOnTheShip) {
    Activate(1);
    boss->m_bitTimeLimit = 5000;
    struct Row {
        float shipX, shipY;
        bool decoy;
        float aimX, aimY;  // the decoy's place, or the ship's
    };
    // The last row keeps the ship at (300, 550) but sets the decoy flag, so the gap must follow
    // the decoy at (520, 140) instead of the ship.
    const Row rows[] = {{300.0f, 550.0f, false, 300.0f, 550.0f},
                        {80.0f, 120.0f, false, 80.0f, 120.0f},
                        {620.0f, 310.0f, false, 620.0f, 310.0f},
                        {300.0f, 550.0f, true, 520.0f, 140.0f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.shipX << ", " << row.shipY << (row.decoy ? " decoy" : ""));
        ship->x = row.shipX;
        ship->y = row.shipY;
        // The decoy flag is set or cleared each row, so a decoy from an earlier row cannot steer a
        // later one.
        ship->stateFlags = row.decoy ? (ship->stateFlags | player_flags::kDecoy) : (ship->stateFlags & ~player_flags::kDecoy);
        ship->decoyX = row.aimX;
        ship->decoyY = row.aimY;
        auto* bit = new CRovori2_RollingBit(boss, 0, 300.0f, 300.0f);
        ASSERT_NE(bit, nullptr);
        bit->frameCounter = 200;
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
        bit->Update();
        const auto bullets = All<CBulletR>(TaskPoolId::EnemyBullets);
        ASSERT_EQ(bullets.size(), 73u);
        const float aim = std::atan2(row.aimY - bit->y, row.aimX - bit->x);
        // Each bullet's turn away from the aim, 0 to 360 degrees.
        auto away = [aim](const CBulletR* b) {
            // The double fmod folds negative differences into [0, 360). A bullet at −10° from the
            // aim reads 350.
            return std::fmod(std::fmod((b->angle - aim) * 180.0f / kPi, 360.0f) + 360.0f, 360.0f);
        };
        for (const CBulletR* b : bullets) {
            EXPECT_GE(away(b), 45.0f - 1e-3f);
            EXPECT_LE(away(b), 315.0f + 1e-3f);
            EXPECT_FLOAT_EQ(b->speed, 3.0f);
            EXPECT_EQ(b->type, 1003);
            EXPECT_EQ(b->color, 1);
            EXPECT_EQ(b->damage, 10);
            EXPECT_FLOAT_EQ(b->x, bit->x);
        }
        EXPECT_NEAR(away(bullets.front()), 45.0f, 1e-3f);
        // Bullet i is at 45 + ⌊i × 270 / 72⌋ degrees. Bullet 1 is at 45 + 3 = 48, bullet 36 at 45
        // + 135 = 180, and bullet 72 at 315.
        EXPECT_NEAR(away(bullets[1]), 48.0f, 1e-3f) << "whole degrees: 45 + 270 / 72 rounded down";
        EXPECT_NEAR(away(bullets[36]), 180.0f, 1e-3f) << "the middle one flies straight away from the ship";
        EXPECT_NEAR(away(bullets.back()), 315.0f, 1e-3f);
        delete bit;
    }
    // The flag is cleared after the last row, which set it.
    ship->stateFlags &= ~player_flags::kDecoy;
}

TEST_F(Rovori2RollingBits, OnlyShotsOfFactorTwoHurtThem) {
    Activate(1);
    boss->m_bitTimeLimit = 5000;
    auto* bit = new CRovori2_RollingBit(boss, 0, 300.0f, 300.0f);
    ASSERT_NE(bit, nullptr);
    // A shot with factor 2.0 takes its 10 points off the bit. One with 1.99 takes nothing and only
    // sets m_deflected.
    bit->OnShotHit(Shot(SHOT_HYPER, 10, 2.0f, 300.0f, 300.0f));
    EXPECT_EQ(bit->hp, 890);
    bit->OnShotHit(Shot(SHOT_HYPER, 10, 1.99f, 300.0f, 300.0f));
    EXPECT_EQ(bit->hp, 890);
    EXPECT_EQ(bit->m_deflected, 1);
    // The flash shows at the next multiple of 30 frames.
    Game().Pool(TaskPoolId::Effects).DeleteAll();
    // Starting from 31, the flash (effect kind 44) must wait for 60. The first 29 Updates show
    // nothing, and the 30th both shows the flash and clears the flag.
    bit->frameCounter = 31;
    for (int i = 0; i < 29; ++i) bit->Update();
    EXPECT_EQ(bit->m_deflected, 1);
    EXPECT_TRUE(EffectsOfKind(44).empty());
    bit->Update();
    EXPECT_EQ(bit->m_deflected, 0);
    EXPECT_EQ(EffectsOfKind(44).size(), 1u);
    // In the form, at most 2 a hit.
    ship->objectKind = PLAYER_KIND_FORM;
    bit->Damage(-40, 20.0f);
    EXPECT_EQ(bit->hp, 888);
    ship->objectKind = 0;
}

TEST_F(Rovori2RollingBits, AKillPaysOnceAndTheTimersEndPaysNothing) {
    struct Row {
        float rate;
        int32_t points;
        const char* line;
    };
    // Between the two rows the logged score line changes from one line to two: "Score 99998"
    // against "Score\n99999".
    const Row rows[] = {{99.998f, 99998, "Score 99998"}, {99.999f, 99999, "Score\n99999"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.points);
        Activate(1);
        boss->m_bitTimeLimit = 5000;
        Game().score.rate = row.rate;
        Game().score.pendingPoints = 0;
        Game().log.Clear();
        auto* bit = new CRovori2_RollingBit(boss, 0, 300.0f, 300.0f);
        ASSERT_NE(bit, nullptr);
        // With hp 5 a blow of 5 kills the bit. It pays ScaledPoints(1000, 1.0) once, and a second
        // blow at 0 hp adds nothing.
        bit->hp = 5;
        bit->Damage(-5, 1.0f);
        EXPECT_EQ(Pending(), ScaledPoints(1000, 1.0f));
        bit->Damage(-5, 1.0f);
        EXPECT_EQ(Pending(), ScaledPoints(1000, 1.0f)) << "a second blow at 0 pays nothing";
        const auto lines = LogLines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), row.line);
        delete bit;
    }
    Game().score.rate = 1.0f;
    Game().score.pendingPoints = 0;
    Activate(1);
    // The timer already stands at the limit of 600, so the next Update ends both bits without a
    // kill. Both must drop to hp 0 or dead, and the live count must reach 0.
    boss->m_bitTimeLimit = 600;
    boss->m_bitTimer = 600;
    boss->m_bitsAlive = 2;
    auto* a = new CRovori2_RollingBit(boss, 0, 300.0f, 300.0f);
    auto* b = new CRovori2_RollingBit(boss, 1, 500.0f, 300.0f);
    ASSERT_TRUE(a && b);
    a->Update();
    b->Update();
    EXPECT_EQ(a->hp, 0);
    EXPECT_EQ(a->alive, 0);
    EXPECT_EQ(b->alive, 0);
    // A blow landing after the bits ran out pays nothing. The method then moves on to frame 240.
    a->Damage(-10, 2.0f);  // the screen bomb before the bit is gone
    EXPECT_EQ(Pending(), 0);
    EXPECT_EQ(boss->m_bitsAlive, 0);
    EXPECT_EQ(boss->methodFrames, 240);
}

TEST_F(Rovori2RollingBits, AllFourShotDownMoveTheMethodOn) {
    EnterMethod(1);
    boss->invulnerable = 0;
    boss->methodFrames = 0;
    // Frame 0 of method 1 makes the four bits, the countdown effect in Effects3, and stage phase
    // 2.
    boss->Update();  // frame 0: the bits and the countdown
    auto bits = All<CRovori2_RollingBit>(TaskPoolId::Bosses);
    ASSERT_EQ(bits.size(), 4u);
    EXPECT_EQ(boss->m_bitsAlive, 4);
    EXPECT_EQ(Count<CRovori2_FinalBurstEffect>(TaskPoolId::Effects3), 1);
    EXPECT_EQ(Game().stagePhase, 2);
    // Each bit takes 1000 with factor 2, enough to kill it.
    for (CRovori2_RollingBit* bit : bits) bit->Damage(-1000, 2.0f);
    // Two whole pool passes are needed. methodFrames may land anywhere from 240 to 242, depending
    // on where the boss sits in the update order relative to its bits.
    for (int i = 0; i < 2; ++i) Game().Pool(TaskPoolId::Bosses).UpdateAll();
    EXPECT_EQ(boss->m_bitsAlive, 0);
    EXPECT_GE(boss->methodFrames, 240);
    EXPECT_LE(boss->methodFrames, 242);
    EXPECT_EQ(Count<CRovori2_RollingBit>(TaskPoolId::Bosses), 0);
    // Each of the four kills pays ScaledPoints(1000, 2.0) once.
    EXPECT_EQ(Pending(), 4 * ScaledPoints(1000, 2.0f));
}

// Method 1 after the countdown L ran out, by the countdown T of the frame:
// the big laser at L + 30, the climb out of sight from L + 61, the return
// from L + 360 until y 150, where the gauge is emptied.
TEST_F(Rovori2RollingBits, AfterTheCountdownTheBigLaserTheClimbAndTheReturn) {
    MakeCannons();
    constexpr int32_t L = 900;
    struct Row {
        int32_t t;
        float y0;
        int lasers;
        int32_t invulnerable;
        float y1;
        bool emptied;
    };
    // The rows show the climb moving up 35 a frame (200 → 165, −390 → −425) and stopping once y is
    // below −400, so −410 stays put. The return moves down 15 a frame (100 → 115). At y 150 the
    // boss's hp is emptied.
    const Row rows[] = {
        {L + 29, 200, 0, 0, 200, false},  {L + 30, 200, 1, 60, 200, false}, {L + 60, 200, 0, 0, 200, false},
        {L + 61, 200, 0, 5, 165, false},  {L + 359, -390, 0, 5, -425, false}, {L + 359, -410, 0, 5, -410, false},
        {L + 360, 100, 0, 0, 115, false}, {L + 360, 150, 0, 0, 150, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.t - L);
        Activate(1);
        boss->y = row.y0;
        boss->angle = 0.0f;
        boss->m_rank = 0;
        boss->m_bitTimeLimit = L;
        boss->m_bitTimer = row.t - 1;  // this frame counts it on
        boss->m_bitsAlive = 1;
        BulletsAt(101);
        EXPECT_EQ(boss->m_bitTimer, row.t);
        const auto lasers = All<CBossLaser2>(TaskPoolId::EnemyBullets);
        ASSERT_EQ(static_cast<int>(lasers.size()), row.lasers);
        EXPECT_EQ(boss->invulnerable, row.invulnerable);
        EXPECT_FLOAT_EQ(boss->y, row.y1);
        EXPECT_EQ(boss->hp == 0, row.emptied);
        if (row.lasers == 0) continue;
        const CBossLaser2* laser = lasers[0];
        // The big laser turns the boss to face straight down and starts 100 below it. Its growth
        // starts at 0, with length 1500, duration 300 and damage 99999.
        EXPECT_FLOAT_EQ(boss->angle, kPi / 2.0f);
        EXPECT_FLOAT_EQ(laser->distance, 100.0f);
        EXPECT_FLOAT_EQ(laser->angleOffset, 0.0f);
        EXPECT_FLOAT_EQ(laser->Growth(), 0.0f);
        EXPECT_EQ(laser->fullLength, 1500);
        EXPECT_EQ(laser->duration, 300);
        EXPECT_EQ(laser->type, 1013);
        EXPECT_EQ(laser->damage, 99999);
        EXPECT_NEAR(laser->y, row.y0 + 100.0f, 1e-3f) << "100 below the boss";
    }
}

// Runs the whole method-1 timeout with real updates and no bits shot. It records the timer when
// the boss first reaches y −400 and when the method ends. Both must come after the delays the
// previous test gives (L + 60 and L + 360), and no bonus may be paid.
TEST_F(Rovori2RollingBits, WhenTheTimerRunsOutTheBossLeavesReturnsAndEnds) {
    MakeCannons();
    EnterMethod(1);
    const int32_t limit = boss->m_bitTimeLimit;
    // The limit set on entry must match BitTimeLimitFor at the boss's own rank.
    ASSERT_EQ(limit, CRovori2::BitTimeLimitFor(boss->m_rank));
    int32_t topAt = -1, endAt = -1;
    float lowest = 1000.0f;
    for (int frame = 0; frame < 5000 && boss->methodsLeft == 1; ++frame) {
        Game().Pool(TaskPoolId::Bosses).UpdateAll();
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
        Game().Pool(TaskPoolId::Enemies).DeleteAll();
        // endAt is read as soon as the method changes, before anything else moves the timer.
        if (boss->methodsLeft != 1) {
            endAt = boss->m_bitTimer;
            break;
        }
        lowest = std::min(lowest, boss->y);
        if (topAt < 0 && boss->y <= -400.0f) topAt = boss->m_bitTimer;
    }
    EXPECT_LE(lowest, -400.0f) << "it leaves upward";
    EXPECT_GT(topAt, limit + 60);
    EXPECT_GT(endAt, limit + 360);
    EXPECT_EQ(boss->methodsLeft, 0);
    EXPECT_EQ(Pending(), 0) << "no bonus";
}

}  // namespace
}  // namespace rovori2_test

namespace rovori2_test {
namespace {

// --- the build-up drawing -----------------------------------------------------------

using Rovori2BuildUp = Rovori2Test;

// The build-up fades and grows in floating point: (n − 30) / 30 and n / 30
// in whole numbers would jump from full to nothing at the end.
TEST_F(Rovori2BuildUp, AlphasAndScalesRunInFloatingPoint) {
    // The cannon and body image sets are tagged with separate numbers, so that each recorded draw
    // can be told apart.
    TagCells(Game().images.bossCannon, 7000);
    TagCells(Game().images.bossBody, 7100);
    struct Row {
        bool cannon;  // else the head
        int32_t n;
        int firstAlpha, secondMode, secondAlpha;
        double scale;  // of the cannon; the head is always drawn at 1
    };
    // Cannon at n 45: alpha 255 × (1 − 15 / 30) = 127.5, recorded as 127, while its scale 15 / 30
    // = 0.5 at n 15 would come out 0 if worked in whole numbers.
    const Row rows[] = {
        {true, 15, 255, BLEND_ADD, 255, 0.5},  {true, 45, 127, BLEND_ADD, 255, 1.0},
        {true, 60, 0, BLEND_NONE, 255, 1.0},   {false, 10, 102, BLEND_ADD, 102, 1.0},
        {false, 37, 132, BLEND_ADD, 255, 1.0}, {false, 50, 0, BLEND_NONE, 255, 1.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << (row.cannon ? "cannon " : "head ") << row.n);
        // Recording starts fresh for each row, so only that row's draws are inspected.
        harness::GameHarness::Record();
        if (row.cannon) {
            boss->DrawCannonBuildUp(row.n, 400.0f, 200.0f, 200.0f, 0.0f, 0.0f);
        } else {
            boss->DrawHeadBuildUp(row.n, 400.0f, 200.0f, 60.0f, kPi * 1.5f, 0.0f);
        }
        std::vector<platform::null::RecordedCall> draws;
        for (const auto& call : harness::GameHarness::Calls()) {
            if (call.kind == platform::null::CallKind::DrawImageRotatedPivotF) draws.push_back(call);
        }
        // The cannon draws two images per pass and the head one. The second pass therefore starts
        // at index perPass.
        const size_t perPass = row.cannon ? 2 : 1;
        ASSERT_EQ(draws.size(), 2 * perPass);
        // The first pass always uses the invert-alpha blend. The second pass turns to no blending
        // once the build-up is complete.
        EXPECT_EQ(draws[0].state.blendMode, BLEND_INVERT_ALPHA);
        EXPECT_EQ(draws[0].state.blendParam, row.firstAlpha);
        EXPECT_EQ(draws[perPass].state.blendMode, row.secondMode);
        EXPECT_EQ(draws[perPass].state.blendParam, row.secondAlpha);
        // Argument 4 of the first draw is the scale checked against the row: 0.5 for the cannon at
        // n 15, and 1 for the head.
        EXPECT_NEAR(draws[0].Arg(4), row.scale, 1e-6);
    }
}

}  // namespace
}  // namespace rovori2_test
