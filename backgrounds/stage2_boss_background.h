// The two backgrounds of the stage-2 boss: the tiled wall of its last method
// (phase 1) and the music-timed layers behind its second form (phase 2).
#pragma once

#include <cstdint>

// Not built yet: the wall's state that the frame reads; draws nothing.
class CStage2BossBackground {
public:
    void Update(double step, double spin) {}
    void Draw(float viewOffset) {}

    int32_t counter = 0;   // updates since the wall started or its ending began
    bool active = false;
    bool ending = false;   // the fold-away has begun
};

// Not built yet: updates and draws nothing.
class CStage2BossPlusBackground {
public:
    void Update(int32_t musicPosition) {}
    void Draw(int32_t framesSincePhase2) {}
};
