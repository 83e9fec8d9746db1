// The script of stages 2 to 5, with its movement and bullet-pattern files.
#pragma once

#include <cstdint>

// Not built yet: reads and runs nothing.
class CStageScript2 {
public:
    int32_t Load(const char* path) { return -1; }
    int32_t Update(int32_t stageTime) { return 0; }
    void Rewind() {}
    void Clear() {}
};
