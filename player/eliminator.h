// The Diruvirode form: the player object while the form lasts.
#pragma once

#include <cstdint>

#include "player/player.h"

// Not built yet: only the weapon mode the HUD reads (4 B.Rancer,
// 5 I.Panishment, 6 V.Multilation, 7 F.Disaster, 8 a late F.Disaster).
class CPEliminator : public CPlayer {
public:
    using CPlayer::CPlayer;

    int32_t action = 0;
};
