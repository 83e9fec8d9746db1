/*
 * Ends each frame by sleeping until its slot's moment in a one-second cycle of 60 slots, then
 * records how long the frame took; once per cycle it averages those times.
 */
#include "core/fps_control.h"

#include "platform/system.h"

void CFpsControl::WaitFrame() {
    if (slot == 0) {
        if (frameCount == 0) {
            wait = 0;
            lastTick = GetNowMilliseconds();
        } else {
            wait = cycleStart + 1000 - GetNowMilliseconds();  // the old cycle's end
        }
        cycleStart = GetNowMilliseconds();
    } else {
        // The sum is truncated: slot 3 aims at cycleStart + 49 ms, since 3 × 16.666666 is just
        // under 50.
        wait = static_cast<int32_t>(cycleStart + slot * kSlotMilliseconds) - GetNowMilliseconds();
    }
    if (wait > 0) Sleep(wait);

    int32_t now = GetNowMilliseconds();
    frameTimes[slot] = now - lastTick;
    lastTick = now;
    if (slot == kSlots - 1) {
        int64_t sum = 0;
        for (int32_t t : frameTimes) sum += t;
        averageFrameTime = static_cast<float>(sum / 60.0);
    }
    slot = (slot + 1) % kSlots;
    if (!frameCountFrozen) ++frameCount;
}
