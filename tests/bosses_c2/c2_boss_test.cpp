// The stage-2 boss on its own: its transition table, the 5-4-3-2 cycle, the
// forced switch to the last method by frame, the defeat's two
// paths (and a full pool on each), the arm poses, the armour rule, and what
// its methods fire at chosen frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "c2_fixture.h"
#include "effects/boss_defeat.h"
#include "effects/effect2_base.h"
#include "effects/effect3_base.h"
#include "effects/effect_base.h"
#include "core/math_helpers.h"
#include "platform/null/recorder.h"
#include "platform/platform.h"
#include "stage/sp_enemy.h"
#include "stage/standard_bullets.h"

namespace {

class C2BossTest : public c2_test::C2Test {
protected:
    bool HasLine(const std::string& line) {
        const std::vector<std::string> lines = LogLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    std::vector<CBulletC*> Bullets() {
        std::vector<CBulletC*> found;
        CIter it(&Game().Pool(TaskPoolId::EnemyBullets));
        while (CObject* o = it.Next()) {
            if (auto* b = dynamic_cast<CBulletC*>(o)) found.push_back(b);
        }
        return found;
    }
};

TEST_F(C2BossTest, ArrivesWithItsLinesAndADisplayIdThatNeverShowsARank) {
    EXPECT_EQ(boss->bossId, C2Boss::kBossId);
    EXPECT_EQ(Game().bossHud.bossId, 2);  // the display's "Rank" line is the stage-4 boss's (id 7)
    EXPECT_EQ(boss->methodsLeft, 5);
    EXPECT_EQ(boss->radius, 80);
    EXPECT_EQ(boss->armour, 1);
    EXPECT_FLOAT_EQ(boss->x, 400.0f);
    EXPECT_FLOAT_EQ(boss->y, -300.0f);
    for (const char* line : {"<Caladenia>\n", "Diruvirode", "[Orchid]", "- Rarirod -"}) EXPECT_TRUE(HasLine(line)) << line;
}

TEST_F(C2BossTest, EachTransitionSetsItsMethodsValues) {
    struct Row {
        int32_t methodsLeft, maxHp, length, invulnerable, timeLimit;
        uint8_t armour;
        int32_t shown;
    };
    // At frame 1000 since its arrival, with a time limit of 777 standing.
    const Row rows[] = {
        {5, 2500, 120, 120, 2500, 1, 2}, {4, 4000, 120, 120, 1500, 1, 2}, {3, 1500, 35, 180, 1500, 1, 2},
        {2, 3500, 60, 30, 1500, 1, 2},   {1, 5500, 30, 120, 5460, 1, 1},  {0, 1, 120, 240, 777, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.methodsLeft);
        boss->methodsLeft = row.methodsLeft;
        boss->methodActive = 0;
        boss->transitionStep = 0;
        boss->frameCounter = 1000;
        boss->timeLimit = 777;
        boss->methodFrames = 55;
        boss->armour = 9;
        ASSERT_TRUE(boss->MethodTransition());
        EXPECT_EQ(boss->maxHp, row.maxHp);
        EXPECT_EQ(boss->transitionLength, row.length);
        EXPECT_EQ(boss->invulnerable, row.invulnerable);
        EXPECT_EQ(boss->timeLimit, row.timeLimit);
        EXPECT_EQ(boss->armour, row.armour);
        EXPECT_EQ(boss->methodFrames, 0);
        EXPECT_EQ(boss->hp, 0);
        EXPECT_EQ(Game().bossHud.maxHp, row.maxHp);
        EXPECT_EQ(Game().bossHud.methodsLeft, row.shown);
    }
}

TEST_F(C2BossTest, TheLastMethodsEntrySlidesToItsPlaceAndStartsTheWall) {
    boss->methodsLeft = 1;
    boss->x = 200.0f;
    boss->y = 0.0f;
    Game().stagePhase = 0;
    int frames = 0;
    while (boss->methodActive == 0 && frames < 100) {
        ASSERT_TRUE(boss->Update());
        ++frames;
        if (boss->transitionStep == 16) {  // step 15 of 30 has run: the slide's end
            EXPECT_FLOAT_EQ(boss->x, 400.0f);
            EXPECT_FLOAT_EQ(boss->y, 80.0f);
        }
    }
    EXPECT_EQ(frames, 30);
    EXPECT_EQ(Game().stagePhase, 1);
    EXPECT_TRUE(Game().stage2BossBackground.active);
    EXPECT_EQ(boss->hp, 5500);
    EXPECT_TRUE(HasLine("Start Method"));
}

// At step 3 of every transition each enemy bullet is destroyed at once and
// leaves a score item (value 0.1, speed 12) on its place along its angle;
// the steps before and after leave the bullets alone.
TEST_F(C2BossTest, TransitionClearingTable) {
    struct Row {
        int32_t methodsLeft, step;
        int bulletsAfter, items;
    };
    for (const Row& r : {Row{5, 3, 0, 1}, Row{1, 3, 0, 1}, Row{0, 3, 0, 1}, Row{4, 2, 1, 0}, Row{4, 4, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << "methods left " << r.methodsLeft << " step " << r.step);
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
        Game().Pool(TaskPoolId::Effects).DeleteAll();
        ASSERT_NE(new CBulletC(250.0f, 350.0f, 2.0f, 0.4f, 10, 1, 0), nullptr);
        boss->methodsLeft = r.methodsLeft;
        boss->methodActive = 0;
        boss->transitionStep = r.step;
        boss->transitionLength = 120;
        boss->MethodTransition();
        EXPECT_EQ(Live(TaskPoolId::EnemyBullets), r.bulletsAfter);
        ExpectClearedItems(r.items, 250.0f, 350.0f, 0.4f);
    }
}

// The last method's hopping walk: a pixel down every frame, then past y
// 160 a hop of 25 frames rising 4 a frame, drifting 2 a frame back toward
// the middle (or at random from x 350 to 450), the glow growing by 3 to 205.
TEST_F(C2BossTest, HoppingWalkTable) {
    constexpr float kRandom = 99.0f;  // the x velocity drawn at random
    struct Row {
        float x, y;
        int32_t countdown;
        float vx;
        int32_t glow;
        float yAfter;
        int32_t countdownAfter;
        float vxAfter;
        int32_t glowAfter;
    };
    const Row rows[] = {
        {400, 100, 0, 0, 0, 101, 0, 0, 3},        {400, 159, 0, 0, 203, 160, 0, 0, 205},
        {500, 160, 0, 0, 205, 161, 25, -2, 205},  {451, 160, 0, 0, 0, 161, 25, -2, 3},
        {300, 160, 0, 0, 0, 161, 25, 2, 3},       {349, 160, 0, 0, 0, 161, 25, 2, 3},
        {450, 160, 0, 0, 0, 161, 25, kRandom, 3}, {350, 160, 0, 0, 0, 161, 25, kRandom, 3},
        {400, 150, 10, 2, 0, 146, 9, 2, 3},       {400, 150, 1, 2, 0, 146, 0, 0, 3},
        {400, 164, 5, 2, 0, 160, 4, 2, 3},        {400, 165, 5, 2, 0, 161, 25, kRandom, 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.x << ", " << r.y << " countdown " << r.countdown);
        Activate(1, 7);
        boss->x = r.x;
        boss->y = r.y;
        boss->hopCountdown = r.countdown;
        boss->vx = r.vx;
        boss->glow = r.glow;
        SeedRandom(5);
        CoinFlip();  // the hop's side is drawn first
        const float drawn = static_cast<float>(GetRandom(50) - 25) / 10.0f;
        ASSERT_NE(drawn, 2.0f);
        ASSERT_NE(drawn, -2.0f);
        SeedRandom(5);
        boss->Move();
        EXPECT_FLOAT_EQ(boss->y, r.yAfter);
        EXPECT_EQ(boss->hopCountdown, r.countdownAfter);
        EXPECT_FLOAT_EQ(boss->vx, r.vxAfter == kRandom ? drawn : r.vxAfter);
        EXPECT_FLOAT_EQ(boss->vy, 0.0f);
        EXPECT_EQ(boss->glow, r.glowAfter);
    }
}

// In the last method the arms sway on the first 31 frames of every 300 of
// the frame counter: 3° × sin(6m°) with m the counter's remainder; outside
// them the sway is left as it stands.
TEST_F(C2BossTest, ArmSwayTable) {
    struct Row {
        int32_t frameCounter;
        float swayAfter;  // degrees, the sway starting at 1°
    };
    const float s60 = 3.0f * std::sin(60.0f * kPi / 180.0f);
    const Row rows[] = {{0, 0.0f},  {5, 1.5f},   {10, s60},   {15, 3.0f}, {30, 0.0f},
                        {31, 1.0f}, {299, 1.0f}, {315, 3.0f}, {610, s60}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.frameCounter);
        Activate(1, 7);
        boss->frameCounter = r.frameCounter;
        boss->armSway = kPi / 180.0f;
        boss->Move();
        EXPECT_NEAR(boss->armSway * 180.0f / kPi, r.swayAfter, 1e-4f);
    }
}

// Methods 5 to 2 from (200, 300): method 5 heads for a random point (x 300
// to 500, y 70 to 170) at 1/30 a frame, method 4 for (400, 100) at 1/50,
// methods 3 and 2 withdraw to (400, -20) at 1/70; on the target it stops.
TEST_F(C2BossTest, MethodMovementTable) {
    SeedRandom(11);
    const float tx = static_cast<float>(300 + GetRandom(200));
    const float ty = static_cast<float>(70 + GetRandom(100));
    struct Row {
        int32_t methodsLeft, f;
        float x, y, vx, vy;
    };
    const Row rows[] = {
        {5, 0, 200, 300, (tx - 200) / 30, (ty - 300) / 30},
        {5, 200, tx, ty, 0, 0},
        {4, 0, 200, 300, 4, -4},
        {4, 400, 400, 100, 0, 0},
        {3, 0, 200, 300, 200.0f / 70, -320.0f / 70},
        {2, 17, 200, 300, 200.0f / 70, -320.0f / 70},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "method " << r.methodsLeft << " frame " << r.f);
        Activate(r.methodsLeft, r.f);
        boss->x = r.x;
        boss->y = r.y;
        boss->vx = boss->vy = 7.0f;
        SeedRandom(11);
        boss->Move();
        EXPECT_NEAR(boss->vx, r.vx, 1e-4f);
        EXPECT_NEAR(boss->vy, r.vy, 1e-4f);
    }
}

TEST_F(C2BossTest, MethodsFiveToTwoCycleWhenShotDown) {
    const int32_t order[] = {5, 4, 3, 2, 5};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(order[i]);
        Activate(order[i]);
        boss->hp = 0;
        ASSERT_TRUE(boss->Update());
        EXPECT_EQ(boss->methodsLeft, order[i + 1]);
        EXPECT_EQ(boss->methodActive, 0);
        EXPECT_EQ(boss->methodNumber, order[i + 1]);
    }
    EXPECT_TRUE(HasLine("Method Rest 5"));
    EXPECT_FALSE(HasLine(" \nTime is Up!"));
    // A fresh 2500 frames for the returning method 5, however late it starts.
    boss->frameCounter = 2000;
    boss->MethodTransition();
    EXPECT_EQ(boss->timeLimit, 2500);
}

