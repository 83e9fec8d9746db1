// The player shot family: everything the player side fires or drops to hurt
// enemies and bosses, on the player-shot pool. Enemies and bosses read a
// shot's power, score factor and kind when it hits them.
#pragma once

#include <cstdint>

#include "core/math_helpers.h"
#include "core/task_pools.h"

// Not built yet: the root with the fields its targets read. It flies straight
// and hits nothing.
class CShotBase : public CTaskFamily<TaskPoolId::PlayerShots> {
public:
    CShotBase(int32_t kind, float x, float y, float speed, float angle, int32_t power, int32_t radius,
              float scoreFactor)
        : CTaskFamily(x, y, angle),
          vx(CosF(angle) * speed),
          vy(SinF(angle) * speed),
          radius(radius),
          power(power),
          scoreFactor(scoreFactor),
          kind(kind) {}

    bool Update() override {
        x += vx;
        ++frame;
        y += vy;
        return x >= -150.0f && x <= 950.0f && y >= -150.0f && y <= 750.0f && alive == 1;
    }
    void Draw(float viewOffset) override {}

    float vx;
    float vy;
    int32_t frame = 0;
    int32_t radius;
    int32_t power;
    float scoreFactor;
    uint8_t pierce = 0;
    int32_t kind;
};
