#include "effects/struck_bullet.h"

#include "core/math_helpers.h"

CEffectBullet::CEffectBullet(int32_t type, int32_t color, float x, float y, float angle, float speed)
    : CEffect3Base(NoRecipe{}, type, x, y, angle, kLifetime, 0), image(color), vx(CosF(angle) * speed), vy(SinF(angle) * speed) {}

bool CEffectBullet::Update() {
    ++frame;
    x += vx;
    y += vy;
    return frame < lifetime;
}