TEST_F(C2BossTest, AMethodStartingAfterTheBudgetEndsByTimeTheFrameItStarts) {
    Activate(4);
    boss->hp = 0;
    boss->Update();
    ASSERT_EQ(boss->methodsLeft, 3);
    Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();  // method 4's last volley
    boss->frameCounter = 2500;
    Game().log.Clear();
    int frames = 0;
    while (boss->methodsLeft == 3 && frames++ < 100) {
        boss->Update();
        EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 0) << frames;  // it never gets to fire
    }
    EXPECT_EQ(frames, 35);  // the transition's length: it ends the frame it starts
    EXPECT_EQ(boss->methodsLeft, 2);
    EXPECT_EQ(boss->timeLimit, 0);
    EXPECT_TRUE(HasLine(" \nTime is Up!"));
    EXPECT_TRUE(HasLine("Start Method"));
}

TEST_F(C2BossTest, TheForcedSwitchComesAtFrame2620EvenMidTransitionAndPaysNothing) {
    for (bool midTransition : {false, true}) {
        SCOPED_TRACE(midTransition);
        Activate(3);
        if (midTransition) {
            boss->methodActive = 0;
            boss->transitionStep = 10;
            boss->transitionLength = 35;
        }
        boss->frameCounter = 2618;
        Game().score.pendingPoints = 0;
        ASSERT_TRUE(boss->Update());
        EXPECT_EQ(boss->methodsLeft, 3);
        ASSERT_TRUE(boss->Update());
        EXPECT_EQ(boss->frameCounter, 2620);
        EXPECT_EQ(boss->methodsLeft, 1);
        EXPECT_EQ(boss->methodActive, 0);
        EXPECT_EQ(boss->transitionStep, 0);
        EXPECT_EQ(boss->methodNumber, 3);
        EXPECT_EQ(Pending(), 0);
        // Once in the last method it never switches again.
        ASSERT_TRUE(boss->Update());
        EXPECT_EQ(boss->methodsLeft, 1);
    }
}

