// The stage-5 boss on its own: its set-up and transition, what can and
// cannot hurt it, the wiping of normal shots, the rush at the Diruvirode
// form, its end, and its attack timeline as volley sizes at chosen frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bosses/bosses_test.h"
#include "bosses/haru.h"
#include "effects/effect3_base.h"
#include "effects/explosions.h"
#include "stage/bullet_base.h"
#include "stage/light_wave.h"
#include "stage/standard_bullets.h"
#include "stage/steered_bullets.h"

namespace {

// Fixture that builds one CHaru per test on top of BossTest's game, ship and pool helpers.
// Activate and Volley are used together to drive the boss's method and attack timeline directly.
class HaruTest : public bosses_test::BossTest {
protected:
    void SetUp() override {
        // The base set-up runs first under ASSERT_NO_FATAL_FAILURE, so a failed base aborts before
        // any boss is built.
        ASSERT_NO_FATAL_FAILURE(BossTest::SetUp());
        boss = new CHaru;
        ASSERT_NE(boss, nullptr);
    }
    // The method running at the boss's home, open to damage.
    void Activate() {
        // Sets the method's fields by hand instead of running the 120-frame transition. The
        // timeLimit of 6012 and the hit points are the values the transition itself sets, as the
        // transition test checks.
        boss->methodActive = 1;
        boss->invulnerable = 0;
        boss->x = CHaru::kHomeX;
        boss->y = CHaru::kHomeY;
        boss->vx = boss->vy = 0.0f;
        boss->hp = boss->maxHp = CHaru::kHitPoints;
        boss->timeLimit = 6012;
        boss->methodFrames = 1;
    }
    // The enemy bullets one frame of the timeline fires at method frame t,
    // with the game's frame counter at `counter`.
    int Volley(int32_t t, int32_t counter) {
        // The pool is emptied first so the returned count holds only this call's bullets. Attack
        // is called without Update, so methodFrames stays at t and each call stands alone.
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
        boss->methodFrames = t;
        Game().fps.frameCount = counter;
        boss->Attack();
        return Live(TaskPoolId::EnemyBullets);
    }

