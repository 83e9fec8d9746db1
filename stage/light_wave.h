// CLightWave: a wide wave a boss sends. It fades in on the spot for 30 frames
// (harmless meanwhile), then sweeps forward; it is not used up by hits but
// weakens with each one.
#pragma once

#include <cstdint>

#include "stage/bullet_base.h"

class CLightWave : public CBulletBaseR {
public:
    static constexpr int32_t kWarningFrames = 30;
    static constexpr int32_t kFadeInFrames = 20;

    CLightWave(float x, float y, float width, float height, float speed, float angle, uint8_t mirrored,
               int32_t damage);

    bool Update() override;
    void Draw(float viewOffset) override;
    bool HitCheck() override;
    // Clearing bullets leaves the wave alone.
    void SetAlive(uint8_t) override {}

    // The damage a wave carries after it struck with `damage`: halved and
    // rounded up, then divided into it; never below 1, and 0 stays 0.
    static int32_t Weakened(int32_t damage);

    uint8_t mirrored;
};

static_assert(FitsTaskPool<CLightWave>());