TEST_F(C2BossTest, TheSecondFormNeedsSixBrokenPartsAndTheScore) {
    struct Case {
        int32_t broken;
        int64_t score;
        bool follows;
    };
    const Case cases[] = {
        {6, 40000000, true}, {6, 39999999, false}, {7, 30000000, true}, {7, 29999999, false},
        {10, 0, true},       {12, 0, true},        {5, 9000000000LL, false}, {0, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(C2Boss::SecondFormFollows(c.broken, c.score), c.follows) << c.broken << " " << c.score;
    }
}

// The defeat after the last method, on both paths, with and without room
// for what it makes: a full pool still ends the stage.
TEST_F(C2BossTest, TheDefeatEndsTheStageOnEveryPath) {
    struct Case {
        int32_t broken;
        int64_t score;
        TaskPoolId pool;  // where the defeat's object goes
        bool fillPool;
    };
    const Case cases[] = {
        {0, 0, TaskPoolId::Effects3, false},
        {0, 0, TaskPoolId::Effects3, true},
        {6, 40000000, TaskPoolId::Effects2, false},
        {6, 40000000, TaskPoolId::Effects2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.broken << " full " << c.fillPool);
        Game().Pool(TaskPoolId::Bosses).DeleteAll();
        Game().Pool(TaskPoolId::Effects2).DeleteAll();
        Game().Pool(TaskPoolId::Effects3).DeleteAll();
        Game().stageCleared = 0;
        Game().score.score = c.score;
        boss = new C2Boss;
        ASSERT_NE(boss, nullptr);
        Activate(1);
        boss->brokenParts = c.broken;
        Game().stage2BossBackground.Start();
        new CBulletC(100.0f, 100.0f, 1.0f, 0.0f, 10, 1, 0);
        CTaskPool& pool = Game().Pool(c.pool);
        if (c.fillPool) {
            while (pool.FreeCount() > 0) {
                if (c.pool == TaskPoolId::Effects2) {
                    new CExplode2(0, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
                } else {
                    new CEffect3Base(1234, 0, 0, 0, 1000, 0);
                }
            }
        }
        const int before = pool.LiveCount();
        boss->hp = 0;
        int updates = 1;
        while (boss->Update() && updates < 20) ++updates;
        EXPECT_EQ(updates, 6);  // the frame the method is lost and five more
        EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 0);
        EXPECT_TRUE(Game().stage2BossBackground.ending);
        if (c.fillPool) {
            EXPECT_EQ(Game().stageCleared, 1);
        } else {
            EXPECT_EQ(pool.LiveCount(), before + 1);
            EXPECT_EQ(Game().stageCleared, 0);
        }
        delete boss;
        Game().Pool(c.pool).DeleteAll();
    }
}

TEST_F(C2BossTest, AnUnarmouredBodyTakesOnlyPiercingShots) {
    struct Case {
        uint8_t armour;
        int32_t kind;
        float factor;
        int32_t damage;
    };
    const Case cases[] = {
        {1, SHOT_NORMAL, 1.0f, 30},  {1, SHOT_SCISSOR, 1.0f, 15}, {1, SHOT_MISSILE, 1.0f, 20},
        {1, SHOT_BIT_LASER, 1.0f, 10}, {0, SHOT_NORMAL, 2.0f, 0}, {0, SHOT_NORMAL, 2.5f, 30},
        {0, SHOT_MISSILE, 1.0f, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.armour) << " kind " << c.kind << " factor " << c.factor);
        Activate(4);
        boss->armour = c.armour;
        boss->OnShotHit(Shot(c.kind, 30, c.factor));
        EXPECT_EQ(3000 - boss->hp, c.damage);
    }
    boss->invulnerable = 5;
    boss->OnShotHit(Shot(SHOT_NORMAL, 30, 1.0f));
    EXPECT_EQ(boss->hp, 3000 - 20);
}

