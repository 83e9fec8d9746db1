/*
 * Runs one tutorial target from spawn until Update returns false. The constructor picks a body
 * size from the kind and starting hit points from the lesson. Each Update fires the lesson's
 * pattern through Shoot, steps the enemy down toward kStandY, pushes the player away and checks
 * for death. Shoot reads the lesson from Mode() and the row place from Index(), and its bullet
 * patterns wait for the tutorial description to finish. OnHit and ShootMethodOnly share guardHit:
 * a deflected weak shot sets it, and the right enemy's next 30-update tick shows an effect and
 * clears it.
 */
#include "stage/tutorial_enemy.h"

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "effects/effect2_base.h"
#include "effects/explosions.h"
#include "effects/score_items.h"
#include "platform/system.h"
#include "player/damage_fields.h"
#include "player/shot_base.h"
#include "scenes/tutorial_base.h"
#include "stage/enemy.h"
#include "stage/standard_bullets.h"

namespace {

// Damage carried by every bullet this file creates.
constexpr int32_t kDamage = 10;
constexpr float kDescendStep = 2.0f;
constexpr float kHalfPi = 1.5707963f;

// The armour of the MethodOnly lesson's right enemy.
constexpr float kArmourBreakingFactor = 2.0f;
// Distance from the enemy's centre to the deflection burst.
constexpr float kDeflectReach = 80.0f;
constexpr int kFlickSound = 28;
constexpr int kFlickReplayAfter = 735;  // samples: a flick just started is not started again
constexpr int kShotHitSound = 30;
// The left enemy's kill by a strong shot: bullets within 400 pixels become items.
constexpr float kClearRadiusSquared = 160000.0f;
constexpr float kClearItemSpeed = 12.0f;
constexpr float kClearItemValue = 0.04f;

int R(int n) { return GetRandom(n); }

// Kinds 1 to 3 give 24, kinds 4 and 6 to 9 give 48, and any other kind (5 included) gives 1;
// PushOutPlayer uses size + 2, so a kind-1 enemy pushes at 26.
int32_t SizeOf(int32_t kind) {
    if (kind >= 1 && kind <= 3) return 24;
    if (kind == 4 || (kind >= 6 && kind <= 9)) return 48;
    return 1;
}

int32_t StartHp(int32_t hp, int32_t mode, int32_t index) {
    // Only index 2 of lesson 9 gets 800; the rest of that row keeps the given hp.
    if (mode == 9 && index == 2) return 800;
    if (mode == 6) return 10;
    if (mode == 14) return 1234;
    return hp;
}

// Takes degrees and converts them to radians, whereas AimedLine and the direct CBulletC calls pass
// Atan2F's radians unchanged.
void Round(float x, float y, int32_t type, int32_t color, float speed, float degrees) {
    new CBulletC(x, y, speed, DegToRad(degrees), kDamage, type, color);
}

// A ring of n bullets, `step` degrees apart from `start`.
void Ring(float x, float y, int n, float step, float start, int32_t type, int32_t color, float speed) {
    // Each call below closes a full circle: 60 × 6, 90 × 4, 72 × 5 and 24 × 15 all make 360.
    for (int k = 0; k < n; ++k) Round(x, y, type, color, speed, start + step * static_cast<float>(k));
}

// n aimed bullets, the i-th at 3 + 0.5 i.
void AimedLine(float x, float y, float aim, int n) {
    // Every bullet leaves the same point at the same angle, so the speed step spreads them into a
    // line: for n = 10 the speeds run from 3.0 to 7.5.
    for (int i = 0; i < n; ++i) new CBulletC(x, y, 3.0f + 0.5f * static_cast<float>(i), aim, kDamage, 1, 1);
}

}  // namespace

CTutorialEnemy::CTutorialEnemy(int32_t kind, int32_t x, int32_t y, int32_t hp, int32_t mode, int32_t index)
    : CEnemyBase(kind, hp, static_cast<float>(x), static_cast<float>(y), mode, index, SizeOf(kind), 0.0f, 0, 0) {
    angle = kHalfPi;
    // Only the hit points change here; the health bar keeps the given maximum.
    this->hp = StartHp(hp, mode, index);
}

bool CTutorialEnemy::Update() {
    // The death update sets lingerFrames to 1, the next four calls raise it to 2 through 5 and
    // return true, and the fifth call returns false.
    if (alive != 1) return ++lingerFrames <= kLingerUpdates;
    Shoot();
    // The step is not clamped, so an enemy starting at y 149 stops at 151.
    if (y < kStandY) y += kDescendStep;
    PushOutPlayer(size + 2);
    ++frame;
    if (invulFrames > 0) --invulFrames;
    if (hp < 1 || !InEntryWindow(x, y)) {
        SmallEnemyExplosion(x, y);
        ++lingerFrames;
        alive = 0;
    }
    return true;
}

void CTutorialEnemy::Draw(float viewOffset) {
    if (alive != 1 || entered != 1) return;
    // Kinds 4, 6, 8 and 9 draw nothing here despite their size of 48.
    if ((kind >= 1 && kind <= 3) || kind == 7) DrawEnemyOfKind(*this, viewOffset);
}

