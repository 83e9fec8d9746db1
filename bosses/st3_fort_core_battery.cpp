// The fortress core's gun batteries: where they stand, what they do with the
// core's hits, and the three patterns they fire by the core's gauge.
#include <cmath>

#include "bosses/st3_fort_core.h"
#include "bosses/stage3_world.h"
#include "core/game_system.h"
#include "effects/scripted_explosions.h"
#include "platform/platform.h"
#include "player/player.h"
#include "player/shot_base.h"
#include "stage/enemy_base.h"
#include "stage/ring_and_hornet.h"
#include "stage/standard_bullets.h"

namespace {

struct WorldPoint {
    int32_t x, y;
};
// Outer pair low and wide, inner pair high and close to the core.
constexpr WorldPoint kBatteryPoints[CSt3FortCore::kBatteries] = {{-240, 1440}, {240, 1440}, {-100, 1300}, {100, 1300}};

constexpr int32_t kBlast = 4010;
constexpr int32_t kBulletDamage = 10;

// Gauge 0: the inner pair fire three parallel rows along their slow aim
// every 100 frames; the outer pair spray three swinging arms of rings.
constexpr int32_t kAimPeriod = 100, kRowsFrame = 80, kRowSpeedFirst = 3, kRowSpeedLast = 10;
constexpr float kRowSpacing = 20.0f;
constexpr int32_t kSprayEvery = 5, kSprayArms = 3, kSprayRingHp = 5;
constexpr float kRingSpeed = 5.0f;
// Gauge 1: the outer pair turn their spokes of four speeds; the inner pair
// follow the ship with a beam shot every 40 frames.
constexpr float kSpokeTurnDegrees = 3.0f;
constexpr int32_t kSpokeEvery = 4, kSpokeSpeeds = 4, kBeamShotEvery = 40, kBeamShotType = 1005;
constexpr float kBeamShotSpeed = 3.0f;
// Gauge 2: barrels down; the inner pair each close a double ring of 72 in
// turn, the outer pair fire widening rings of 8 on alternate half-periods.
constexpr int32_t kRingPeriod = 160, kRingHalf = 80, kFullRings = 72, kFullRingHp = 20;
constexpr int32_t kFanEvery = 5, kFanCount = 8;

float Deg(float degrees) { return DegToRad(degrees); }

void Ring(int32_t hp, float x, float y, float angle) {
    if (HasRoom(TaskPoolId::Enemies)) new CRingBullet(hp, x, y, kRingSpeed, 0.0f, angle);
}

}  // namespace

CSt3FortCore_Battery::CSt3FortCore_Battery(int32_t index, CSt3FortCore* master)
    : CBossBase(0.0f, 0.0f, 0, kHp, 0, kRadius),
      worldX(kBatteryPoints[index & 3].x),
      worldY(kBatteryPoints[index & 3].y),
      core(master) {
    angle = kPi / 2.0f;
    PlaceOnScreen();
}

void CSt3FortCore_Battery::PlaceOnScreen() {
    const CVector2 at = Stage3ScreenPoint(static_cast<float>(worldX), static_cast<float>(worldY));
    x = at.x;
    y = at.y;
}

bool CSt3FortCore_Battery::Update() {
    PlaceOnScreen();
    // The core removes its batteries when it is beaten; one it leaves
    // behind (the core scrolled away first) goes up in flames rather than
    // read a core that is gone.
    if (!Core()) {
        new CEffect(kBlast, x, y, 0.0f);
        return false;
    }
    Attack();
    ++frame;
    if (const CPlayer* player = g_pGameSystem->player) PushOutPlayerFrom(x, y, kRadius + player->hitRadius);
    if (invulnerable > 0) --invulnerable;
    return InStage3Bounds(x, y);
}

int32_t CSt3FortCore_Battery::Damage(int32_t delta, float factor) {
    CSt3FortCore* master = Core();
    return master ? master->Damage(delta, factor) : 0;
}

void CSt3FortCore_Battery::OnShotHit(CShotBase* shot) {
    Stage3ShotHit(*this, shot, static_cast<int32_t>(std::ceil(static_cast<float>(shot->power) / 3.0f)), invulnerable);
}

float CSt3FortCore_Battery::MuzzleX() const { return x + kMuzzle * CosF(angle); }
float CSt3FortCore_Battery::MuzzleY() const { return y + kMuzzle * SinF(angle); }

