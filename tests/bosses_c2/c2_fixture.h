// Shared by the stage-2 boss suites: a started game with empty pools and no
// music, the boss made with its four feet (or its second form), a running
// method to put it in, and a frame of the boss pool alone (the body first,
// as the game runs it).
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "bosses/bosses_test.h"
#include "bosses/c2_boss.h"
#include "bosses/c2_boss_foot.h"
#include "bosses/c2_bossplus.h"

namespace c2_test {

// A stage-2 boss of the given form, made on the boss pool with no music.
template <class Boss>
class WithBoss : public bosses_test::BossTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(BossTest::SetUp());
        Game().bgm.current = CBgmTable::kNone;
        boss = new Boss;
        ASSERT_NE(boss, nullptr);
    }

    Boss* boss = nullptr;
};

class C2Test : public WithBoss<C2Boss> {
protected:
    // The boss in a running method at (400, 100), open to damage.
    void Activate(int32_t methodsLeft, int32_t frames = 0) {
        boss->methodsLeft = methodsLeft;
        boss->methodActive = 1;
        boss->transitionLength = 0;
        boss->transitionStep = 0;
        boss->invulnerable = 0;
        boss->x = 400.0f;
        boss->y = 100.0f;
        boss->vx = boss->vy = 0.0f;
        boss->hp = boss->maxHp = 3000;
        boss->timeLimit = 2500;
        boss->methodFrames = frames;
        boss->frameCounter = 100;
    }

    // The feet or legs, in the pool's order.
    std::vector<C2BossFoot*> Parts() { return All<C2BossFoot>(TaskPoolId::Bosses); }

    // One world frame of the boss pool, body first, as the game runs it.
    void PoolFrame() {
        CIter it(&Game().Pool(TaskPoolId::Bosses));
        while (CObject* o = it.Next()) {
            if (o->alive && !o->Update()) it.DeleteCurrent();
        }
    }
};

// The second form, in its one method at method frame `frames`, open to damage.
class C2PlusTest : public WithBoss<C2Bossplus> {
protected:
    void Activate(int32_t frames) {
        boss->methodActive = 1;
        boss->transitionLength = 0;
        boss->invulnerable = 0;
        boss->hp = boss->maxHp = 9999;
        boss->timeLimit = C2Bossplus::kTimeLimit;
        boss->methodFrames = frames;
    }
};

}  // namespace c2_test
