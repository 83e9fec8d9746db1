// One frame of the ship: entry, speeds, the command field, movement, the
// shield button, the view, shooting, the command input, the transformation,
// the shield's regeneration, invulnerability and the hit sequence.
#include <cstdint>
#include <limits>

#include "core/game_system.h"
#include "effects/effect3_base.h"
#include "effects/effect_base.h"
#include "effects/scripted_explosions.h"
#include "player/bullet_sweep.h"
#include "player/eliminator.h"
#include "player/player.h"
#include "player/player_sounds.h"
#include "player/wing.h"

namespace {

// The entry: the plain one rises during frames 120..140 and hands over at
// 160; the short one rises during frames 0..20 and hands over at 20.
constexpr float kEntryX = 400.0f;
constexpr float kEntryY = 700.0f;
constexpr float kEntryRise = 10.0f;
constexpr int32_t kEntryRiseFirst = 120;
constexpr int32_t kEntryRiseLast = 140;
constexpr int32_t kEntryEnd = 160;
constexpr int32_t kShortEntryEnd = 20;
constexpr float kEntryFlashAngle = 3.1415927f / 180.0f;

constexpr int32_t kAutoSlowShotFrames = 60;
constexpr float kSlowGlowStep = 0.05f;
constexpr float kSlowGlowMax = 0.5f;

// Speeds in pixels per frame.
constexpr int16_t kSpeedStill = 0;
constexpr int16_t kSpeedCommand = 1;
constexpr int16_t kSpeedSlow = 3;
constexpr int16_t kSpeedNormal = 8;
constexpr float kSqrt2 = 1.4142135f;

// The command field slows the bullets around the ship: its radius grows by 10
// pixels a frame of holding, up to 100.
constexpr int32_t kFieldGrowth = 10;
constexpr int32_t kFieldMaxRadius = 100;
constexpr int32_t kFieldSlowDivisor = 6;
constexpr int32_t kDrainedRecoveryUnits = 20;

// The shield button's modes.
constexpr int32_t kShieldSwitch = 0;
constexpr int32_t kShieldPushOn = 1;
constexpr int32_t kShieldPushOff = 2;
constexpr int8_t kShieldButtonLastStep = 8;  // the button works while hitStep is below

// Screen bounds of the ship; x is held on screen through the view offset.
constexpr float kScreenLeft = 200.0f;
constexpr float kScreenRight = 600.0f;
constexpr float kTop = 20.0f;
constexpr float kBottom = 580.0f;

// Holding command drains a unit every 4 frames once held longer than 60.
constexpr int32_t kDrainAfter = 60;
constexpr int32_t kDrainEvery = 4;

constexpr int32_t kRegenClosedEvery = 20;
constexpr int32_t kRegenOpenEvery = 60;
constexpr int32_t kShieldRestoredAt = 50;

// Invulnerability clears the bullets within 50 pixels.
constexpr float kClearRadiusSquared = 2500.0f;

// The hit sequence.
constexpr int8_t kCancelWindowLast = 8;
constexpr int8_t kExplosionStep = 9;
constexpr int8_t kMissStep = 22;
constexpr int32_t kHitInvulnerable = 30;
constexpr int32_t kExplosionKind = 1001;
constexpr int32_t kExplosionFrames = 28;

CGameSystem& Game() { return *g_pGameSystem; }
CInput& Input() { return g_pGameSystem->input; }
bool Held(int button) { return Input().Held(button); }
int Option(int field) { return Game().options.field[field]; }

}  // namespace

