/*
 * Runs the ship: building it, filling its gauge and taking blows. A new ship starts at (400, 500)
 * with its two wings. The parameterless constructor makes a wingless form base, and the third
 * constructor rebuilds a ship from a kept CPlayerState. Bullets come in through OnBulletHit and
 * TakeBullet, other blows through OnDamage. Both are guarded by GuardBlow while the shield is open
 * with energy left, and GuardBlow ends in an auto bomb, a shield break or a plain hit sound. An
 * unguarded bullet only records hitStep and hitDamage.
 */
#include "player/player.h"

#include <cstdio>

#include "core/game_system.h"
#include "effects/effect_base.h"
#include "effects/particles.h"
#include "effects/struck_bullet.h"
#include "player/bullet_sweep.h"
#include "player/player_sounds.h"
#include "player/wing.h"
#include "platform/platform.h"
#include "stage/standard_bullets.h"

namespace {

constexpr float kStartX = 400.0f;
constexpr float kStartY = 500.0f;
constexpr float kUpAngle = 4.712389f;

// The wings: closed and open x offsets.
constexpr int32_t kWingClosedX = 100;
constexpr int32_t kWingOpenX = 50;

constexpr int32_t kGaugeUnitsPerLevel = 20;

// What a guard pays: a bullet d × 32.5 points, any other blow 300 per point.
constexpr double kBulletGuardPointsPerDamage = 0.5 * 5 * 13;
constexpr int32_t kBlowGuardPointsPerDamage = 15000 / 50;
constexpr int32_t kAutoBombPoints = 300;
constexpr int32_t kShieldBreakPoints = 15000;
constexpr int32_t kAutoBombEnergy = 50;
constexpr int32_t kAutoBombInvulnerable = 90;
constexpr int32_t kBreakInvulnerable = 180;

// The three sparks of every blow on the shield.
constexpr int kBlowParticles = 3;
constexpr int32_t kBlowParticleKind = 0;
constexpr float kBlowParticleSpeed = 2.0f;
constexpr int32_t kBlowParticleLife = 30;

// BreakShield's bullet.
constexpr float kBreakBulletSpeed = 10.0f;
constexpr int32_t kBreakBulletDamage = 1;
constexpr int32_t kBreakBulletType = -1;

CGameSystem& Game() { return *g_pGameSystem; }

void Say(const char* text) { Game().log.AddMessage(text); }

void SayNumber(const char* format, int32_t value) {
    char line[CMessageLog::kLineSize];
    std::snprintf(line, sizeof line, format, value);
    Say(line);
}

void PlayEffect(int index) { Game().se.Play(index); }

float Degrees(int degrees) { return static_cast<float>(degrees) / 180.0f * 3.1415927f; }

}  // namespace

// --- construction ------------------------------------------------------------------

CPlayer::CPlayer(int32_t startFlags) : CPlayerBase(kStartX, kStartY, kUpAngle) {
    hitRadius = kShipHitRadius;
    stateFlags = static_cast<uint32_t>(startFlags);
    // The shield starts open only when that option field is exactly 1.
    shieldOpen = Game().options.field[cfg::kShieldStart] == 1 ? 1 : 0;
    MakeWings();
}

CPlayer::CPlayer() : CPlayerBase(kStartX, kStartY, kUpAngle) {
    hitRadius = kShipHitRadius;
    // No wings are made here, so GetWingX and GetWingY fall back to the ship's own position.
    stateFlags = player_flags::kForm;
    objectKind = PLAYER_KIND_FORM;
}

CPlayer::CPlayer(const CPlayerState& saved) : CPlayerBase(kStartX, kStartY, kUpAngle) {
    hitRadius = kShipHitRadius;
    // The int32 cast cuts the kept position to whole pixels: 123.7 comes back as 123.
    x = static_cast<float>(static_cast<int32_t>(saved.x));
    y = static_cast<float>(static_cast<int32_t>(saved.y));
    shieldEnergy = saved.shieldEnergy;
    gauge = saved.gauge;
    gaugePoints = saved.gaugePoints;
    shieldOpen = saved.shieldOpen;
    stateFlags = saved.stateFlags;
    invulnerableFrames = saved.invulnerableFrames;
    methodTimer = saved.methodTimer;
    controlStarted = 1;
    MakeWings();
}

