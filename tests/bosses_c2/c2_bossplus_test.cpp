// The stage-2 boss's second form: its entry lines, the 99 points of every
// running frame, the segment bonuses of the first cycle only, the closing
// that clears the stage, its hit rules, and the transformation's hand-over
// (also with a full boss pool).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "c2_fixture.h"
#include "effects/effect3_base.h"

namespace {

class C2BossplusTest : public c2_test::C2PlusTest {
protected:
    // The pending points one update adds.
    int32_t PointsOfOneUpdate() {
        Game().score.pendingPoints = 0;
        EXPECT_TRUE(boss->Update());
        return Pending();
    }
};

TEST_F(C2BossplusTest, ArrivesWithItsLinesInOrder) {
    EXPECT_EQ(boss->bossId, 11);
    EXPECT_EQ(Game().bossHud.bossId, 3);
    EXPECT_EQ(boss->radius, 40);
    int frames = 0;
    while (boss->methodActive == 0 && frames < 100) {
        ASSERT_TRUE(boss->Update());
        ++frames;
    }
    EXPECT_EQ(frames, 60);
    EXPECT_EQ(boss->hp, 9999);
    EXPECT_EQ(boss->timeLimit, 9040);
    EXPECT_EQ(boss->invulnerable, 180 - 60);  // 180 frames from the entry's start
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"<Caladenia>\n", "O-4-Ba_DIU", "Bloom Model", "[Orchid]",
                                                    "- Vavoro -", "Start Method"}));
}

TEST_F(C2BossplusTest, EveryRunningFrameAdds99PointsAndSegmentsPayInTheFirstCycleOnly) {
    Game().Pool(TaskPoolId::Enemies).DeleteAll();
    struct Case {
        int32_t frame;
        int32_t points;
    };
    const Case cases[] = {
        {10, 99},          {919, 99},          {920, 99 + 10000}, {2900, 99 + 10000},
        {4500, 99 + 10000}, {920 + 4520, 99}, {4500 + 4520 - 10, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        Activate(c.frame);
        EXPECT_EQ(PointsOfOneUpdate(), c.points);
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
        Game().Pool(TaskPoolId::Enemies).DeleteAll();
        Game().Pool(TaskPoolId::Effects).DeleteAll();
    }
}

TEST_F(C2BossplusTest, TheClosingClearsTheStageAtFrame180AndLeavesAt250) {
    Activate(100);
    boss->hp = 0;
    boss->y = 200.0f;
    int updates = 0;
    float yAt181 = 0.0f;
    while (updates < 400) {
        const bool stays = boss->Update();
        ++updates;
        if (updates == 179 || updates == 180) {
            EXPECT_EQ(Game().stageCleared, updates == 180 ? 1 : 0);
        }
        if (updates == 2) {
            EXPECT_EQ(boss->invulnerable, 420 - 1);  // the closing transition's 420, one frame gone
        }
        if (updates == 181) yAt181 = boss->y;
        if (!stays) break;
        Game().score.pendingPoints = 0;
    }
    EXPECT_EQ(updates, 250);
    EXPECT_NEAR(yAt181 - boss->y, 690.0f, 30.0f);  // 69 frames of 10 pixels up, besides the glide
    EXPECT_EQ(boss->methodsLeft, 0);
    EXPECT_EQ(Game().Pool(TaskPoolId::Effects3).LiveCount() > 0, true);  // the glass shatter
}

TEST_F(C2BossplusTest, ABreakPaysOnceAndTimeUpEndsWithoutIt) {
    Activate(100);
    boss->hp = 40;
    EXPECT_EQ(boss->Damage(-40, 1.0f), -40);
    EXPECT_EQ(Pending(), 220000);
    boss->Damage(-40, 1.0f);  // a second blow in the same frame
    EXPECT_EQ(Pending(), 220000);

    Activate(C2Bossplus::kTimeLimit - 1);
    Game().log.Clear();
    boss->methodsLeft = 1;
    boss->defeatCounter = 0;
    boss->Update();
    const std::vector<std::string> lines = LogLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), " \nTime is Up!"), lines.end());
    EXPECT_EQ(boss->methodsLeft, 0);
}

TEST_F(C2BossplusTest, ShotKindsScaleTheirDamage) {
    struct Case {
        int32_t kind;
        int32_t frame;
        int32_t damage;
    };
    const Case cases[] = {
        {SHOT_NORMAL, 100, 30},  {SHOT_DECOY_BOMB, 100, 15},  {SHOT_BIT_LASER, 1500, 6},
        {SHOT_BIT_LASER, 1501, 30}, {SHOT_TURNED_BACK, 100, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " at " << c.frame);
        Activate(c.frame);
        boss->OnShotHit(Shot(c.kind, 30, 1.0f));
        EXPECT_EQ(9999 - boss->hp, c.damage);
    }
}

// The transformation hands over to the second form 100 frames before its
// end; with the boss pool full the stage is cleared instead of waiting.
TEST_F(C2BossplusTest, TheTransformationHandsOverOrClearsTheStage) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full);
        Game().Pool(TaskPoolId::Bosses).DeleteAll();
        Game().Pool(TaskPoolId::Effects3).DeleteAll();
        Game().stageCleared = 0;
        if (full) {
            CTaskPool& pool = Game().Pool(TaskPoolId::Bosses);
            while (pool.FreeCount() > 0) new CBossBase(0.0f, 0.0f, 0, 1, 1, 1);
        }
        const int before = Live(TaskPoolId::Bosses);
        auto* sequence = new CEffect3Base(CEffect3Base::kTransformation, 0.0f, 0.0f, 0.0f, 0, 0);
        ASSERT_NE(sequence, nullptr);
        const int32_t handOver = sequence->lifetime - 100;
        for (int32_t i = 0; i <= handOver; ++i) sequence->Update();
        if (full) {
            EXPECT_EQ(Game().stageCleared, 1);
            EXPECT_EQ(Live(TaskPoolId::Bosses), before);
        } else {
            EXPECT_EQ(Game().stageCleared, 0);
            EXPECT_EQ(Live(TaskPoolId::Bosses), before + 1);
            EXPECT_EQ(Game().stagePhase, 2);
        }
    }
}

}  // namespace
