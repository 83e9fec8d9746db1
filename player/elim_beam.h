// The beam of the Diruvirode form: drawn out from an arm's muzzle to a point,
// contracted into that point, held there, then shot off in a new direction
// as a beam up to 600 pixels long that hits everything along it every frame.
#pragma once

#include <cstdint>

#include "player/shot_base.h"

class CElimBeam : public CShotBase {
public:
    static constexpr int32_t kPower = 10;
    static constexpr float kScoreFactor = 12.0f;
    static constexpr int32_t kFullLength = 600;
    static constexpr int32_t kLaunchFrame = 40;
    // The beam's rectangle in its own frame: -18 < x < length + 18, |y| < 30.
    static constexpr float kBehind = 18.0f;
    static constexpr float kHalfWidth = 30.0f;

    CElimBeam(float x0, float y0, float x1, float y1, float launchSpeed, float launchAngle);

    bool Update() override;
    void Draw(float viewOffset) override;
    // Applies the hit itself; always false.
    bool HitTest(CBossBase* target) override;
    void HitEnemies() override;

    // Whether a target at (tx, ty) lies in the beam's rectangle.
    bool Covers(float tx, float ty) const;

    int32_t waitFrames = 20;
    int32_t drawFrames = 20;
    float step;
    float launchSpeed;
    float launchAngle;
    int32_t beamLength = 0;
    float totalLength;

private:
    void DrawFlares(float px, float py, double scale) const;
};
static_assert(FitsTaskPool<CElimBeam>());
