// CSpEnemy's life: construction by kind and motion, the update with its
// entry, firing zone and push-out, the hit with the armour and the kill
// reactions, the deaths and the pictures. The motions and the shot patterns
// live in sp_enemy_motions.cpp and sp_enemy_shots.cpp.
#include "stage/sp_enemy.h"

#include <cmath>

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "effects/explosions.h"
#include "effects/particle_base.h"
#include "effects/score_items.h"
#include "effects/scripted_explosions.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "player/damage_fields.h"
#include "player/shot_base.h"
#include "stage/enemy.h"
#include "stage/enemy_draw.h"
#include "stage/standard_bullets.h"

namespace {

constexpr float kHalfPi = kPi / 2.0f;

// Kinds 0-14: collision radius, base score, armour.
constexpr CSpEnemy::KindLook kKinds[CSpEnemy::kKindCount] = {
    {80, 1, false},    // 0 blade star (the stage-3 boss's)
    {80, 300, false},  // 1 blade star
    {20, 200, false},  // 2 raising battery
    {20, 200, false},  // 3 small turret
    {25, 400, true},   // 4 big turret
    {20, 200, false},  // 5 rotating battery
    {20, 200, false},  // 6 fixed battery
    {48, 300, false},  // 7 armoured snail
    {24, 1, false},    // 8 bit
    {24, 1, false},    // 9 bit with its aiming line
    {30, 70, false},   // 10 bee bit
    {24, 500, false},  // 11 drone
    {48, 500, false},  // 12 beetle
    {48, 500, true},   // 13 wall battery
    // Kind 14, the dumpling, is used only by the stage-4 events, which give
    // it motion 14, shot pattern 14, 150 hit points and 10 items.
    {48, 500, false},  // 14 dumpling
};
// A kind outside the table keeps the base's size 0 and the default score.
constexpr CSpEnemy::KindLook kUnknownKind = {0, 500, false};

// Entered once inside this window; given up once outside it again.
bool InWindow(float x, float y) { return x >= -150.0f && x <= 950.0f && y >= -150.0f && y <= 750.0f; }
bool InFiringZone(float x, float y) { return x >= 20.0f && x <= 780.0f && y >= 0.0f && y < 800.0f; }

// Armour turns away every shot weaker than this factor.
constexpr float kArmourFactor = 2.0f;
constexpr float kDeflectReach = 80.0f;
constexpr int kDeflectSound = 28;
constexpr int kShotHitSound = 30;
constexpr int kSmallExplosionSound = 31;

// Killing a blade star of pattern 1 or 2 with a strong shot clears the
// bullets within this reach into small items.
constexpr float kClearReachSquared = 250000.0f;
constexpr float kClearItemValue = 0.04f;
constexpr float kItemSpeed = 12.0f;
// Killing a drone of pattern 16 or 17 with a weak shot lets go its last volley.
constexpr float kVolleySpeeds[] = {5, 6, 7, 8, 9, 10};

// A wall battery's death reaches this far up the field.
constexpr float kBatteryBlastReach = 500.0f;

int R(int n) { return GetRandom(n); }

void Additive() { SetBlendMode(BLEND_ADD, 255); }

}  // namespace

CSpEnemy::KindLook CSpEnemy::LookOf(int32_t kind) {
    return kind >= 0 && kind < kKindCount ? kKinds[kind] : kUnknownKind;
}

CSpEnemy::CSpEnemy(int32_t kind, int32_t shot, float x, float y, int32_t hp, int32_t motion, float p1, float p2,
                   float p3, int32_t invulnerableFrames, int32_t itemCount)
    : CEnemyBase(kind, hp, x, y, motion, shot, 0, kHalfPi, itemCount, invulnerableFrames), paramA(p3) {
    // The update decides when the enemy has entered, in its own wider window.
    entered = 0;
    const KindLook look = LookOf(kind);
    size = look.size;
    baseScore = look.baseScore;

    if (IsWorldKind(kind)) {
        anchorX = x;
        anchorY = y;
        PlaceByCamera();
    } else if (kind == 7) {
        anchorX = p1;
        anchorY = p2;
        angle = p2;
        vx = CosF(p2) * p1;
        vy = SinF(p2) * p1;
    } else if (kind == 8) {
        paramA = p1;
        paramB = p2;
        motionCounter = TruncToInt32(x);
    } else if (kind == 9) {
        // Aimed at the target point, reached in 60 frames.
        paramA = p1;
        paramB = p2;
        angle = Atan2F(p2 - y, p1 - x);
        const float reach = std::sqrt((p1 - x) * (p1 - x) + (p2 - y) * (p2 - y)) / 60.0f;
        vx = CosF(angle) * reach;
        vy = SinF(angle) * reach;
    }

    switch (motion) {
        case 0:
        case 12:
        case 13:
            angle = p2;
            vx = CosF(p2) * p1;
            vy = SinF(p2) * p1;
            break;
        case 8:
            motionCounter = TruncToInt32(p1);
            paramB = p3;
            break;
        case 10: paramB = p1; break;
        case 11:
            angle = p1;
            motionCounter = TruncToInt32(p2);
            break;
        default: break;
    }
}

