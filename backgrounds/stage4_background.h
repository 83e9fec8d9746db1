// The stage-4 background of L-system plants.
#pragma once

#include <cstdint>

// Not built yet: updates and draws nothing.
class CStage4Background {
public:
    void Update() {}
    void Draw(int32_t offset) {}
};