    CHaru* boss = nullptr;
};

// Checks construction values before any Update has run. The HUD already shows boss id 8 and the
// name "-----", while the boss itself carries id 21 and starts 100 above the top edge.
TEST_F(HaruTest, IsMadeAboveTheFieldWithOneMethodAndItsDisplay) {
    EXPECT_EQ(boss->methodsLeft, 1);
    EXPECT_EQ(boss->bossId, 21);
    EXPECT_EQ(boss->radius, 60);
    EXPECT_EQ(boss->breakBonus, 140000);
    EXPECT_EQ(boss->hp, 100);
    EXPECT_EQ(boss->armour, 0);
    EXPECT_FLOAT_EQ(boss->GetY(), -100.0f);
    EXPECT_EQ(Game().bossHud.bossId, 8);
    EXPECT_EQ(Game().bossHud.methodsLeft, 1);
    EXPECT_STREQ(Game().bossHud.name, "-----");
}

TEST_F(HaruTest, TheTransitionJumpsTheMusicFrameAndSetsTheMethodFromIt) {
    // Three different starting frame counts all end at 1848, so the transition jumps the game's
    // frame counter to one fixed value whatever it was. methodActive and transitionStep are reset
    // so each pass replays the transition's first frame.
    for (int32_t before : {60, 1800, 5000}) {
        SCOPED_TRACE(before);
        boss->methodActive = 0;
        boss->transitionStep = 0;
        Game().fps.frameCount = before;
        ASSERT_TRUE(boss->Update());
        EXPECT_EQ(Game().fps.frameCount, 1848);
        EXPECT_EQ(boss->timeLimit, 6012);
        EXPECT_EQ(boss->maxHp, 7000);
        EXPECT_EQ(boss->transitionLength, 120);
        EXPECT_EQ(boss->invulnerable, 239);  // 240, less this frame's
        EXPECT_FLOAT_EQ(boss->GetX(), 400.0f);
        EXPECT_FLOAT_EQ(boss->GetY(), 150.0f);
        EXPECT_STREQ(Game().bossHud.name, "----");
    }
    // Together with the frame above, this makes 120 Updates, which equals transitionLength. Only
    // after the last of them is the method active and hp filled to 7000.
    for (int i = 1; i < 120; ++i) ASSERT_TRUE(boss->Update());
    EXPECT_EQ(boss->methodActive, 1);
    EXPECT_EQ(boss->hp, 7000);
    EXPECT_EQ(Game().bossHud.maxHp, 7000);
}

TEST_F(HaruTest, TheNormalShotAndTheScreenBombNeverHurtIt) {
    struct Row {
        int32_t kind, power;
        int32_t lost;
    };
    // Each row gives a shot kind, its power and the hp one hit should remove. For example, the
    // hyper shot's three hits of 40 leave 7000 - 120 = 6880.
    const Row rows[] = {
        {SHOT_NORMAL, 40, 0},  // flashes, but no damage
        {SHOT_BOMB, 40, 0},
        {SHOT_HYPER, 40, 40},
        {SHOT_MISSILE, 30, 30},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        Activate();
        for (int hit = 0; hit < 3; ++hit) {
            // Also while the flash of the hit before still runs.
            boss->OnShotHit(Shot(row.kind, row.power, 1.0f));
            // The flash restarts at 5 on every hit, including the normal shot and the bomb that do
            // no damage.
            EXPECT_EQ(boss->flash, 5);
        }
        EXPECT_EQ(boss->hp, 7000 - 3 * row.lost);
    }
    Activate();
    // Damage returns the hp actually applied. A second argument of 2.0 is the sweep and applies
    // nothing, while 1.0 takes the full 10. Any positive invulnerable count blocks damage
    // completely.
    EXPECT_EQ(boss->Damage(-10, 2.0f), 0) << "the bomb's sweep";
    EXPECT_EQ(boss->hp, 7000);
    EXPECT_EQ(boss->Damage(-10, 1.0f), -10);
    EXPECT_EQ(boss->hp, 6990);
    boss->invulnerable = 5;
    EXPECT_EQ(boss->Damage(-100, 1.0f), 0);
    EXPECT_EQ(boss->hp, 6990);
}

TEST_F(HaruTest, TheBreakPaysOnceAndEmptiesTheBulletPools) {
    Activate();
    // One enemy bullet is placed so that the break's clearing of the bullet pool can be seen.
    new CBulletC(100.0f, 100.0f, 1.0f, 0.0f, 10, 3, 0);
    boss->hp = 5;
    // A hit of 10 on 5 hp crosses zero, queues the 140000 break bonus and empties the enemy
    // bullets. The next hit adds nothing more, so the bonus is paid only once.
    EXPECT_EQ(boss->Damage(-10, 1.0f), -10);
    EXPECT_EQ(Pending(), 140000);
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 0);
    boss->Damage(-10, 1.0f);
    EXPECT_EQ(Pending(), 140000);
}

TEST_F(HaruTest, NormalShotsNearItAreWipedOnEvenFrames) {
    struct Row {
        int32_t kind;
        float distance;
        bool wiped;
    };
    // A normal shot at 100 is wiped and one at 130 is not, so the wipe reaches somewhere between
    // those distances. A hyper shot even at 50 survives, which shows only the normal kind is
    // wiped.
    const Row rows[] = {{SHOT_NORMAL, 100.0f, true}, {SHOT_NORMAL, 130.0f, false}, {SHOT_HYPER, 50.0f, false}};
    // The second pass fills the effects pool first, showing that a wipe still happens when no
    // effect can be made for it.
    for (bool effectsFull : {false, true}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << row.kind << " at " << row.distance << (effectsFull ? " full" : ""));
            Activate();
            boss->methodFrames = 9;  // 10 once this frame's count is in
            // A time limit far beyond the method frame keeps the method from ending during this
            // Update.
            boss->timeLimit = 99999;
            Game().Pool(TaskPoolId::PlayerShots).DeleteAll();
            Game().Pool(TaskPoolId::Effects).DeleteAll();
            if (effectsFull) {
                while (Game().Pool(TaskPoolId::Effects).FreeCount() > 0) new CExplode(1000, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
            }
            // On the boss's line to the ship, so its own velocity does not
            // carry it; the shot stands still.
            CShotBase* shot = Shot(row.kind, 1, 1.0f, 400.0f, 150.0f + row.distance);
            ASSERT_NE(shot, nullptr);
            // The boss is set exactly 'distance' above the shot, straight along its line.
            boss->y = 150.0f;
            boss->Update();  // the timeline moves it: the wipe uses its place before
            EXPECT_EQ(Live(TaskPoolId::PlayerShots), row.wiped ? 0 : 1);
        }
    }
}

