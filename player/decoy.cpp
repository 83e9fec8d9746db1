#include "player/decoy.h"

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "effects/effect_base.h"
#include "effects/explosions.h"
#include "player/damage_fields.h"
#include "player/main_shots.h"
#include "player/player_sounds.h"
#include "platform/platform.h"
#include "stage/bullet_base.h"

namespace {

constexpr int32_t kPutOutFlashKind = 22;
constexpr int32_t kBulletFlashKind = 1000;

// Its own shot: straight up every 5 frames.
constexpr int32_t kShotEvery = 5;
constexpr float kShotSpeed = 20.0f;
constexpr float kShotAngle = 3.0f * kPi / 2.0f;
constexpr int32_t kShotPower = 1;
constexpr float kShotScoreFactor = 2.0f;
constexpr int32_t kShotVariant = 0;

// The answer to a bullet: back along its path.
constexpr float kCounterSpeed = 10.0f;
constexpr float kCounterScoreFactor = 3.0f;
constexpr int32_t kCounterVariant = 3;

// The blast it leaves.
constexpr int32_t kBombLifetime = 120;
constexpr int32_t kBombScoreFactor = 4;
constexpr int32_t kBombPower = 2;

// Its picture: the ship's first three cells, and a ring of the time left.
constexpr int kPictureBlend = 160;
constexpr int kRingBlend = 200;
constexpr int kHalfCellWidth = 16;
constexpr int kHalfCellHeight = 24;
constexpr int kTextureClamp = 3;
constexpr int kTextureWrap = 1;
constexpr int kBlendNoneAfterRing = 120;

CGameSystem& Game() { return *g_pGameSystem; }

}  // namespace

CDecoy::CDecoy(float x, float y, float speed, float angle, CPlayer* owner)
    : CPlayerBase(static_cast<float>(TruncToInt32(x)), static_cast<float>(TruncToInt32(y)), angle),
      vx(CosF(angle) * speed),
      vy(SinF(angle) * speed),
      owner(owner) {
    hitRadius = kHitRadius;
    absorber = 0;
    objectKind = PLAYER_KIND_DECOY;
    if (owner) {
        owner->SetFlags(owner->GetFlags() | player_flags::kDecoy);
        owner->decoyX = this->x;
        owner->decoyY = this->y;
    }
    Game().se.Play(se_ids::kDecoy);
}

bool CDecoy::Update() {
    x += vx;
    y += vy;
    if (frame == 0) new CEffectBase(kPutOutFlashKind, x, y, 0.0f);
    vx = 0.0f;
    vy = 0.0f;
    if (hitsThisFrame >= kHitsThatEndIt) alive = 0;
    hitsThisFrame = 0;
    if (frame % kShotEvery == 0) new CShot(x, y, kShotSpeed, kShotAngle, kShotPower, kShotScoreFactor, kShotVariant);
    // The Diruvirode form and the ship rebuilt from it take the decoy over
    // themselves; an owner gone otherwise (a stage reset) is left alone.
    CPlayer* ship = owner.Get();
    if (ship) {
        KeepOwnerOut(*ship);
        ship->decoyX = x;
        ship->decoyY = y;
    }
    ++frame;
    if (frame < lifetime && hitPoints > 0 && alive == 1) return true;
    new CDecoyBomb(x, y, kBombLifetime, kBombScoreFactor, kBombPower);
    Game().se.Play(se_ids::kDecoyBomb);
    if (ship) ship->SetFlags(ship->GetFlags() & ~player_flags::kDecoy);
    return false;
}

// The ship is held at twice the decoy's radius plus its own from the centre.
void CDecoy::KeepOwnerOut(CPlayer& ship) {
    const int32_t reach = 2 * hitRadius + ship.hitRadius;
    const float dx = ship.x - x;
    const float dy = ship.y - y;
    if (dx * dx + dy * dy >= static_cast<float>(reach * reach)) return;
    const float a = Atan2F(dy, dx);
    ship.x = x + static_cast<float>(reach) * CosF(a);
    ship.y = y + static_cast<float>(reach) * SinF(a);
}

void CDecoy::OnBulletHit(CBulletBase* bullet) {
    if (!bullet) return;
    new CShot(x, y, kCounterSpeed, bullet->angle + kPi, bullet->damage, kCounterScoreFactor, kCounterVariant);
    new CExplode(kBulletFlashKind, bullet->x, bullet->y, 0.0f, 0.0f, 0.0f);
    ++hitsThisFrame;
    hitPoints -= bullet->damage;
    // Nudged one pixel toward the bullet in its next update.
    const float a = Atan2F(bullet->y - y, bullet->x - x);
    vx = CosF(a);
    vy = SinF(a);
}

void CDecoy::Draw(float viewOffset) {
    const CImageTable& images = Game().images;
    const int X = TruncToInt32(static_cast<float>(TruncToInt32(x)) + viewOffset);
    const int Y = TruncToInt32(y);
    SetBlendMode(BLEND_ADD, kPictureBlend);
    DrawImage(X - kHalfCellWidth, Y - kHalfCellHeight, images.player[(frame / 4) % 3], 1);
    SetBlendMode(BLEND_NONE, 100);
    SetBlendMode(BLEND_ADD, kRingBlend);
    SetDrawBrightness(255, 255, 0);
    SetTextureAddressMode(kTextureClamp, -1);
    DrawImageSector(X, Y, (1.0 - static_cast<double>(frame) / lifetime) * 100.0, images.interfaceGauge);
    SetTextureAddressMode(kTextureWrap, -1);
    SetBlendMode(BLEND_NONE, kBlendNoneAfterRing);
    SetDrawBrightness(255, 255, 255);
}
