// The tutorial boss pinned by tables: what each method fires at its frames,
// how it moves, how each method ends (messages, bonuses, pop-ups), how it
// leaves, what a hit sounds like and how its shield is drawn.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bosses/boss_tutorial.h"
#include "bosses/slave_base.h"
#include "bosses_test.h"
#include "effects/score_items.h"
#include "effects/scripted_explosions.h"
#include "platform/null/recorder.h"
#include "platform/platform.h"
#include "player/curved_shots.h"
#include "stage/bullet_base.h"

namespace {

using bosses_test::BossTest;
using platform::null::CallKind;

constexpr float kDeg = 3.1415927f / 180.0f;

class TutorialTableTest : public BossTest {
protected:
    // The boss at (400, 200) in its method of `methodsLeft` at `frames`.
    CBoss_Tutorial* InMethod(int32_t methodsLeft, int32_t frames, int32_t hp = 1000) {
        CBoss_Tutorial* boss = new CBoss_Tutorial;
        EXPECT_NE(boss, nullptr);
        boss->methodsLeft = methodsLeft;
        boss->methodActive = 1;
        boss->timeLimit = 3600;
        boss->maxHp = 1000;
        boss->hp = hp;
        boss->methodFrames = frames;
        boss->x = 400.0f;
        boss->y = 200.0f;
        return boss;
    }
    std::vector<CBulletBase*> BulletsAt(float speed) {
        std::vector<CBulletBase*> found;
        CIter it(&Game().Pool(TaskPoolId::EnemyBullets));
        while (CObject* o = it.Next()) {
            auto* b = static_cast<CBulletBase*>(o);
            if (b->speed == speed) found.push_back(b);
        }
        return found;
    }
};

// At method frame t: the bullets of one speed, how many, their type, damage
// and colour, and the first one's heading (the ship at (400, 550) is straight
// below the boss, at 90°).
TEST_F(TutorialTableTest, AttackScheduleTable) {
    struct Row {
        int32_t methodsLeft, t;
        float speed;
        int count;
        int32_t type, damage, colour;
        float firstDegrees;
    };
    const Row rows[] = {
        // the first method: a double spiral every even frame, a ring of 24 every 20
        {2, 2, 3.0f, 2, 1, 10, 0, 8.0f},
        {2, 3, 3.0f, 0, 0, 0, 0, 0.0f},
        {2, 20, 3.0f, 2, 1, 10, 0, 80.0f},
        {2, 20, 2.0f, 24, 1, 10, 0, 5.0f},
        {2, 10, 2.0f, 0, 0, 0, 0, 0.0f},
        {2, 1500, 2.0f, 24, 1, 10, 0, 15.0f},  // (1500 / 4) mod 360
        // the middle method: the gapped ring and the aimed fan every 100,
        // the ring that stops and re-aims half-way between
        {1, 0, 3.0f, 114, 3, 10, 0, 0.0f},
        {1, 100, 3.0f, 114, 3, 10, 0, 100.0f},
        {1, 0, 5.0f, 36, 1001, 10, 1, 90.0f},
        {1, 150, 5.0f, 36, 1001, 10, 1, 5.0f},
        {1, 60, 3.0f, 0, 0, 0, 0, 0.0f},
        {1, 60, 5.0f, 0, 0, 0, 0, 0.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "methods left " << r.methodsLeft << " t " << r.t << " speed " << r.speed);
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
        Game().Pool(TaskPoolId::Bosses).DeleteAll();
        CBoss_Tutorial* boss = InMethod(r.methodsLeft, r.t);
        boss->Attack();
        const std::vector<CBulletBase*> bullets = BulletsAt(r.speed);
        ASSERT_EQ(static_cast<int>(bullets.size()), r.count);
        if (r.count == 0) continue;
        for (CBulletBase* b : bullets) {
            EXPECT_EQ(b->type, r.type);
            EXPECT_EQ(b->damage, r.damage);
            EXPECT_EQ(b->color, r.colour);
        }
        EXPECT_NEAR(bullets[0]->angle, r.firstDegrees * kDeg, 1e-4f);
        if (r.count == 114) {
            // groups of five, gaps of three: the sixth bullet is i = 8
            EXPECT_NEAR(bullets[5]->angle, (r.firstDegrees + 16.0f) * kDeg, 1e-4f);
        }
    }
    // The last method: four slaves of 900 at its first frame.
    Game().Pool(TaskPoolId::Bosses).DeleteAll();
    CBoss_Tutorial* boss = InMethod(0, 0);
    boss->Attack();
    const std::vector<CSlaveBase*> slaves = All<CSlaveBase>(TaskPoolId::Bosses);
    ASSERT_EQ(slaves.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(slaves[i]->bossId, 4);
        EXPECT_EQ(slaves[i]->hp, 900);
        EXPECT_EQ(slaves[i]->index, i);
        EXPECT_EQ(slaves[i]->methodsLeft, 0);
        EXPECT_EQ(slaves[i]->route, CSlaveBase::ROUTE_SELF);
    }
}

// Each transition's values and its glide toward (400, 200) from (200, 100).
TEST_F(TutorialTableTest, TransitionTable) {
    struct Row {
        int32_t methodsLeft, maxHp, length, invulnerable;
        float vx, vy;
    };
    const Row rows[] = {
        {2, 1800, 120, 120, 2.0f, 1.0f},
        {1, 2000, 60, 60, 10.0f, 5.0f},
        {0, 3000, 120, 120, 2.0f, 1.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.methodsLeft);
        CBoss_Tutorial* boss = InMethod(r.methodsLeft, 0);
        boss->methodActive = 0;
        boss->transitionStep = 0;
        boss->x = 200.0f;
        boss->y = 100.0f;
        boss->MethodTransition();
        EXPECT_EQ(boss->maxHp, r.maxHp);
        EXPECT_EQ(boss->transitionLength, r.length);
        EXPECT_EQ(boss->invulnerable, r.invulnerable);
        EXPECT_EQ(boss->timeLimit, 3600);
        EXPECT_NEAR(boss->vx, r.vx, 1e-4f);
        EXPECT_NEAR(boss->vy, r.vy, 1e-4f);
        EXPECT_EQ(Game().bossHud.maxHp, r.maxHp);
        EXPECT_EQ(Game().bossHud.methodsLeft, r.methodsLeft);
        delete boss;
    }
}

// The last method's target every 200 frames: x 100 left of 200, 700 right of
// 600, else the ship's x; the boss at (400, 75) covers 1/30 of the way.
TEST_F(TutorialTableTest, LastMethodTargetTable) {
    struct Row {
        float shipX;
        int32_t t;
        float targetX;
    };
    const Row rows[] = {{150.0f, 0, 100.0f}, {199.0f, 200, 100.0f}, {200.0f, 0, 200.0f},
                        {300.0f, 400, 300.0f}, {600.0f, 0, 600.0f}, {650.0f, 0, 700.0f}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "ship x " << r.shipX << " t " << r.t);
        CBoss_Tutorial* boss = InMethod(0, r.t);
        boss->y = 75.0f;
        ship->x = r.shipX;
        boss->Move();
        EXPECT_FLOAT_EQ(boss->moveTargetX, r.targetX);
        EXPECT_GE(boss->moveTargetY, 50.0f);
        EXPECT_LE(boss->moveTargetY, 100.0f);
        EXPECT_NEAR(boss->vx, (r.targetX - 400.0f) / 30.0f, 1e-4f);
        EXPECT_NEAR(boss->vy, (boss->moveTargetY - 75.0f) / 30.0f, 1e-4f);
        delete boss;
    }
}

