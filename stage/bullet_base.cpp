#include "stage/bullet_base.h"

#include "core/math_helpers.h"

CBulletBase::CBulletBase(float x, float y, float speed, float angle, int32_t damage, int32_t type, int32_t color)
    : CTaskFamily(x, y, angle),
      vx(CosF(angle) * speed),
      vy(SinF(angle) * speed),
      speed(speed),
      damage(damage),
      type(type),
      color(color) {}

bool CBulletBase::Update() {
    HitCheck();
    const float divisor = static_cast<float>(slowDivisor);
    x += vx / divisor;
    y += vy / divisor;
    slowDivisor = 1;
    ++age;
    return x >= -150.0f && x <= 950.0f && y >= -150.0f && y <= 750.0f && alive == 1;
}
