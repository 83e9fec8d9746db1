/*
 * Runs the ion ring and the Hornet bit. A ring moves under its own acceleration. When it touches a
 * player-side object, Strike hands its damage over on a short-lived ordinary bullet and the ring
 * ends with a blast; it also blasts when shot down. A bit sets its place each update from its
 * parent's position, its orbit angle and a radius that modes 1 and 2 widen or narrow. It fires
 * volleys inside the firing zone and ends when its hp, its bounds or its parent give out.
 */
#include "stage/ring_and_hornet.h"

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "effects/effect_base.h"
#include "effects/explosions.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "player/player.h"
#include "player/shot_base.h"
#include "stage/bullet_base.h"
#include "stage/standard_bullets.h"

namespace {

constexpr int32_t kBlastKind = 1004;
constexpr int kSmallExplosionSound = 31;
constexpr int32_t kFlashKind = 22;

// Rings fly on until well outside the field.
bool InRingField(float x, float y) { return x >= -150.0f && x <= 950.0f && y >= -150.0f && y <= 750.0f; }
constexpr int kRingCellFrames = 6;

// Hornet bits: their bounds, their firing zone and volleys.
bool InBitBounds(float x, float y) { return x >= -3000.0f && x <= 3800.0f && y >= -3000.0f && y <= 3600.0f; }
bool InBitFiringZone(float x, float y) { return x >= 20.0f && x <= 780.0f && y >= 0.0f && y < 800.0f; }
constexpr int32_t kFirstVolleyFrame = 60;
constexpr int32_t kVolleyInterval = 30;
constexpr int kVolleyOffsetsDeg[5] = {-4, -2, 0, 2, 4};
constexpr int kVolleySpeeds = 5;
constexpr int32_t kVolleyDamage = 10;
constexpr int32_t kVolleyType = 3;
constexpr int kCrowdedEffects = 1000;

}  // namespace

// --- the ion ring ----------------------------------------------------------------------------

CRingBullet::CRingBullet(int32_t hp, float x, float y, float speed, float acceleration, float angle)
    : CEnemyBase(kKind, hp, x, y, 0, 0, kSize, angle, 0, 0),
      moveX(speed * CosF(angle)),
      moveY(speed * SinF(angle)),
      accelX(acceleration * CosF(angle)),
      accelY(acceleration * SinF(angle)),
      touchSpeed(speed) {}

void CRingBullet::OnHit(CShotBase* shot) { DamageQuietly(-shot->power, shot->scoreFactor); }

void CRingBullet::Strike(CPlayerBase& target) {
    CGameSystem& game = *g_pGameSystem;
    // The blow rides an ordinary bullet; with the bullet pool full there is
    // no blow. The bullet is made only to be handed over: it leaves with its
    // next update instead of striking the same object again.
    if (auto* carrier = new CBulletBaseC(target.GetX(), target.GetY(), touchSpeed, angle, touchDamage, 0, 0)) {
        target.OnBulletHit(carrier);
        carrier->SetAlive(0);
    }
    // Only alive is cleared and the rest of Update still runs. With the decoy out, every object
    // touched in the same frame is struck, each with its own carrier and blast.
    alive = 0;
    new CExplode(kBlastKind, x, y, 0.0f, 0.0f, 0.0f);
    game.se.Play(kSmallExplosionSound);
}

bool CRingBullet::Update() {
    CGameSystem& game = *g_pGameSystem;
    if (entered == 0 && InEntryWindow(x, y)) entered = 1;
    const auto touches = [this](CPlayerBase& t) {
        const float dx = x - t.GetX();
        const float dy = y - t.GetY();
        // This compares squared distances. With size 20 and a hit radius of 4 the reach is 24, so
        // an offset of (20, 13) gives 569 < 576 and touches.
        const float reach = static_cast<float>(size + t.hitRadius);
        return dx * dx + dy * dy < reach * reach;
    };
    CPlayer* player = game.player;
    if (player && (player->GetFlags() & player_flags::kDecoy) == 0) {
        if (touches(*player)) Strike(*player);
    } else if (player) {
        // With the decoy out every object but the wings is struck.
        CIter it(&game.Pool(TaskPoolId::Player));
        while (CObject* object = it.Next()) {
            auto& target = *static_cast<CPlayerBase*>(object);
            if (target.absorber == 0 && touches(target)) Strike(target);
        }
    }
    ++frame;
    // The step grows before it is applied: speed 2 and acceleration 0.1 at angle 0 move the ring
    // 2.1 in its first update.
    moveX += accelX;
    moveY += accelY;
    x += moveX;
    y += moveY;
    // A struck ring has alive 0 and leaves here without a second blast. Only a ring brought to 0
    // hp or below blasts below.
    if (hp > 0) return InRingField(x, y) && alive == 1;
    new CExplode(kBlastKind, x, y, 0.0f, 0.0f, 0.0f);
    game.se.Play(kSmallExplosionSound);
    return false;
}

