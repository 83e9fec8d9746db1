// The method executor: refusals, the D.Prognosis release, payment, every
// method's own actions, and the running methods' frames (J.Driver's aim,
// D.Prognosis's field and end, M.Rejector's push).
#include <cstdint>

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "effects/effect3_base.h"
#include "effects/effect_base.h"
#include "effects/signs_and_fields.h"
#include "effects/particles.h"
#include "platform/platform.h"
#include "player/bullet_sweep.h"
#include "player/damage_fields.h"
#include "player/decoy.h"
#include "player/main_shots.h"
#include "player/method_weapons.h"
#include "player/player.h"
#include "player/player_sounds.h"
#include "player/shot_hits.h"
#include "player/warp_shot.h"
#include "player/wing.h"

namespace {

using namespace player_flags;

// Kind of the effect shown 60 pixels below the ship when a method is refused.
constexpr int32_t kRefusedKind = 13;
constexpr float kRefusedBelow = 60.0f;
constexpr int32_t kCutKind = 12;  // B.Blast cutting M.Rejector or D.Prognosis
// B.Blast's bomb and its effect appear 100 pixels above the ship.
constexpr int32_t kBlastKind = 23;
constexpr float kBlastAbove = 100.0f;
constexpr int32_t kTargetSignKind = 6;
// J.Driver's start effect appears at the old point. The end effect appears 50 pixels behind that
// point, against the warp direction.
constexpr int32_t kWarpStartKind = 19;
constexpr int32_t kWarpEndKind = 18;
constexpr float kWarpEndBack = 50.0f;
// J.Driver's warp point starts this far above the ship.
constexpr float kWarpAbove = 100.0f;
constexpr int32_t kSummonKind = 1004;
constexpr float kDecoyAhead = 60.0f;
// 270°, straight up on a screen whose y grows downward; the decoy sets off this way.
constexpr float kUpAngle = 3.0f * kPi / 2.0f;
// 150 pixels squared: launching a.seed cancels bullets within 150 pixels.
constexpr float kSeedClearSquared = 22500.0f;

constexpr int32_t kRejectorFrames = 240;
constexpr int32_t kPrognosisFrames = 360;

// J.Driver's warp point moves at the ship's speeds times three.
constexpr int16_t kAimSpeed = 3 * 8;
constexpr int16_t kAimSlowSpeed = 2 * 3;
constexpr float kSqrt2 = 1.4142135f;

// D.Prognosis's field.
constexpr float kFieldReachSquared = 90000.0f;
constexpr int32_t kFieldSlowDivisor = 4;
constexpr int32_t kFieldParticleKind = 4;
constexpr float kFieldParticleSpeed = 3.0f;
constexpr int32_t kFieldParticleLife = 8;
// Enemy missiles and ring bullets wear down quicker.
constexpr int32_t kMissileKind = 16;
constexpr int32_t kRingKind = 17;

// D.Prognosis's end: the bullets it turns back.
constexpr int32_t kTurnBackTypeBelow = 1008;
constexpr int32_t kTurnBackAgeAbove = 15;
constexpr double kTurnBackPower = 1.3;
constexpr float kTurnBackSpeed = 18.0f;
constexpr int32_t kTurnBackVariant = 2;
constexpr int32_t kAfterPrognosisInvulnerable = 30;

// M.Rejector's push field.
constexpr int32_t kRejectorParticleKind = 33;
constexpr int32_t kRejectorParticleLife = 20;
constexpr float kPushFar = 200.0f;
constexpr float kPushFarFactor = 0.03f;
constexpr float kPushNear = 0.2f;
constexpr float kPushFall = 0.17f;
// Bullets above the ship and within 30 pixels of its x on either side are pushed too.
constexpr float kPushColumn = 30.0f;
constexpr float kBeamHalfWidth = 40.0f;
constexpr float kBeamTurnSlow = 3.1415927f;
constexpr float kLeftBeamTurn = 3.3161259f;   // 190°
constexpr float kRightBeamTurn = 2.9670596f;  // 170°

CGameSystem& Game() { return *g_pGameSystem; }
void PlayEffect(int index) { Game().se.Play(index); }
void Say(const char* text) { Game().log.AddMessage(text); }
float Degrees(int degrees) { return static_cast<float>(degrees) / 180.0f * kPi; }

// The wing's beam origin; the ship's own point when the wing is missing.
CVector2 BeamOrigin(const CWing* wing, float x, float y) {
    return wing ? MakeVector2(wing->originX, wing->originY) : MakeVector2(x, y);
}

}  // namespace

