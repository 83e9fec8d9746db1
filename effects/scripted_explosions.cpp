#include "effects/scripted_explosions.h"

#include "core/game_system.h"
#include "effects/explosions.h"

int32_t CEffect::LifetimeOf(int32_t kind) {
    switch (kind) {
        case 4000:
        case 4002:
        case 4004:
        case 4011: return 15;
        case 4001: return 16;
        case 4010: return 100;
        case 4012: return 10;
        case 4013: return 60;
        default: return 25;  // 4003, 4005 to 4009
    }
}

CEffect::CEffect(int32_t kind, float x, float y, float angle)
    : CEffectBase(kind, x, y, angle, LifetimeOf(kind)) {}

void CEffect::Draw(float viewOffset) {
    DrawLifetimeCell(g_pGameSystem->images.explosion, 6, frame, lifetime, x + viewOffset, y, angle);
}