void CRingBullet::Draw(float viewOffset) {
    const int* cells = g_pGameSystem->images.ionRing;
    // Integer division switches cells every kRingCellFrames frames: frames 0–5 show cell 0 and
    // frames 6–11 show cell 1.
    DrawImageRotated(TruncToInt32(x + viewOffset), TruncToInt32(y), 1.0, 0.0, cells[frame / kRingCellFrames % 2], 1);
}

// --- the Hornet bit ----------------------------------------------------------------------------

CHornetBit::CHornetBit(CEnemyBase* parentEnemy, int32_t mode, float startAngle, float radius, float minimum,
                       float step, float speed, int32_t hp)
    : CEnemyBase(kKind, hp, parentEnemy->GetX() + radius * CosF(startAngle),
                 parentEnemy->GetY() + radius * SinF(startAngle), 0, 0, kSize, startAngle, kItems, 0),
      parent(parentEnemy),
      orbitRadius(radius),
      minRadius(minimum),
      radiusStep(step),
      orbitSpeed(speed),
      hornetMode(mode) {}

bool CHornetBit::Update() {
    if (frame == 0) new CEffectBase(kFlashKind, x, y, 0.0f);
    // While alive is not 1, the bit stays in the pool but neither moves, fires nor ages.
    if (alive != 1) return true;
    switch (hornetMode) {
        case 1: orbitRadius += radiusStep; break;
        case 2:
            orbitRadius -= radiusStep;
            // Past the smallest radius the orbit goes on narrowing, through
            // the parent's centre and out on the other side.
            if (orbitRadius < minRadius) hornetMode = TruncToInt32(radiusStep);
            break;
        default: break;
    }
    CEnemyBase* p = parent.Get();
    if (p) {
        x = p->GetX() + CosF(angle) * orbitRadius;
        y = p->GetY() + SinF(angle) * orbitRadius;
    }
    // The angle advances after the position is set, so this update's volley heads one orbitSpeed
    // ahead of the bit's place.
    angle += orbitSpeed;
    if (InBitFiringZone(x, y) && frame >= kFirstVolleyFrame) Shoot();
    PushOutPlayer(size);
    ++frame;
    if (invulFrames > 0) --invulFrames;
    if (hp > 0 && InBitBounds(x, y) && p && p->alive != 0) return true;
    alive = 0;
    if (p && p->hp <= 0) {
        Explode();
    } else {
        // Shot down, astray, or its parent left (or was wiped) without dying.
        new CEffectBase(kFlashKind, x, y, 0.0f);
    }
    return false;
}

void CHornetBit::Shoot() {
    // With kFirstVolleyFrame, the first volley comes at frame 60, then at 90 and 120. Each volley
    // is 5 headings times 5 speeds from 5.0 to 5.8, which makes 25 bullets.
    if (frame % kVolleyInterval != 0) return;
    for (int offset : kVolleyOffsetsDeg) {
        const float heading = angle + DegToRad(static_cast<float>(offset));
        for (int k = 0; k < kVolleySpeeds; ++k) {
            const float speed = 5.0f + static_cast<float>(k) / 5.0f;
            new CBulletC(x, y, speed, heading, kVolleyDamage, kVolleyType, 0);
        }
    }
}

void CHornetBit::Explode() {
    const int live = g_pGameSystem->Pool(TaskPoolId::Effects).LiveCount();
    // Above kCrowdedEffects live effects, both arguments are halved by integer division: 10 and 5
    // become 5 and 2.
    const int32_t d = live > kCrowdedEffects ? 2 : 1;
    SpawnSmallExplosion(x, y, 10 / d, 5 / d);
}

void CHornetBit::Draw(float viewOffset) {
    DrawImageRotated(TruncToInt32(x + viewOffset), TruncToInt32(y), 1.0, 0.0, g_pGameSystem->images.beeBit, 1);
}