// --- the executor ---------------------------------------------------------------------------

bool CPlayer::RefusedByState(int32_t id) const {
    // B.Blast is refused while a blast is active and 21 or more invulnerable frames remain, so at
    // 20 it may go again. M.Rejector and D.Prognosis exclude each other, A.Other waits while
    // kDecoy is set, a.seed waits while kSeedOpen is set, and Diruvirode needs eliminator stock.
    switch (id) {
        case METHOD_BLAST: return (stateFlags & kBomb) && invulnerableFrames >= 21;
        case METHOD_OTHER_RIGHT:
        case METHOD_OTHER_LEFT: return stateFlags & kDecoy;
        case METHOD_REJECTOR_RIGHT:
        case METHOD_REJECTOR_LEFT: return stateFlags & kPrognosis;
        case METHOD_PROGNOSIS: return stateFlags & kRejector;
        case METHOD_DIRUVIRODE: return Game().score.eliminatorStock == 0;
        case METHOD_SEED: return stateFlags & kSeedOpen;
        default: return false;
    }
}

int32_t CPlayer::ExecuteMethod(int32_t id) {
    // A tutorial line may name any number: one outside the table runs nothing.
    if (id <= METHOD_NONE || id >= kMethodCount) return 0;
    // A refusal by state plays the sound and shows the effect. A shortage of gauge or a running
    // cooldown, checked below, only plays the sound.
    if (RefusedByState(id)) {
        PlayEffect(se_ids::kCannotUse);
        new CEffectBase(kRefusedKind, x, y + kRefusedBelow, 0.0f);
        return 0;
    }
    // A second D.Prognosis, or a B.Blast while D.Prognosis runs, costs nothing and returns 0.
    // Released after 120 of 360 frames, prognosisElapsed is 120 and the turn-back factor is 3 +
    // 120 × 13 / 360 ≈ 7.33.
    if ((stateFlags & kPrognosis) && (id == METHOD_PROGNOSIS || id == METHOD_BLAST)) {
        // Released: it ends in the next update, turning back with the
        // factor of the frames it ran.
        prognosisElapsed = static_cast<int16_t>(kPrognosisFrames - methodTimer);
        shownMethodTimer = 1;
        methodTimer = 1;
        return 0;
    }
    const int32_t cost = recorder.CostOf(id);
    // cooldown must be exactly 0; any cooldown still running refuses every paid method.
    if (gauge < cost || cooldown != 0) {
        PlayEffect(se_ids::kCannotUse);
        return 0;
    }
    gauge -= cost;
    // Returns 1 only for a paid run. shownMethod takes RunMethod's result, which folds both sides
    // of M.Rejector and of A.Other into their right-side id.
    shownMethod = static_cast<int16_t>(RunMethod(id));
    return 1;
}

