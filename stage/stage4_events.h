// The coded events of stage 4 beside its script.
#pragma once

#include <cstdint>

// Not built yet: runs nothing.
inline void RunStage4Events(int32_t stageTime) {}
