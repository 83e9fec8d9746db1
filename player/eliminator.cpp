/*
 * Runs the ship's timed transformation into the two-armed form and turns it back into the ship.
 * The constructor creates both arms, saves the ship's state and points every decoy at the form.
 * Each Update first plays the entry with the time frozen. After that it moves the form, starts one
 * of four actions from the buttons, steps that action, fires the beam pairs and counts the gauge
 * down. At zero, End rebuilds a ship from the saved state, deletes the arms and gives the decoys
 * to the new ship. Bullets cost time, and F.Disaster holds it still.
 */
#include "player/eliminator.h"

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "effects/effect3_base.h"
#include "effects/effect_base.h"
#include "effects/full_burst.h"
#include "effects/particles.h"
#include "effects/signs_and_fields.h"
#include "platform/platform.h"
#include "player/damage_fields.h"
#include "player/decoy.h"
#include "player/elim_arm.h"
#include "player/elim_beam.h"
#include "player/main_shots.h"
#include "player/player_sounds.h"

namespace {

constexpr float kDegree = kPi / 180.0f;
// The arms sit 90 pixels to either side of the form; the left arm's offset is negative.
constexpr int32_t kArmOffsetX = 90;
// The ship's entry and method bits do not survive the form.
constexpr uint32_t kUnsavedFlags = 0xF80;
// Restore clears these bits from the saved flags, so the rebuilt ship starts without them.
constexpr uint32_t kRestoreClears = player_flags::kDrained | player_flags::kShieldBroken | player_flags::kAutoBombUsed;
constexpr int32_t kRestoredEffectKind = 17;

// The entry: from (400, 700), rising 15 pixels a frame for 11 frames, in
// the V.Multilation motion, with a spray of specks below.
constexpr float kEntryX = 400.0f;
constexpr float kEntryY = 700.0f;
constexpr float kEntryRise = 15.0f;
constexpr int32_t kEntryRiseFrames = 11;
constexpr int kEntryFirstSteps = 5;
constexpr int32_t kSpeckKind = 3009;
constexpr float kEntrySpeckSpread = 70.0f;
constexpr float kEntrySpeckSpeed = 8.0f;
constexpr int32_t kEntrySpeckLife = 40;
constexpr float kSpeckBelow = 50.0f;

// The velocity is divided by 1.1 each frame before Move is given it, so 10 becomes about 9.09.
constexpr float kInertia = 1.1f;

// B.Rancer: every third frame from 80 down to 30, five shots fanned upward.
constexpr int32_t kRancerEvery = 3;
constexpr int32_t kRancerLast = 30;
// The five angles run 230, 250, 270, 290 and 310 degrees, a fan centred on 270, which is straight
// up.
constexpr float kRancerFirstAngle = 230.0f;
constexpr float kRancerAngleStep = 20.0f;
constexpr int kRancerShots = 5;
constexpr float kRancerMuzzle = 40.0f;
constexpr float kRancerSpeed = 35.0f;
constexpr int32_t kRancerPower = 25;
constexpr float kRancerScoreFactor = 10.0f;
constexpr int32_t kFormShotVariant = 4;

// I.Panishment: a pair of beams every fourth frame, sweeping ±45°.
constexpr int32_t kBeamEvery = 4;
constexpr float kBeamReach = 150.0f;
constexpr float kBeamSweep = 45.0f;
constexpr float kBeamSweepRate = 5.0f;
constexpr float kBeamLaunchSpeed = 30.0f;

// V.Multilation, by the frames left.
constexpr int32_t kSpreadFrom = 30;
constexpr int32_t kAuraAt = 25;
constexpr float kAuraScoreFactor = 14.0f;
constexpr int32_t kDashSoundAt = 20;
constexpr int32_t kDashFirst = 17;
constexpr int32_t kDashLast = 10;
constexpr int32_t kAfterImageEvery = 3;
constexpr float kDashStep = 35.0f;
constexpr float kDashTop = 60.0f;
constexpr int32_t kFoldBelow = 11;

// F.Disaster, by the frames left measured from its length.
constexpr int32_t kWindUp = 30;
constexpr int32_t kWindUpClaw = 10;
constexpr int32_t kWindUpShoulder = 15;
constexpr int32_t kBurstAfter = 40;
constexpr float kDisasterSpeckSpread = 130.0f;
constexpr float kDisasterSpeckSpeed = 12.0f;
constexpr int kDisasterSpeckSpeedSpread = 10;
constexpr float kDisasterSpeckAngle = 60.0f;
constexpr int kDisasterSpeckAngleSpread = 60;
constexpr int32_t kDisasterSpeckLife = 30;
constexpr int32_t kClearRingLife = 50;

CGameSystem& Game() { return *g_pGameSystem; }
bool Pressed(int button) { return g_pGameSystem->input.Pressed(button); }

// The arm's joints are bent by (d1, d2, d3, d4) on the left arm and mirrored on the right.
void Bend(CPEliminator_Arm* arm, float d1, float d2, float d3, float d4) {
    // A missing arm is skipped. posePending lets the arm recompute its joints once, in its own
    // Update, however many bends came in between.
    if (!arm) return;
    const float s = arm->Sign();
    arm->a1 += s * d1 * kDegree;
    arm->a2 += s * d2 * kDegree;
    arm->a3 += s * d3 * kDegree;
    arm->a4 += s * d4 * kDegree;
    arm->posePending = 1;
}

}  // namespace

