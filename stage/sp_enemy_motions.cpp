// CSpEnemy::Move: the fifteen motions of the special enemies, with the
// warning lines, lasers, flashes and bursts some of them make at fixed
// frames of the enemy's life.
#include <cstdlib>

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "effects/effect2_base.h"
#include "effects/effect_base.h"
#include "effects/explosions.h"
#include "effects/laser_preview.h"
#include "platform/system.h"
#include "stage/elastic_lasers.h"
#include "stage/enemy.h"
#include "stage/sp_enemy.h"
#include "stage/stage_timeline.h"
#include "stage/standard_bullets.h"

namespace {

constexpr float kHalfPi = kPi / 2.0f;
constexpr int kSmallExplosionSound = 31;
constexpr int32_t kFlashKind = 22;

// Motion 2: the turret rises this many pixels once it is low enough.
constexpr int32_t kRiseHeight = 35;
constexpr float kRiseFromY = 20.0f;
// Motions 3 and 4: the turn towards a new aim takes this many frames.
constexpr int32_t kTurnFrames = 20;

// Motions 6 and 7: the dive's length, the hover's end and the vanishing frame.
constexpr int32_t kDiveFrames = 100;
constexpr int32_t kHoverEnd = 300;
constexpr int32_t kPreviewFrame = 100;
constexpr int32_t kLaserFrame = 150;
constexpr int32_t kVanishFrame = 120;
constexpr int kBurstBullets = 18;

// Motion 9: the flight to the target takes this many frames.
constexpr int32_t kFlightFrames = 60;

int R(int n) { return GetRandom(n); }

// The burst that ends motions 6 and 7.
void Burst(float x, float y) {
    new CExplode(1001, x, y, 0.0f, 0.0f, 0.0f);
    g_pGameSystem->se.Play(kSmallExplosionSound);
}

}  // namespace

bool CSpEnemy::Move() {
    if (IsWorldKind(kind)) PlaceByCamera();
    switch (motion) {
        case 0:
        case 12:
            x += vx;
            y += vy;
            break;
        case 2:
            // It waits until it has come down into the field; once started it
            // rises to the top whatever its y.
            if (motionCounter < kRiseHeight && (y >= kRiseFromY || motionCounter > 0)) ++motionCounter;
            break;
        case 3: TurretReAim(200); break;
        case 4:
            if (frame % 5 == 0) {
                new CEffect_DependEnemy(this, 2, 0.0f, static_cast<float>(R(10) - 5), DegToRad(static_cast<float>(R(360))),
                                        static_cast<float>(R(30)) / 100.0f);
            }
            if (frame % 30 == 0 && guardHit != 0) {
                new CEffect_DependEnemy(this, 3, 0.0f, 90.0f, 0.0f, 30.0f);
                guardHit = 0;
            }
            TurretReAim(150);
            break;
        case 5: {
            // The snail crawls over the stage-3 scenery, read directly in
            // every stage.
            const CStage3Scenery& scenery = g_pGameSystem->stage3Scenery;
            x += vx - scenery.driftX;
            y += vy - scenery.driftY;
            ++motionCounter;
            break;
        }
        case 6: return DiveHoverBurst();
        case 7: return DiveAndVanish();
        case 8: CornerJump(); break;
        case 9: FlyToTarget(); break;
        case 10: angle += paramB; break;
        case 13:
            y -= GetScrollDriftY();
            x -= GetScrollDriftX();
            x += vx;
            y += vy;
            break;
        case 14:
            y -= GetScrollDriftY();
            x -= GetScrollDriftX();
            break;
        default: break;  // 1 and 11 stand still
    }
    return true;
}

void CSpEnemy::TurretReAim(int32_t period) {
    if (motionCounter == 0) {
        paramA = Atan2F(EnemyAimY() - y, EnemyAimX() - x);
        NormalizeAngle(&paramA);
        NormalizeAngle(&angle);
        paramB = angle;
    }
    // A plain blend between the two wrapped angles: from 350° to 10° the
    // turret turns back the long way through 180°, as the game always did.
    if (motionCounter < kTurnFrames) {
        angle = (paramA - paramB) * static_cast<float>(motionCounter) / static_cast<float>(kTurnFrames) + paramB;
    } else if (motionCounter == kTurnFrames) {
        angle = paramA;
    }
    if (++motionCounter == period) motionCounter = 0;
}

bool CSpEnemy::DiveHoverBurst() {
    if (frame < kDiveFrames) {
        x = paramA * static_cast<float>(frame) / static_cast<float>(kDiveFrames) + static_cast<float>(motionCounter);
        y -= y / 30.0f;
        return true;
    }
    if (frame <= kHoverEnd) {
        x = static_cast<float>(motionCounter) + paramA;
        if (frame == kPreviewFrame) new CLaserPreview2E(this, 0.0f, 0.0f, kHalfPi, 150.0f, 600, 50, 0.0f);
        if (frame == kLaserFrame) new CCourseEnemyLaser(this, 0.0f, 0.0f, kHalfPi, 0.000174533f, 20.0f, 120.0f, 1, 12, 1);
        return true;
    }
    if (y >= std::abs(paramB) * 50.0f + 100.0f) {
        for (int i = 0; i < kBurstBullets; ++i) new CBulletC(x, y, 3.0f, DegToRad(20.0f * i), 10, 1, 0);
        Burst(x, y);
        return false;
    }
    y += 5.0f;
    return true;
}

bool CSpEnemy::DiveAndVanish() {
    if (frame < kDiveFrames) {
        x = paramA * static_cast<float>(frame) / static_cast<float>(kDiveFrames) + static_cast<float>(motionCounter);
        y -= y / 30.0f;
    } else if (frame == kVanishFrame) {
        Burst(x, y);
        return false;
    }
    return true;
}

void CSpEnemy::CornerJump() {
    const int32_t corner = motionCounter;
    const float inset = paramB;
    switch (frame) {
        case 0: {
            const float heading = DegToRad(static_cast<float>(90 * corner - 45));
            vx = 5.0f * CosF(heading);
            vy = 5.0f * SinF(heading);
            break;
        }
        case 20: vx = vy = 0.0f; break;
        case 70: new CEffectBase(kFlashKind, x, y, 0.0f); break;
        case 80: {
            const bool right = corner == 1 || corner == 2;
            const bool bottom = corner == 2 || corner == 3;
            anchorX = right ? 800.0f - inset : inset;
            anchorY = bottom ? 590.0f : 10.0f;
            new CEffectBase(kFlashKind, anchorX, anchorY, 0.0f);
            break;
        }
        case 90:
            x = anchorX;
            y = anchorY;
            break;
        case 100: vx = corner == 0 || corner == 3 ? 4.0f : -4.0f; break;
        default: break;
    }
    if (frame >= 100 && frame % 2 == 0 && frame % 30 <= 12) {
        const float down = corner == 0 || corner == 1 ? kHalfPi : 3.0f * kHalfPi;
        new CBulletC(x, y, 3.0f, down, 10, 1, 0);
    }
    x += vx;
    y += vy;
}

void CSpEnemy::FlyToTarget() {
    if (frame < kFlightFrames) {
        x += vx;
        y += vy;
    } else if (frame == kFlightFrames) {
        // Snapped to the target whatever the float steps left over, then
        // turned to a random point of the middle of the field.
        x = paramA;
        y = paramB;
        const float tx = static_cast<float>(R(600) + 100);
        const float ty = static_cast<float>(R(400) + 100);
        angle = Atan2F(ty - y, tx - x);
    }
}
