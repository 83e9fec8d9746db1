// The Diruvirode form: the player object while the form lasts. It takes the
// ship's place with the ship's state kept aside, fights with two articulated
// arms and four actions of its own, one a button (B.Rancer on shot,
// I.Panishment on shield, V.Multilation on slow, F.Disaster on command), and
// when its time is up it rebuilds the ship from the kept state.
#pragma once

#include <cstdint>

#include "player/player.h"

class CPEliminator_Arm;

// The form's actions.
enum EliminatorAction : int32_t {
    ELIM_NONE = 0,
    ELIM_RANCER = 4,        // B.Rancer: volleys of five heavy shots
    ELIM_PANISHMENT = 5,    // I.Panishment: the arms' beams
    ELIM_MULTILATION = 6,   // V.Multilation: the blades and the dash
    ELIM_DISASTER = 7,      // F.Disaster: the full burst, then the end of the form
    ELIM_DISASTER_LATE = 8, // F.Disaster begun with less than a third of the time left
};

class CPEliminator : public CPlayer {
public:
    static constexpr int32_t kFrames = 777;
    static constexpr int32_t kHitRadius = 60;
    static constexpr int32_t kRancerFrames = 80;
    static constexpr int32_t kBeamFrames = 150;
    static constexpr int32_t kMultilationFrames = 35;
    static constexpr int32_t kDisasterFrames = 250;
    static constexpr int32_t kEntryFrames = 30;
    static constexpr int32_t kRestoredFrames = 60;
    static constexpr int32_t kAfterFormInvulnerable = 60;

    // In place of `ship`, which the pool destroys right after; makes the two
    // arms and takes over the decoy.
    explicit CPEliminator(CPlayer& ship);

    bool Update() override;
    void Draw(float viewOffset) override;
    // Each bullet that reaches the form costs it a frame once it is in control.
    void OnBulletHit(CBulletBase* bullet) override;
    // The frames left on the gauge's scale of 160.
    int32_t GetGauge() override { return gauge * kGaugeUnits / totalFrames; }
    // The flags are those of the kept state.
    void SetFlags(uint32_t flags) override { savedState.stateFlags = flags; }
    uint32_t GetFlags() override { return savedState.stateFlags; }
    // Full shield and gauge for the ship to come; the form has 60 frames left.
    void Restore() override;
    void AddGaugePoints(int32_t) override {}
    void OnDamage(int32_t) override {}
    // Picks the next action from this frame's presses.
    void Shoot() override;
    float GetWingX(bool) override { return x; }
    float GetWingY(bool) override { return y; }

    // The ship's state, kept for the ship rebuilt afterwards.
    void SavePlayerState(const CPlayer& ship);

    CPEliminator_Arm* LeftArm() const;
    CPEliminator_Arm* RightArm() const;

    int32_t totalFrames = kFrames;
    uint8_t moveEnabled = 1;
    float velocityX = 0.0f;
    float velocityY = 0.0f;
    CPlayerState savedState{};
    CPlayerRef<CPEliminator_Arm> leftArm;
    CPlayerRef<CPEliminator_Arm> rightArm;
    int32_t action = ELIM_NONE;
    int32_t actionFrames = 0;
    int32_t actionLength = 0;
    int32_t beamFrames = 0;

private:
    bool RunFormEntry();
    void MoveForm();
    // One frame of the current action, with actionFrames before its count.
    void ActionStep();
    void RancerStep();
    void MultilationStep();
    void DisasterStep();
    void FireBeams();
    // The ship back from the kept state; the decoy goes to it.
    void End();
    // Every decoy of the player pool takes `ship` as its owner.
    static void HandOverDecoys(CPlayer* ship);

    void DrawGlow(float px, float py, double scale, double turn, int image) const;
    void DrawGlowPivot(float px, float py, int pivotX, int pivotY, double scale, double turn, int image,
                       int mirrored) const;
    void DrawArm(const CPEliminator_Arm& arm, float viewOffset) const;
    void DrawBlades(float X) const;
    void DrawTimeBar() const;
};
static_assert(FitsTaskPool<CPEliminator>());
