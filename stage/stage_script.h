// The stage-1 script: enemy waves and events by stage time.
#pragma once

#include <cstdint>

// Not built yet: runs nothing.
class CStageScript {
public:
    int32_t Update(int32_t stageTime) { return 0; }
};