// The time starts full. Both arms hold a reference to this form and end once it is gone.
CPEliminator::CPEliminator(CPlayer& ship) {
    leftArm = new CPEliminator_Arm(this, -kArmOffsetX, 0);
    rightArm = new CPEliminator_Arm(this, kArmOffsetX, 1);
    gauge = totalFrames;
    hitRadius = kHitRadius;
    SavePlayerState(ship);
    HandOverDecoys(this);
}

CPEliminator_Arm* CPEliminator::LeftArm() const { return leftArm.Get(); }
CPEliminator_Arm* CPEliminator::RightArm() const { return rightArm.Get(); }

// The position stays zero until End writes in the point where the form ended.
void CPEliminator::SavePlayerState(const CPlayer& ship) {
    savedState.shieldEnergy = ship.shieldEnergy;
    savedState.gauge = ship.gauge;
    savedState.gaugePoints = ship.gaugePoints;
    savedState.shieldOpen = ship.shieldOpen;
    savedState.stateFlags = (ship.stateFlags & ~kUnsavedFlags) | player_flags::kForm;
    savedState.invulnerableFrames = ship.invulnerableFrames;
    savedState.x = 0.0f;
    savedState.y = 0.0f;
    savedState.methodTimer = ship.methodTimer;
}

// Every object in the player pool whose kind is the decoy kind has its owner replaced; the cast to
// CDecoy rests on that kind check.
void CPEliminator::HandOverDecoys(CPlayer* ship) {
    CIter it(&Game().Pool(TaskPoolId::Player));
    while (CObject* object = it.Next()) {
        if (static_cast<CPlayerBase*>(object)->objectKind == PLAYER_KIND_DECOY) static_cast<CDecoy*>(object)->owner = ship;
    }
}

// Only the saved state is refilled, which the ship built in End starts from; the form's own time
// is set to kRestoredFrames.
void CPEliminator::Restore() {
    savedState.stateFlags &= ~kRestoreClears;
    savedState.shieldEnergy = kShieldFull;
    savedState.gauge = kGaugeUnits;
    savedState.gaugePoints = 0;
    gauge = kRestoredFrames;
    Game().se.Play(se_ids::kShieldRecovered);
    new CEffectBase(kRestoredEffectKind, x, y, 0.0f);
}

void CPEliminator::OnBulletHit(CBulletBase*) {
    // After the entry, each bullet that hits the form costs one frame of time.
    if (controlStarted == 1) --gauge;
}

// The checks run in order and each one overwrites action. When several buttons are pressed, the
// later check wins. I.Panishment sets only beamFrames, which counts down on its own in Update.
void CPEliminator::Shoot() {
    if (Pressed(BUTTON_SHOT)) {
        action = ELIM_RANCER;
        actionFrames = actionLength = kRancerFrames;
    }
    if (Pressed(BUTTON_SHIELD)) {
        action = ELIM_PANISHMENT;
        beamFrames = kBeamFrames;
    }
    if (Pressed(BUTTON_SLOW)) {
        action = ELIM_MULTILATION;
        actionFrames = actionLength = kMultilationFrames;
    }
    if (Pressed(BUTTON_COMMAND)) {
        action = gauge < totalFrames / 3 ? ELIM_DISASTER_LATE : ELIM_DISASTER;
        actionFrames = actionLength = kDisasterFrames;
    }
}

// --- the frame --------------------------------------------------------------------------

bool CPEliminator::Update() {
    // Until the entry has finished, nothing below runs: no input, no action timing and no
    // countdown of the gauge.
    if (!controlStarted) return RunFormEntry();
    speed = 1;
    if (moveEnabled == 1) MoveForm();
    UpdateViewAndClamp();
    // A new action is read only when the current one has run out and the cooldown is below 1.
    if (cooldown < 1 && actionFrames < 1) Shoot();
    if (actionFrames > 0) {
        ActionStep();
        if (--actionFrames == 0) action = ELIM_NONE;
    }
    if (beamFrames > 0) {
        // Pairs fire when the frames left leave 1 over 4, for example at 9, 5 and 1.
        if (beamFrames % kBeamEvery == 1) FireBeams();
        --beamFrames;
    }
    if (cooldown > 0) --cooldown;
    // With no F.Disaster running, the gauge loses one per frame and the form ends on the update
    // where it reaches 0. DisasterStep adds the one back.
    --gauge;
    if (gauge > 0) return true;
    End();
    return false;
}