bool CSt3FortCore_Battery::Attack() {
    CSt3FortCore* master = Core();
    if (!master) return true;
    const float aim = AimFrom(x, y);
    switch (master->GetMethodRest()) {
        case 0: AttackPhase0(aim); break;
        case 1: AttackPhase1(aim); break;
        case 2: AttackPhase2(aim); break;
        default: break;
    }
    return true;
}

void CSt3FortCore_Battery::AttackPhase0(float aim) {
    const int32_t t = frame % kAimPeriod;
    if (t == 0) storedAim = aim;
    angle += (storedAim - angle) / 10.0f;
    if (!Outer() && t == kRowsFrame) {
        const float mx = MuzzleX(), my = MuzzleY();
        const float px = kRowSpacing * CosF(angle + kPi / 2.0f), py = kRowSpacing * SinF(angle + kPi / 2.0f);
        const float qx = kRowSpacing * CosF(angle - kPi / 2.0f), qy = kRowSpacing * SinF(angle - kPi / 2.0f);
        for (int32_t s = kRowSpeedFirst; s <= kRowSpeedLast; ++s) {
            const float speed = static_cast<float>(s);
            new CBulletC(mx, my, speed, angle, kBulletDamage, 1, 1);
            new CBulletC(mx + px, my + py, speed, angle, kBulletDamage, 1, 1);
            new CBulletC(mx + qx, my + qy, speed, angle, kBulletDamage, 1, 1);
        }
    }
    if (Outer() && frame % kSprayEvery == 0) {
        const float sigma = Left() ? -1.0f : 1.0f;
        const float swing = 360.0f * SinF(Deg(sigma * static_cast<float>(frame)));
        for (int32_t k = 0; k < kSprayArms; ++k) Ring(kSprayRingHp, x, y, Deg(swing + 120.0f * static_cast<float>(k)));
    }
}

void CSt3FortCore_Battery::AttackPhase1(float aim) {
    if (Outer()) {
        // The left battery turns its spokes clockwise, the right one back.
        angle += (worldX <= 0 ? 1.0f : -1.0f) * Deg(kSpokeTurnDegrees);
        if (frame % kSpokeEvery == 0) {
            for (int32_t k = 0; k < kSpokeSpeeds; ++k) {
                new CBulletC(MuzzleX(), MuzzleY(), static_cast<float>(k + 1), angle, kBulletDamage, 1, 0);
            }
        }
        return;
    }
    angle += (aim - angle) / 10.0f;
    if (frame % kBeamShotEvery == 0) new CBulletR(x, y, kBeamShotSpeed, angle, kBulletDamage, kBeamShotType, 1);
}

void CSt3FortCore_Battery::AttackPhase2(float aim) {
    const int32_t t = frame % kRingPeriod;
    angle += (kPi / 2.0f - angle) / 10.0f;
    if (!Outer()) {
        if (t == (Left() ? 0 : kRingHalf)) {
            // Two turns of 36 directions: every direction twice.
            for (int32_t j = 0; j < kFullRings; ++j) Ring(kFullRingHp, x, y, aim + Deg(10.0f * static_cast<float>(j)));
        }
        return;
    }
    if (frame % kFanEvery != 0) return;
    // The speeds step up by whole units every 20 frames of the half-period.
    const bool left = Left();
    if (left ? t > kRingHalf : t < kRingHalf) return;
    const float speed = static_cast<float>((left ? t : t - kRingHalf) / 20 + 2);
    const float spin = 0.5f * static_cast<float>(frame);
    for (int32_t k = 0; k < kFanCount; ++k) {
        const float spoke = 45.0f * static_cast<float>(k);
        new CBulletC(x, y, speed, Deg(left ? spin + spoke : spoke - spin), kBulletDamage, 1, 0);
    }
}

void CSt3FortCore_Battery::Draw(float v) {
    const ImageHandles& img = g_pGameSystem->images;
    DrawImageRotatedF(x + v, y, 1.0, 0.0, img.canonIntoBase, 1);
    // The barrel's picture points down, which is angle π/2.
    DrawImageRotatedF(x + v, y, 1.0, angle - kPi / 2.0f, img.canonIntoUp, 1);
}
