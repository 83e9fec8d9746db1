#include "effects/effect2_base.h"

#include "core/game_system.h"
#include "stage/enemy_base.h"

namespace {

constexpr int32_t kShotSpark = 1000;
constexpr int32_t kShotSparkFrames = 6;
constexpr int32_t kBrokenPart = 1002;
constexpr int32_t kBrokenPartFrames = 25;
constexpr int32_t kSpinningFrames = 60;
constexpr int32_t kNoLimit = -1;

int32_t Effect2Lifetime(int32_t kind, int32_t lifetime) {
    if (kind == kShotSpark) return kShotSparkFrames;
    if (kind == kBrokenPart) return kBrokenPartFrames;
    return lifetime;
}

int32_t DependLifetime(int32_t kind, float value) {
    if (kind == 1 || kind == 2) return kSpinningFrames;
    // The value is a frame count here; anything not a sensible count is no limit.
    if (!(value >= 0.0f && value < 1.0e9f)) return kNoLimit;
    return static_cast<int32_t>(value);
}

}  // namespace

CEffect2Base::CEffect2Base(int32_t kind, int32_t value, float x, float y, float angle, int32_t lifetime)
    : CTaskFamily(x, y, angle), kind(kind), value(value), lifetime(Effect2Lifetime(kind, lifetime)) {}

bool CEffect2Base::Update() {
    ++frame;
    return (lifetime == kNoLimit || frame < lifetime) && alive == 1;
}

CEffect_DependEnemy::CEffect_DependEnemy(CEnemyBase* parent, int32_t kind, float dx, float dy, float angle,
                                         float value)
    : CEffect2Base(kind, 0, parent->GetX() + dx, parent->GetY() + dy, angle, DependLifetime(kind, value)),
      parent(parent),
      dx(kind == 1 || kind == 2 ? 0.0f : dx),
      dy(kind == 1 || kind == 2 ? 0.0f : dy) {}

bool CEffect_DependEnemy::Update() {
    // The enemy keeps its node for a few updates after it stops being alive,
    // so the pointer is still good when this test ends the effect.
    if (parent->hp < 1 || parent->alive == 0) return false;
    x = parent->GetX() + dx;
    y = parent->GetY() + dy;
    return CEffect2Base::Update();
}