// The time does not run during the entry.
bool CPEliminator::RunFormEntry() {
    CGameSystem& game = Game();
    // On the first entry frame the form is placed and V.Multilation is started with its first five
    // steps run at once, so the entry picks up the motion already underway.
    if (entryFrame == 0) {
        x = kEntryX;
        y = kEntryY;
        action = ELIM_MULTILATION;
        actionFrames = actionLength = kMultilationFrames;
        for (int i = 0; i < kEntryFirstSteps; ++i) {
            ActionStep();
            --actionFrames;
        }
    }
    ActionStep();
    // The guard keeps actionFrames from going below zero once the motion has ended during the
    // entry.
    if (actionFrames > 0 && --actionFrames == 0) action = ELIM_NONE;
    // The view follows the form: at x 400 the offset is 0, and at x 175 it is (225 / 225) * 100 =
    // 100.
    if (!game.viewLock) game.viewOffset = static_cast<float>((400.0 - x) / 225.0 * 100.0);
    // Over 11 frames the form rises 165 pixels, from y 700 to 535.
    if (entryFrame < kEntryRiseFrames) y -= kEntryRise;
    for (float dx : {kEntrySpeckSpread, 0.0f, -kEntrySpeckSpread}) {
        new CParticleAdd(kSpeckKind, x + dx, y + kSpeckBelow, kEntrySpeckSpeed, static_cast<float>(GetRandom(360)) * kDegree,
                         kEntrySpeckLife);
    }
    // The entry always returns true; control begins once entryFrame reaches kEntryFrames.
    if (entryFrame >= kEntryFrames) controlStarted = 1;
    ++entryFrame;
    return true;
}

// Inertia, except during F.Disaster, which lets the form creep a pixel a frame.
void CPEliminator::MoveForm() {
    // Any action ordered before ELIM_DISASTER in the enum keeps inertia. During either F.Disaster
    // value the velocity is zeroed, so only what Move adds can shift the form.
    if (action < ELIM_DISASTER) {
        velocityX /= kInertia;
        velocityY /= kInertia;
    } else {
        velocityX = 0.0f;
        velocityY = 0.0f;
    }
    Move(&velocityX, &velocityY);
    x += velocityX;
    y += velocityY;
}

void CPEliminator::ActionStep() {
    switch (action) {
        case ELIM_RANCER: RancerStep(); break;
        case ELIM_MULTILATION: MultilationStep(); break;
        case ELIM_DISASTER:
        case ELIM_DISASTER_LATE: DisasterStep(); break;
        default: break;
    }
}

void CPEliminator::RancerStep() {
    // Shots fire when the frames left are a multiple of 3 and at least 30. Each shot starts 40
    // pixels out along its own angle.
    if (actionFrames % kRancerEvery != 0 || actionFrames < kRancerLast) return;
    for (int i = 0; i < kRancerShots; ++i) {
        const float a = (kRancerFirstAngle + kRancerAngleStep * static_cast<float>(i)) * kDegree;
        new CShot(x + kRancerMuzzle * CosF(a), y + kRancerMuzzle * SinF(a), kRancerSpeed, a, kRancerPower,
                  kRancerScoreFactor, kFormShotVariant);
    }
}

void CPEliminator::MultilationStep() {
    const int32_t n = actionFrames;
    CPEliminator_Arm* left = LeftArm();
    CPEliminator_Arm* right = RightArm();
    // actionFrames counts down. From 30 frames left and above, the arms spread by these steps
    // every frame.
    if (n >= kSpreadFrom) {
        Bend(left, 0.0f, -4.0f, 2.8f, 0.0f);
        Bend(right, 0.0f, -4.0f, 2.8f, 0.0f);
    }
    // From 25 frames left until 10, player movement is switched off while the form dashes.
    if (n == kAuraAt) {
        moveEnabled = 0;
        new CDamageField2(kAuraScoreFactor);
    }
    if (n == kDashSoundAt) Game().se.Play(se_ids::kWarp3);
    // From 17 down to 10 the form jumps 35 pixels up per frame while y is at least 60, up to 280
    // pixels in all. An after-image of the right arm is left at 15 and at 12.
    if (n <= kDashFirst && n >= kDashLast) {
        if (y >= kDashTop) y -= kDashStep;
        if (n % kAfterImageEvery == 0 && right) {
            new CEliminatorAfterImage(x, y, static_cast<float>(right->offsetX), static_cast<float>(right->offsetY),
                                      right->a1, right->a2, right->a3, right->baseX, right->baseY, right->elbowX,
                                      right->elbowY, right->wristX, right->wristY);
        }
    }
    if (n == kDashLast) moveEnabled = 1;
    // For the last 10 frames the arms fold back by half the spreading steps.
    if (n < kFoldBelow) {
        Bend(left, 0.0f, 2.0f, -1.4f, 0.0f);
        Bend(right, 0.0f, 2.0f, -1.4f, 0.0f);
    }
    // The rest pose is set outright on the last frame, so any rounding left by the bends is
    // discarded.
    if (n == 1) {
        if (left) left->ResetPose();
        if (right) right->ResetPose();
    }
}

