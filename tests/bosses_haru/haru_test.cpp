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
#include "stage/standard_bullets.h"

namespace {

class HaruTest : public bosses_test::BossTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(BossTest::SetUp());
        boss = new CHaru;
        ASSERT_NE(boss, nullptr);
    }
    // The method running at the boss's home, open to damage.
    void Activate() {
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
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
        boss->methodFrames = t;
        Game().fps.frameCount = counter;
        boss->Attack();
        return Live(TaskPoolId::EnemyBullets);
    }

    CHaru* boss = nullptr;
};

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
            EXPECT_EQ(boss->flash, 5);
        }
        EXPECT_EQ(boss->hp, 7000 - 3 * row.lost);
    }
    Activate();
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
    new CBulletC(100.0f, 100.0f, 1.0f, 0.0f, 10, 3, 0);
    boss->hp = 5;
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
    const Row rows[] = {{SHOT_NORMAL, 100.0f, true}, {SHOT_NORMAL, 130.0f, false}, {SHOT_HYPER, 50.0f, false}};
    for (bool effectsFull : {false, true}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << row.kind << " at " << row.distance << (effectsFull ? " full" : ""));
            Activate();
            boss->methodFrames = 9;  // 10 once this frame's count is in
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
            boss->y = 150.0f;
            boss->Update();  // the timeline moves it: the wipe uses its place before
            EXPECT_EQ(Live(TaskPoolId::PlayerShots), row.wiped ? 0 : 1);
        }
    }
}

TEST_F(HaruTest, TheFormIsRushedAndDrainedAndTheRushStopsWhenItEnds) {
    Activate();
    boss->methodFrames = 5000;  // the last stage, after the music's close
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
    ship->y = boss->GetY() + 140.0f;
    boss->Update();
    EXPECT_EQ(ship->gauge, 90);
    ship->gauge = 4;
    boss->Update();
    EXPECT_EQ(ship->gauge, 0);
    ship->objectKind = shipKind;
    const float y = boss->GetY();
    boss->Update();
    EXPECT_FLOAT_EQ(boss->vy, 0.0f) << "the rush ends with the form";
    EXPECT_FLOAT_EQ(boss->GetY(), y);
}

TEST_F(HaruTest, ItsEndStartsTheEndingAndStopsTheMusic) {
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
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Volley(row.t, row.counter), row.bullets) << "t " << row.t << ", counter " << row.counter;
    }
}

TEST_F(HaruTest, FromFrame2650TwoRingsFifteenDegreesApart) {
    Activate();
    ASSERT_EQ(Volley(2720, 2000), 24);
    std::vector<float> degrees;
    CIter it(&Game().Pool(TaskPoolId::EnemyBullets));
    while (CObject* o = it.Next()) {
        const float d = std::fmod(o->GetAngle() * 180.0f / 3.1415927f + 3600.0f, 360.0f);
        degrees.push_back(d);
    }
    std::sort(degrees.begin(), degrees.end());
    for (size_t i = 1; i < degrees.size(); ++i) EXPECT_NEAR(degrees[i] - degrees[i - 1], 15.0f, 0.01f) << i;
}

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
    Volley(4900, 7800);
    EXPECT_FLOAT_EQ(boss->vx, 3.0f);
    Volley(4900, 7799);
    EXPECT_FLOAT_EQ(boss->vx, (400.0f - 300.0f) / 15.0f);
}

}  // namespace
