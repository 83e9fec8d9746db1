#include "effects/particle_base.h"

#include "core/math_helpers.h"

CParticleBase::CParticleBase(int32_t kind, float x, float y, float speed, float angle, int32_t lifetime)
    : CTaskFamily(x, y, angle), kind(kind), vx(CosF(angle) * speed), vy(SinF(angle) * speed), lifetime(lifetime) {}

bool CParticleBase::Update() {
    x += vx;
    y += vy;
    return ++frame < lifetime;
}
