// The scrolling background of stage 1.
#pragma once

#include <cstdint>

// Not built yet: updates and draws nothing.
class CStage1Background {
public:
    void Update(int32_t frame) {}
    void Draw() {}
    void Load() {}
    void Reset() {}
    void FreeImages() {}
};
