// C4Wall, the wall pieces of stage 4: blocks that scroll down the field and
// that the ship cannot pass.
#pragma once

#include <cstdint>

#include "stage/enemy_base.h"

// Not built yet: a piece moves by its velocity and the scroll drift, is
// given up when it never enters or once it has left the wide field, and is
// drawn as its picture. It does not push the ship, fire or break.
class C4Wall : public CEnemyBase {
public:
    static constexpr int32_t kBlock = 0;    // 128 × 128, size 64
    static constexpr int32_t kPiece = 1;    // 64 × 64, size 32
    static constexpr int32_t kBattery = 2;  // 64 × 64 with a laser battery

    C4Wall(int32_t wallType, float x, float y, float speed, float heading, float facing);

    bool Update() override;
    void Draw(float viewOffset) override;

    int32_t wallType;
    int32_t lingerFrames = 0;
    uint8_t laserFired = 0;
    uint8_t facingDown;
    float lastPlayerDx = 0.0f;
    float lastPlayerDy = 0.0f;
    float facing;
};

static_assert(FitsTaskPool<C4Wall>());
