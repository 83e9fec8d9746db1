// The Diruvirode form: the player object while the form lasts.
#pragma once

#include <cstdint>

#include "player/player.h"

// Not built yet: the form takes the ship's place with the ship's state kept
// aside, stands where the ship was for its 777 frames (the HUD shows them on
// its gauge), takes no gauge points and no non-bullet damage, and then
// rebuilds the ship from the kept state. Its weapons, arms, movement and
// picture come with the form itself.
class CPEliminator : public CPlayer {
public:
    static constexpr int32_t kFrames = 777;

    // In place of `ship`, which the pool destroys right after.
    explicit CPEliminator(CPlayer& ship);

    bool Update() override;
    void Draw(float viewOffset) override {}
    void OnBulletHit(CBulletBase* bullet) override {}
    // The frames left on the gauge's scale of 160.
    int32_t GetGauge() override { return gauge * kGaugeUnits / totalFrames; }
    // The flags are those of the kept state.
    void SetFlags(uint32_t flags) override { savedState.stateFlags = flags; }
    uint32_t GetFlags() override { return savedState.stateFlags; }
    void AddGaugePoints(int32_t points) override {}
    void OnDamage(int32_t damage) override {}
    void Shoot() override {}
    float GetWingX(bool right) override { return x; }
    float GetWingY(bool right) override { return y; }

    // The ship's state, kept for the ship rebuilt afterwards.
    void SavePlayerState(const CPlayer& ship);

    int32_t totalFrames = kFrames;
    CPlayerState savedState{};
    int32_t action = 0;  // 4 B.Rancer, 5 I.Panishment, 6 V.Multilation, 7 F.Disaster, 8 a late F.Disaster
};
static_assert(FitsTaskPool<CPEliminator>());
