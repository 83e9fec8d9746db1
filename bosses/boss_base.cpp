/*
 * Handles a boss's shared behaviour: taking shot damage under an armour rule, paying a break bonus
 * with score items, the transition between attack methods, per-frame movement, pushing the player
 * out of the body and the looping hit sound. All of it reads and writes the shared game state
 * behind g_pGameSystem: score, log, task pools, sound table and player. MethodTransition sets the
 * method's limits on step 0 of a transition, and each call then glides the boss toward the top
 * centre and refills hp in proportion to the step. Ending enemy bullets turns every bullet into a
 * homing score item, in one of three ways of ending it.
 */
#include "bosses/boss_base.h"

#include <cmath>
#include <cstdio>

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "effects/score_items.h"
#include "platform/platform.h"
#include "player/player.h"
#include "player/shot_base.h"
#include "stage/course_steps.h"
#include "stage/enemy_base.h"

namespace {

// Each break item and dropped score item carries this value and homes at kItemHomingSpeed.
constexpr float kItemValue = 0.1f;
constexpr float kItemHomingSpeed = 12.0f;
constexpr float kScoreDrawDrop = 80.0f;
// Log lines longer than this buffer are cut short by snprintf.
constexpr int kScoreLineSize = 30;

// The standard transition.
constexpr int32_t kTransitionTimeLimit = 3600;
// MethodTransition picks 1200 when 0 or 1 methods are left and 600 for earlier ones.
constexpr int32_t kLastMethodsHp = 1200;  // methods left 0 or 1
constexpr int32_t kEarlyMethodsHp = 600;
constexpr int32_t kTransitionInvulnerable = 300;
constexpr int32_t kTransitionLength = 120;
constexpr int32_t kShortestTransition = 5;
constexpr float kTopCentreX = 400.0f;
constexpr float kTopCentreY = 200.0f;
constexpr float kTransitionGlide = 100.0f;

// The armour rule lets a shot through an armoured boss above this factor.
constexpr float kArmourPiercingFactor = 3.0f;
constexpr int kShieldReleaseSound = 3;


}  // namespace

// Every other object in this boss's pool is told to forget this boss as its master, so none of
// them keeps a pointer to it; each is treated as a CBossBase.
CBossBase::~CBossBase() {
    CTaskPool* pool = GetPool();
    if (!pool) return;
    CIter it(pool);
    while (CObject* object = it.Next()) {
        if (object != this) static_cast<CBossBase*>(object)->ForgetMaster(this);
    }
}

CBoss::CBoss(int32_t methods, int32_t hitPoints, int32_t id, float x, float y)
    : CBossBase(x, y, id, hitPoints, methods, kBodyRadius),
      methodNumber(methods),
      methodNumberCopy(methods),
      maxHp(hitPoints) {}

// Truncates base × factor × score rate and clamps it to int32; NaN gives 0. Example: 1000 × 1.5 ×
// rate 2 gives 3000, and 1e10 gives INT32_MAX.
int32_t ScaledPoints(double base, float factor) {
    const double points = std::trunc(base * factor * g_pGameSystem->score.rate);
    if (!(points > -2147483648.0)) return points != points ? 0 : INT32_MIN;
    return points >= 2147483647.0 ? INT32_MAX : static_cast<int32_t>(points);
}

void LogPoints(const char* format, int32_t points) {
    char line[kScoreLineSize];
    std::snprintf(line, sizeof line, format, points);
    g_pGameSystem->log.AddMessage(line);
}

void CBoss::PayBreak(int32_t base, float factor, const char* format) { PayBreakAt(x, y, base, factor, format); }

// The points go into the pending score, are drawn 80 below the point and are logged. Up to
// kBreakItems items follow, and each is skipped while the effects pool has no free node.
void PayBreakAt(float x, float y, int32_t base, float factor, const char* format) {
    const int32_t points = ScaledPoints(base, factor);
    g_pGameSystem->score.AddPendingPoints(points);
    new CScoreDraw(x, y + kScoreDrawDrop, points);
    LogPoints(format, points);
    for (int32_t i = 0; i < CBoss::kBreakItems; ++i) {
        // Each item's numbers are drawn only when its node is there.
        if (g_pGameSystem->Pool(TaskPoolId::Effects).FreeCount() <= 0) continue;
        const float a = DegToRad(static_cast<float>(GetRandom(360)));
        const float b = DegToRad(static_cast<float>(GetRandom(360)));
        const float r1 = static_cast<float>(GetRandom(250));
        const float r2 = static_cast<float>(GetRandom(250));
        const float direction = DegToRad(static_cast<float>(GetRandom(360)));
        new CItem(x + r1 * CosF(b), y + r2 * CosF(a), direction, kItemHomingSpeed, kItemValue);
    }
}