// How a method ends, in the frame of its end: by time (the clock decides,
// whatever the gauge shows) or shot down; the messages in order, the points
// and the survival pop-up 80 below the boss. Score rate 1.5.
TEST_F(TutorialTableTest, MethodEndTable) {
    struct Row {
        const char* what;
        int32_t methodsLeft, hp, frames;
        uint8_t hit;
        std::vector<std::string> lines;
        int32_t pending;
        int32_t popUp;  // 0: none
    };
    const Row rows[] = {
        {"middle by time, unhurt", 1, 1000, 3599, 0,
         {" \nTime is Up!", "Score 4500", " \nEnd Method", "Bonus Score\n4500", " No Damage!", "Method Rest 0"},
         9000, 4500},
        {"middle shot down as its time runs out", 1, 0, 3599, 1,
         {" \nTime is Up!", "Score 4500", " \nEnd Method", "Method Rest 0"}, 4500, 4500},
        {"middle shot down", 1, 0, 100, 1, {" \nEnd Method", "Method Rest 0"}, 0, 0},
        {"first by time, hurt", 2, 1000, 3599, 1, {" \nTime is Up!", " \nEnd Method", "Method Rest 1"}, 0, 0},
        {"first shot down, unhurt", 2, -5, 10, 0, {" \nEnd Method", "Bonus Score\n4500", " No Damage!", "Method Rest 1"},
         4500, 0},
        {"last by time", 0, 1000, 3599, 1, {" \nTime is Up!", " \nEnd Method"}, 0, 0},
    };
    TagEffects();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Game().Pool(TaskPoolId::Effects).DeleteAll();
        Game().Pool(TaskPoolId::Bosses).DeleteAll();
        Game().score.pendingPoints = 0;
        Game().score.rate = 1.5f;
        Game().log.Clear();
        Game().playerHitInMethod = r.hit;
        CBoss_Tutorial* boss = InMethod(r.methodsLeft, r.frames, r.hp);
        harness::GameHarness::Record();
        boss->Update();
        const std::vector<int> played = EffectsPlayed();
        EXPECT_EQ(boss->methodsLeft, r.methodsLeft - 1);
        EXPECT_EQ(LogLines(), r.lines);
        EXPECT_EQ(Pending(), r.pending);
        EXPECT_EQ(std::count(played.begin(), played.end(), 3), 1) << "the shield-release sound";
        const std::vector<CScoreDraw*> popUps = All<CScoreDraw>(TaskPoolId::Effects);
        ASSERT_EQ(popUps.size(), r.popUp != 0 ? 1u : 0u);
        if (r.popUp != 0) {
            EXPECT_EQ(popUps[0]->score, r.popUp);
            EXPECT_FLOAT_EQ(popUps[0]->x, boss->x);
            EXPECT_FLOAT_EQ(popUps[0]->y, boss->y + 80.0f);
        }
    }
}

