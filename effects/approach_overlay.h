// The boss-approach warning and the stage welcome, drawn over the play field
// by the in-game frame.
#pragma once

#include <cstdint>

// Not built yet: the frame calls these at the right times; they do nothing.
class CApproachOverlay {
public:
    // Approach frames 0..279.
    void UpdateWarning(int32_t counter) {}
    void DrawWarning(int32_t counter) {}
    // The first 120 frames of stage 1.
    void UpdateWelcome(int32_t frame) {}
    void DrawWelcome(int32_t frame) {}
};
