// Shared by the stage-4 boss suites: the boss made in a started game, and
// helpers to put it into a method (with its parts where the method has
// them), to run its attack at a chosen frame and to count what was made.
#pragma once

#include <vector>

#include "bosses/bosses_test.h"
#include "bosses/rovori2.h"
#include "bosses/rovori2_parts.h"
#include "effects/effect_base.h"

namespace rovori2_test {

class Rovori2Test : public bosses_test::BossTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(BossTest::SetUp());
        Game().Pool(TaskPoolId::Enemies).DeleteAll();
        boss = new CRovori2;
        ASSERT_NE(boss, nullptr);
    }

    // The boss at the start of method m's transition, run through it to the
    // method's first active frame.
    void EnterMethod(int32_t m) {
        boss->methodsLeft = m;
        boss->methodActive = 0;
        boss->transitionStep = 0;
        for (int i = 0; i < 200 && boss->methodActive == 0; ++i) boss->Update();
        ASSERT_EQ(boss->methodActive, 1);
    }
    // The boss in a running method at (400, 200), open to damage.
    void Activate(int32_t m, int32_t hitPoints = 5000) {
        boss->methodsLeft = m;
        boss->methodActive = 1;
        boss->invulnerable = 0;
        boss->x = 400.0f;
        boss->y = 200.0f;
        boss->vx = boss->vy = 0.0f;
        boss->flash = 0;
        boss->hp = boss->maxHp = hitPoints;
        boss->timeLimit = 99999;
        boss->breakBonus = m == 2 ? 4000 : 2000;
    }
    // Activate at a rank; in method 1 with its bits gone and its countdown
    // far from its end, so every volley of the method is open.
    void ActivateAtRank(int32_t m, int32_t rank) {
        Activate(m);
        boss->m_rank = rank;
        boss->m_bitTimeLimit = 5000;
        boss->m_bitTimer = 0;
        boss->m_bitsAlive = 0;
    }
    // Makes both cannons and both body regions as method 2's start does.
    void MakeCannons() {
        boss->methodsLeft = 2;
        boss->methodActive = 0;
        boss->transitionStep = 0;
        boss->MethodTransition();
    }
    // The enemy bullets the attack makes at method frame f and leaves
    // alive (a bullet cleared in the same frame stays listed until its
    // next update).
    int BulletsAt(int32_t f) {
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
        boss->methodFrames = f;
        boss->Attack();
        int alive = 0;
        CIter it(&Game().Pool(TaskPoolId::EnemyBullets));
        while (CObject* b = it.Next()) alive += b->alive != 0;
        return alive;
    }
    template <class T>
    int Count(TaskPoolId id) {
        return static_cast<int>(All<T>(id).size());
    }
    std::vector<CEffectBase*> EffectsOfKind(int32_t kind) {
        std::vector<CEffectBase*> found;
        for (CEffectBase* e : All<CEffectBase>(TaskPoolId::Effects)) {
            if (e->kind == kind) found.push_back(e);
        }
        return found;
    }
    // Fills the boss pool until only `free` nodes are left.
    void LeaveFreeNodes(int free) {
        while (Game().Pool(TaskPoolId::Bosses).FreeCount() > free) ASSERT_NE(new CBossBase(0, 0, 99, 1, 1, 1), nullptr);
    }

    CRovori2* boss = nullptr;
};

}  // namespace rovori2_test