// Sets the timers; returns the method the HUD shows.
int32_t CPlayer::RunMethod(int32_t id) {
    CGameSystem& game = Game();
    const float x0 = x;
    const float y0 = y;
    switch (id) {
        case METHOD_REJECTOR_RIGHT:
        case METHOD_REJECTOR_LEFT:
            // This adds to invulnerableFrames, unlike the methods here that set it outright.
            invulnerableFrames += 5;
            cooldown = 5;
            StartMethodPose(kRejectorFrames);
            stateFlags |= kRejector;
            shownMethodTimer = kRejectorFrames;
            methodTimer = kRejectorFrames;
            Say("M.Rejector \\2\\3\\6");
            PlayEffect(se_ids::kRejector);
            if (game.stageNo == 5) recorder.followUpMode = FOLLOW_UP_CANNON;
            return METHOD_REJECTOR_RIGHT;
        case METHOD_CHASER:
            // Chaser, stinger and d.scissors leave no cooldown.
            cooldown = 0;
            shownMethodTimer = 30;
            StartMethodPose(30);
            LaunchHomingLasers(PlanChaserLasers(x0, y0));
            PlayEffect(se_ids::kHoming);
            Say("chaser \\2\\2");
            recorder.followUpMode = FOLLOW_UP_STINGER;
            return id;
        case METHOD_DRIVER_AIM:
            StartMethodPose(120);
            // The aim starts 100 pixels above the ship, and DrawWarpCursor shows it while
            // FOLLOW_UP_AIMING is set.
            warpX = x0;
            warpY = y0 - kWarpAbove;
            recorder.followUpMode = FOLLOW_UP_AIMING;
            invulnerableFrames = 30;
            shownMethodTimer = 120;
            return id;
        case METHOD_OTHER_RIGHT:
        case METHOD_OTHER_LEFT:
            invulnerableFrames = 20;
            // The decoy starts 60 pixels above the ship heading up, with this ship passed as its
            // owner.
            new CDecoy(x0, y0 - kDecoyAhead, 0.0f, kUpAngle, this);
            Say("A.Other \\6\\2\\3");
            cooldown = 20;
            StartMethodPose(60);
            shownMethodTimer = 420;
            return METHOD_OTHER_RIGHT;
        case METHOD_SCISSORS:
            LaunchScissors(*this);
            Say("d.scissors \\8\\8");
            cooldown = 0;
            StartMethodPose(30);
            shownMethodTimer = 30;
            recorder.followUpMode = FOLLOW_UP_SCISSORS;
            return id;
        case METHOD_BLAST: RunBlast(); return id;
        case METHOD_DIRUVIRODE:
            // Diruvirode spends one eliminator stock and the whole gauge. kTransform asks for the
            // form, and this method sets no cooldown or pose.
            --game.score.eliminatorStock;
            stateFlags |= kTransform;
            new CEffect3Base(kSummonKind, 0.0f, 0.0f, 0.0f, 0, 0);
            gauge = 0;
            return id;
        case METHOD_STINGER: {
            shownMethodTimer = 40;
            invulnerableFrames = 30;
            cooldown = 0;
            StartMethodPose(30);
            Say("stinger \\2\\2+1");
            recorder.followUpMode = FOLLOW_UP_SEED;
            const CVector2 target = StingerTarget(x0, y0);
            new CEffectBase(kTargetSignKind, target.x, target.y, 0.0f);
            LaunchMissiles(PlanStingerMissiles(x0, y0, target));
            PlayEffect(se_ids::kMissile);
            return id;
        }
        case METHOD_SEED:
            cooldown = 20;
            shownMethodTimer = 45;
            StartMethodPose(60);
            Say("bit \\2\\2+2");
            CancelBulletsNear(x0, y0, kSeedClearSquared);
            // The flag is cleared by the bits themselves: without a bit out
            // nothing would ever clear it, so it is set only for bits made.
            if (LaunchSeedBits(PlanSeedBits(x0, y0)) > 0) stateFlags |= kSeedOpen;
            return id;
        case METHOD_DRIVER_WARP: RunWarp(); return id;
        case METHOD_PROGNOSIS:
            Say("D.Prognosis \\8\\2");
            invulnerableFrames = 20;
            stateFlags |= kPrognosis;
            shownMethodTimer = kPrognosisFrames;
            methodTimer = kPrognosisFrames;
            cooldown = 30;
            StartMethodPose(60);
            // Reset so that a full run, ended by its timer, turns bullets back with factor 3.
            prognosisElapsed = 0;
            new CPredictEffect();
            PlayEffect(se_ids::kPrognosis);
            return id;
        case METHOD_SCISSORS_PLUS:
            LaunchScissorsPlus(*this);
            Say("d.scissors +1");
            cooldown = 20;
            shownMethodTimer = 45;
            StartMethodPose(30);
            return id;
        case METHOD_CANNON:
            // A running M.Rejector ends at once here, without the cancel of nearly still bullets
            // that RunRejectorField does when its timer runs out.
            if (stateFlags & kRejector) {
                methodTimer = 0;
                stateFlags &= ~kRejector;
            }
            LaunchCannon(x0, y0);
            invulnerableFrames = 40;
            cooldown = 30;
            StartMethodPose(60);
            return id;
        default: return id;
    }
}

void CPlayer::RunBlast() {
    // The flash sound is started only when it is not already playing.
    if (IsSoundPlaying(Game().se.Handle(se_ids::kBombFlash)) != 1) PlayEffect(se_ids::kBombFlash);
    invulnerableFrames = 100;
    Say("B.blast");
    // B.Blast cuts M.Rejector or D.Prognosis short. D.Prognosis then ends without turning any
    // bullet back, because its flag is gone before EndPrognosis could see it.
    if (stateFlags & (kRejector | kPrognosis)) {
        methodTimer = 0;
        stateFlags &= ~(kRejector | kPrognosis);
        new CEffectBase(kCutKind, x, y + kRefusedBelow, 0.0f);
    }
    new CPlayerBomb(x, y - kBlastAbove);
    new CEffectBase(kBlastKind, x, y - kBlastAbove, 0.0f);
    stateFlags |= kBomb;
    shownMethodTimer = 60;
    cooldown = 30;
    StartMethodPose(60);
}

