// Shared by the stage-3 boss suites: a started game with empty pools, the
// boss made on the boss pool with its chain, and a frame that runs the boss
// pool alone (body, chain, pilot) with the ship held where the test wants it.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "bosses/bosses_test.h"
#include "bosses/tau.h"
#include "bosses/tau_elim.h"
#include "bosses/tau_elim_parts.h"
#include "stage/bullet_base.h"

namespace tau_test {

class TauTest : public bosses_test::BossTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(BossTest::SetUp());
        ship->x = shipX;
        ship->y = shipY;
        ship->invulnerableFrames = 1000000;
        boss = new CTauElim;
        ASSERT_NE(boss, nullptr);
    }

    // One frame of the boss pool, with the bullet, enemy and effect pools
    // emptied first so that what they hold afterwards is this frame's.
    void Frame(bool clearFirst = true) {
        if (clearFirst) {
            for (TaskPoolId id : {TaskPoolId::EnemyBullets, TaskPoolId::Enemies, TaskPoolId::Effects,
                                  TaskPoolId::Effects2, TaskPoolId::Particles}) {
                Game().Pool(id).DeleteAll();
            }
        }
        ship->x = shipX;
        ship->y = shipY;
        Game().Pool(TaskPoolId::Bosses).UpdateAll();
    }

    std::vector<CTauElimParts*> Chain() {
        std::vector<CTauElimParts*> chain;
        boss->ForEachSegment([&](CTauElimParts& s) { chain.push_back(&s); });
        return chain;
    }

    // The enemy bullets by type.
    std::map<int32_t, int> BulletTypes() {
        std::map<int32_t, int> types;
        for (CBulletBase* b : All<CBulletBase>(TaskPoolId::EnemyBullets)) ++types[b->type];
        return types;
    }

    // The boss in its second method, past its entry, at method frame f of
    // phase 0, open to damage.
    void SecondMethodAt(int32_t f) {
        boss->methodsLeft = 1;
        boss->methodActive = 1;
        boss->maxHp = boss->hp = 9000;
        boss->timeLimit = 9999;
        boss->transitionStep = CTauElim::kEntryFrames;
        boss->secondPhase = 0;
        boss->methodFrames = f;
        boss->invulnerable = 0;
    }

    float shipX = 700.0f;
    float shipY = 550.0f;
    CTauElim* boss = nullptr;
};

}  // namespace tau_test
