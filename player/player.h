// The player side: the root of every object of the player pool, and the
// ship, which the game object's `player` points to.
#pragma once

#include <cstdint>

#include "core/task_pools.h"
#include "player/command_recorder.h"

class CBulletBase;

// objectKind values.
enum PlayerObjectKind : uint8_t {
    PLAYER_KIND_SHIP = 0,
    PLAYER_KIND_WING = 1,
    PLAYER_KIND_DECOY = 2,
    PLAYER_KIND_FORM = 3,  // the Diruvirode form
};

// State flags the HUD reads.
namespace player_flags {
constexpr uint32_t kDecoy = 0x1;
constexpr uint32_t kShieldBroken = 0x8;
constexpr uint32_t kRejector = 0x10;
constexpr uint32_t kPrognosis = 0x40;
constexpr uint32_t kSeedOpen = 0x400;
}  // namespace player_flags

class CPlayerBase : public CTaskFamily<TaskPoolId::Player> {
public:
    using CTaskFamily::CTaskFamily;

    // An enemy bullet touches the object; it reads the bullet's damage.
    // Not built yet: nothing happens.
    virtual void OnBulletHit(CBulletBase* bullet) {}

    int32_t hitRadius = 0;
    uint8_t absorber = 0;
    uint8_t objectKind = PLAYER_KIND_SHIP;
};

// Not built yet: the fields and accessors the rest of the game reads, with
// their start values; it neither moves nor draws.
class CPlayer : public CPlayerBase {
public:
    static constexpr int32_t kGaugeUnits = 160;
    static constexpr int32_t kShieldFull = 100;

    explicit CPlayer(int32_t startFlags) : stateFlags(static_cast<uint32_t>(startFlags)) {}

    bool Update() override { return true; }
    void Draw(float viewOffset) override {}

    virtual int32_t GetGauge() { return gauge; }
    virtual void SetFlags(uint32_t flags) { stateFlags = flags; }
    virtual uint32_t GetFlags() { return stateFlags; }

    // The point enemies and bosses aim at: the decoy while it is out, else
    // the ship itself.
    float GetAimX() const { return (stateFlags & player_flags::kDecoy) ? decoyX : x; }
    float GetAimY() const { return (stateFlags & player_flags::kDecoy) ? decoyY : y; }

    CCommandRecorder recorder;
    int32_t shieldEnergy = kShieldFull;  // 0..100
    int32_t gauge = kGaugeUnits;         // method gauge units, 0..160
    uint32_t stateFlags;
    int16_t shownMethod = 0;             // the method id the HUD highlights
    float decoyX = 0.0f;                 // the decoy's point while it is out
    float decoyY = 0.0f;
};

// The ship on a new node of the player pool, or null when the pool has none.
// Not built yet: always null, so the player pool stays empty.
CPlayer* NewPlayer(int32_t startFlags);
