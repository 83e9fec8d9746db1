// C4Wall, the wall pieces of stage 4: blocks that scroll down the field and
// that the ship cannot pass.
#pragma once

#include <cstdint>

#include "stage/enemy_base.h"

class CPlayer;

// A piece pushes the ship out of its square to the side the ship came from,
// and crushes a ship pushed out at the bottom of the field. Shots do not
// break it; the wall battery's death does. Type 2 fires one laser when it
// comes into position.
class C4Wall : public CEnemyBase {
public:
    static constexpr int32_t kBlock = 0;    // 128 × 128, size 64
    static constexpr int32_t kPiece = 1;    // 64 × 64, size 32
    static constexpr int32_t kBattery = 2;  // 64 × 64 with a laser battery

    C4Wall(int32_t wallType, float x, float y, float speed, float heading, float facing);

    bool Update() override;
    // Drawn whatever the alive flag: a broken piece stays in sight while it
    // lingers.
    void Draw(float viewOffset) override;
    // The break: the hit-sound loop stopped, the medium blast, its sound.
    void Break();

    // The damage a crushed ship takes and the frames it is then spared.
    static constexpr int32_t kCrushDamage = 70;
    static constexpr int32_t kCrushInvulnerable = 40;

    int32_t wallType;
    int32_t lingerFrames = 0;
    uint8_t laserFired = 0;
    uint8_t facingDown;
    float lastPlayerDx = 0.0f;
    float lastPlayerDy = 0.0f;
    float facing;

private:
    void FireLaserOnce();
    void PushOutBox();
};

static_assert(FitsTaskPool<C4Wall>());

