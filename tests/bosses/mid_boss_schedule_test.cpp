// The mid-boss pinned by one schedule table: one update at a chosen method
// frame, from a chosen place and state, and what it made, named, moved and
// pushed aside.
#include <cmath>
#include <string>
#include <vector>

#include "bosses/middle_boss.h"
#include "bosses/slave_base.h"
#include "bosses_test.h"
#include "effects/score_items.h"
#include "effects/signs_and_fields.h"
#include "stage/enemy_lasers.h"
#include "stage/standard_bullets.h"

namespace {

using MidBossScheduleTest = bosses_test::BossTest;

TEST_F(MidBossScheduleTest, ScheduleTable) {
    struct Row {
        int32_t m;
        int32_t leaving;
        float x, y;
        uint8_t armour;
        int32_t hp;
        // what the update made and did
        int signs, lasers, slaves;
        const char* name;
        float xAfter, yAfter;
        bool deflected;  // a weak shot 50 to its right
        int32_t leavingAfter;
    };
    const Row rows[] = {
        // the warning row, the laser along it, the troop
        {0, 0, -30.0f, -30.0f, 1, 1500, 9, 0, 0, "Involution Line", -30.0f, -30.0f, false, 0},
        {40, 0, -30.0f, -30.0f, 1, 1500, 0, 1, 0, "----", -30.0f, -30.0f, false, 0},
        {50, 0, -30.0f, -30.0f, 1, 1500, 0, 0, 4, "----", -30.0f, -30.0f, false, 0},
        // it waits 100 frames in the corner, then glides at 1/20 to (400, 200)
        {100, 0, -30.0f, -30.0f, 1, 1500, 0, 0, 0, "----", -30.0f, -30.0f, false, 0},
        {101, 0, -30.0f, -30.0f, 1, 1500, 0, 0, 0, "----", -8.5f, -18.5f, false, 0},
        {500, 0, 200.0f, 100.0f, 1, 1500, 0, 0, 0, "----", 210.0f, 105.0f, false, 0},
        // the troop's second phase is named at 850, not while leaving
        {849, 0, 400.0f, 200.0f, 1, 1500, 0, 0, 0, "----", 400.0f, 200.0f, false, 0},
        {850, 0, 400.0f, 200.0f, 1, 1500, 0, 0, 0, "Boundary Troop", 400.0f, 200.0f, false, 0},
        {850, 1, 400.0f, 200.0f, 1, 1500, 0, 0, 0, "----", 400.0f, 193.0f, false, 2},
        // shot down: its wings push weak shots aside, it rises 7 a frame
        {900, 0, 400.0f, 200.0f, 0, 0, 0, 0, 0, "----", 400.0f, 200.0f, true, 1},
        {900, 3, 400.0f, 200.0f, 0, 0, 0, 0, 0, "----", 400.0f, 193.0f, true, 4},
        {900, 0, 400.0f, 200.0f, 1, 1500, 0, 0, 0, "----", 400.0f, 200.0f, false, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "m " << r.m << " leaving " << r.leaving << " armour " << int(r.armour));
        for (TaskPoolId id : {TaskPoolId::Bosses, TaskPoolId::Effects, TaskPoolId::EnemyBullets,
                              TaskPoolId::PlayerShots, TaskPoolId::Particles}) {
            Game().Pool(id).DeleteAll();
        }
        Game().fps.frameCount = 0;
        Game().bossHud.SetName("----");
        auto* boss = static_cast<CMiddleBoss*>(NewMiddleBoss(1));
        ASSERT_NE(boss, nullptr);
        boss->methodFrames = r.m;
        boss->leaving() = r.leaving;
        boss->x = r.x;
        boss->y = r.y;
        boss->armour = r.armour;
        boss->hp = r.hp;
        CBulletBase* bullet = new CBulletC(300.0f, 300.0f, 1.0f, 0.7f, 10, 1, 0);
        CShotBase* shot = Shot(SHOT_NORMAL, 1, 1.0f, r.x + 50.0f, r.y);
        EXPECT_TRUE(boss->Update());

        const std::vector<CCaution*> signs = All<CCaution>(TaskPoolId::Effects);
        ASSERT_EQ(static_cast<int>(signs.size()), r.signs);
        for (CCaution* sign : signs) {
            EXPECT_EQ(sign->lifetime, 40);
            EXPECT_EQ(sign->size, 100);
        }
        if (!signs.empty()) {
            EXPECT_FLOAT_EQ(signs[0]->x, r.x + 10.0f);
            EXPECT_FLOAT_EQ(signs[0]->y, r.y + 10.0f);
            EXPECT_NEAR(signs.back()->x, r.x + 10.0f + 800.0f * std::cos(0.34906587f), 1e-3f);
        }
        EXPECT_EQ(static_cast<int>(All<CEnemyLaser>(TaskPoolId::EnemyBullets).size()), r.lasers);
        EXPECT_EQ(static_cast<int>(All<CSlaveBase>(TaskPoolId::Bosses).size()), r.slaves);
        EXPECT_STREQ(Game().bossHud.name, r.name);
        EXPECT_NEAR(boss->x, r.xAfter, 1e-3f);
        EXPECT_NEAR(boss->y, r.yAfter, 1e-3f);
        EXPECT_FLOAT_EQ(shot->vx, r.deflected ? 1.5f : 0.0f);
        EXPECT_EQ(boss->leaving(), r.leavingAfter);
        if (r.leaving == 0 && r.leavingAfter == 1) {
            // The leave begins: every bullet becomes an item at direction 0.
            EXPECT_EQ(bullet->alive, 0);
            EXPECT_EQ(boss->methodsLeft, 0);
            const std::vector<CItem*> items = All<CItem>(TaskPoolId::Effects);
            ASSERT_EQ(items.size(), 1u);
            EXPECT_FLOAT_EQ(items[0]->angle, 0.0f);
        }
    }
}

}  // namespace
