// CEnemyMissile: a missile the bosses launch. It flies, turns, accelerates or
// homes, strikes the player side with a turned box, can be shot down, and in
// its types 1 to 3 bursts into bullets.
#pragma once

#include <cstdint>

#include "stage/enemy_base.h"

class CEnemyMissile : public CEnemyBase {
public:
    static constexpr int32_t kKind = 16;
    static constexpr int32_t kSize = 10;

    // Types: 0 small, 1 big (sprays rods when shot down), 2 black (bursts
    // into round bullets at burstFrame), 3 white (bursts into aimed rods),
    // 4 small and homing. duration: frames of steering, -1 without end.
    CEnemyMissile(int32_t hp, float x, float y, float speed, float accel, float angle, float turnRate,
                  int32_t duration, int32_t damage, int32_t missileType, int32_t burstFrame);

    bool Update() override;
    void Draw(float viewOffset) override;
    void OnHit(CShotBase* shot) override;

    // The box: motion holds its width, shot its height; invulFrames holds the
    // steering duration.
    int32_t BoxWidth() const { return motion; }
    int32_t BoxHeight() const { return shot; }

    float accelX, accelY;  // type 4: the homing target
    float speed;
    float accel;
    float turnRate;
    int32_t damage;
    int32_t missileType;
    int32_t burstFrame;

private:
    // Strikes every target the box touches; true when it struck one.
    bool TouchPlayerSide();
    void Steer();
    void Burst();
};

static_assert(FitsTaskPool<CEnemyMissile>());