TEST_F(C2BossTest, AKillAtExactlyZeroIsPaidOnce) {
    Activate(4);
    boss->hp = 30;
    EXPECT_EQ(boss->Damage(-30, 1.0f), -30);
    const int32_t paid = Pending();
    EXPECT_GT(paid, 0);
    boss->Damage(-10, 1.0f);  // a forwarded hit or the bomb in the same frame
    EXPECT_EQ(Pending(), paid);
}

// The arms: folded through methods 5 to 2, unfolding in the second half of
// the last method's transition, unfolded from then on, also on a frame where
// no transition runs (length 0).
TEST_F(C2BossTest, ArmPosesFollowTheTransition) {
    struct Case {
        int32_t methodsLeft;
        uint8_t active;
        int32_t step, length;
        int leftX, leftY;  // the arm's place from the centre (400, 100)
    };
    const Case cases[] = {
        {3, 1, 0, 0, -80, -6},   {2, 0, 0, 0, -80, -6},  {1, 0, 10, 30, -80, -6}, {1, 0, 15, 20, -60, 57},
        {1, 1, 0, 0, -40, 120},  {1, 0, 0, 0, -40, 120}, {0, 0, 0, 0, -40, 120},  {0, 0, 10, 120, -40, 120},
    };
    namespace rec = platform::null;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.methodsLeft << " " << int(c.active) << " " << c.step << "/" << c.length);
        Activate(c.methodsLeft);
        boss->methodActive = c.active;
        boss->transitionStep = c.step;
        boss->transitionLength = c.length;
        rec::Recorder::Clear();
        rec::Recorder::Start();
        boss->Draw(0.0f);
        rec::Recorder::Stop();
        // Without glow: the bottom, the head, then each arm cell left and right.
        const std::vector<rec::RecordedCall> draws = rec::Recorder::Find(rec::CallKind::DrawImageRotated);
        ASSERT_EQ(draws.size(), 6u);
        const rec::RecordedCall arms[] = {draws[2], draws[3]};
        EXPECT_EQ(arms[0].IntArg(0) - 400, c.leftX);
        EXPECT_EQ(arms[0].IntArg(1) - 100, c.leftY);
        EXPECT_EQ(arms[1].IntArg(0) - 400, -c.leftX);
    }
}

