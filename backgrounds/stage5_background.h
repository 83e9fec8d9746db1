// The stage-5 background and the sprite record its finale overlay shares.
#pragma once

#include <cstdint>

// Not built yet: updates and draws nothing.
class CStage5Background {
public:
    void Update() {}
    void Draw() {}
};

// What the stage-5 finale overlay animates by; the in-game update advances
// it once per unfrozen frame of stage 5.
struct CStage5Sprites {
    static constexpr int32_t kFlashImages = 3;

    int32_t finaleFrame = 0;
    int32_t flashInterval = 26;
    int32_t flashImageIndex = 0;  // 0, 1, 2, 0, ...
};

// The closing overlay of stage 5, drawn last of all. Not built yet: draws
// nothing.
inline void DrawStage5Finale(CStage5Sprites& sprites) {}