TEST_F(HaruTest, TheFormIsRushedAndDrainedAndTheRushStopsWhenItEnds) {
    Activate();
    // With the ship in the form, full gauge, directly below the boss and the frame counter at
    // 7900, one Update sets the rush at 10 a frame straight down and invulnerable to 9. The gauge
    // is untouched at about 400 away, no bullets fire, and particles are made.
    boss->methodFrames = 5000;  // the last stage, after the music's close
    // The ship's kind is saved here and restored below, so that the rush's end can be seen in the
    // same test.
    const uint8_t shipKind = ship->objectKind;
    ship->objectKind = PLAYER_KIND_FORM;
    ship->gauge = 100;
    ship->x = 400.0f;
    ship->y = 550.0f;
    Game().fps.frameCount = 7900;
    boss->Update();
    EXPECT_NEAR(boss->vx, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(boss->vy, 10.0f);
    EXPECT_EQ(boss->invulnerable, 9);
    EXPECT_EQ(ship->gauge, 100) << "out of reach";
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 0);
    EXPECT_GT(Live(TaskPoolId::Particles), 0);
    // Placing the ship 140 below the boss brings it into reach, and each Update then drains 10
    // gauge.
    ship->y = boss->GetY() + 140.0f;
    boss->Update();
    EXPECT_EQ(ship->gauge, 90);
    ship->gauge = 4;
    boss->Update();
    // A drain of 10 from 4 stops at 0 rather than going negative.
    EXPECT_EQ(ship->gauge, 0);
    ship->objectKind = shipKind;
    const float y = boss->GetY();
    boss->Update();
    // Once the ship is no longer the form, the next Update sets vy to 0 and the boss stays where
    // it was.
    EXPECT_FLOAT_EQ(boss->vy, 0.0f) << "the rush ends with the form";
    EXPECT_FLOAT_EQ(boss->GetY(), y);
}

TEST_F(HaruTest, ItsEndStartsTheEndingAndStopsTheMusic) {
    // The second pass fills Effects3 so no ending effect can be made. In that case stageCleared is
    // set to 1 directly instead.
    for (bool poolFull : {false, true}) {
        SCOPED_TRACE(poolFull);
        Game().Pool(TaskPoolId::Effects3).DeleteAll();
        Game().stageCleared = 0;
        if (poolFull) {
            while (Game().Pool(TaskPoolId::Effects3).FreeCount() > 0) new CEffect3Base(999, 0.0f, 0.0f, 0.0f, 100, 0);
        }
        Activate();
        boss->methodsLeft = 1;
        boss->methodFrames = 6011;  // the last frame before time is up
        Game().fps.frameCount = 7900;
        // At method frame 6011 against a limit of 6012, the time runs out in this Update. Update
        // returns false, methodsLeft drops to 0, the music stops and the hit loop is cleared.
        EXPECT_FALSE(boss->Update());
        EXPECT_EQ(boss->methodsLeft, 0);
        EXPECT_EQ(Game().bgm.current, CBgmTable::kNone);
        EXPECT_EQ(Game().se.bossHitLoop, 0);
        int endings = 0;
        CIter it(&Game().Pool(TaskPoolId::Effects3));
        while (CObject* o = it.Next()) endings += static_cast<CEffect3Base*>(o)->kind == CEffect3Base::kEnding;
        EXPECT_EQ(endings, poolFull ? 0 : 1);
        EXPECT_EQ(Game().stageCleared, poolFull ? 1 : 0);
    }
}

