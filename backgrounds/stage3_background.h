// The 3D background of stage 3, driven by the stage-3 scenery.
#pragma once

#include <cstdint>

// Not built yet: updates and draws nothing.
class CStage3Background {
public:
    void Update(int32_t stageTime) {}
    void Draw() {}
};