void CPlayer::RunWarp() {
    StartMethodPose(10);
    cooldown = 20;
    Say("J.Driver \\4\\1\\2\\3\\6");
    // Distance and angle from the ship to the warp point, taken before the ship jumps. For d =
    // 300, the shot's last argument is 6 + 4 = 10 and the field's is 24 - 6 = 18.
    const float dx = warpX - x;
    const float dy = warpY - y;
    const float d = SqrtF(dx * dx + dy * dy);
    const float theta = Atan2F(dy, dx);
    invulnerableFrames = 90;
    new CEffectBase(kWarpStartKind, x, y, theta);
    new CWarpShot(x, y, d, theta, d / 50.0f + 4.0f);
    new CEffectBase(kWarpEndKind, x + kWarpEndBack * CosF(theta + kPi), y + kWarpEndBack * SinF(theta + kPi), theta);
    // The jump comes only after the shot and both effects have been placed from the old point.
    x = warpX;
    y = warpY;
    new CDamageField(this, 24.0f - d / 50.0f);
    PlayEffect(se_ids::kSlash);
    shownMethodTimer = 45;
}

// --- J.Driver's aim ------------------------------------------------------------------------

void CPlayer::MoveWarpPoint() {
    CGameSystem& game = Game();
    CInput& input = game.input;
    // The point moves only while cooldown is 0, through the ship's own Move at the aim speeds.
    if (cooldown == 0) {
        speed = input.Held(BUTTON_SLOW) ? kAimSlowSpeed : kAimSpeed;
        Move(&warpX, &warpY);
        // The view follows the point: warpX 400 gives offset 0, and 625 gives -100. The point is
        // then held at 200..600 on screen and at 20..580 in height.
        game.viewOffset = static_cast<float>((400.0 - warpX) / 225.0 * 100.0);
        const float view = game.viewOffset;
        if (view + warpX < 200.0f) warpX = 200.0f - view;
        if (view + warpX > 600.0f) warpX = 600.0f - view;
        if (warpY > 580.0f) warpY = 580.0f;
        if (warpY < 20.0f) warpY = 20.0f;
    }
    // For the rest of the ship's frame only the command and shot keys count,
    // so the ship neither moves nor works its shield. The counts are put
    // back when the frame ends (RestoreAimHolds): a key held through the aim
    // does not read as newly pressed once it is over.
    for (int b = 0; b < GAME_BUTTON_COUNT; ++b) {
        // All counts are saved, though only the keys other than command and shot are zeroed and
        // later put back.
        aimHeldCounts_[b] = input.Hold(b);
        if (b != BUTTON_COMMAND && b != BUTTON_SHOT) input.SetHold(b, 0);
    }
    aimHoldsSaved_ = true;
}

void CPlayer::RestoreAimHolds() {
    // Does nothing unless MoveWarpPoint saved the counts. The command and shot keys keep their
    // current counts.
    if (!aimHoldsSaved_) return;
    CInput& input = Game().input;
    for (int b = 0; b < GAME_BUTTON_COUNT; ++b) {
        if (b != BUTTON_COMMAND && b != BUTTON_SHOT) input.SetHold(b, aimHeldCounts_[b]);
    }
    aimHoldsSaved_ = false;
}

// --- D.Prognosis's field --------------------------------------------------------------------

void CPlayer::ApplyBulletFields() {
    CGameSystem& game = Game();
    // Centred on the game's ship when there is one, and on this object otherwise.
    const CPlayer* ship = game.player ? game.player : this;
    const float px = ship->x;
    const float py = ship->y;
    // Bullets are slowed on every call, but enemies are hit only on every third frame.
    SlowBulletsNear(px, py, kFieldReachSquared, kFieldSlowDivisor);
    const int32_t frame = game.fps.frameCount;
    if (frame % 3 != 0) return;
    ForEachEnteredEnemy([&](CEnemyBase* enemy) {
        if (SquaredDistance(enemy->GetX(), enemy->GetY(), px, py) >= kFieldReachSquared) return;
        // Missiles and ring bullets take a hit every third frame. Other enemies are hit only when
        // the frame is also a multiple of 4, so every 12th frame, each time with a particle at a
        // random angle.
        if (enemy->kind == kMissileKind || enemy->kind == kRingKind) {
            enemy->Damage(-2, 2.0f);
        } else if (frame % 4 == 0) {
            enemy->Damage(-1, 4.0f);
            new CParticle2(kFieldParticleKind, enemy->GetX(), enemy->GetY(), kFieldParticleSpeed,
                           Degrees(GetRandom(360)), kFieldParticleLife, 255, 255);
        }
    });
}