bool CPlayer::Update() {
    if (Option(cfg::kGaugeCheat) == 1) AddGaugePoints(77);
    AdvancePose();
    if (!controlStarted) return RunEntry();
    ApplySlowAndSpeed();
    if (recorder.followUpMode == FOLLOW_UP_AIMING) MoveWarpPoint();
    ApplyCommandField();
    if (hitStep == 0) Move(&x, &y);
    ApplyShieldButton();
    if (recorder.followUpMode != FOLLOW_UP_AIMING) UpdateViewAndClamp();
    if (cooldown == 0 && hitStep == 0 && recorder.followUpMode != FOLLOW_UP_AIMING) Shoot();
    if (!(stateFlags & player_flags::kDrained)) RunCommandInput();
    if ((stateFlags & player_flags::kTransform) && Transform()) {
        RestoreAimHolds();
        return false;
    }
    if (cooldown > 0) --cooldown;
    if (shownMethodTimer > 0 && --shownMethodTimer == 0) shownMethod = 0;
    RegenerateShield();
    if (guardFlash > 0) --guardFlash;
    RunInvulnerability();
    if (methodTimer > 0) {
        --methodTimer;
        RunTimedMethods();
    }
    if (hitStep > 0) RunHitSequence();
    RestoreAimHolds();
    return true;
}

bool CPlayer::RunEntry() {
    const bool welcome = stateFlags & player_flags::kWelcomeEntry;
    const bool shortEntry = stateFlags & player_flags::kShortEntry;
    if (entryFrame == 0) {
        x = kEntryX;
        y = kEntryY;
        if (welcome) Game().log.AddMessage("welcome to\norbalune!");
    }
    if ((entryFrame >= kEntryRiseFirst && entryFrame <= kEntryRiseLast) || (shortEntry && entryFrame <= kShortEntryEnd)) {
        y -= kEntryRise;
    }
    if (entryFrame == kEntryEnd) new CEffect(4013, x, y, kEntryFlashAngle);
    if (entryFrame >= kEntryEnd || (shortEntry && entryFrame >= kShortEntryEnd)) {
        controlStarted = 1;
        if (welcome) Game().log.AddMessage("log in...");
    }
    ++entryFrame;
    return true;
}

void CPlayer::ApplySlowAndSpeed() {
    CInput& input = Input();
    // Shot held long enough counts as slow for the rest of the frame.
    if (Option(cfg::kAutoSlow) != 0 && input.Hold(BUTTON_SHOT) >= kAutoSlowShotFrames) {
        input.SetHold(BUTTON_SLOW, input.Hold(BUTTON_SLOW) + 1);
    }
    const bool slow = input.Held(BUTTON_SLOW);
    const bool command = input.Held(BUTTON_COMMAND);
    if (slow) {
        slowGlow += kSlowGlowStep;
        if (slowGlow > kSlowGlowMax) slowGlow = kSlowGlowMax;
    } else {
        slowGlow -= kSlowGlowStep;
        if (slowGlow < 0.0f) slowGlow = 0.0f;
    }
    if (slow && command) {
        speed = kSpeedStill;
        if (pose == 0) bankCounter = 0;
    } else if (command) {
        speed = kSpeedCommand;
    } else if (slow) {
        speed = kSpeedSlow;
    } else {
        speed = kSpeedNormal;
    }
}

void CPlayer::ApplyCommandField() {
    if (stateFlags & player_flags::kPrognosis) {
        ApplyBulletFields();
        return;
    }
    const int count = Input().Hold(BUTTON_COMMAND);
    if (count <= 0 || gauge <= 0) return;
    if (!(stateFlags & player_flags::kDrained)) {
        const float r = static_cast<float>(count < kFieldMaxRadius / kFieldGrowth ? kFieldGrowth * count : kFieldMaxRadius);
        SlowBulletsNear(x, y, r * r, kFieldSlowDivisor);
    } else if (gauge >= kDrainedRecoveryUnits) {
        stateFlags &= ~player_flags::kDrained;
    }
}

