/*
 * The stage-1 boss body makes its two cannons and five hit regions as separate pool objects and
 * keeps CTaskRef handles to them. While methodActive is 0, Update runs MethodTransition every
 * frame until transitionStep reaches transitionLength, then starts the method. While it is active,
 * Update runs Move and Attack and advances methodFrames and attackClock. Running out of hp or time
 * drops methodsLeft and closes the method. After the last one, five more frames pass before
 * Defeat, and Update returns false.
 */
#include "bosses/rovori.h"

#include "bosses/rovori_parts.h"
#include "core/game_system.h"
#include "effects/boss_defeat.h"
#include "effects/effect_base.h"
#include "effects/score_items.h"
#include "effects/scripted_explosions.h"
#include "platform/platform.h"
#include "player/player.h"
#include "stage/enemy_base.h"

namespace {

// These hit points hold only until the first transition, which sets maxHp and refills hp from 0.
constexpr int32_t kStartHitPoints = 100;
constexpr int32_t kTransitionEffectKind = 20;
constexpr int32_t kDefeatBlastKind = 4010;
constexpr float kCoreDrop = 41.0f;  // the core (and the explosion) below the centre
constexpr float kItemSpeed = 12.0f;
constexpr float kItemValue = 0.1f;

// What each transition sets at its first step, by methods left (0, 1, 2).
struct TransitionSetup {
    int32_t maxHp;
    int32_t length;
    int32_t invulnerable;
    int32_t timeLimit;  // 0: unchanged
    float glide;        // the part of the way to the top centre covered per frame
};
// Indexed by methodsLeft clamped to 0..2. The boss starts with kMethods = 2, so the approach row
// comes first; its glide of 10 closes a tenth of the distance per frame.
constexpr TransitionSetup kTransitions[] = {
    {1, 120, 420, 0, 100.0f},        // the closing one, cut short by the defeat
    {5000, 120, 240, 5200, 100.0f},  // before the cannon phase
    {5000, 20, 120, 2150, 10.0f},    // the approach
};
constexpr float kTopCentreX = 400.0f;
constexpr float kTopCentreY = 100.0f;

// The approach's lines, at these quarters of its length.
constexpr const char* kIntroLines[] = {"O-4-A0_ORC", "Bloom Model", "[Orchid]", "- Rovori -"};

// Movement of the active methods.
constexpr float kMoveY = 100.0f;
constexpr float kSecondMoveY = 50.0f;
constexpr int32_t kDartFirst = 1450, kDartLast = 1750, kDartPeriod = 70, kDartPhase = 50;

// The drawing (offsets from the centre).
constexpr int kLegSpread = 50, kLegDrop = 91;
constexpr int kLegPivotX = 80, kLegPivotY = 48;
constexpr int kBottomDrop = 156, kCoreDropPx = 41, kBodyRise = 64;

void Log(const char* text) { g_pGameSystem->log.AddMessage(text); }

}  // namespace

// Every enemy bullet goes at once (locked lasers too: the flag is cleared
// directly) and leaves a score item on its place, along its angle.
void ClearBulletsToItemsKeepingAngles() {
    // Each bullet leaves an item at speed 12 and value 0.1, heading along the bullet's own angle.
    CIter it(&g_pGameSystem->Pool(TaskPoolId::EnemyBullets));
    while (CObject* bullet = it.Next()) {
        bullet->alive = 0;
        new CItem(bullet->GetX(), bullet->GetY(), bullet->GetAngle(), kItemSpeed, kItemValue);
    }
}

// The boss starts at (400, -500) facing π/2, armoured.
CRovori::CRovori() : CBoss(kMethods, kStartHitPoints, kBossId, kStartX, kStartY) {
    angle = kPi / 2.0f;
    armour = 1;
    radius = kRadius;
    // The cannons start 180 pixels out to each side and 60 down. Either new may give null when the
    // pool is full.
    CRovori_ElimCannon* left = new CRovori_ElimCannon(this, kLeft, -kCannonHomeX, kCannonHomeY, 0.0f);
    CRovori_ElimCannon* right = new CRovori_ElimCannon(this, kRight, kCannonHomeX, kCannonHomeY, 0.0f);
    cannons[kLeft] = left;
    cannons[kRight] = right;
    regions[kLeftWing] = new CRovori_HitRegion(this, CRovori_HitRegion::kWing, kLeft);
    regions[kRightWing] = new CRovori_HitRegion(this, CRovori_HitRegion::kWing, kRight);
    // The body region is made with kLeft as its side.
    regions[kBodyRegion] = new CRovori_HitRegion(this, CRovori_HitRegion::kBody, kLeft);
    // A cannon that could not be made leaves its region nothing to pass on to:
    // the region is not made either.
    if (right) regions[kRightCannonRegion] = new CRovori_HitRegion(this, CRovori_HitRegion::kCannon, kRight, right);
    if (left) regions[kLeftCannonRegion] = new CRovori_HitRegion(this, CRovori_HitRegion::kCannon, kLeft, left);
    breakBonus = kBreakBonus;
    g_pGameSystem->bossHud.bossId = kBossId;
    // The last places are seeded with the home positions, so Defeat has a place for a blast even
    // if a cannon never updates.
    cannonLast[kLeft] = {x - kCannonHomeX, y + kCannonHomeY};
    cannonLast[kRight] = {x + kCannonHomeX, y + kCannonHomeY};
}

