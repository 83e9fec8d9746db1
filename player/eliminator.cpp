#include "player/eliminator.h"

#include "core/game_system.h"

namespace {

constexpr float kFormHitRadius = 60;
constexpr int32_t kAfterFormInvulnerable = 60;
// The ship's entry and method bits do not survive the form.
constexpr uint32_t kUnsavedFlags = 0xF80;

}  // namespace

CPEliminator::CPEliminator(CPlayer& ship) {
    x = ship.x;
    y = ship.y;
    hitRadius = kFormHitRadius;
    gauge = totalFrames;
    SavePlayerState(ship);
}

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

bool CPEliminator::Update() {
    if (--gauge > 0) return true;
    savedState.x = x;
    savedState.y = y;
    savedState.invulnerableFrames += kAfterFormInvulnerable;
    g_pGameSystem->player = new CPlayer(savedState);
    return false;
}
