// CBossShadow: the mirror image of the stage-2 boss in its second form. It
// cannot be hit and hurts nobody itself, but it follows its boss mirrored
// across the field and fires patterns of its own, timed by the boss's method
// clock; it lasts until its lifetime runs out or the boss moves on to its
// next method.
#pragma once

#include <cstdint>

#include "core/task_pool.h"
#include "stage/bullet_base.h"

class CBoss;

class CBossShadow : public CBulletBase {
public:
    // Mode 1 mirrors the boss through the point (400, 250), mode 2 across
    // the line x = 400.
    static constexpr int32_t kPointMirror = 1;
    static constexpr int32_t kLineMirror = 2;

    CBossShadow(CBoss* owner, int32_t lifetime, int32_t mode);

    bool Update() override;
    void Draw(float viewOffset) override;
    // The shadow touches nobody.
    bool HitCheck() override { return true; }

    CTaskRef<CBoss> owner;
    int32_t mode;
    int32_t lifetime;
    int32_t ownerMethod;  // the boss's methods left when the shadow appeared

private:
    void FireMirroredThroughPoint(CBoss& boss);
    void FireMirroredAcrossLine();
};

static_assert(FitsTaskPool<CBossShadow>());