// --- the timed methods -------------------------------------------------------------------------

void CPlayer::RunTimedMethods() {
    if (stateFlags & kRejector) RunRejectorField();
    // D.Prognosis ends once methodTimer is 0 while its flag is still set; a release sets the timer
    // to 1 for this.
    if (methodTimer == 0 && (stateFlags & kPrognosis)) EndPrognosis();
}

// Pushes one bullet up by f and turns it along its new course.
static void PushUp(CBulletBase* bullet, float shipAngle, float f) {
    bullet->SetVX(bullet->vx + CosF(shipAngle) * f);
    bullet->SetVY(bullet->vy + SinF(shipAngle) * f);
    bullet->SetAngle(Atan2F(bullet->vy, bullet->vx));
}

// Whether the bullet lies in the beam of a wing: its offset from the beam
// origin, turned, within 40 pixels across and beyond it.
static bool InBeam(CVector2 origin, float turn, const CBulletBase* bullet) {
    CVector2 v = MakeVector2(bullet->x - origin.x, bullet->y - origin.y);
    RotateVector(&v, turn);
    return -kBeamHalfWidth < v.x && v.x < kBeamHalfWidth && v.y > 0.0f;
}

void CPlayer::RunRejectorField() {
    const bool slow = Game().input.Held(BUTTON_SLOW);
    const CVector2 left = BeamOrigin(LeftWing(), x, y);
    const CVector2 right = BeamOrigin(RightWing(), x, y);
    // Each beam origin gives off one particle per frame, at a random speed and heading.
    for (const CVector2& origin : {left, right}) {
        new CParticle2(kRejectorParticleKind, origin.x, origin.y, static_cast<float>(5 + GetRandom(5)),
                       Degrees(45 + GetRandom(90)), kRejectorParticleLife, 255, 255);
    }
    // The slow key sets both beams to 180°.
    const float leftTurn = slow ? kBeamTurnSlow : kLeftBeamTurn;
    const float rightTurn = slow ? kBeamTurnSlow : kRightBeamTurn;
    ForEachBullet([&](CBulletBase* bullet) {
        const float h = y - bullet->y;
        // Bullets close above the ship are pushed hardest.
        const float f = h >= kPushFar ? kPushFarFactor : kPushNear - h / kPushFar * kPushFall;
        // A bullet inside the column and a beam, or inside both beams, is pushed once for each.
        if (x - kPushColumn < bullet->x && bullet->x < x + kPushColumn && bullet->y < y) PushUp(bullet, angle, f);
        if (InBeam(left, leftTurn, bullet)) PushUp(bullet, angle, f);
        if (InBeam(right, rightTurn, bullet)) PushUp(bullet, angle, f);
    });
    // On its last frame the flag is cleared, and bullets left nearly still, with both speed
    // components under 1, are cancelled.
    if (methodTimer != 0) return;
    stateFlags &= ~kRejector;
    ForEachBullet([](CBulletBase* bullet) {
        if (std::fabs(bullet->vx) < 1.0f && std::fabs(bullet->vy) < 1.0f) CancelBullet(bullet);
    });
}

float CPlayer::TurnBackScoreFactor() const {
    // After a full run prognosisElapsed stays 0, which gives 3. A release after 180 frames gives 3
    // + 6.5 = 9.5.
    return 3.0f + static_cast<float>(prognosisElapsed) * 13.0f / static_cast<float>(kPrognosisFrames);
}

void CPlayer::EndPrognosis() {
    stateFlags &= ~kPrognosis;
    // This sets the frames rather than adding to them, so 30 frames follow whatever was left.
    invulnerableFrames = kAfterPrognosisInvulnerable;
    const float factor = TurnBackScoreFactor();
    ForEachBullet([&](CBulletBase* bullet) {
        if (SquaredDistance(bullet->x, bullet->y, x, y) >= kFieldReachSquared) return;
        if (bullet->type >= kTurnBackTypeBelow || bullet->age <= kTurnBackAgeAbove) return;
        // The bullet is killed, and a CShot takes its place heading the opposite way, carrying the
        // turn-back factor.
        bullet->SetAlive(0);
        new CShot(bullet->x, bullet->y, kTurnBackSpeed, bullet->angle + kPi,
                  static_cast<int32_t>(bullet->damage * kTurnBackPower), factor, kTurnBackVariant);
    });
}
