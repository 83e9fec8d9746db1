// Laser warning lines: before an enemy or a boss fires a laser, a spinning
// sign at the muzzle and a chain of small sprites along the laser's path,
// a wave that narrows to a straight line, brightening in and turning blue at
// the end. A line follows its owner and ends as soon as the owner dies or
// is gone.
#pragma once

#include <cstdint>

#include "core/task_pool.h"
#include "effects/effect2_base.h"

class CBossBase;

// Shared by both lines: the muzzle, the wave and the drawing.
class CLaserPreviewBase : public CEffect2Base {
public:
    void Draw(float viewOffset) override;

    float dx, dy;      // muzzle offset from the owner
    float waveWidth;   // current amplitude, pixels
    int32_t count;     // sprites along the line
    float phase;       // radians added to the wave

protected:
    CLaserPreviewBase(int32_t kind, float x, float y, float dx, float dy, float angle, float width, int32_t count,
                      int32_t lifetime, float phase);

    // One frame of age; false after the ten fading frames.
    bool AgeLine();
    // Whether a sprite at (px, py) is drawn, and whether the chain stops
    // there. `entered` tells whether an earlier point was on screen.
    virtual bool ShowsPoint(int px, int py, bool& entered, bool& stop) const = 0;
};

// The line of an enemy: its wave narrows evenly to nothing 20 frames before
// the end of the lifetime.
class CLaserPreview2E : public CLaserPreviewBase {
public:
    static constexpr int32_t kKind = 6500;

    CLaserPreview2E(CEnemyBase* owner, float dx, float dy, float angle, float width, int32_t count, int32_t lifetime,
                    float phase);

    bool Update() override;

    CTaskRef<CEnemyBase> owner;
    float fullWidth;

private:
    bool ShowsPoint(int px, int py, bool& entered, bool& stop) const override;
};

// The line of a boss or a boss part: its wave loses `shrink` pixels a frame,
// and it may turn with its owner. Its first update sounds the lock-on.
class CLaserPreview2B : public CLaserPreviewBase {
public:
    static constexpr int32_t kKind = 6501;

    CLaserPreview2B(CBossBase* owner, float dx, float dy, float angle, float width, float shrink, int32_t count,
                    int32_t lifetime, float phase, bool followAngle, float angleOffset);

    bool Update() override;

    CTaskRef<CBossBase> owner;
    float shrink;
    bool followAngle;
    float angleOffset;

private:
    bool ShowsPoint(int px, int py, bool& entered, bool& stop) const override;
};
