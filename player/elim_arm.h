// The two articulated arms of the Diruvirode form: each follows the form at
// its offset and keeps its joint points, which the form's actions bend and
// its drawing and beams read.
#pragma once

#include <cstdint>

#include "player/player.h"

class CPEliminator;

class CPEliminator_Arm : public CPlayerBase {
public:
    static constexpr int32_t kOffsetY = 10;

    // At the form's position truncated, in the rest pose; side 0 left, 1 right.
    CPEliminator_Arm(CPEliminator* owner, int32_t offsetX, uint8_t side);

    // Follows the form; the joints are recomputed when the pose changed. Ends
    // when the form is gone.
    bool Update() override;
    // The form draws its arms.
    void Draw(float) override {}
    // Bullets that touch an arm are used up and do nothing.

    // The rest angles and their joints.
    void ResetPose();
    // The joint points from the angles.
    void ComputeJoints();
    // +1 for the left arm, -1 for the right: the arms bend mirrored.
    float Sign() const { return side == 0 ? 1.0f : -1.0f; }

    int32_t offsetX;
    int32_t offsetY = kOffsetY;
    uint8_t posePending = 0;
    float baseX = 0.0f, baseY = 0.0f;
    float elbowX = 0.0f, elbowY = 0.0f;
    float wristX = 0.0f, wristY = 0.0f;
    float a1 = 0.0f, a2 = 0.0f, a3 = 0.0f, a4 = 0.0f;
    CPlayerRef<CPEliminator> owner;
    uint8_t side;
    float muzzleX = 0.0f, muzzleY = 0.0f;
    float clawX = 0.0f, clawY = 0.0f;
};
static_assert(FitsTaskPool<CPEliminator_Arm>());