// A hit applies only while hp is not negative and the boss is not invulnerable. It returns true
// only for the hit that takes hp from above 0 to 0 or below, so the break pays once.
bool CBoss::ApplyHit(int32_t delta, bool* applied) {
    *applied = hp >= 0 && invulnerable == 0;
    if (!*applied) return false;
    const int32_t before = hp;
    hp = AddHitPoints(hp, delta);
    flash = kFlashFrames;
    return hp <= 0 && before > 0;
}

// Returns delta when the hit applied and 0 when it did not.
int32_t CBoss::Damage(int32_t delta, float factor) {
    bool applied = false;
    if (!ApplyHit(delta, &applied)) return applied ? delta : 0;
    PayBreak(breakBonus, factor, "Score\n%d");
    new CEffectBase(kBreakFlashKind, x, y, 0.0f);
    return delta;
}

float AimFrom(float x, float y) { return course_steps::AimFrom(x, y, kPi / 2.0f); }

void SparksAtShot(const CShotBase* shot, float x, float y) {
    CShotBase* s = const_cast<CShotBase*>(shot);
    const float a = Atan2F(s->GetY() - y, s->GetX() - x);
    const int32_t count = GetRandom(30) + 30;
    SpawnHitSparks(s->GetX(), s->GetY(), a + DegToRad(static_cast<float>(GetRandom(60) - 30)), count);
}

// Scissor shots deal half and missiles two thirds, rounded up: a missile of power 10 deals 7.
// Armour 1 takes every shot; armour 0 takes only missiles or shots whose score factor is above 3.
// Sparks show even when nothing applies.
void CBoss::OnShotHit(CShotBase* shot) {
    if (invulnerable == 0) {
        float d = static_cast<float>(shot->power);
        if (shot->kind == SHOT_SCISSOR) d *= 0.5f;
        if (shot->kind == SHOT_MISSILE) d = (d + d) / 3.0f;
        const bool applies = armour == 1 || (armour == 0 && (shot->scoreFactor > kArmourPiercingFactor ||
                                                             shot->kind == SHOT_MISSILE));
        if (applies) Damage(-static_cast<int32_t>(std::ceil(d)), shot->scoreFactor);
    }
    SparksAtShot(shot, x, y);
}

// Each call sets the velocity to 1/k of the remaining distance: from x 300 toward 400 with k 100,
// vx is 1. Once the truncated positions match, the velocity is left as it was.
void CBoss::GlideToward(float tx, float ty, float k) {
    if (TruncToInt32(x) == TruncToInt32(tx) && TruncToInt32(y) == TruncToInt32(ty)) return;
    vx = (tx - x) / k;
    vy = (ty - y) / k;
}

// The 64-bit product keeps maxHp × step from overflowing: maxHp 1200 at step 60 of 120 gives hp
// 600. The length is raised to at least 5 only after the division.
void CBoss::RefillAndClear() {
    hp = static_cast<int32_t>(static_cast<int64_t>(maxHp) * transitionStep / transitionLength);
    if (transitionLength < kShortestTransition) transitionLength = kShortestTransition;
    if (transitionStep == kClearStep) ClearEnemyBulletsToItems();
}

// Always returns true.
bool CBoss::MethodTransition() {
    if (transitionStep == 0) {
        methodFrames = 0;
        timeLimit = kTransitionTimeLimit;
        maxHp = methodsLeft == 0 || methodsLeft == 1 ? kLastMethodsHp : kEarlyMethodsHp;
        invulnerable = kTransitionInvulnerable;
        transitionLength = kTransitionLength;
    }
    GlideToward(kTopCentreX - g_pGameSystem->viewOffset, kTopCentreY, kTransitionGlide);
    RefillAndClear();
    return true;
}