CPlayer::~CPlayer() {
    // Whoever destroys the current player leaves no pointer to it behind.
    if (g_pGameSystem && g_pGameSystem->player == this) g_pGameSystem->player = nullptr;
}

void CPlayer::MakeWings() {
    // Wings sit 100 pixels out when closed and 50 when open, negative on the left. The last
    // argument marks the side.
    leftWing = new CWing(this, -kWingClosedX, -kWingOpenX, 0);
    rightWing = new CWing(this, kWingClosedX, kWingOpenX, 1);
}

CPlayer* NewPlayer(int32_t startFlags) { return new CPlayer(startFlags); }

// --- accessors ------------------------------------------------------------------------

float CPlayer::GetWingX(bool right) {
    CWing* wing = right ? RightWing() : LeftWing();
    return wing ? wing->GetX() : GetX();
}

float CPlayer::GetWingY(bool right) {
    CWing* wing = right ? RightWing() : LeftWing();
    return wing ? wing->GetY() : GetY();
}

// While the decoy flag is set, the aim point is the decoy's rather than the ship's.
float CPlayer::GetAimX() const { return stateFlags & player_flags::kDecoy ? decoyX : x; }
float CPlayer::GetAimY() const { return stateFlags & player_flags::kDecoy ? decoyY : y; }

// --- the gauge ------------------------------------------------------------------------------

void CPlayer::AddGaugePoints(int32_t points) {
    if (cooldown > 0) return;
    const int32_t levelBefore = gauge / kGaugeUnitsPerLevel;
    // Whole units come off above 500: exactly 500 points stay points.
    int64_t pool = static_cast<int64_t>(gaugePoints) + points;
    int64_t units = gauge;
    if (pool > kGaugePointsPerUnit) {
        const int64_t whole = (pool - 1) / kGaugePointsPerUnit;
        units += whole;
        pool -= whole * kGaugePointsPerUnit;
    }
    gaugePoints = static_cast<int32_t>(pool);
    // Units past kGaugeUnits are lost, and the level is gauge / 20.
    gauge = static_cast<int32_t>(units > kGaugeUnits ? kGaugeUnits : units);
    const int32_t level = gauge / kGaugeUnitsPerLevel;
    // Only a rise in level is announced. Effect 24 shows once per ship, since gaugeEffectShown is
    // never cleared here.
    if (level <= levelBefore) return;
    SayNumber("gauge %d", level);
    if (!gaugeEffectShown) {
        new CEffectBase(24, x, y, 0.0f);
        gaugeEffectShown = 1;
    }
    PlayEffect(se_ids::kGauge);
}

void CPlayer::Restore() {
    // Clearing kAutoBombUsed lets the next low-shield guard trigger an auto bomb again.
    stateFlags &= ~(player_flags::kDrained | player_flags::kShieldBroken | player_flags::kAutoBombUsed);
    shieldEnergy = kShieldFull;
    gauge = kGaugeUnits;
    gaugePoints = 0;
    PlayEffect(se_ids::kShieldRecovered);
    new CEffectBase(17, x, y, 0.0f);
}

// --- blows ------------------------------------------------------------------------------------

void CPlayer::OnBulletHit(CBulletBase* bullet) {
    if (!bullet) return;
    TakeBullet(bullet->damage, bullet->type, bullet->color, bullet->x, bullet->y, bullet->angle, bullet->speed);
}

void CPlayer::TakeBullet(int32_t damage, int32_t type, int32_t color, float bx, float by, float bangle,
                         float bspeed) {
    if (invulnerableFrames >= 1) return;
    if (shieldOpen && shieldEnergy > 0) {
        GuardBlow({damage, true});
    }
    // A guard that broke the shield falls through to a hit; the invulnerable
    // frames of the break cancel it in the next update.
    if ((!shieldOpen || shieldEnergy == 0) && hitStep == 0) {
        // Requiring hitStep 0 lets only one hit be pending. While it is set, further unguarded
        // bullets do nothing.
        hitStep = 1;
        new CEffectBullet(type, color, bx, by, bangle, bspeed);
        hitDamage = damage;
    }
}

