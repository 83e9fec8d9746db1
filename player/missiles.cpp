/*
 * Moves a.stinger's missile and resolves its hits. Update works by frame count: the missile flies
 * at launch speed until frame 15, hovers and turns through frames 15 to 29, and starts moving at
 * unit speed at frame 30. From frame 30 plus boostDelay it gains 0.4 along its heading each frame.
 * Hits are tested in the missile's own frame: AlongBody turns the target's offset so the body lies
 * along y, and InBody checks a box widened by the target's size. Burst clears alive, so Update's
 * return ends the missile in that same frame.
 */
#include "player/missiles.h"

#include "core/math_helpers.h"
#include "effects/effect_base.h"
#include "player/shot_hits.h"
#include "platform/platform.h"

namespace {

constexpr float kQuarterTurn = 1.5707963705062866f;
constexpr float kSpinPerFrame = 0.41887906193733215f;  // 24°: one full turn over the aim
constexpr float kBoost = 0.4f;
constexpr int32_t kPuffKind = 3;
constexpr int32_t kBurstKind = 29;
constexpr float kHalfWidth = 7.0f;
constexpr float kEnemyHalfLength = 40.0f;
constexpr float kBossHalfLength = 30.0f;
constexpr int32_t kBoxShift = 15;

CGameSystem& Game() { return *g_pGameSystem; }

// v = (tx, ty) − the missile, turned by (π/2 − heading): the body lies along y.
CVector2 AlongBody(const CMissile& m, float tx, float ty) {
    CVector2 v = MakeVector2(tx - m.x, ty - m.y);
    RotateVector(&v, kQuarterTurn - m.angle);
    return v;
}

// The box is strict: 7 plus reach on either side in x, and halfLength plus reach along y. An enemy
// of size 10 is hit while |v.x| < 17 and |v.y| < 50.
bool InBody(CVector2 v, float reach, float halfLength) {
    return -kHalfWidth - reach < v.x && v.x < reach + kHalfWidth && -halfLength - reach < v.y &&
           v.y < reach + halfLength;
}

}  // namespace

CMissile::CMissile(float x, float y, float angle, float scoreFactor, int32_t boostDelay, float targetX,
                   float targetY)
    : CShotBase(SHOT_MISSILE, x, y, kLaunchSpeed, angle, kPower, 4, scoreFactor),
      targetX(targetX),
      targetY(targetY),
      boostDelay(boostDelay) {}

void CMissile::Burst() {
    new CEffectBase(kBurstKind, x, y, static_cast<float>(GetRandom(360)) / 180.0f * kPi);
    alive = 0;
}

void CMissile::HitEnemies() {
    ForEachEnteredEnemy([&](CEnemyBase* enemy) {
        const float s = static_cast<float>(enemy->size);
        if (enemy->hp > 0 && InBody(AlongBody(*this, enemy->GetX(), enemy->GetY()), s, kEnemyHalfLength)) {
            enemy->OnHit(this);
            Burst();
        }
    });
    ForEachBossObject([&](CBossBase* boss) { HitTest(boss); });
}

bool CMissile::HitTest(CBossBase* target) {
    if (target->hp <= 0) return false;
    bool hit;
    if (target->boxFlag == 1) {
        CVector2 v = MakeVector2(target->GetX() - x, target->GetY() - y);
        // For boxed targets the offset is turned by the target's own angle. The box is shifted 15
        // right and 15 up from the boss's offsets, with radius as its width.
        RotateVector(&v, -(target->GetAngle() - kQuarterTurn));
        const float left = static_cast<float>(target->boxOffsetX + kBoxShift);
        const float top = static_cast<float>(target->boxOffsetY - kBoxShift);
        hit = left < v.x && v.x < left + static_cast<float>(target->radius) && top < v.y &&
              v.y < top + static_cast<float>(target->boxHeight);
    } else {
        hit = InBody(AlongBody(*this, target->GetX(), target->GetY()), static_cast<float>(target->radius),
                     kBossHalfLength);
    }
    if (hit) {
        target->OnShotHit(this);
        Burst();
    }
    return false;
}

bool CMissile::Update() {
    HitEnemies();
    if (frame == kAimFrame) {
        aimAngle = Atan2F(targetY - y, targetX - x);
        NormalizeAngle(&aimAngle);
        NormalizeAngle(&angle);
        turnAngle = aimAngle - angle;
        NormalizeAngle(&turnAngle);
        // Zeroed velocity leaves the missile hovering in place through the turn.
        vx = 0.0f;
        vy = 0.0f;
    }
    if (frame >= kAimFrame && frame < kFlightFrame) {
        // The 15 steps add turnAngle in total plus 15 × 24° = 360°, so at frame 30 the heading
        // equals aimAngle up to normalization.
        angle += turnAngle / 15.0f + kSpinPerFrame;
        NormalizeAngle(&angle);
    }
    if (frame == kFlightFrame) {
        vx = CosF(angle);
        vy = SinF(angle);
    }
    // With boostDelay 24 the boost starts at frame 54. From then on the speed grows by 0.4 each
    // frame, with no cap, until the missile leaves the bounds checked below.
    if (frame >= kFlightFrame + boostDelay) {
        vx += kBoost * CosF(angle);
        vy += kBoost * SinF(angle);
    }
    if (frame % 3 == 0) new CEffectBase(kPuffKind, x, y, angle);
    ++frame;
    x += vx;
    y += vy;
    return x >= -180.0f && x <= 980.0f && y >= -150.0f && y <= 800.0f && alive == 1;
}

void CMissile::Draw(float viewOffset) {
    SetBlendMode(BLEND_ADD, 255);
    // Each of the six missile images is shown for four frames.
    DrawImageRotatedPivot(TruncToInt32(x + viewOffset), TruncToInt32(y), 12, 29, 1.0,
                          static_cast<double>(angle + kQuarterTurn), Game().images.missile[(frame / 4) % 6], 1);
    SetBlendMode(BLEND_NONE, 255);
}