TEST_F(HaruTest, TheTimelineFiresItsVolleysOnTheirFrames) {
    Activate();
    struct Row {
        int32_t t, counter, bullets;
    };
    // Bullet counts from a single Attack at method frame t with the given frame counter. Zero rows
    // mark the gaps between volleys. Frame 720 fires A3a and A3b together for 24. In the G rows
    // the frame counter alone chooses the volley: the same t gives 2, 36 or 0 at counters 6000,
    // 6900 and 7800.
    const Row rows[] = {
        {0, 2000, 24},    {30, 2000, 24},     {31, 2000, 0},      {364, 2000, 18},  // A1, A2
        {720, 2000, 24},                                                            // A3a + A3b, not A2
        {725, 2000, 12},  {840, 2000, 36},    {1080, 2000, 24},   {1081, 2000, 0},
        {1083, 2000, 24}, {1200, 2000, 0},                                          // A4
        {1300, 2000, 48}, {1450, 2000, 48},   {1600, 2000, 48},   {1750, 2000, 48},
        {1900, 2000, 40}, {2050, 2000, 40},   {1301, 2000, 0},                      // B
        {2240, 2000, 0},  {2320, 2000, 12},   {2340, 2000, 36},   {2360, 2000, 36},
        {2380, 2000, 0},  {2540, 2000, 18},   {2720, 2000, 24},   {2740, 2000, 54},
        {2760, 2000, 54},                                                           // C
        {3000, 2000, 12}, {3020, 2000, 36},   {3040, 2000, 36},   {3010, 2000, 0},  // D
        {4050, 2000, 0},                                                            // E
        {4100, 2000, 3},  {4160, 2000, 3},    {4170, 2000, 0},    {4500, 2000, 0},
        {4600, 2000, 1},                                                            // F
        {4801, 6000, 2},  {4802, 6000, 0},    {4901, 6000, 2},    {4941, 6000, 0},
        {4800, 6900, 36}, {4803, 7799, 14},   {4803, 7800, 0},    {4800, 9000, 0},  // G
        // The first and last frames of each row's span.
        {330, 2000, 24},  {357, 2000, 0},     {360, 2000, 0},     {714, 2000, 18},  // A1, A2
        {715, 2000, 0},   {1085, 2000, 0},    {1197, 2000, 24},                     // A3, A4
        {2260, 2000, 36}, {2460, 2000, 0},    {2640, 2000, 12},   {2960, 2000, 24}, // C3, C2, C4, C
        {2580, 2000, 36}, {2660, 2000, 54},   {2680, 2000, 54},                     // C4's first frames
        {3960, 2000, 12}, {4000, 2000, 0},                                          // D
        {4460, 2000, 3},  {4839, 6000, 2},    {4841, 6000, 0},    {4851, 6899, 0},  // F, G
    };
    // Rows can come in any order, because Volley empties the pool and sets both frames each time.
    for (const Row& row : rows) {
        EXPECT_EQ(Volley(row.t, row.counter), row.bullets) << "t " << row.t << ", counter " << row.counter;
    }
}

