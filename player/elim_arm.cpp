/*
 * Keeps one arm of the form attached to it and turns the arm's four angles into joint points
 * measured from the arm's own position. Each Update places the arm at the form's position plus
 * offsetX and offsetY. Callers change a1 to a4 and set posePending, and the arm's next Update
 * recomputes the joints once and clears the flag. The right arm's x terms are negated through
 * Sign. Update returns false once the form can no longer be reached.
 */
#include "player/elim_arm.h"

#include "core/math_helpers.h"
#include "player/eliminator.h"

namespace {

constexpr float kQuarterTurn = kPi / 2.0f;
constexpr float kUpAngle = 3.0f * kPi / 2.0f;
constexpr int32_t kArmHitRadius = 2;
// Shoulder, upper link, forearm, muzzle and claw of the left arm; the right
// arm mirrors them.
constexpr float kShoulderX = 5.0f;
constexpr float kShoulderY = -6.0f;
constexpr float kUpperLink = 38.0f;
constexpr float kForearm = 35.0f;
constexpr float kMuzzleX = -35.0f;
constexpr float kMuzzleY = -53.0f;
constexpr float kClawReach = 42.0f;
constexpr float kClawX = 21.0f;
constexpr float kClawY = -25.0f;

}  // namespace

CPEliminator_Arm::CPEliminator_Arm(CPEliminator* form, int32_t offsetX, uint8_t side)
    : CPlayerBase(static_cast<float>(TruncToInt32(form->x)), static_cast<float>(TruncToInt32(form->y)), kUpAngle),
      offsetX(offsetX),
      owner(form),
      side(side) {
    hitRadius = kArmHitRadius;
    ResetPose();
}

bool CPEliminator_Arm::Update() {
    CPEliminator* form = owner.Get();
    if (!form) return false;
    x = form->x + static_cast<float>(offsetX);
    y = form->y + static_cast<float>(offsetY);
    if (posePending == 1) {
        ComputeJoints();
        posePending = 0;
    }
    return true;
}

void CPEliminator_Arm::ResetPose() {
    a1 = kQuarterTurn;
    a2 = kQuarterTurn;
    a3 = -kQuarterTurn;
    a4 = 0.0f;
    ComputeJoints();
    posePending = 0;
}

// The chain runs from the shoulder base to the elbow (38 along a1), then to the wrist (35 along a2
// plus a mirrored quarter turn), then to the muzzle (a fixed offset turned by a3 plus a quarter
// turn). The claw hangs off a fixed point instead. For the left arm at rest this gives an elbow of
// about (5, 32), a wrist of (-30, 32), a muzzle of (-65, -21) and a claw of (21, -67).
void CPEliminator_Arm::ComputeJoints() {
    const float s = Sign();
    baseX = s * kShoulderX;
    baseY = kShoulderY;
    elbowX = baseX + kUpperLink * CosF(a1);
    elbowY = baseY + kUpperLink * SinF(a1);
    const float forearm = a2 + s * kQuarterTurn;
    wristX = elbowX + kForearm * CosF(forearm);
    wristY = elbowY + kForearm * SinF(forearm);
    CVector2 muzzle = MakeVector2(s * kMuzzleX, kMuzzleY);
    RotateVector(&muzzle, a3 + kQuarterTurn);
    muzzleX = wristX + muzzle.x;
    muzzleY = wristY + muzzle.y;
    clawX = kClawReach * CosF(a4 - kQuarterTurn) + s * kClawX;
    clawY = kClawReach * SinF(a4 - kQuarterTurn) + kClawY;
}
