// CTutorialEnemy, the target of the tutorial lessons: it comes down into the
// field, stands at y 150 and, once the lesson's pages have been read, fires
// the pattern its lesson shows. In the "MethodOnly" lesson the pair's right
// enemy is armoured against weak shots and leaves a bomb; the left one turns
// nearby bullets into items when a strong shot kills it.
#pragma once

#include <cstdint>

#include "stage/enemy_base.h"

class CTutorialEnemy : public CEnemyBase {
public:
    static constexpr int32_t kLingerUpdates = 5;
    static constexpr float kStandY = 150.0f;

    // `mode` is the lesson's tutorial number (kept in motion), `index` the
    // place in its row (kept in shot).
    CTutorialEnemy(int32_t kind, int32_t x, int32_t y, int32_t hp, int32_t mode, int32_t index);

    bool Update() override;
    void Draw(float viewOffset) override;
    void OnHit(CShotBase* shot) override;
    void Shoot() override;

    int32_t Mode() const { return motion; }
    int32_t Index() const { return shot; }

    int32_t lingerFrames = 0;
    uint8_t guardHit = 0;

private:
    void ShootMethodOnly(int32_t t, bool described);
    void ClearBulletsAround();
};
static_assert(FitsTaskPool<CTutorialEnemy>());
