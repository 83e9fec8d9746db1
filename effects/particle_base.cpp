#include "effects/particle_base.h"

#include "core/math_helpers.h"
#include "platform/graphics.h"

namespace {

constexpr float kDotSize = 2.0f;
constexpr int kDotAlpha = 160;

}  // namespace

CParticleBase::CParticleBase(int32_t kind, float x, float y, float speed, float angle, int32_t lifetime)
    : CTaskFamily(x, y, angle), kind(kind), vx(CosF(angle) * speed), vy(SinF(angle) * speed), lifetime(lifetime) {}

bool CParticleBase::Update() {
    x += vx;
    y += vy;
    return ++frame < lifetime && alive == 1;
}

void CParticleBase::Draw(float viewOffset) {
    const float left = x + viewOffset;
    SetBlendMode(BLEND_ADD, kDotAlpha);
    DrawBox(TruncToInt32(left), TruncToInt32(y), TruncToInt32(left + kDotSize), TruncToInt32(y + kDotSize),
            GetColorValue(255, 220, 160), 1);
    SetBlendMode(BLEND_NONE, 0);
}
