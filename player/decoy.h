// The A.Other decoy: a copy of the ship put out in front of it, at which the
// enemies aim while it is out. It fires straight up, answers every bullet
// that hits it with a shot back along the bullet's path, keeps the ship off
// itself, and leaves a growing blast when its time is up.
#pragma once

#include <cstdint>

#include "player/player.h"

class CDecoy : public CPlayerBase {
public:
    static constexpr int32_t kLifetime = 420;
    static constexpr int32_t kHitRadius = 20;
    static constexpr int32_t kHitPoints = 9999999;
    // This many bullets between two of its updates end it.
    static constexpr int32_t kHitsThatEndIt = 20;

    // At (x, y) truncated; sets the owner's decoy flag and decoy point.
    CDecoy(float x, float y, float speed, float angle, CPlayer* owner);

    bool Update() override;
    void Draw(float viewOffset) override;
    void OnBulletHit(CBulletBase* bullet) override;

    int32_t lifetime = kLifetime;
    float vx;  // the push of the last hit, for one frame
    float vy;
    int32_t frame = 0;
    int32_t hitPoints = kHitPoints;
    // The ship, or the Diruvirode form that took its place.
    CPlayerRef<CPlayer> owner;
    int32_t hitsThisFrame = 0;

private:
    void KeepOwnerOut(CPlayer& ship);
};
static_assert(FitsTaskPool<CDecoy>());