// Each volley on its first frame: what flies, how fast, which way and from
// where, probed at chosen bullets in the order the rows make them. The ship
// stands off the boss's line, so an aimed angle differs from any fixed one.
namespace volleys {

// A bullet class as ClassOf sorts it by dynamic type.
enum class Cls { kCircle, kSpiral, kBar, kWave, kSine };
// Indices into kPlaces: the boss, then the three right and three left lamps.
enum From { kBoss, kR1, kR2, kR3, kL1, kL2, kL3 };
// The boss at home and the six lamps of the gate.
constexpr float kPlaces[][2] = {{400, 150}, {565, 235}, {575, 235}, {570, 243}, {235, 235}, {225, 235}, {230, 243}};
constexpr bool kAim = true, kFixed = false;

// One bullet to check, by its index in the pool's iteration order.
struct Probe {
    int index;  // -1: none
    From from;
    bool aimed;    // the angle is counted from the aim at the ship from `from`
    float speed;   // a spiral's: its radial speed
    float degrees;
    float twist;   // a spiral's turn (degrees a frame), a sine bullet's phase step
    int colour;    // -1: not stated
};
// Filler for rows with fewer than four probes, since the probes array is fixed at four.
constexpr Probe kNone{-1, kBoss, kFixed, 0, 0, 0, -1};
// The count is the volley's total bullets. The shape is checked against each bullet's type, and
// kind against each bullet's damage.
struct VolleyRow {
    const char* row;
    int32_t t, counter;
    int count;
    Cls cls;
    int32_t shape;  // -1: not stated
    int32_t kind;
    Probe probes[4];
};

// Any bullet that is none of the four tested types counts as kCircle.
Cls ClassOf(CBulletBase* b) {
    if (dynamic_cast<CAngleVBullet*>(b)) return Cls::kSpiral;
    if (dynamic_cast<CSinBullet*>(b)) return Cls::kSine;
    if (dynamic_cast<CCourseBulletR*>(b)) return Cls::kBar;
    if (dynamic_cast<CLightWave*>(b)) return Cls::kWave;
    return Cls::kCircle;
}
// A spiral's speed is its radialSpeed; any other bullet's is the length of its velocity.
float SpeedOf(CBulletBase* b) {
    if (auto* s = dynamic_cast<CAngleVBullet*>(b)) return s->radialSpeed;
    return std::hypot(b->vx, b->vy);
}
float TwistOf(CBulletBase* b) {
    // A spiral's angularVelocity is converted from radians to degrees a frame. A sine bullet's
    // phaseStep is returned unchanged.
    if (auto* s = dynamic_cast<CAngleVBullet*>(b)) return s->angularVelocity * 180.0f / 3.1415927f;
    if (auto* s = dynamic_cast<CSinBullet*>(b)) return s->phaseStep;
    return 0.0f;
}
// The difference of two angles in degrees, folded into [-180, 180).
float DegreesApart(float a, float b) { return std::fmod(std::fmod(a - b, 360.0f) + 540.0f, 360.0f) - 180.0f; }

}  // namespace volleys

