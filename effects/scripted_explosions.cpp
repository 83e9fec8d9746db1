#include "effects/scripted_explosions.h"

CEffect::CEffect(int32_t kind, float x, float y, float angle) : CEffectBase(x, y, angle) {
    this->kind = kind;
    lifetime = LifetimeOf(kind);
}

int32_t CEffect::LifetimeOf(int32_t kind) {
    switch (kind) {
        case 4000: case 4002: case 4004: case 4011: return 15;
        case 4001: return 16;
        case 4010: return 100;
        case 4012: return 10;
        case 4013: return 60;
        default: return 25;  // 4003, 4005 to 4009
    }
}