// Banking runs only in pose 0; a bank that starts a roll stops it at once.
void CPlayer::Move(float* px, float* py) {
    const bool up = Held(BUTTON_UP);
    const bool down = Held(BUTTON_DOWN);
    const bool left = Held(BUTTON_LEFT);
    const bool right = Held(BUTTON_RIGHT);
    if ((left || right) && (up || down)) {
        // Left and right together cancel; both bank, right first.
        const float step = speed / kSqrt2;
        if (right) {
            *px += step;
            if (pose == 0) BankRight();
        }
        if (left) {
            *px -= step;
            if (pose == 0) BankLeft();
        }
        if (down) *py += step;
        if (up) *py -= step;
        return;
    }
    if (right) {
        *px += speed;
        if (pose == 0) BankRight();
    } else if (left) {
        *px -= speed;
        if (pose == 0) BankLeft();
    }
    if (down) {
        *py += speed;
    } else if (up) {
        *py -= speed;
    }
    if (pose != 0) return;
    if (!left && !right) bankCounter /= 3;
    if (bankTimer > 0) --bankTimer;
    if (bankTimer < 0) ++bankTimer;
}

void CPlayer::BankRight() {
    if (bankCounter >= 0 && bankTimer >= 0) {
        ++bankCounter;
        bankTimer = 6;
    } else if (speed < kSpeedNormal) {
        bankCounter = 0;
    } else {
        pose = 1;  // a roll out of the left bank
        bankTimer = 0;
        bankCounter = -18;
    }
}

void CPlayer::BankLeft() {
    if (bankCounter <= 0 && bankTimer <= 0) {
        --bankCounter;
        bankTimer = -6;
    } else if (speed < kSpeedNormal) {
        bankCounter = -1;
    } else {
        pose = 1;  // a roll out of the right bank
        bankTimer = 0;
        bankCounter = 18;
    }
}

void CPlayer::OpenShield() {
    Game().se.Play(se_ids::kShieldOn);
    shieldOpen = 1;
}

void CPlayer::CloseShield() {
    Game().se.Play(se_ids::kShieldOff);
    shieldOpen = 0;
}

void CPlayer::ApplyShieldButton() {
    const CInput& input = Input();
    const bool usable = !(stateFlags & player_flags::kShieldBroken) && hitStep < kShieldButtonLastStep;
    switch (Option(cfg::kShieldButton)) {
        case kShieldSwitch:
            if (input.Pressed(BUTTON_SHIELD) && usable) {
                if (shieldOpen) {
                    CloseShield();
                } else {
                    OpenShield();
                }
            }
            break;
        case kShieldPushOn:
            if (input.Held(BUTTON_SHIELD) && usable) {
                if (!shieldOpen) OpenShield();
            } else if (shieldOpen) {
                CloseShield();
            }
            break;
        case kShieldPushOff:
            if (!input.Held(BUTTON_SHIELD) && usable) {
                if (!shieldOpen) OpenShield();
            } else if ((input.Held(BUTTON_SHIELD) || (stateFlags & player_flags::kShieldBroken)) && shieldOpen) {
                CloseShield();
            }
            break;
        default:
            break;
    }
}

void CPlayer::UpdateViewAndClamp() {
    CGameSystem& game = Game();
    if (!game.viewLock) game.viewOffset = static_cast<float>((400.0 - x) / 225.0 * 100.0);
    const float view = game.viewOffset;
    if (view + x < kScreenLeft) x = kScreenLeft - view;
    if (view + x > kScreenRight) x = kScreenRight - view;
    if (y > kBottom) y = kBottom;
    if (y < kTop) y = kTop;
}

void CPlayer::StartRecording() { recorder.Start(recorder.ReadDirections()); }

void CPlayer::RunCommandInput() {
    const CInput& input = Input();
    const bool command = input.Held(BUTTON_COMMAND);
    const bool aiming = recorder.followUpMode == FOLLOW_UP_AIMING;
    if (command && !aiming) {
        ++commandHoldFrames;
        if (commandHoldFrames > kDrainAfter && commandHoldFrames % kDrainEvery == 0 && --gauge <= 0) {
            gauge = 0;
            stateFlags |= player_flags::kDrained;
            recorder.followUpMode = FOLLOW_UP_NONE;
        }
    } else {
        commandHoldFrames = 0;
    }
    if (input.Pressed(BUTTON_COMMAND) && hitStep == 0) StartRecording();
    if (!recorder.Record() || hitStep != 0) return;
    recorder.active = 0;
    if (!command && recorder.followUpMode != FOLLOW_UP_AIMING) {
        recorder.followUpMode = FOLLOW_UP_NONE;  // released before the shot: dropped
        return;
    }
    const int32_t method = recorder.Match();
    if (method != 0 && ExecuteMethod(method)) commandHoldFrames = 0;
    if (command) {
        StartRecording();
    } else {
        recorder.followUpMode = FOLLOW_UP_NONE;
    }
}