void CPEliminator::DisasterStep() {
    const int32_t n = actionFrames;
    const int32_t length = actionLength;
    // The wind-up covers the first 31 frames: a3 turns back 3 degrees each frame, a1 moves by 1.6
    // for the first 16 frames, and a2 and a4 move by -2 for the first 11.
    if (n >= length - kWindUp) {
        const float claw = n >= length - kWindUpClaw ? -2.0f : 0.0f;
        const float shoulder = n >= length - kWindUpShoulder ? 1.6f : 0.0f;
        Bend(LeftArm(), shoulder, claw, -3.0f, claw);
        Bend(RightArm(), shoulder, claw, -3.0f, claw);
    }
    // The full burst is created when 40 frames have passed and is given the frames still left; the
    // specks follow on every frame after that.
    if (n == length - kBurstAfter) new CFullBurst(length - kBurstAfter);
    if (n < length - kBurstAfter) {
        for (float dx : {kDisasterSpeckSpread, 0.0f, -kDisasterSpeckSpread}) {
            new CParticleAdd(kSpeckKind, x + dx, y + kSpeckBelow,
                             kDisasterSpeckSpeed + static_cast<float>(GetRandom(kDisasterSpeckSpeedSpread)),
                             (kDisasterSpeckAngle + static_cast<float>(GetRandom(kDisasterSpeckAngleSpread))) * kDegree,
                             kDisasterSpeckLife);
        }
    }
    if (n == 1) {
        new CEffect3Base(CEffect3Base::kClearRing, x, y, 0.0f, kClearRingLife, 0);
        // Setting 1 plus the increment below makes the gauge 2, and Update's decrement leaves 1.
        // The next update, with no action left, takes it to 0 and ends the form.
        gauge = 1;
    }
    // The time stands still, also on the last frame: the form ends on the
    // update after the action's last one.
    ++gauge;
}

// The right arm's beams leave outward and turn back across the field; the
// left arm's mirror them.
void CPEliminator::FireBeams() {
    const float f = static_cast<float>(Game().fps.frameCount);
    // The two sweeps follow the global frame count half a turn apart. At frame 18 the right sweep
    // is +45 degrees and the left is -45.
    const float rightSweep = kBeamSweep * SinF(kBeamSweepRate * f * kDegree);
    const float leftSweep = kBeamSweep * SinF((kBeamSweepRate * f + 180.0f) * kDegree);
    struct Beam {
        CPEliminator_Arm* arm;
        float direction;  // degrees
        float launch;     // degrees
    };
    // In the frame-18 example the right beam is drawn out at 45 degrees, down and to the right,
    // and is launched at 225. The left beam is drawn out at 135 degrees and launched at -45.
    for (const Beam& beam : {Beam{RightArm(), rightSweep, rightSweep + 180.0f}, Beam{LeftArm(), leftSweep + 180.0f, leftSweep}}) {
        if (!beam.arm) continue;
        // The muzzle point is relative to the arm, so it is added to the arm's current position.
        const float x0 = beam.arm->x + beam.arm->muzzleX;
        const float y0 = beam.arm->y + beam.arm->muzzleY;
        const float a = beam.direction * kDegree;
        new CElimBeam(x0, y0, x0 + kBeamReach * CosF(a), y0 + kBeamReach * SinF(a), kBeamLaunchSpeed, beam.launch * kDegree);
    }
}

// The order here matters. The position goes into the saved state before the ship is built from it,
// and the decoys are handed to the new ship only after it exists and has become game.player.
void CPEliminator::End() {
    CGameSystem& game = Game();
    savedState.x = x;
    savedState.y = y;
    if (CPEliminator_Arm* arm = LeftArm()) delete arm;
    if (CPEliminator_Arm* arm = RightArm()) delete arm;
    savedState.invulnerableFrames += kAfterFormInvulnerable;
    CPlayer* ship = new CPlayer(savedState);
    game.player = ship;
    HandOverDecoys(ship);
}