TEST_F(HaruTest, EachVolleyOnItsFirstFrame) {
    using namespace volleys;
    Activate();
    // Placed so the ship is off every fixed line. From the boss at (400,150) the aim is
    // atan2(320,160), about 63.43 degrees, so A1's first probe expects 63.43 - 80 = -16.57.
    ship->x = 560.0f;
    ship->y = 470.0f;
    const VolleyRow rows[] = {
        {"A1", 0, 2000, 24, Cls::kCircle, 5, 10,
         {{0, kBoss, kAim, 8, -80, 0, 0}, {1, kBoss, kAim, 8, -60, 0, 0}, {8, kBoss, kAim, 10, -80, 0, 0},
          {23, kBoss, kAim, 12, 60, 0, 0}}},
        {"A2", 364, 2000, 18, Cls::kCircle, 3, 10,
         {{0, kBoss, kFixed, 8, 130, 0, 0}, {1, kBoss, kFixed, 8, 310, 0, 0}, {2, kBoss, kFixed, 8, 145, 0, 0},
          {17, kBoss, kFixed, 8, 70, 0, 0}}},
        {"A3a", 725, 2000, 12, Cls::kCircle, 3, 10,
         {{0, kBoss, kFixed, 9, 310, 0, 0}, {1, kBoss, kFixed, 9, 130, 0, 0}, {2, kBoss, kFixed, 9, 330, 0, 0},
          {11, kBoss, kFixed, 9, 230, 0, 0}}},
        {"A3b", 726, 2000, 12, Cls::kCircle, 3, 10,
         {{0, kBoss, kFixed, 9, 42, 0, 0}, {1, kBoss, kFixed, 9, 222, 0, 0}, {2, kBoss, kFixed, 9, 62, 0, 0},
          {11, kBoss, kFixed, 9, 322, 0, 0}}},
        {"A3c", 721, 2000, 12, Cls::kCircle, 3, 10,
         {{0, kBoss, kAim, 9, -60, 0, 1}, {1, kBoss, kAim, 9, 120, 0, 1}, {2, kBoss, kAim, 9, -40, 0, 1},
          {11, kBoss, kAim, 9, 220, 0, 1}}},
        {"A4", 1083, 2000, 24, Cls::kCircle, 3, 10,
         {{0, kBoss, kFixed, 12, 336, 0, 0}, {1, kBoss, kFixed, 12, 66, 0, 0}, {4, kBoss, kFixed, 12, 346, 0, 0},
          {23, kBoss, kFixed, 12, 296, 0, 0}}},
        {"B1", 1300, 2000, 48, Cls::kSpiral, 5, 10,
         {{0, kBoss, kFixed, 2, 0, 1, 0}, {1, kBoss, kFixed, 2, 0, -1, 0}, {2, kBoss, kFixed, 3, 10, 1, 0},
          {47, kBoss, kFixed, 4, 295, -1, 0}}},
        {"B2", 1600, 2000, 48, Cls::kSpiral, 6, 10,
         {{0, kBoss, kFixed, 2, 22.5f, 1, 0}, {3, kBoss, kFixed, 3, 12.5f, -1, 0},
          {47, kBoss, kFixed, 4, 317.5f, -1, 0}, kNone}},
        {"B3", 1900, 2000, 40, Cls::kSpiral, 6, 10,
         {{0, kBoss, kFixed, 1, 0, 1, 0}, {1, kBoss, kFixed, 2, 0, 1, 0}, {4, kBoss, kFixed, 1, 36, 1, 0},
          {39, kBoss, kFixed, 4, 324, 1, 0}}},
        {"B4", 2050, 2000, 40, Cls::kSpiral, 5, 10,
         {{0, kBoss, kFixed, 1, 0, -1, 0}, {39, kBoss, kFixed, 4, 324, -1, 0}, kNone, kNone}},
        {"C2", 2540, 2000, 18, Cls::kBar, 1006, 10,
         {{0, kBoss, kAim, 6, 0, 0, 1}, {1, kBoss, kAim, 6.3333333f, 0, 0, 1},
          {17, kBoss, kAim, 11.666667f, 0, 0, 1}, kNone}},
        {"C3a", 2320, 2000, 12, Cls::kBar, 1001, 10,
         {{0, kBoss, kFixed, 8, 80, 0, 0}, {1, kBoss, kFixed, 8, 110, 0, 0}, {11, kBoss, kFixed, 8, 50, 0, 0},
          kNone}},
        {"C3b", 2340, 2000, 36, Cls::kBar, 1001, 10,
         {{0, kR1, kFixed, 8, 90, 0, 0}, {1, kR2, kFixed, 8, 90, 0, 0}, {2, kR3, kFixed, 8, 90, 0, 0},
          {35, kR3, kFixed, 8, 60, 0, 0}}},
        {"C3c", 2360, 2000, 36, Cls::kBar, 1001, 10,
         {{0, kL1, kFixed, 8, 100, 0, 0}, {1, kL2, kFixed, 8, 100, 0, 0}, {2, kL3, kFixed, 8, 100, 0, 0},
          {35, kL3, kFixed, 8, 70, 0, 0}}},
        {"C3a+C4a", 2720, 2000, 24, Cls::kBar, 1001, 10,
         {{0, kBoss, kFixed, 8, 280, 0, 0}, {12, kBoss, kFixed, 8, 295, 0, 0}, {23, kBoss, kFixed, 8, 265, 0, 0},
          kNone}},
        {"C3b+C4b", 2740, 2000, 54, Cls::kBar, 1001, 10,
         {{0, kR1, kFixed, 8, 290, 0, 0}, {36, kR1, kFixed, 8, 305, 0, 0}, {53, kR3, kFixed, 8, 95, 0, 0}, kNone}},
        {"C3c+C4c", 2760, 2000, 54, Cls::kBar, 1001, 10,
         {{0, kL1, kFixed, 8, 300, 0, 0}, {36, kL1, kFixed, 8, 315, 0, 0}, {53, kL3, kFixed, 8, 105, 0, 0}, kNone}},
        {"D1", 3000, 2000, 12, Cls::kBar, 1006, 10,
         {{0, kBoss, kAim, 5, 0, 0, 1}, {1, kBoss, kAim, 5.5f, 0, 0, 1}, {11, kBoss, kAim, 10.5f, 0, 0, 1}, kNone}},
        {"D2", 3020, 2000, 36, Cls::kBar, 1005, 10,
         {{0, kR1, kAim, 5, 30, 0, 1}, {1, kR2, kAim, 5, -30, 0, 1}, {2, kR3, kAim, 5, 0, 0, 1},
          {35, kR3, kAim, 10.5f, 0, 0, 1}}},
        {"D3", 3040, 2000, 36, Cls::kBar, 1005, 10,
         {{0, kL1, kAim, 5, 30, 0, 1}, {1, kL2, kAim, 5, -30, 0, 1}, {2, kL3, kAim, 5, 0, 0, 1},
          {35, kL3, kAim, 10.5f, 0, 0, 1}}},
        {"F1", 4100, 2000, 3, Cls::kWave, -1, 10,
         {{0, kBoss, kAim, 12, 0, 0, -1}, {1, kBoss, kAim, 12, 30, 0, -1}, {2, kBoss, kAim, 12, -30, 0, -1}, kNone}},
        {"F2", 4600, 2000, 1, Cls::kWave, -1, 30,
         {{0, kBoss, kAim, 12, 0, 0, -1}, kNone, kNone, kNone}},
        {"G2", 4801, 6000, 2, Cls::kSine, -1, 10,
         {{0, kR3, kAim, 6, 0, 3, -1}, {1, kR3, kAim, 6, 0, -3, -1}, kNone, kNone}},
        {"G4", 4901, 6000, 2, Cls::kSine, -1, 10,
         {{0, kL3, kAim, 6, 0, 3, -1}, {1, kL3, kAim, 6, 0, -3, -1}, kNone, kNone}},
        {"G5a", 4851, 6900, 12, Cls::kCircle, 3, 10,
         {{0, kBoss, kFixed, 9, 282, 0, 0}, {1, kBoss, kFixed, 9, 102, 0, 0}, {2, kBoss, kFixed, 9, 302, 0, 0},
          {11, kBoss, kFixed, 9, 202, 0, 0}}},
        {"G5b+G5c", 4856, 6900, 24, Cls::kCircle, 3, 10,
         {{0, kBoss, kFixed, 9, 38, 0, 0}, {1, kBoss, kFixed, 9, 218, 0, 0}, {12, kBoss, kAim, 9, -60, 0, 1},
          {23, kBoss, kAim, 9, 220, 0, 1}}},
    };
    for (const VolleyRow& row : rows) {
        SCOPED_TRACE(row.row);
        // The frame before too: the sine streams fly at the angle it stored.
        Volley(row.t - 1, row.counter);
        // This second Volley empties the pool of the frame before's bullets, so only row.t's
        // bullets are counted and probed.
        ASSERT_EQ(Volley(row.t, row.counter), row.count);
        // Probes index this list, so they depend on the order in which the pool yields the
        // bullets.
        const auto bullets = All<CBulletBase>(TaskPoolId::EnemyBullets);
        for (CBulletBase* b : bullets) {
            EXPECT_EQ(ClassOf(b), row.cls);
            if (row.shape >= 0) {
                EXPECT_EQ(b->type, row.shape);
            }
            // The row's kind is compared with each bullet's damage field.
            EXPECT_EQ(b->damage, row.kind);
        }
        for (const Probe& p : row.probes) {
            if (p.index < 0) continue;
            SCOPED_TRACE(p.index);
            CBulletBase* b = bullets[p.index];
            // Every probed bullet must start exactly at its origin place.
            const float ox = kPlaces[p.from][0], oy = kPlaces[p.from][1];
            EXPECT_FLOAT_EQ(b->x, ox);
            EXPECT_FLOAT_EQ(b->y, oy);
            EXPECT_NEAR(SpeedOf(b), p.speed, 1e-4f);
            // The aim is counted from the probe's own origin. From lamp R3 at (570,243) to the
            // ship at (560,470) it is atan2(227,-10), about 92.52 degrees, not the boss's 63.43.
            const float aim = p.aimed ? std::atan2(ship->y - oy, ship->x - ox) * 180.0f / 3.1415927f : 0.0f;
            // DegreesApart folds the gap into [-180, 180), so angles that differ by a whole turn
            // still match.
            EXPECT_NEAR(DegreesApart(b->GetAngle() * 180.0f / 3.1415927f, aim + p.degrees), 0.0f, 0.01f);
            EXPECT_NEAR(TwistOf(b), p.twist, 1e-4f);
            if (p.colour >= 0) {
                EXPECT_EQ(b->color, p.colour);
            }
        }
    }
}