// After the last method, shot down or out of time: the blast (effect 4010)
// on the boss as it stops, then 80 more updates, the last one returning false.
TEST_F(TutorialTableTest, LeavingTable) {
    for (int32_t hp : {0, 700}) {
        SCOPED_TRACE(hp);
        Game().Pool(TaskPoolId::Effects).DeleteAll();
        Game().Pool(TaskPoolId::Bosses).DeleteAll();
        CBoss_Tutorial* boss = InMethod(0, hp == 0 ? 10 : 3599, hp);
        boss->vx = 2.0f;
        boss->vy = 1.0f;
        EXPECT_TRUE(boss->Update());
        ASSERT_EQ(boss->methodsLeft, -1);
        EXPECT_EQ(boss->alive, 0);
        EXPECT_EQ(boss->vx, 0.0f);
        EXPECT_EQ(boss->vy, 0.0f);
        const std::vector<CEffect*> blasts = All<CEffect>(TaskPoolId::Effects);
        ASSERT_EQ(blasts.size(), 1u);
        EXPECT_EQ(blasts[0]->kind, 4010);
        EXPECT_FLOAT_EQ(blasts[0]->x, boss->x);
        EXPECT_FLOAT_EQ(blasts[0]->y, boss->y);
        int updates = 1;
        while (boss->Update() && updates < 200) ++updates;
        EXPECT_EQ(updates, 80);
        EXPECT_EQ(boss->methodFrames, 80);
        delete boss;
    }
}

