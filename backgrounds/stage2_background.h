// The scrolling background of stage 2.
#pragma once

#include <cstdint>

// Not built yet: updates and draws nothing, but keeps the scroll speed that
// scroll-locked objects follow.
class CStage2Background {
public:
    void Update(int32_t stageTime) {}
    void Draw(int32_t stageTime) {}

    float scrollSpeed = 1.5f;
};
