// The large targets' fire and drawing: the head's turning rings, its side
// turrets' alternating bursts, and the core's beam and eight-way rings.
#include <cmath>

#include "bosses/sp_boss.h"
#include "bosses/stage3_world.h"
#include "core/game_system.h"
#include "effects/effect_base.h"
#include "platform/platform.h"
#include "stage/edit_bullets.h"
#include "stage/enemy_base.h"
#include "stage/enemy_draw.h"
#include "stage/standard_bullets.h"

namespace {

constexpr int32_t kBulletDamage = 10;

// The head: every 30 frames a new muzzle pattern; rings of 10 on the even
// frames of the first 16 of each 30.
constexpr int32_t kHeadPeriod = 30, kHeadRingFrames = 15, kHeadRingCount = 10, kHeadPatterns = 5;
constexpr int32_t kHeadRingType = 3;
constexpr float kHeadRingSpeed = 6.0f;
constexpr CVector2 kHeadMuzzles[3] = {{0.0f, -100.0f}, {40.0f, -50.0f}, {-40.0f, -50.0f}};

// The side turrets: a 16-frame burst of 5 a frame every 300, side 1 half a
// period after side 0.
constexpr int32_t kTurretPeriod = 300, kTurretStagger = 150, kTurretBurstFrames = 15, kTurretBurst = 5;
constexpr int32_t kTurretType = 1, kTurretColour = 1, kTurretSpread = 80;
constexpr int kTurretSound = 39;

// The core: shielded for its first 320 frames; beam cycles of 300 frames
// from its frame 300 to 1800 while closed.
constexpr int32_t kCoreShieldFrames = 320;
constexpr int32_t kBeamFirst = 300, kBeamEnd = 1800, kBeamPeriod = 300;
constexpr int32_t kBeamFrom = 60, kBeamTo = 160, kBeamEvery = 4;
constexpr int32_t kSweepFrom = 80, kSweepTo = 165, kSweepEvery = 5;
constexpr float kBeamDrop = 100.0f, kBeamSpeed = 30.0f, kSweepHalfWidth = 200.0f;
constexpr int32_t kBeamType = 8, kSweptType = 1;
constexpr int32_t kChargeFlash = 35;
constexpr int kChargeSound = 12;
// Once its cap and arms are gone: an aimed ring of 8 every 30 frames.
constexpr uint32_t kCoreShellBits = (1u << 3) | (1u << 4) | (1u << 5);
constexpr int32_t kOpenRingEvery = 30, kOpenRingCount = 8, kOpenRingType = 6;
constexpr float kOpenRingSpeed = 6.0f;

}  // namespace

bool CSpBoss::Attack() {
    switch (Kind()) {
        case kHead: AttackHead(); break;
        case kHeadSide: AttackHeadSide(); break;
        case kCore: AttackCore(g_pGameSystem->stage3Scenery.openCounter); break;
        default: break;
    }
    return true;
}

void CSpBoss::AttackHead() {
    const int32_t f = frame;
    if (f % kHeadPeriod == 0) side = GetRandom(kHeadPatterns);
    if (f % kHeadPeriod <= kHeadRingFrames && f % 2 == 0) {
        const CVector2 muzzle = kHeadMuzzles[side % 3];
        const float turn = static_cast<float>(f % 360);
        for (int32_t k = 0; k < kHeadRingCount; ++k) {
            const float spoke = static_cast<float>(36 * k);
            const float degrees = side < 3 ? turn + spoke : spoke - turn;
            new CBulletC(x + muzzle.x, y + muzzle.y, kHeadRingSpeed, DegToRad(degrees), kBulletDamage,
                         kHeadRingType, 0);
        }
    }
    CBossHud& hud = g_pGameSystem->bossHud;
    hud.hp = hp;
    hud.timeLeft = kHudTimeLeft;
}

void CSpBoss::AttackHeadSide() {
    const int32_t t = frame % kTurretPeriod;
    const int32_t s = side * kTurretStagger;
    // The burst's call is heard whatever the sound table's mute byte says
    // (nothing in the game sets it).
    if (t == s) PlaySound(g_pGameSystem->se.Handle(kTurretSound), PLAY_ONCE, 1);
    if (t < s || t > s + kTurretBurstFrames) return;
    for (int32_t i = 0; i < kTurretBurst; ++i) {
        if (!HasRoom(TaskPoolId::EnemyBullets)) continue;
        const float speed = static_cast<float>(GetRandom(5) + 2) + static_cast<float>(t - s) / 3.0f;
        const float by = y + static_cast<float>(GetRandom(kTurretSpread) - kTurretSpread / 2);
        const float bx = x + static_cast<float>(GetRandom(kTurretSpread) - kTurretSpread / 2);
        new CBulletC(bx, by, speed, AimFrom(x, y), kBulletDamage, kTurretType, kTurretColour);
    }
}

void CSpBoss::AttackCore(int32_t c) {
    CGameSystem& game = *g_pGameSystem;
    const int32_t f = frame;
    if (f < kCoreShieldFrames) invulnerable = 2;
    if (c == 0 && f >= kBeamFirst && f < kBeamEnd) {
        const int32_t t = f % kBeamPeriod;
        if (t == 0) {
            new CEffectBase(kChargeFlash, x, y + kBeamDrop, 0.0f);
            game.se.Play(kChargeSound);
        }
        if (t >= kBeamFrom && t <= kBeamTo && f % kBeamEvery == 0) {
            new CEditBulletC(edit_modes::kUnbreakable, x, y + kBeamDrop, kBeamSpeed, 0.0f, kPi / 2.0f, 0.0f, 0.0f,
                             kBulletDamage, kBeamType, 0);
        }
        if (t >= kSweepFrom && t <= kSweepTo && f % kSweepEvery == 0) {
            // The beam sweeps the small bullets out of its column.
            CIter it(&game.Pool(TaskPoolId::EnemyBullets));
            while (CObject* o = it.Next()) {
                auto* bullet = static_cast<CBulletBase*>(o);
                if (bullet->type == kSweptType && bullet->x > x - kSweepHalfWidth && bullet->x < x + kSweepHalfWidth) {
                    bullet->SetAlive(0);
                }
            }
        }
    }
    if ((game.stage3Scenery.partsAlive & kCoreShellBits) == 0 && f % kOpenRingEvery == 0) {
        const float mouthY = y + kBeamDrop;
        const float aim = AimFrom(x, mouthY);
        for (int32_t k = 0; k < kOpenRingCount; ++k) {
            new CBulletC(x, mouthY, kOpenRingSpeed, aim + DegToRad(static_cast<float>(45 * k)), kBulletDamage,
                         kOpenRingType, 0);
        }
    }
}

void CSpBoss::Draw(float v) {
    if (Kind() == kHeadSide) {
        DrawEnemyHealthBar(x - 30.0f, y - 10.0f, hp, maxHp, v);
        return;
    }
    const int32_t c = g_pGameSystem->stage3Scenery.openCounter;
    if (Kind() == kCore && c == 0 && frame >= kBeamFirst && frame % kBeamPeriod >= kBeamFrom &&
        frame % kBeamPeriod <= kBeamTo) {
        const double scale = 1.0 + 0.1 * std::sin(static_cast<double>(DegToRad(static_cast<float>(frame))));
        DrawImageRotated(TruncToInt32(x + v), TruncToInt32(y), scale, 0.0, g_pGameSystem->images.stage3Beam3, 1);
    }
}