// A hit applied plays the hit sound (effect 30) once; one refused while the
// boss is invulnerable makes only sparks.
TEST_F(TutorialTableTest, HitSoundTable) {
    struct Row {
        int32_t invulnerable;
        int32_t loss;
        long sounds;
    };
    TagEffects();
    for (const Row& r : {Row{0, 10, 1}, Row{5, 0, 0}}) {
        SCOPED_TRACE(r.invulnerable);
        CBoss_Tutorial* boss = InMethod(2, 10);
        boss->invulnerable = r.invulnerable;
        harness::GameHarness::Record();
        boss->OnShotHit(Shot(SHOT_NORMAL, 10, 1.0f));
        const std::vector<int> played = EffectsPlayed();
        EXPECT_EQ(1000 - boss->hp, r.loss);
        EXPECT_EQ(std::count(played.begin(), played.end(), 30), r.sounds);
        delete boss;
    }
}

// Only weak straight shots are pushed aside during the last transition; the
// curved shots and homing lasers keep their course.
TEST_F(TutorialTableTest, DeflectionTable) {
    CBoss_Tutorial* boss = InMethod(0, 0);
    boss->methodActive = 0;
    CShotBase* right = Shot(SHOT_NORMAL, 1, 3.0f, 450.0f, 200.0f);
    CShotBase* left = Shot(SHOT_NORMAL, 1, 1.0f, 300.0f, 250.0f);
    CShotBase* strong = Shot(SHOT_NORMAL, 1, 3.01f, 450.0f, 200.0f);
    CShotBase* far = Shot(SHOT_NORMAL, 1, 1.0f, 400.0f, 351.0f);
    CShotBase* curved = new CBezierShot(60, 1.0f, 450.0f, 200.0f, 460.0f, 150.0f, 470.0f, 100.0f, 5);
    ASSERT_NE(curved, nullptr);
    const float curvedVx = curved->vx;
    const float curvedAngle = curved->angle;
    boss->MethodTransition();
    EXPECT_FLOAT_EQ(right->vx, 1.5f);
    EXPECT_FLOAT_EQ(right->angle, 0.0f);
    EXPECT_FLOAT_EQ(left->vx, -1.5f);
    EXPECT_FLOAT_EQ(left->angle, 3.1415927f);
    EXPECT_FLOAT_EQ(strong->vx, 0.0f);
    EXPECT_FLOAT_EQ(far->vx, 0.0f);
    EXPECT_FLOAT_EQ(curved->vx, curvedVx);
    EXPECT_FLOAT_EQ(curved->angle, curvedAngle);
}

// The shield while the armour flag is 1, at the integer point of the boss
// about the pivot (50, 75): cells of the game's frame / 6.
TEST_F(TutorialTableTest, ShieldCellTable) {
    struct Row {
        int32_t frame, flash;
        int cells[5];  // rovori_shield 100 + n, shield_s 200 + n
    };
    const Row rows[] = {
        {12, 0, {102, 200, 106, 110, 201}},
        {12, 3, {102, 200, 106, 114, 201}},
        {30, 0, {101, 200, 105, 109, 201}},
        {23, 1, {103, 200, 107, 115, 201}},
    };
    TagCells(Game().images.rovoriShield, 5100);
    TagCells(Game().images.shieldS, 5200);
    CBoss_Tutorial* boss = InMethod(2, 0);
    boss->x = 300.6f;
    boss->y = 150.4f;
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "frame " << r.frame << " flash " << r.flash);
        Game().fps.frameCount = r.frame;
        boss->flash = r.flash;
        platform::null::Recorder::Start();
        boss->Draw(0.0f);
        platform::null::Recorder::Stop();
        const auto draws = platform::null::Recorder::Find(CallKind::DrawImageRotatedPivot);
        ASSERT_GE(draws.size(), 5u);
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(draws[i].image, 5000 + r.cells[i]);
            EXPECT_EQ(draws[i].IntArg(0), 300);
            EXPECT_EQ(draws[i].IntArg(1), 150);
            EXPECT_EQ(draws[i].IntArg(2), 50);
            EXPECT_EQ(draws[i].IntArg(3), 75);
        }
        EXPECT_EQ(draws[3].state.blendMode, BLEND_ADD);
        EXPECT_EQ(draws[3].state.blendParam, 128);
    }
}

}  // namespace