void CSpEnemy::PlaceByCamera() {
    float cameraX, cameraY;
    GetStage3Camera(&cameraX, &cameraY);
    x = static_cast<float>(TruncToInt32(anchorX)) - (cameraX - 400.0f);
    y = static_cast<float>(TruncToInt32(anchorY)) - (cameraY - 300.0f);
}

bool CSpEnemy::Update() {
    CheckEntry(InWindow(x, y), kGiveUpFrame);
    if (alive != 1) return ++lingerFrames <= kLingerUpdates;

    // A motion that ends the enemy (the bursts) has made its own blast; the
    // enemy goes at once. Whatever follows it (lasers, warning lines, glows)
    // holds it through a pool reference and lets go.
    if (!Move()) return false;
    if (InFiringZone(x, y)) {
        Shoot();
        ++shotFrames;
    }
    PushOutPlayer(size);
    ++frame;
    if (invulFrames > 0 && entered == 1) --invulFrames;
    return EndUpdate(InWindow(x, y), lingerFrames, [this] { Explode(); });
}

void CSpEnemy::OnHit(CShotBase* hit) {
    CGameSystem& game = *g_pGameSystem;
    if (LookOf(kind).armoured && hit->scoreFactor < kArmourFactor) {
        // Turned away on the side the shot came from.
        const float back = hit->GetAngle() + kPi;
        new CExplode(1000, x + kDeflectReach * CosF(back), y + kDeflectReach * SinF(back), 0.0f, 0.0f, 0.0f);
        guardHit = 1;
        game.se.Play(kDeflectSound);
        return;
    }
    if (invulFrames == 0) {
        Damage(-hit->power, hit->scoreFactor);
        game.se.Play(kShotHitSound);
        const bool killed = hp <= 0;
        if (shot == 7 && killed) {
            new CEnemyBomb(x, y, TruncToInt32(hit->scoreFactor));
        }
        if ((shot == 1 || shot == 2) && hit->scoreFactor >= kArmourFactor && killed) {
            CIter it(&game.Pool(TaskPoolId::EnemyBullets));
            while (CObject* bullet = it.Next()) {
                const float dx = bullet->GetX() - x;
                const float dy = bullet->GetY() - y;
                if (dx * dx + dy * dy >= kClearReachSquared) continue;
                bullet->SetAlive(0);
                new CItem(bullet->GetX(), bullet->GetY(), 0.0f, kItemSpeed, kClearItemValue);
                new CExplode(1000, bullet->GetX(), bullet->GetY(), 0.0f, 0.0f, 0.0f);
            }
        }
        if ((shot == 16 || shot == 17) && hit->scoreFactor < kArmourFactor && killed) {
            const float aim = Atan2F(EnemyAimY() - y, EnemyAimX() - x);
            for (float speed : kVolleySpeeds) new CBulletC(x, y, speed, aim, 10, 1, 1);
        }
    }
    if (frame % 2 != 0 || hit->kind == 2 || hit->kind == 12 || (kind >= 13 && kind <= 15)) return;
    const float a = Atan2F(hit->GetY() - y, hit->GetX() - x);
    const int32_t lifetime = R(30) + 30;
    SpawnHitSparks(hit->GetX(), hit->GetY(), a + DegToRad(static_cast<float>(R(60) - 30)), lifetime);
}

void CSpEnemy::Explode() {
    CGameSystem& game = *g_pGameSystem;
    if (kind == 0) {
        new CExplode(1002, x, y, 0.0f, 0.0f, 0.0f);
    } else if (IsWorldKind(kind)) {
        // The wreck keeps its place in the world as the camera moves on.
        new CExplode(1007, anchorX, anchorY, 0.0f, 0.0f, 0.0f);
    } else if (kind == 10) {
        SpawnDeathBlast(x, y, true, 10, 72, 36, kSmallExplosionSound);
    } else if (kind == 13) {
        // The wall battery takes down every enemy not far above it, itself
        // and the walls included; each dies by its own update, unpaid. Only
        // hit points change here, so the walk over the pool stays sound.
        CIter it(&game.Pool(TaskPoolId::Enemies));
        while (CObject* object = it.Next()) {
            if (object->GetY() > y - kBatteryBlastReach) static_cast<CEnemyBase*>(object)->hp = 0;
        }
    }
    SpawnDeathBlast(x, y, kind != 0, 8, 48, 24, kSmallExplosionSound);
}

