#include "player/bullet_sweep.h"

#include "effects/particles.h"

void CancelBullet(CBulletBase* bullet) {
    // A bullet already cleared into remains this time leaves none again (a
    // bomb's clear followed by the invulnerability clear of the next frame).
    if (bullet->alive == 0 && (bullet->hitFlags & bullet_hit_flags::kRemainsLeft)) return;
    bullet->SetAlive(0);
    // Locked beams and the like ignore the clear: they stay and are cleared
    // again next time.
    if (bullet->alive == 0) bullet->hitFlags |= bullet_hit_flags::kRemainsLeft;
    new CShotFadeout(bullet->type, bullet->color, bullet->x, bullet->y, bullet->angle, bullet->speed);
}

void CancelLiveBullets() {
    ForEachBullet([](CBulletBase* bullet) {
        if (bullet->alive == 1) CancelBullet(bullet);
    });
}

void CancelEveryBullet() { ForEachBullet(CancelBullet); }

void CancelBulletsNear(float x, float y, float radiusSquared) {
    ForEachBullet([&](CBulletBase* bullet) {
        if (SquaredDistance(bullet->x, bullet->y, x, y) < radiusSquared) CancelBullet(bullet);
    });
}

void SlowBulletsNear(float x, float y, float radiusSquared, int32_t divisor) {
    ForEachBullet([&](CBulletBase* bullet) {
        if (SquaredDistance(bullet->x, bullet->y, x, y) < radiusSquared) bullet->slowDivisor = divisor;
    });
}
