/*
 * The mid-boss waits at its start corner, then glides toward (400, 200) and runs one schedule
 * keyed on methodFrames: caution signs along a 20° line at frame 0, a sweeping laser along that
 * line at 40, four slaves at 50 and a new name at 850. Update runs Move, Attack, the push-out and
 * the counters each frame. Once hp is gone or the leave frame is reached, leaving() turns from 0
 * to 1 and the boss rises until OffField holds, when Update returns false. leaving(), leaveFrame()
 * and spawnFrame() reuse the base fields methodNumberCopy, frameCounter and transitionStep.
 */
#include "bosses/middle_boss.h"

#include "bosses/boss_tutorial.h"
#include "bosses/slave_base.h"
#include "core/game_system.h"
#include "core/math_helpers.h"
#include "effects/signs_and_fields.h"
#include "platform/platform.h"
#include "player/shot_base.h"
#include "stage/enemy_lasers.h"

namespace {

constexpr int kShotHitSound = 30;
constexpr float kStartX = -30.0f, kStartY = -30.0f;
constexpr float kHoldX = 400.0f, kHoldY = 200.0f;
constexpr float kGlide = 20.0f;
constexpr int32_t kStartInvulnerable = 100;

// The "Involution Line" warning: signs every 100 pixels along 20° down to
// the right from the corner, up to x 750.
constexpr float kLineOffset = 10.0f;
constexpr float kLineAngle = 0.34906587f;
constexpr float kLineEndX = 750.0f;
constexpr int32_t kSignStep = 100;
constexpr int32_t kSignLifetime = 40;
constexpr int32_t kSignSize = 100;
// The laser along the warned line, full length at once: it sweeps the enemies
// and bullets in its way.
constexpr int32_t kLaserFrame = 40;
constexpr int32_t kLaserLength = 1000;
constexpr float kLaserDuration = 50.0f;
constexpr int32_t kLaserDamage = 99;

// The four slaves of the troop: kind, index, damage route.
struct SlaveSetup {
    int32_t kind;
    int32_t index;
    uint8_t route;
};
constexpr SlaveSetup kTroop[] = {
    {5, 0, CSlaveBase::ROUTE_IMMUNE},
    {5, 2, CSlaveBase::ROUTE_IMMUNE},
    {6, 1, CSlaveBase::ROUTE_MASTER_HALF},
    {6, 3, CSlaveBase::ROUTE_MASTER_HALF},
};

// True only outside x -100..900 or y -100..700; this ends the rise.
bool OffField(float x, float y) { return x < -100.0f || x > 900.0f || y > 700.0f || y < -100.0f; }

}  // namespace

// A kind other than 1 returns here and keeps the base values. The leave frame 3900 is compared
// with the spawn frame count plus the frames fought, so a boss spawned at frame 3000 has 900
// frames.
CMiddleBoss::CMiddleBoss(int32_t kind) : CBoss(1, 0, 3, 0.0f, 0.0f) {
    if (kind != 1) return;
    CGameSystem& game = *g_pGameSystem;
    methodNumber = 1;
    methodNumberCopy = 0;
    frameCounter = kLeaveFrame;
    transitionStep = game.fps.frameCount;
    hp = maxHp = kHitPoints;
    radius = kRadius;
    invulnerable = kStartInvulnerable;
    armour = 1;
    x = kStartX;
    y = kStartY;
    game.bossHud.bossId = 0;
    game.bossHud.methodsLeft = 1;
    game.bossHud.maxHp = kHitPoints;
}

CBossBase* NewMiddleBoss(int32_t number) { return new CMiddleBoss(number); }

void CMiddleBoss::Move() {
    // Before frame 100 the velocity is left as it is. After that, each frame covers a twentieth of
    // the remaining distance, easing in. Once leaving() is set, the velocity is zeroed and no
    // longer recomputed.
    if (methodNumber == 1 && methodFrames > kWaitFrames && leaving() == 0) {
        vx = (kHoldX - x) / kGlide;
        vy = (kHoldY - y) / kGlide;
    }
    x += vx;
    y += vy;
}

