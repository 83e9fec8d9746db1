#include "effects/struck_bullet.h"

#include "core/math_helpers.h"
#include "platform/graphics.h"
#include "stage/standard_bullets.h"

namespace {

constexpr double kQuarterTurn = 1.570796251296997;
constexpr int kAfterParam = 200;

// The first pass of the orbs is see-through, as the orbs are in flight.
int OrbGlow(int32_t type) { return type == 5 ? 160 : type == 6 ? 220 : 0; }

}  // namespace

CEffectBullet::CEffectBullet(int32_t type, int32_t color, float x, float y, float angle, float speed)
    : CEffect3Base(NoRecipe{}, type, x, y, angle, kLifetime, 0), image(color), vx(CosF(angle) * speed), vy(SinF(angle) * speed) {}

bool CEffectBullet::Update() {
    ++frame;
    x += vx;
    y += vy;
    return frame < lifetime;
}

void CEffectBullet::Draw(float viewOffset) {
    // Drawn plain and then once more additively, so it flashes where it
    // struck while the ship's hit runs.
    const float sx = x + viewOffset;
    const double turned = angle - kQuarterTurn;
    const int glow = OrbGlow(kind);
    if (glow > 0) SetBlendMode(BLEND_ADD, glow);
    DrawBulletSprite(kind, image, frame, sx, y, turned);
    if (glow > 0) SetBlendMode(BLEND_NONE, kAfterParam);
    SetBlendMode(BLEND_ADD, 255);
    DrawBulletSprite(kind, image, frame, sx, y, turned);
    SetBlendMode(BLEND_NONE, kAfterParam);
}