// The light waves' sizes and the sine streams' swing.
TEST_F(HaruTest, TheWavesAndSineStreamsHaveTheirSizes) {
    Activate();
    struct Row {
        int32_t t;
        int32_t width, height;
    };
    // The wave at 4100 is 100 by 50, and the wave at 4600 is 400 by 200.
    for (const Row& row : {Row{4100, 100, 50}, Row{4600, 400, 200}}) {
        SCOPED_TRACE(row.t);
        ASSERT_GE(Volley(row.t, 2000), 1);
        for (CLightWave* w : All<CLightWave>(TaskPoolId::EnemyBullets)) {
            EXPECT_EQ(w->width, row.width);
            EXPECT_EQ(w->height, row.height);
        }
    }
    // Both sine streams at 4801 swing with an amplitude of 30.
    ASSERT_EQ(Volley(4801, 6000), 2);
    for (CSinBullet* s : All<CSinBullet>(TaskPoolId::EnemyBullets)) EXPECT_FLOAT_EQ(s->amplitude, 30.0f);
}

TEST_F(HaruTest, FromFrame2650TwoRingsFifteenDegreesApart) {
    Activate();
    // The 24 bullets fired at 2720 form two rings of 12, each spaced 30 degrees. Sorted, all 24
    // step by 15 degrees, so the second ring sits halfway between the first ring's bullets.
    ASSERT_EQ(Volley(2720, 2000), 24);
    std::vector<float> degrees;
    CIter it(&Game().Pool(TaskPoolId::EnemyBullets));
    while (CObject* o = it.Next()) {
        // Adding 3600 before fmod keeps negative angles, down to -3600 degrees, inside [0, 360).
        const float d = std::fmod(o->GetAngle() * 180.0f / 3.1415927f + 3600.0f, 360.0f);
        degrees.push_back(d);
    }
    std::sort(degrees.begin(), degrees.end());
    for (size_t i = 1; i < degrees.size(); ++i) EXPECT_NEAR(degrees[i] - degrees[i - 1], 15.0f, 0.01f) << i;
}