void CTutorialEnemy::Shoot() {
    const int32_t t = frame;
    const bool described = IsTutorialDescriptionFinished();
    const float aim = Atan2F(EnemyAimY() - y, EnemyAimX() - x);
    switch (Mode()) {
        case 2:
            if (described && t % 80 == 0)
                for (float a : {45.0f, 90.0f, 135.0f}) Round(x, y, 3, 0, 4.0f, a);
            break;
        case 3:
        case 7:
        case 8:
        case 9:
        case 10:
        case 13:
        case 15:
            if (described && t % 200 == 100) AimedLine(x, y, aim, 10);
            break;
        case 4:
            if (described && t % 80 == 40) AimedLine(x, y, aim, 5);
            break;
        case 5:
            // The first five of the row take turns every 40 updates.
            if (described && t % 40 == 0 && Index() == (t / 40) % 5) Ring(x, y, 60, 6.0f, 0.0f, 1, 0, 7.0f);
            break;
        case 6:
            if (described && t % 2 == 0)
                for (int k = 0; k < 2; ++k) Round(x, y, 1, 0, 4.0f, static_cast<float>(t / 2 + 3 * t + 180 * k));
            break;
        case 11:
            if (!described) break;
            // Odd and even indices take turns firing slow full rings, 150 updates apart.
            if (Index() % 2 == 1 && t % 300 == 0) Ring(x, y, 90, 4.0f, 0.0f, 2, 0, 1.0f);
            if (Index() % 2 == 0 && t % 300 == 150) Ring(x, y, 72, 5.0f, 0.0f, 2, 0, 1.0f);
            break;
        case 12:
            if (described && t % 3 == 0) new CBulletC(x, y, 5.0f, aim, kDamage, 1, 1);
            break;
        case 14:
            if (described && t % 25 == 0)
                for (int k = 0; k < 36; ++k)
                    new CBulletR(x, y, 4.0f, DegToRad(static_cast<float>(10 * k + t % 360)), kDamage, 1002, 0);
            break;
        case 16: ShootMethodOnly(t, described); break;
        default: break;
    }
}

void CTutorialEnemy::ShootMethodOnly(int32_t t, bool described) {
    // This runs without the description check, so these effects show while the lesson text is
    // still up.
    if (t % 5 == 0)
        new CEffect_DependEnemy(this, 2, 0.0f, static_cast<float>(R(10) - 5), DegToRad(static_cast<float>(R(360))),
                                static_cast<float>(R(50)) / 100.0f);
    // Clearing guardHit here gives one effect per 30-update tick, however many weak shots were
    // deflected in between.
    if (Index() == 1 && t % 30 == 0 && guardHit) {
        new CEffect_DependEnemy(this, 3, 0.0f, 90.0f, 0.0f, 30.0f);
        guardHit = 0;
    }
    if (Index() == 0 && t % 90 == 0) new CEffect_DependEnemy(this, 4, 0.0f, 120.0f, 0.0f, 90.0f);
    if (described && t % 30 == 0) Ring(x, y, 24, 15.0f, static_cast<float>(t % 360), 1, 0, 3.0f);
}

void CTutorialEnemy::OnHit(CShotBase* shot) {
    CGameSystem& game = *g_pGameSystem;
    // The early return skips the damage, the hit sound and HitSparks for a deflected shot.
    if (Mode() == 16 && Index() == 1 && shot->scoreFactor < kArmourBreakingFactor) {
        const float a = shot->GetAngle() + kPi;
        new CExplode(1000, x + kDeflectReach * CosF(a), y + kDeflectReach * SinF(a), 0.0f, 0.0f, 0.0f);
        guardHit = 1;
        const int position = game.se.GetPosition(kFlickSound);
        // A negative position means the flick is not playing; a flick at least 735 samples in may
        // restart, so rapid hits do not restart it every time.
        if (position < 0 || position >= kFlickReplayAfter) game.se.Play(kFlickSound);
        return;
    }
    // During invulnerability a shot still makes sparks but deals no damage and plays no hit sound.
    if (invulFrames == 0) {
        const bool wasStanding = hp > 0;
        Damage(-shot->power, shot->scoreFactor);
        game.se.Play(kShotHitSound);
        // What a kill leaves comes once, on the hit that brings the hit
        // points to 0; later hits in the same frames leave nothing more.
        if (wasStanding && hp <= 0 && Mode() == 16) {
            if (Index() == 1) new CEnemyBomb(x, y, 1);
            // A factor above 1 is enough for this clear, while breaking the right enemy's armour
            // needs at least 2.
            if (Index() == 0 && shot->scoreFactor > 1.0f) ClearBulletsAround();
        }
    }
    HitSparks(shot);
}

// Bullets already gone (cleared earlier, not yet removed) leave no item.
void CTutorialEnemy::ClearBulletsAround() {
    CIter it(&g_pGameSystem->Pool(TaskPoolId::EnemyBullets));
    while (CObject* bullet = it.Next()) {
        if (bullet->alive != 1) continue;
        const float dx = bullet->GetX() - x, dy = bullet->GetY() - y;
        // Squared distances avoid a square root; 400 × 400 = 160000, and a bullet exactly 400
        // pixels away stays.
        if (dx * dx + dy * dy >= kClearRadiusSquared) continue;
        bullet->SetAlive(0);
        new CItem(bullet->GetX(), bullet->GetY(), 0.0f, kClearItemSpeed, kClearItemValue);
        new CExplode(1000, bullet->GetX(), bullet->GetY(), 0.0f, 0.0f, 0.0f);
    }
}