void CPlayer::OnDamage(int32_t damage) {
    // A blow that is not a bullet does nothing here unless the shield guards it.
    if (!shieldOpen || shieldEnergy <= 0 || invulnerableFrames != 0) return;
    GuardBlow({damage, false});
}

void CPlayer::GuardBlow(const Blow& blow) {
    shieldEnergy -= blow.damage;
    guardFlash += blow.damage;
    if (blow.fromBullet) {
        // Damage 4 pays 130 points from a bullet (4 × 32.5) and 1200 from any other blow (4 ×
        // 300).
        AddGaugePoints(static_cast<int32_t>(blow.damage * kBulletGuardPointsPerDamage));
    } else {
        AddGaugePoints(blow.damage * kBlowGuardPointsPerDamage);
    }
    SayNumber("GUARD -%d", blow.damage);
    Game().playerHitInMethod = 1;
    // The guard spark carries the damage / 5 in its angle.
    if (blow.fromBullet) new CEffectBase(33, x, y, static_cast<float>(blow.damage / 5));
    // The auto bomb is checked first and refills the shield to 50, so until it has been used no
    // single blow breaks the shield. For example, energy 30 hit for 40 falls to -10 and comes back
    // to 50. Once the auto bomb is used, energy below 1 breaks the shield.
    if (!(stateFlags & player_flags::kAutoBombUsed) && shieldEnergy < kAutoBombEnergy) {
        AutoBomb(blow.fromBullet);
    } else if (shieldEnergy < 1) {
        BreakOpenShield(blow.fromBullet);
    } else {
        PlayEffect(se_ids::kShieldHit);
    }
    for (int i = 0; i < kBlowParticles; ++i) {
        new CParticle(kBlowParticleKind, x, y, kBlowParticleSpeed, Degrees(GetRandom(360)), kBlowParticleLife);
    }
}

void CPlayer::AutoBomb(bool fromBullet) {
    shieldEnergy = kAutoBombEnergy;
    invulnerableFrames = kAutoBombInvulnerable;
    stateFlags |= player_flags::kBomb | player_flags::kAutoBombUsed;
    CancelLiveBullets();
    PlayEffect(se_ids::kShieldRelease);
    new CEffectBase(fromBullet ? 15 : 25, x, y, 0.0f);
    if (fromBullet) AddGaugePoints(kAutoBombPoints);
    Say("auto bomb");
}

// A blow that is not a bullet breaks the shield just the same (energy 0, shut
// and locked, the same invulnerable frames) but cancels no bullets and pays
// no points.
void CPlayer::BreakOpenShield(bool fromBullet) {
    shieldEnergy = 0;
    shieldOpen = 0;
    invulnerableFrames = kBreakInvulnerable;
    if (fromBullet) {
        CancelLiveBullets();
        new CEffectBase(15, x, y, 0.0f);
    }
    new CEffectBase(16, x, y, 0.0f);
    new CEffectBase(28, x, y, 0.0f);
    if (fromBullet) AddGaugePoints(kShieldBreakPoints);
    PlayEffect(se_ids::kShieldRelease);
    stateFlags |= player_flags::kShieldBroken;
    Say(fromBullet ? "Shield\nRelease!" : "!!Danger!!\nShield\nIs Broken!");
}

void CPlayer::BreakShield() {
    // Marking the auto bomb as used and leaving 1 energy makes the damage-1 bullet break an open
    // shield outright. With the shield shut, the bullet lands as a hit. During invulnerable frames
    // TakeBullet drops it, and energy stays at 1.
    stateFlags |= player_flags::kAutoBombUsed;
    shieldEnergy = 1;
    CBulletC* bullet = new CBulletC(x, y, kBreakBulletSpeed, 0.0f, kBreakBulletDamage, kBreakBulletType, 0);
    if (bullet) {
        // The blow goes through the virtual OnBulletHit, so a subclass's override handles it.
        OnBulletHit(bullet);
    } else {
        // No node for the bullet: the same blow without one.
        TakeBullet(kBreakBulletDamage, kBreakBulletType, 0, x, y, 0.0f, kBreakBulletSpeed);
    }
}