// Gives the boss five plain bullets, then calls Attack at method frame 2200 and checks that every
// one is gone and that exactly five particles were made, one per bullet. It counts each object's
// alive flag rather than the pool's live count, so a bullet still listed in the pool but marked
// dead adds nothing.
TEST_F(HaruTest, TheSweepAtFrame2200TurnsEveryBulletIntoAParticle) {
    Activate();
    for (int i = 0; i < 5; ++i) new CBulletC(100.0f + i, 100.0f, 1.0f, 0.0f, 10, 3, 0);
    boss->methodFrames = 2200;
    boss->Attack();
    int alive = 0;
    CIter it(&Game().Pool(TaskPoolId::EnemyBullets));
    while (CObject* o = it.Next()) alive += o->alive;
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(Live(TaskPoolId::Particles), 5);
}

TEST_F(HaruTest, TheLastStageStopsSteeringAtTheMusicsClose) {
    Activate();
    boss->vx = 3.0f;
    boss->x = 300.0f;
    // With the frame counter at 7800, the method frame 4900 leaves vx as it was.
    Volley(4900, 7800);
    EXPECT_FLOAT_EQ(boss->vx, 3.0f);
    // One frame earlier, vx is set to steer toward home x over 15 frames: (400 - 300) / 15, about
    // 6.67.
    Volley(4900, 7799);
    EXPECT_FLOAT_EQ(boss->vx, (400.0f - 300.0f) / 15.0f);
}

}  // namespace