void CMiddleBoss::Attack() {
    const int32_t m = methodFrames;
    if (methodNumber == 1 && m < kTroopFrame) {
        if (m == 0) {
            const float ox = x + kLineOffset;
            const float oy = y + kLineOffset;
            // One sign every 100 pixels of length until the sign's x passes 750. With ox = -20 and
            // cos 20° ≈ 0.94, d = 800 gives 732 and d = 900 gives 826, so nine signs.
            for (int32_t d = 0; ox + static_cast<float>(d) * CosF(kLineAngle) < kLineEndX; d += kSignStep) {
                new CCaution(ox + d * CosF(kLineAngle), oy + d * SinF(kLineAngle), 0.0f, kSignLifetime, kSignSize, 0);
            }
            g_pGameSystem->log.AddMessage("Warning!");
            g_pGameSystem->bossHud.SetName("Involution Line");
        }
        // The signs live 40 frames, so the laser appears as they vanish.
        if (m == kLaserFrame) {
            new CEnemyLaser(x + kLineOffset, y + kLineOffset, kLineAngle, 0.0f, kLaserLength, kLaserDuration, 1,
                            kLaserDamage, laser_types::kSweeper);
        }
        if (m == kSlaveFrame) {
            for (const SlaveSetup& s : kTroop) new CSlaveBase(s.kind, this, methodsLeft, x, y, 1, s.index, s.route);
        }
    }
    // The name changes only while the boss still fights and is still on method 1.
    if (m == kTroopFrame && leaving() == 0 && methodNumber == 1) g_pGameSystem->bossHud.SetName("Boundary Troop");
    // Armour reaches 0 only when the boss is shot down (see Update).
    if (armour == 0) DeflectWeakShots(x, y);
}

bool CMiddleBoss::Update() {
    CGameSystem& game = *g_pGameSystem;
    Move();
    Attack();
    PushOutPlayer(kPushReach);
    ++methodFrames;
    if (invulnerable > 0) --invulnerable;
    UpdateBossHitSound(flash);
    if (flash > 0) --flash;

    // The rise is 7 pixels a frame. The hit sound is stopped every frame so no loop carries on.
    if (leaving() >= 1) {
        ++leaving();
        y -= kRiseSpeed;
        StopSound(game.se.Handle(CSeTable::kBossHit));
        game.se.bossHitLoop = 0;
        if (OffField(x, y)) return false;
    }
    // A time-out and a shot-down end take the same path. Only the shot-down one drops the armour,
    // and every enemy bullet turns to items.
    if (leaving() == 0 && (hp <= 0 || spawnFrame() + methodFrames >= leaveFrame())) {
        if (hp <= 0) armour = 0;
        vx = vy = 0.0f;
        alive = 0;
        leaving() = 1;
        methodsLeft = 0;
        ForceClearEnemyBulletsToItems();
    }
    game.bossHud.hp = hp;
    // The fight really ends at the leave frame: the display counts down to it.
    const int32_t left = leaveFrame() - (spawnFrame() + methodFrames);
    game.bossHud.timeLeft = leaving() == 0 && left > 0 ? left : 0;
    return true;
}

int32_t CMiddleBoss::Damage(int32_t delta, float factor) {
    bool applied = false;
    // Without a break, the delta is returned if ApplyHit applied it and 0 if not. The 800 break is
    // paid only when ApplyHit returns true.
    if (!ApplyHit(delta, &applied)) return applied ? delta : 0;
    PayBreak(kBreakBase, factor, "MBoss\nScore %d");
    return delta;
}

void CMiddleBoss::OnShotHit(CShotBase* shot) {
    if (invulnerable == 0) {
        // The power goes in negated, since Damage takes a loss as a negative delta.
        Damage(-shot->power, shot->scoreFactor);
        g_pGameSystem->se.Play(kShotHitSound);
    }
    SparksAtShot(shot, x, y);
}

// The animation cell steps 0, 1, 2 every 15 frames: frames 0–14 use cell 0, 15–29 cell 1, 30–44
// cell 2, then it repeats.
void CMiddleBoss::Draw(float viewOffset) { DrawRovoriCharacter(*this, methodFrames / 15 % 3, viewOffset); }