TEST_F(C2BossTest, MethodThreeIsSilentBeforeItsFrame200) {
    Activate(3);
    for (int32_t f = 0; f < 200; ++f) {
        boss->methodFrames = f;
        boss->Attack();
    }
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 0);
    boss->methodFrames = 200;
    boss->Attack();
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 50);
}

TEST_F(C2BossTest, FourBrokenPartsAddFourSlowerAnswersToARing) {
    Activate(1, 7);
    boss->lastMethodPhase = 1;
    boss->brokenParts = 4;
    boss->shotTrigger = 1;
    boss->Attack();
    EXPECT_EQ(boss->shotTrigger, 0);
    std::vector<float> speeds;
    for (CBulletC* b : Bullets()) speeds.push_back(b->speed);
    std::sort(speeds.begin(), speeds.end());
    EXPECT_EQ(speeds, (std::vector<float>{2.0f, 4.0f, 6.0f, 8.0f, 15.0f}));
}

TEST_F(C2BossTest, TheLastMethodWithoutMusicStaysInItsFirstPhase) {
    Activate(1);
    for (int32_t f = 0; f < 81; ++f) {
        boss->methodFrames = f;
        boss->Attack();
    }
    EXPECT_EQ(boss->lastMethodPhase, 0);
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 3 * 90);  // a gapped ring every 40 frames
}

}  // namespace

namespace {

// The last method's frame of blade stars: kind-9 special enemies with 1200
// hit points leave the body and land on their targets 60 frames later; a full
// enemy pool leaves the rest out.
TEST_F(C2BossTest, TheBladeStarsFrameTheFieldFromTheBody) {
    const float targets[3][2] = {{50.0f, 20.0f}, {750.0f, 580.0f}, {50.0f, 340.0f}};
    C2BossSummonBladeStars(400.0f, 150.0f, targets, 3);
    std::vector<CSpEnemy*> stars;
    CIter it(&Game().Pool(TaskPoolId::Enemies));
    while (CObject* o = it.Next()) {
        if (auto* s = dynamic_cast<CSpEnemy*>(o)) stars.push_back(s);
    }
    ASSERT_EQ(stars.size(), 3u);
    for (size_t i = 0; i < stars.size(); ++i) {
        EXPECT_EQ(stars[i]->kind, 9);
        EXPECT_EQ(stars[i]->hp, 1200);
        EXPECT_FLOAT_EQ(stars[i]->x, 400.0f);
        EXPECT_FLOAT_EQ(stars[i]->y, 150.0f);
        EXPECT_NEAR(stars[i]->x + 60.0f * stars[i]->vx, targets[i][0], 0.05f);
        EXPECT_NEAR(stars[i]->y + 60.0f * stars[i]->vy, targets[i][1], 0.05f);
    }
    CTaskPool& pool = Game().Pool(TaskPoolId::Enemies);
    const int room = pool.FreeCount();
    C2BossSummonBladeStars(400.0f, 150.0f, targets, 3);
    EXPECT_EQ(pool.LiveCount(), 3 + std::min(room, 3));
    while (pool.FreeCount() > 0) C2BossSummonBladeStars(400.0f, 150.0f, targets, 1);
    C2BossSummonBladeStars(400.0f, 150.0f, targets, 3);  // nothing made, nothing broken
    pool.DeleteAll();
}

}  // namespace