// The wings go first, which leaves room in the pool for the form and its
// arms even while a decoy is out. True when the form took the ship's place:
// the update then returns false and the pool destroys the ship.
bool CPlayer::Transform() {
    CGameSystem& game = Game();
    if (CWing* wing = LeftWing()) delete wing;
    if (CWing* wing = RightWing()) delete wing;
    CPEliminator* form = new CPEliminator(*this);
    if (!form) {
        // No node for the form: the ship flies on without its wings.
        stateFlags &= ~player_flags::kTransform;
        return false;
    }
    game.player = form;
    game.Pool(TaskPoolId::PlayerShots).DeleteAll();
    return true;
}

void CPlayer::RegenerateShield() {
    CGameSystem& game = Game();
    const int32_t frame = game.fps.frameCount;
    if (shieldEnergy < kShieldFull && frame % (shieldOpen ? kRegenOpenEvery : kRegenClosedEvery) == 0) ++shieldEnergy;
    if ((stateFlags & player_flags::kShieldBroken) && shieldEnergy >= kShieldRestoredAt) {
        stateFlags &= ~player_flags::kShieldBroken;
        game.log.AddMessage("shield\n restored");
        game.se.Play(se_ids::kShieldRecovered);
        shieldOpen = 1;
        new CEffectBase(17, x, y, 0.0f);
    }
    if ((stateFlags & player_flags::kAutoBombUsed) && shieldEnergy == kShieldFull) {
        stateFlags &= ~player_flags::kAutoBombUsed;
        game.log.AddMessage("auto bomb\nsystem\n restored");
        game.se.Play(se_ids::kShieldRecovered);
        new CEffectBase(17, x, y, 0.0f);
    }
}

void CPlayer::RunInvulnerability() {
    if (invulnerableFrames <= 0) return;
    if (--invulnerableFrames <= 1) stateFlags &= ~player_flags::kBomb;
    CancelBulletsNear(x, y, kClearRadiusSquared);
}

void CPlayer::RunHitSequence() {
    CGameSystem& game = Game();
    // After the miss it only keeps counting, and stops short of wrapping.
    if (hitStep < INT8_MAX) ++hitStep;
    if (hitStep <= kCancelWindowLast) {
        // Opening the shield in the window turns the hit into a guard.
        if (shieldOpen) {
            OnDamage(hitDamage);
            hitStep = 0;
            hitDamage = 0;
            game.se.Play(se_ids::kShieldRelease);
            game.log.AddMessage("hit cancel");
        }
        if (invulnerableFrames > hitStep) {
            hitStep = 0;
            game.se.Play(se_ids::kShieldRelease);
            game.log.AddMessage("hit cancel");
        }
        return;
    }
    if (hitStep == kExplosionStep) {
        if (game.stageNo == 0 || Option(cfg::kNoMiss) == 1) {
            game.log.AddMessage("HIT");
            hitStep = 0;
            invulnerableFrames = kHitInvulnerable;
        } else {
            new CEffect3Base(kExplosionKind, x, y, 0.0f, kExplosionFrames, 0);
        }
        game.se.Play(se_ids::kShipExplosion);
        return;
    }
    if (hitStep == kMissStep) {
        game.playerHitInMethod = 1;
        game.log.AddMessage("!!Hit!!");
        if (Option(cfg::kNoMiss) != 1) {
            // A resumed run takes its misses from the suspend save, which
            // may hold any number: the count stops at its limit.
            if (game.missCount < std::numeric_limits<int32_t>::max()) ++game.missCount;
            game.gameOver = 1;
        }
    }
}
