// CTau, the pilot of the stage-3 boss: it leaves the body as a glowing core,
// turns into a small shielded figure that flies about the upper field and
// attacks in one of three styles, and flies home as a core again when the
// boss calls it back. It cannot be destroyed: every hit goes to the boss,
// which it holds through the pool's weak reference and which destroys it
// (a pilot whose boss is gone ends itself).
#pragma once

#include <cstdint>

#include "bosses/boss_base.h"
#include "bosses/tau_elim.h"
#include "core/task_pool.h"

class CTau : public CBossBase {
public:
    static constexpr int32_t kBossId = 15;
    static constexpr int32_t kRadius = 40;
    enum Anim : uint8_t { kIdle = 0, kSpinning = 1, kAttackPose = 2, kCastingPose = 3 };

    CTau(float x, float y, int32_t kind, CTauElim* master);

    bool Update() override;
    void Draw(float viewOffset) override;
    int32_t Damage(int32_t delta, float factor) override;
    void OnShotHit(CShotBase* shot) override;

    CTauElim* Master() const { return master.Get(); }
    void SetAnim(Anim state) {
        anim = state;
        animCounter = 0;
    }

    uint8_t core = 1;
    uint8_t anim = kIdle;
    uint8_t animCounter = 0;
    int32_t frameCounter = 0;
    int32_t kind;
    uint8_t leave = 0;
    float targetX = 0.0f;
    float targetY = 0.0f;
    int32_t leaveCounter = 0;
    CTaskRef<CTauElim> master;

private:
    void Arrive();
    void Kind0();
    void Kind1();
    void Kind2();
    void Animate();
    void Leave();
    void Toward(float tx, float ty, float divisor);
};
static_assert(FitsTaskPool<CTau>());