void CBoss::StartMethod() {
    hp = maxHp;
    transitionStep = 0;
    transitionLength = 0;
    methodActive = 1;
    g_pGameSystem->log.AddMessage("Start Method");
    g_pGameSystem->playerHitInMethod = 0;
}

// The hit sound is updated before flash counts down, so it sees this frame's flash.
void CBoss::MoveAndCount() {
    ++frameCounter;
    x += vx;
    y += vy;
    if (invulnerable > 0) --invulnerable;
    UpdateBossHitSound(flash);
    if (flash > 0) --flash;
}

void CBoss::PushOutPlayer(int32_t reach) { PushOutPlayerFrom(x, y, reach); }

void CBoss::CloseMethod() {
    CGameSystem& game = *g_pGameSystem;
    if (TimeIsUp()) game.log.AddMessage(" \nTime is Up!");
    game.se.Play(kShieldReleaseSound);
    game.log.AddMessage(" \nEnd Method");
    LogPoints("Method Rest %d", methodsLeft);
    methodNumber = methodNumberCopy = methodsLeft;
    methodActive = 0;
}

void CBoss::StepBodyFrame(int32_t reach) {
    PushOutPlayer(reach);
    MoveAndCount();
}

// A player closer than reach is placed exactly reach away, along the direction from the boss to
// the player's aim point.
void PushOutPlayerFrom(float x, float y, int32_t reach) {
    CPlayer* player = g_pGameSystem->player;
    if (!player) return;
    const float dx = player->GetX() - x;
    const float dy = player->GetY() - y;
    if (dx * dx + dy * dy >= static_cast<float>(reach * reach)) return;
    const float r = static_cast<float>(reach);
    player->x = x + r * CosF(Atan2F(player->GetAimY() - y, player->GetAimX() - x));
    // The aim point is read again: without a decoy it is the ship, just moved.
    player->y = y + r * SinF(Atan2F(player->GetAimY() - y, player->GetAimX() - x));
}

namespace {

// Every bullet drops a score item, angled by the bullet only when keepAngle is set. Only Destroy
// removes bullets from the pool; the other modes mark them dead.
void ClearBullets(BulletEnd how, bool keepAngle) {
    CGameSystem& game = *g_pGameSystem;
    CIter it(&game.Pool(TaskPoolId::EnemyBullets));
    while (CObject* bullet = it.Next()) {
        if (how == BulletEnd::SetAlive) bullet->SetAlive(0);
        if (how == BulletEnd::ClearFlag) bullet->alive = 0;
        DropScoreItem(bullet->GetX(), bullet->GetY(), keepAngle ? bullet->GetAngle() : 0.0f);
        if (how == BulletEnd::Destroy) it.DeleteCurrent();
    }
}

}  // namespace

void DropScoreItem(float x, float y, float direction) { new CItem(x, y, direction, kItemHomingSpeed, kItemValue); }
void ClearEnemyBulletsToItems() { ClearBullets(BulletEnd::SetAlive, true); }
void ForceClearEnemyBulletsToItems() { ClearBullets(BulletEnd::ClearFlag, false); }
void DestroyEnemyBulletsToItems() { ClearBullets(BulletEnd::Destroy, true); }
void EnemyBulletsToStillItems(BulletEnd how) { ClearBullets(how, false); }

// Starts the loop when a flash begins and stops it once the flash is over. While muted the loop
// flag is still set, so the sound does not start later in the same flash.
void UpdateBossHitSound(int32_t flash) {
    CSeTable& se = g_pGameSystem->se;
    const int handle = se.Handle(CSeTable::kBossHit);
    if (se.bossHitLoop == 1 && flash > 0) return;
    if (se.bossHitLoop == 0 && flash > 0) {
        if (se.mute == 0) PlaySound(handle, PLAY_LOOP, 1);
        se.bossHitLoop = 1;
        return;
    }
    StopSound(handle);
    se.bossHitLoop = 0;
    if (flash > 0) {
        if (se.mute == 0) PlaySound(handle, PLAY_LOOP, 1);
        se.bossHitLoop = 1;
    }
}
