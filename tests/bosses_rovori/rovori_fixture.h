// Shared by the stage-1 boss suites: the boss made in a started stage 1 with
// all its parts, and helpers to put it into a running method and to find
// effects by kind.
#pragma once

#include <vector>

#include "bosses/bosses_test.h"
#include "bosses/rovori.h"
#include "bosses/rovori_parts.h"
#include "effects/effect_base.h"

namespace rovori_test {

class RovoriTest : public bosses_test::BossTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(BossTest::SetUp());
        boss = new CRovori;
        ASSERT_NE(boss, nullptr);
        left = boss->Cannon(CRovori::kLeft);
        right = boss->Cannon(CRovori::kRight);
        ASSERT_TRUE(left && right);
        for (int i = 0; i < CRovori::kRegionCount; ++i) ASSERT_NE(boss->HitRegion(i), nullptr) << i;
    }

    // The boss in a running method at (400, 100), open to damage, with its
    // parts placed round it.
    void Activate(int32_t methodsLeft, int32_t pattern = 0) {
        boss->methodsLeft = methodsLeft;
        boss->methodActive = 1;
        boss->pattern = pattern;
        boss->invulnerable = 0;
        boss->x = 400.0f;
        boss->y = 100.0f;
        boss->vx = boss->vy = 0.0f;
        boss->hp = boss->maxHp = 5000;
        boss->timeLimit = 5200;
        UpdateParts();
    }
    void UpdateParts() {
        CIter it(&Game().Pool(TaskPoolId::Bosses));
        while (CObject* o = it.Next()) {
            if (o != boss) o->Update();
        }
    }
    std::vector<CEffectBase*> EffectsOfKind(int32_t kind) {
        std::vector<CEffectBase*> found;
        CIter it(&Game().Pool(TaskPoolId::Effects));
        while (CObject* o = it.Next()) {
            auto* effect = static_cast<CEffectBase*>(o);
            if (effect->kind == kind) found.push_back(effect);
        }
        return found;
    }

    CRovori* boss = nullptr;
    CRovori_ElimCannon* left = nullptr;
    CRovori_ElimCannon* right = nullptr;
};

}  // namespace rovori_test
