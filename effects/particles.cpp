#include "effects/particles.h"

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "platform/platform.h"
#include "player/player.h"

CPBulletAbsorb::CPBulletAbsorb(float x, float y, uint8_t side)
    : CParticleBase(kKind, x, y, 0.0f, 0.0f, kLifetime), side(side) {
    const float offsetX = static_cast<float>(GetRandom(50) - 25);
    const float offsetY = static_cast<float>(GetRandom(50) - 25);
    CPlayer* player = g_pGameSystem ? g_pGameSystem->player : nullptr;
    if (!player) return;
    const bool right = side == 1;
    vx = (player->GetWingX(right) + offsetX - x) / kLifetime;
    vy = (player->GetWingY(right) + offsetY - y) / kLifetime;
}

bool CParticleA::Update() {
    if (speed > 0.0f) {
        speed += change;
        vx = CosF(angle) * speed;
        vy = SinF(angle) * speed;
    }
    return CParticleBase::Update();
}

bool CStick::Update() {
    angle += spin;
    vx = CosF(angle) * speed;
    vy = SinF(angle) * speed;
    return CParticleBase::Update();
}
