// The frame pacer: holds the game at 60 frames per second by spreading every
// 60 frames over one second, measures the average frame time and owns the
// frame counter the whole game runs on.
#pragma once

#include <cstdint>

class CFpsControl {
public:
    static constexpr int kSlots = 60;
    // The single-precision value nearest 1000 / 60, used in double arithmetic.
    static constexpr double kSlotMilliseconds = 16.66666603088379;

    CFpsControl() = default;

    // Ends a frame, drawn or not: sleeps at most once, until the frame's slot
    // in the current one-second cycle has come, then records the frame time
    // and advances the frame counter unless it is frozen.
    void WaitFrame();

    int32_t frameTimes[kSlots] = {};       // measured duration of each slot's frame, ms
    float averageFrameTime = 16.666666f;   // refreshed once per cycle
    uint8_t frameCountFrozen = 0;          // while non-zero frameCount stands still
    int32_t cycleStart = 0;                // ms at which the current cycle began
    int32_t slot = 0;                      // 0..59
    int32_t wait = 0;                      // ms slept in the last frame
    int32_t lastTick = 0;                  // ms at the end of the previous frame
    int32_t frameCount = 0;
};
