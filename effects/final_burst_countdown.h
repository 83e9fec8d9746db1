// The countdown of the stage-4 boss's rolling-bit method (one method left
// after it): while a rolling bit stands and the boss's bit timer runs, the
// screen pulses red ever faster, the countdown sounds every second (with the
// resonance over the last five) and the seconds left stand large in the
// middle of the field.
#pragma once

#include <cstdint>

#include "core/task_pool.h"
#include "effects/effect3_base.h"

class CRovori2;

class CRovori2_FinalBurstEffect : public CEffect3Base {
public:
    static constexpr int32_t kKind = 1008;

    // Turns the emergency overlay on (stage phase 2).
    explicit CRovori2_FinalBurstEffect(CRovori2* owner);

    // Ends, turning the overlay off again (stage phase 1), once the boss has
    // left its rolling-bit method, its countdown is over, its last bit fell or
    // the boss itself is gone.
    bool Update() override;
    void Draw(float viewOffset) override;

    // Whole seconds left of a countdown, as shown: the running second counts.
    static int32_t SecondsShown(int32_t elapsed, int32_t length) { return (length - elapsed) / 60 + 1; }
    // The pulse's period: 180 frames at the countdown's start, 90 at its end.
    static int32_t PulsePeriod(int32_t elapsed, int32_t length) {
        return length > 0 ? 180 - elapsed * 90 / length : 180;
    }

private:
    CTaskRef<CRovori2> owner_;
};
