#include "effects/explosions.h"

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "platform/graphics.h"

int32_t ExplodeLifetime(int32_t kind) {
    switch (kind) {
        case 1000:
        case 1001:
        case 1002: return 12;
        case 1003:
        case 1004: return 24;
        case 1005: return 30;
        case 1006: return 60;
        case 1007: return 9999;
        default: return 12;
    }
}

void DrawLifetimeCell(const int* cells, int cellCount, int32_t frame, int32_t lifetime, float x, float y,
                      float angle) {
    if (lifetime <= 0 || frame < 0) return;
    const int cell = static_cast<int>(static_cast<int64_t>(frame) * cellCount / lifetime);
    if (cell >= cellCount) return;
    DrawImageRotatedF(x, y, 1.0, angle, cells[cell], 1);
}

CExplode::CExplode(int32_t kind, float x, float y, float angle, float speed, float acceleration)
    : CEffectBase(kind, x, y, angle, ExplodeLifetime(kind)),
      vx(CosF(angle) * speed),
      vy(SinF(angle) * speed),
      ax(CosF(angle) * acceleration),
      ay(SinF(angle) * acceleration) {}

bool CExplode::Update() {
    x += vx;
    y += vy;
    vx += ax;
    vy += ay;
    return CEffectBase::Update();
}

void CExplode::Draw(float viewOffset) {
    const int* cells = g_pGameSystem->images.explosion2;
    DrawLifetimeCell(cells, 6, frame, lifetime, x + viewOffset, y, angle);
}
