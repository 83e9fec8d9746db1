// Where the methods plug into the ship. The command recorder's matching, the
// method table and the executor are not built yet: these keep the ship's
// frame whole without them.
#include "player/player.h"

// Refuses every method: nothing is paid and nothing is made.
int32_t CPlayer::ExecuteMethod(int32_t id) { return 0; }

// J.Driver's aim moves the warp point in place of the ship; no method starts
// the aim yet.
void CPlayer::MoveWarpPoint() {}

// D.Prognosis's field around the ship; no method sets its flag yet.
void CPlayer::ApplyBulletFields() {}

// The running methods' frames. Until they exist, a method whose time has run
// out only gives back the normal volley.
void CPlayer::RunTimedMethods() {
    if (methodTimer == 0) stateFlags &= ~(player_flags::kRejector | player_flags::kPrognosis);
}