// side & 1 folds any int to a side: 2 gives the left cannon, 3 the right.
CRovori_ElimCannon* CRovori::Cannon(int side) const { return cannons[side & 1].Get(); }

CRovori_HitRegion* CRovori::HitRegion(int which) const {
    // An index outside the enum gives null, the same as a part that is gone.
    return which >= 0 && which < kRegionCount ? regions[which].Get() : nullptr;
}

void CRovori::MoveCannonsX(float dx) {
    for (int side = 0; side < 2; ++side) {
        if (CRovori_ElimCannon* cannon = Cannon(side)) cannon->offsetX += dx;
    }
}

// Each cannon's angle is set and UpdateGeometry is called before its offsets. The offset is a ±44
// arm rotated by a, plus the shift. Example: a = 0 and shift 10 give the left cannon (-34, 0) and
// the right one (54, 0).
void CRovori::SetCannonArms(float a, float shift) {
    for (int side = 0; side < 2; ++side) {
        CRovori_ElimCannon* cannon = Cannon(side);
        if (!cannon) continue;
        cannon->angle = a;
        cannon->UpdateGeometry();
        CVector2 arm = {side == kLeft ? -kArmLength : kArmLength, 0.0f};
        RotateVector(&arm, a);
        cannon->offsetX = arm.x + shift;
        cannon->offsetY = arm.y;
    }
}

bool CRovori::MethodTransition() {
    CGameSystem& game = *g_pGameSystem;
    // The clamp keeps the table index in 0..2 whatever methodsLeft holds.
    const int32_t which = methodsLeft < 0 ? 0 : methodsLeft > 2 ? 2 : methodsLeft;
    const TransitionSetup& setup = kTransitions[which];
    // The first step loads the row. A time limit of 0 keeps the previous one.
    if (transitionStep == 0) {
        attackClock = 0;
        methodFrames = 0;
        maxHp = setup.maxHp;
        transitionLength = setup.length;
        invulnerable = setup.invulnerable;
        if (setup.timeLimit > 0) timeLimit = setup.timeLimit;
        switch (methodsLeft) {
            case 2:
                Log("<Ophrys>\n");
                angle = kPi / 2.0f;
                methodNumber = 0;
                pattern = 0;
                break;
            // The cannon phase resets each cannon to angle 0 and clears the arm shift, pattern and
            // move target.
            case 1:
                new CEffectBase(kTransitionEffectKind, x, y, 0.0f);
                armour = 0;
                for (int side = 0; side < 2; ++side) {
                    if (CRovori_ElimCannon* cannon = Cannon(side)) {
                        cannon->angle = 0.0f;
                        cannon->UpdateGeometry();
                    }
                }
                armShift = 0.0f;
                pattern = 0;
                moveTargetX = moveTargetY = 0.0f;
                break;
            default:
                new CEffectBase(kTransitionEffectKind, x, y, 0.0f);
                armour = 0;
                break;
        }
    }
    if (methodsLeft == 2) {
        const int32_t len = transitionLength;
        // The intro lines fall at quarters of the length. With the approach's 20 steps, they come
        // at steps 5, 10, 15 and 19.
        const int32_t steps[] = {len / 4, len / 2, len * 3 / 4, len - 1};
        for (int i = 0; i < 4; ++i) {
            if (transitionStep == steps[i]) Log(kIntroLines[i]);
        }
    }
    // Every frame, velocity is the remaining distance to (400 − viewOffset, 100) divided by the
    // glide. Coming down from y = -500 with glide 10, the first vy is 60.
    vx = (kTopCentreX - game.viewOffset - x) / setup.glide;
    vy = (kTopCentreY - y) / setup.glide;
    // The gauge fills linearly over the transition, e.g. 5000 × 60 / 120 = 2500 at step 60. The
    // int64 product keeps maxHp × step from overflowing.
    hp = static_cast<int32_t>(static_cast<int64_t>(maxHp) * transitionStep / transitionLength);
    if (transitionLength < 5) transitionLength = 5;
    if (transitionStep == 0) {
        game.bossHud.maxHp = maxHp;
        game.bossHud.methodsLeft = methodsLeft;
    }
    // At kClearStep every bullet and enemy becomes an item. Enemies go through SetAlive, bullets
    // through the flag directly.
    if (transitionStep == kClearStep) {
        ClearBulletsToItemsKeepingAngles();
        CEIter it(&game.Pool(TaskPoolId::Enemies));
        while (CEnemyBase* enemy = it.Next()) {
            enemy->SetAlive(0);
            new CItem(enemy->GetX(), enemy->GetY(), enemy->GetAngle(), kItemSpeed, kItemValue);
        }
    }
    return true;
}

