// The two picture records of the stage-4 boss fight: the enemy level-up
// banner and the emergency warning.
#pragma once

#include <cstdint>

// Not built yet: empty.
class CEnemyLevelUpDisplay {};

// Not built yet: the pulse values the game object starts it with; draws
// nothing.
class CEmergencyOverlay {
public:
    void Draw() {}

    int32_t counter = 0;
    int32_t period = 60;
    int32_t pulse = 255;
};
