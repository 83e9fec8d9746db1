#include "stage/bullet_base.h"

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "platform/graphics.h"
#include "player/player.h"

namespace {

// The base draws: the first three cells of the round type-1 bullet and the
// four of the type-1002 needle, colour 0.
constexpr int kRoundCells = 3;
constexpr int kRoundFirstCell = 24;
constexpr float kRoundPivot = 12.0f;
constexpr int kNeedleCells = 4;
constexpr int kNeedleFirstCell = 4;
constexpr float kNeedlePivotX = 6.0f;
constexpr float kNeedlePivotY = 24.0f;
constexpr int kFramesPerCell = 3;
constexpr double kQuarterTurn = static_cast<double>(kPi / 2.0f);

// Walks the player pool in list order. Nothing destroys player-side objects
// while a bullet tests them: their reactions only change fields.
template <class Test>
void ForEachPlayerObject(Test test) {
    CIter it(&g_pGameSystem->Pool(TaskPoolId::Player));
    while (CObject* object = it.Next()) test(*static_cast<CPlayerBase*>(object));
}

}  // namespace

CBulletBase::CBulletBase(float x, float y, float speed, float angle, int32_t damage, int32_t type,
                         int32_t color)
    : CTaskFamily(x, y, angle),
      vx(CosF(angle) * speed),
      vy(SinF(angle) * speed),
      speed(speed),
      damage(damage),
      type(type),
      color(color) {}

bool CBulletBase::CommonUpdate() {
    // A bullet already cleared (by a bomb, a clear, a death that turned it
    // into an item) only leaves: it no longer strikes the player side.
    if (alive == 1) HitCheck();
    // Whatever set the divisor, a step is never divided by 0 or turned round.
    const float d = slowDivisor >= 1 ? static_cast<float>(slowDivisor) : 1.0f;
    x += vx / d;
    y += vy / d;
    slowDivisor = 1;
    ++age;
    return x >= kMinX && x <= kMaxX && y >= kMinY && y <= kMaxY && alive == 1;
}

void CBulletBase::Touch(CPlayerBase& target) {
    if (target.absorber == 1) {
        if (hitFlags & bullet_hit_flags::kAbsorbed) return;
        target.OnBulletHit(this);
        hitFlags |= bullet_hit_flags::kAbsorbed;
        return;
    }
    target.OnBulletHit(this);
    alive = 0;
}

CBulletBaseC::CBulletBaseC(float x, float y, float speed, float angle, int32_t damage, int32_t type,
                           int32_t color)
    : CBulletBase(x, y, speed, angle, damage, type, color) {}

bool CBulletBaseC::HitCheck() {
    // The walk goes on after the bullet is used up: a bullet over the ship and
    // a wing in one frame reaches both.
    ForEachPlayerObject([this](CPlayerBase& target) {
        const double dx = static_cast<double>(x) - target.GetX();
        const double dy = static_cast<double>(y) - target.GetY();
        const double r = static_cast<double>(radius) + target.hitRadius;
        if (dx * dx + dy * dy < r * r) Touch(target);
    });
    return true;
}

void CBulletBaseC::Draw(float viewOffset) {
    const int cell = kRoundFirstCell + age / kFramesPerCell % kRoundCells;
    DrawImageRotatedPivotF(x + viewOffset, y, kRoundPivot, kRoundPivot, 1.0, angle + kQuarterTurn,
                           g_pGameSystem->images.bullet[cell], 1);
}

CBulletBaseR::CBulletBaseR(float x, float y, float speed, float angle, int32_t width, int32_t height,
                           int32_t damage, int32_t type, int32_t color)
    : CBulletBase(x, y, speed, angle, damage, type, color), width(width), height(height) {}

bool CBulletBaseR::HitCheck() {
    hitFlags &= static_cast<uint8_t>(~bullet_hit_flags::kOverlap);
    const int32_t halfWidth = width / 2;
    const int32_t halfHeight = height / 2;
    ForEachPlayerObject([&](CPlayerBase& target) {
        CVector2 offset = MakeVector2(target.GetX() - x, target.GetY() - y);
        RotateVector(&offset, kPi / 2.0f - angle);
        const float reachU = static_cast<float>(target.hitRadius + halfWidth);
        const float reachV = static_cast<float>(target.hitRadius + halfHeight);
        if (-reachU < offset.x && offset.x < reachU && -reachV < offset.y && offset.y < reachV) {
            hitFlags |= bullet_hit_flags::kOverlap;
        }
        if (hitFlags & bullet_hit_flags::kOverlap) Touch(target);
        hitFlags &= static_cast<uint8_t>(~bullet_hit_flags::kOverlap);
    });
    return true;
}

void CBulletBaseR::Draw(float viewOffset) {
    const int cell = kNeedleFirstCell + age / kFramesPerCell % kNeedleCells;
    DrawImageRotatedPivotF(x + viewOffset, y, kNeedlePivotX, kNeedlePivotY, 1.0, angle + kQuarterTurn,
                           g_pGameSystem->images.bullet[cell], 1);
}