void CRovori::Move() {
    switch (methodsLeft) {
        case 2:
            // The first method eases to (400, 100) by a hundredth of the distance per frame.
            vx = (kTopCentreX - x) / 100.0f;
            vy = (kMoveY - y) / 100.0f;
            break;
        case 1: {
            const int32_t c = attackClock;
            if (c >= kDartFirst && c <= kDartLast) {
                // A dart to a new point every 70 frames, easing in between.
                if ((c - kDartPhase) % kDartPeriod == 0) {
                    moveTargetX = static_cast<float>(150 + GetRandom(500));
                    moveTargetY = static_cast<float>(50 + GetRandom(50));
                }
                vx = (moveTargetX - x) / 30.0f;
                vy = (moveTargetY - y) / 30.0f;
            } else {
                vx = (kTopCentreX - x) / 100.0f;
                vy = (kSecondMoveY - y) / 100.0f;
            }
            break;
        }
        // With no method left, the velocity is kept as it was.
        default: break;
    }
}

void CRovori::Attack() {
    if (methodsLeft == 2) FirstMethod();
    if (methodsLeft == 1) SecondMethod();
}

bool CRovori::Update() {
    CGameSystem& game = *g_pGameSystem;
    if (methodActive == 0) {
        MethodTransition();
        ++transitionStep;
        if (transitionStep >= transitionLength) {
            // The first method stops any BGM still playing and starts track 6.
            if (methodsLeft == 2) {
                // The boss's own music starts with its first method.
                if (game.bgm.current != CBgmTable::kNone && IsSoundPlaying(game.bgm.CurrentHandle()) == 1) {
                    StopSound(game.bgm.CurrentHandle());
                }
                game.bgm.Play(kTrack, 1);
            }
            StartMethod();
        }
    } else {
        Move();
        Attack();
        ++methodFrames;
        ++attackClock;
    }
    const CPlayer* player = game.player;
    // The reach is the body radius plus the player's hit radius, or 40 alone with no player.
    StepBodyFrame(kRadius + (player ? player->hitRadius : 0));

    // Only an active method with methods left can end here, by hp or by time, and at most one per
    // frame.
    if ((hp <= 0 || TimeIsUp()) && methodActive == 1 && methodsLeft > 0) {
        --methodsLeft;
        CloseMethod();
    }
    // defeatDelay counts 0 to 5 across frames; on the sixth update with no method left, Defeat
    // runs instead.
    if (methodsLeft <= 0) {
        if (defeatDelay >= kDefeatDelay) {
            Defeat();
            return false;
        }
        ++defeatDelay;
    }
    game.bossHud.hp = hp;
    game.bossHud.timeLeft = timeLimit - methodFrames;
    return true;
}

void CRovori::Defeat() {
    CGameSystem& game = *g_pGameSystem;
    StopSound(game.se.Handle(CSeTable::kBossHit));
    game.se.bossHitLoop = 0;
    // The defeat sequence is centred on the core, 41 pixels below the body's centre.
    StartBossDefeat(x, y + kCoreDrop, kBossId);
    // The cannons removed themselves frames ago: their last places were kept.
    for (const CVector2& at : cannonLast) new CEffect(kDefeatBlastKind, at.x, at.y, 0.0f);
    game.Pool(TaskPoolId::EnemyBullets).DeleteAll();
}

void CRovori::Draw(float v) {
    const ImageHandles& img = g_pGameSystem->images;
    // g swings about 163 by up to 96, one full cycle per 180 frames (2° a frame). It sets the
    // strength of the additive passes.
    const int g = static_cast<int>(SinF(static_cast<float>(methodFrames * 2 % 360) / 180.0f * kPi) * 96.0f + 163.0f);
    const int cx = TruncToInt32(x + v);
    const int cy = TruncToInt32(y);
    // The legs are mirrored: the left one is placed 50 left and turned by +wingAngle, the right
    // one 50 right, turned by −wingAngle, with one more flag.
    auto legs = [&](int cell) {
        DrawImageRotatedPivot(cx - kLegSpread, cy + kLegDrop, kLegPivotX, kLegPivotY, 1.0, wingAngle,
                              img.bossLeg[cell], 1);
        DrawImageRotatedPivot(cx + kLegSpread, cy + kLegDrop, kLegPivotX, kLegPivotY, 1.0, -wingAngle,
                              img.bossLeg[cell], 1, 1);
    };
    auto trunk = [&](int cell) {
        DrawImageRotated(cx, cy + kBottomDrop, 1.0, 0.0, img.bossBottom[cell], 1);
        DrawImageRotated(cx, cy + kCoreDropPx, 1.0, 0.0, img.bossCore[cell], 1);
        DrawImageRotated(cx, cy - kBodyRise, 1.0, 0.0, img.bossBody[cell], 1);
    };
    // The legs are drawn under the trunk. Each part draws cell 0 plainly, then cell 1 added at
    // strength g.
    legs(0);
    SetBlendMode(BLEND_ADD, g);
    legs(1);
    SetBlendMode(BLEND_NONE, 196);
    trunk(0);
    SetBlendMode(BLEND_ADD, g);
    trunk(1);
    // The blend mode is left at none for whatever draws next.
    SetBlendMode(BLEND_NONE, 196);
}
