// Shared by the stage-3 target suites: the boss fixture with the stage-3
// scenery standing where a test puts its camera, every part bit set, the
// opening not started, and the game's frame counter early in the stage.
#pragma once

#include <cmath>
#include <vector>

#include "../bosses/bosses_test.h"
#include "effects/effect_base.h"
#include "effects/particle_base.h"
#include "effects/score_items.h"
#include "stage/bullet_base.h"

namespace st3_test {

class Stage3TargetTest : public bosses_test::BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        Game().Pool(TaskPoolId::Enemies).DeleteAll();
        Game().fps.frameCount = 3000;
        SetCamera(0.0f, 900.0f);
        Scenery().partsAlive = 0xFFFFu;
        Scenery().openCounter = 0;
    }

    CStage3Scenery& Scenery() { return Game().stage3Scenery; }
    void SetCamera(float x, float y) {
        Scenery().cameraX = x;
        Scenery().cameraY = y;
    }
    void UpdateBosses() { Game().Pool(TaskPoolId::Bosses).UpdateAll(); }

    // The kinds of the base effects and particles in the effect pool, in
    // list order (particles live in the effect pool's list).
    std::vector<int32_t> EffectKinds() {
        std::vector<int32_t> kinds;
        CIter it(&Game().Pool(TaskPoolId::Effects));
        while (CObject* o = it.Next()) {
            if (dynamic_cast<CItem*>(o) || dynamic_cast<CScoreDraw*>(o)) continue;
            if (auto* e = dynamic_cast<CEffectBase*>(o)) kinds.push_back(e->kind);
            if (auto* p = dynamic_cast<CParticleBase*>(o)) kinds.push_back(p->kind);
        }
        return kinds;
    }
    int Items() { return static_cast<int>(All<CItem>(TaskPoolId::Effects).size()); }
    std::vector<CBulletBase*> Bullets() { return All<CBulletBase>(TaskPoolId::EnemyBullets); }
    static float Speed(const CBulletBase* b) { return std::hypot(b->vx, b->vy); }
    static float Deg(float degrees) { return degrees / 180.0f * 3.1415927f; }
    // The angle a wrapped into −π..π, to compare directions.
    static float Wrap(float a) { return std::remainder(a, 2.0f * 3.1415927f); }
};

}  // namespace st3_test
