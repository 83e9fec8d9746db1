#include "player/bullet_sweep.h"

#include "effects/particles.h"

void CancelBullet(CBulletBase* bullet) {
    bullet->SetAlive(0);
    new CShotFadeout(bullet->type, bullet->color, bullet->x, bullet->y, bullet->angle, bullet->speed);
}

void CancelAllBullets() {
    ForEachBullet([](CBulletBase* bullet) {
        if (bullet->alive == 1) CancelBullet(bullet);
    });
}

void CancelBulletsNear(float x, float y, float radiusSquared) {
    ForEachBullet([&](CBulletBase* bullet) {
        if (bullet->alive == 1 && SquaredDistance(bullet->x, bullet->y, x, y) < radiusSquared) CancelBullet(bullet);
    });
}

void SlowBulletsNear(float x, float y, float radiusSquared, int32_t divisor) {
    ForEachBullet([&](CBulletBase* bullet) {
        if (SquaredDistance(bullet->x, bullet->y, x, y) < radiusSquared) bullet->slowDivisor = divisor;
    });
}