void CSpEnemy::DrawGauge(float drawX) const { DrawEnemyHealthBar(drawX, y, hp, maxHp, 0.0f); }

void CSpEnemy::Draw(float viewOffset) {
    if (alive != 1 || entered != 1) return;
    const ImageHandles& im = g_pGameSystem->images;
    const float X = x + viewOffset;
    const int iX = TruncToInt32(X);
    const int iY = TruncToInt32(y);
    const double a = angle;
    const double turned = a - static_cast<double>(kHalfPi);
    switch (kind) {
        case 0:
        case 1:
            DrawImageRotatedF(X, y, 1.0, a, im.suriken, 1);
            DrawGauge(X);
            break;
        case 2:
            DrawImageRotatedF(X, y, 1.0, 0.0, im.batterySet[0], 1);
            DrawImageRotatedF(X, y - static_cast<float>(motionCounter), 1.0, 0.0, im.batterySet[1], 1);
            break;
        case 3:
        case 4:
            DrawImageRotatedPivotF(X, y, 34.0f, 68.0f, 1.0, 0.0, im.batteryBase, 1);
            if (kind == 3) {
                DrawImageRotatedPivotF(X, y, 30.0f, 10.0f, 1.0, turned, im.batterySmall, 1);
            } else {
                DrawImageRotatedPivotF(X, y, 32.0f, 35.0f, 1.0, turned, im.batteryBig, 1);
                DrawGauge(X);
            }
            break;
        case 5:
            DrawImageRotatedF(X, y, 1.0, a, im.rotaBattery2, 1);
            DrawImageRotatedF(X, y, 1.0, a, im.rotaBattery, 1);
            break;
        case 6: DrawImageRotatedF(X, y, 1.0, turned, im.staticBattery, 1); break;
        case 7:
            // The same snail as the stage-1 script's: the blend goes back to
            // none before the gun, as there.
            DrawFortSnail(X, y, angle, frame);
            break;
        case 9:
            if (frame >= 100 && frame <= 220) {
                SetBlendMode(BLEND_ADD, (220 - frame) * 255 / 120);
                DrawLine(iX, iY, TruncToInt32(X + 1000.0f * CosF(angle)), TruncToInt32(y + 1000.0f * SinF(angle)),
                         GetColorValue(255, 255, 255), 2);
                SetBlendMode(BLEND_NONE, 0);
            }
            [[fallthrough]];
        case 8:
            DrawImageRotatedPivot(iX, iY, 24, 24, 1.0, a, im.bit[3 + frame / 15 % 3], 1);
            Additive();
            DrawImageRotatedPivot(iX, iY, 24, 24, 1.0, a, im.bit[6], 1);
            break;
        case 10: DrawImageRotated(iX, iY, 1.0, turned, im.beeBit, 1); break;
        case 11:
            DrawImageRotatedPivotF(X, y, 24.0f, 24.0f, 1.0, turned, im.aphididaeU[0], 1);
            Additive();
            DrawImageRotatedPivotF(X, y, 24.0f, 24.0f, 1.0, turned, im.aphididaeU[frame % 3 == 0 ? 2 : 1], 1);
            break;
        case 12:
            DrawImage(TruncToInt32(X - 100.0f), TruncToInt32(y - 75.0f), im.enemyMiddle[0], 1);
            Additive();
            DrawImage(TruncToInt32(X - 100.0f), TruncToInt32(y - 75.0f), im.enemyMiddle[1], 1);
            SetBlendMode(BLEND_NONE, 0);
            DrawGauge(X);
            break;
        case 13:
            DrawImageRotated(iX, iY, 1.0, 0.0, im.wall2[1], 1);
            SetBlendMode(BLEND_ADD, 128);
            DrawImageRotated(iX, iY, 1.0, 0.0, im.wall2[3], 1);
            break;
        case 14: {
            const double spin = DegToRad(2.0f * static_cast<float>(frame));
            DrawImageRotated(iX, iY, 1.0, spin, im.dango[0], 1);
            DrawImageRotated(iX, iY, 1.0, spin, im.dango[1], 1);
            DrawGauge(X);
            break;
        }
        default: break;
    }
    SetBlendMode(BLEND_NONE, 0);
}
