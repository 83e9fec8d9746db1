/*
 * Runs the stage-2 boss. Update alternates transition frames, driven by kTransitions for the
 * methods left, with method frames (Move and Attack), then runs StepBodyFrame. Methods 5 to 2
 * cycle back to kMethods when they end; only ForcedSwitch, triggered by a frame count or by the
 * music's sample position, reaches method 1, which slides the body in, starts the boss background
 * and unfolds the arms. Once methodsLeft reaches 0, defeatCounter counts up to kDefeatDelay, and
 * then Defeat clears bullets and enemies and starts either the second form or the defeat sequence.
 * Draw lays out the body from layered images, with the arms following the transition's progress.
 */
#include "bosses/c2_boss.h"

#include <algorithm>
#include <cmath>

#include "backgrounds/stage2_boss_background.h"
#include "bosses/c2_boss_foot.h"
#include "core/game_system.h"
#include "core/math_helpers.h"
#include "effects/boss_defeat.h"
#include "effects/effect2_base.h"
#include "effects/effect3_base.h"
#include "effects/effect_base.h"
#include "platform/platform.h"
#include "player/player.h"
#include "player/shot_base.h"
#include "stage/enemy_base.h"

namespace {

constexpr int32_t kStartHitPoints = 100;
constexpr float kStartX = 400.0f;
constexpr float kStartY = -300.0f;
constexpr float kCentreX = 400.0f;
constexpr int32_t kLastTimeLimit = 5460;
constexpr int kShieldReleaseSound = 3;
constexpr int kShapeChangeSound = 37;
constexpr int kShotHitSound = 30;
constexpr int32_t kDefeatType = 2;
constexpr int32_t kSecondFormExplosion = 6;
constexpr int32_t kParticleKindFirst = 3000, kParticleKindLast = 4000;  // exclusive
constexpr int64_t kSecondFormStep = 10000000;
constexpr int32_t kSecondFormParts = 6;

// By methods left 0 to 5. The last method (1) slides in instead of gliding.
constexpr C2BossTransition kTransitions[] = {
    {1, 120, 240, C2Boss::kKeep, 0, 200.0f, 100.0f, 200},
    {5500, 30, 120, kLastTimeLimit, 1, 80.0f, 1.0f, 80},
    {3500, 60, 30, C2Boss::kBudgetLeft, 1, 100.0f, 100.0f, 100},
    {1500, 35, 180, C2Boss::kBudgetLeft, 1, 0.0f, 100.0f, 100},
    {4000, 120, 120, C2Boss::kBudgetLeft, 1, 100.0f, 20.0f, 150},
    {2500, 120, 120, C2Boss::kBudget, 1, 150.0f, 100.0f, 150},
};

// The last method's entry slide ends here, without the view offset.
constexpr float kSlideEndX = 400.0f;
constexpr float kSlideEndY = 80.0f;

// Movement.
constexpr int32_t kPickEvery = 200;
constexpr float kHopTop = 160.0f;
constexpr int32_t kHopFrames = 25;
constexpr int32_t kSwayPeriod = 300, kSwayFrames = 30;

// Drawing: the arms' places from the centre.
constexpr float kFoldedX = 80.0f, kFoldedY = -6.0f;
constexpr float kUnfoldedX = 40.0f, kUnfoldedY = 120.0f;

void Log(const char* text) { g_pGameSystem->log.AddMessage(text); }
float Rad(float degrees) { return degrees * kPi / 180.0f; }

}  // namespace

const C2BossTransition& C2Boss::TransitionFor(int32_t methods) {
    // Clamping sends −1 to row 0 and anything above kMethods to the last row, so the index stays
    // inside the table.
    return kTransitions[std::clamp(methods, 0, kMethods)];
}

int64_t C2Boss::MusicPosition() {
    const int handle = g_pGameSystem->bgm.CurrentHandle();
    // A negative music handle is read as handle 0.
    return GetSoundPositionSamples(handle < 0 ? 0 : handle);
}

bool C2Boss::SecondFormFollows(int32_t brokenParts, int64_t score) {
    // The second form needs at least 6 broken parts and a score of at least (10 − parts) ×
    // 10,000,000: 6 parts need 40,000,000 and 8 need 20,000,000. From 10 parts on the need is 0.
    if (brokenParts < kSecondFormParts) return false;
    const int64_t need = std::max<int64_t>(0, (10 - static_cast<int64_t>(brokenParts)) * kSecondFormStep);
    return score >= need;
}

// The claw point lies clawDistance from the centre along angle ± clawHalfAngle degrees. side −1 or
// 1 picks the side, and 0 would give the axis itself.
float C2Boss::ClawDX(int side) const { return clawDistance * CosF(angle + side * Rad(clawHalfAngle)); }
float C2Boss::ClawDY(int side) const { return clawDistance * SinF(angle + side * Rad(clawHalfAngle)); }

C2Boss::C2Boss() : CBoss(kMethods, kStartHitPoints, kBossId, kStartX, kStartY) {
    armour = 1;
    breakBonus = kBreakBonus;
    radius = kRadius;
    // A foot whose node is missing is left out.
    for (int32_t i = 0; i < kFeet; ++i) new C2BossFoot(this, C2BossFoot::kFoot, i);
    vx = vy = 0.0f;
    // π/2 points down the screen. Draw turns the head by angle − π/2, so this angle draws the head
    // unrotated.
    angle = kPi / 2.0f;
    for (const char* line : {"<Caladenia>\n", "Diruvirode", "[Orchid]", "- Rarirod -"}) Log(line);
    g_pGameSystem->bossHud.bossId = kHudBossId;
}

void C2Boss::StartBossBackground(CStage2BossBackground& background) { background.Start(); }

void C2Boss::LastMethodEntry() {
    CGameSystem& game = *g_pGameSystem;
    angle = kPi / 2.0f;
    // The current position is stored as the slide's starting point, which MethodTransition
    // interpolates from. The velocity is zeroed so StepBodyFrame does not move the body during the
    // slide.
    moveTargetXi = TruncToInt32(x);
    moveTargetY = y;
    vx = vy = 0.0f;
    shotTrigger = 0;
    lastMethodPhase = 0;
    game.stagePhase = 1;
    StartBossBackground(game.stage2BossBackground);
}

bool C2Boss::MethodTransition() {
    CGameSystem& game = *g_pGameSystem;
    const C2BossTransition& row = TransitionFor(methodsLeft);
    if (transitionStep == 0) {
        maxHp = row.maxHp;
        transitionLength = row.length;
        invulnerable = row.invulnerable;
        // kBudgetLeft sets the limit to what remains of kBudget after frameCounter frames: at
        // frame 1000, kBudget − 1000. kKeep keeps the previous limit.
        if (row.timeLimit == kBudgetLeft) {
            timeLimit = kBudget - frameCounter;
        } else if (row.timeLimit != kKeep) {
            timeLimit = row.timeLimit;
        }
        armour = row.armour;
        if (methodsLeft == 4) angle = kPi / 2.0f;
        // LastMethodEntry runs only on step 0, so the slide's start point is taken once.
        if (methodsLeft == 1) LastMethodEntry();
    }
    if (methodsLeft == 1) {
        const int32_t len = transitionLength;
        // The shape-change sound plays at two thirds of the length (step 20 of 30), only when
        // sounds are not muted and that sound is not already playing.
        if (transitionStep == 2 * len / 3 && game.se.mute == 0 &&
            IsSoundPlaying(game.se.Handle(kShapeChangeSound)) != 1) {
            game.se.Play(kShapeChangeSound);
        }
        // The slide takes the first half: with length 30, t = 2 × step / 30 reaches 1.0 at step
        // 15, at (400, 80). Later steps leave the body there.
        if (transitionStep <= len / 2) {
            // A straight slide from where the switch found the body.
            const float t = 2.0f * static_cast<float>(transitionStep) / static_cast<float>(len);
            const float x0 = static_cast<float>(moveTargetXi);
            x = (kSlideEndX - x0) * t + x0;
            y = (kSlideEndY - moveTargetY) * t + moveTargetY;
        }
    } else {
        const float tx = kCentreX - game.viewOffset;
        // On the target's column and check row the last velocity stays.
        if (!(TruncToInt32(x) == TruncToInt32(tx) && TruncToInt32(y) == row.checkRow)) {
            // Each frame covers 1/divisor of the way to the target.
            vx = (tx - x) / row.divisor;
            vy = (row.targetY - y) / row.divisor;
        }
    }
    // Step 0 resets methodFrames and the HUD. The HUD's method count is capped at 2, so methods 5
    // to 2 all show 2.
    if (transitionStep == 0) {
        methodFrames = 0;
        game.bossHud.maxHp = maxHp;
        game.bossHud.methodsLeft = std::min(methodsLeft, 2);
    }
    // The gauge fills in proportion to the step: maxHp 4000 over 120 steps reads 2000 at step 60.
    // The product is taken in 64 bits.
    hp = static_cast<int32_t>(static_cast<int64_t>(maxHp) * transitionStep / transitionLength);
    // Raising the length to at least 5 makes the transition reach step 3, where the bullets are
    // cleared.
    if (transitionLength < 5) transitionLength = 5;
    // The bullets go at once, not on their next update: none of them is
    // drawn or strikes again behind its item.
    if (transitionStep == kClearStep) DestroyEnemyBulletsToItems();
    return true;
}

bool C2Boss::Move() {
    const int32_t f = methodFrames;
    if (methodsLeft == 1) {
        // During method 1 the glow rises 3 a frame up to kGlowTop. The glow layers are drawn only
        // while it is above 0.
        glow = std::min(glow + 3, kGlowTop);
        const int32_t m = frameCounter % kSwayPeriod;
        // In the first 31 frames of every 300, armSway follows a half sine wave that peaks at 3°
        // when m = 15 and returns to 0 at m = 30. Outside that window it keeps its last value.
        if (m <= kSwayFrames) armSway = Rad(3.0f) * SinF(Rad(6.0f * static_cast<float>(m)));
    }
    switch (methodsLeft) {
        case 5:
        case 4: {
            // Every 200 frames a new target: a random point for method 5, the fixed point (400,
            // 100) for method 4. The approach then covers 1/30 or 1/50 of the way per frame.
            if (f % kPickEvery == 0) {
                moveTargetXi = methodsLeft == 5 ? 300 + GetRandom(200) : 400;
                moveTargetY = methodsLeft == 5 ? static_cast<float>(70 + GetRandom(100)) : 100.0f;
            }
            const float k = methodsLeft == 5 ? 30.0f : 50.0f;
            if (TruncToInt32(x) == moveTargetXi && TruncToInt32(y) == TruncToInt32(moveTargetY)) {
                vx = vy = 0.0f;
            } else {
                vx = (static_cast<float>(moveTargetXi) - x) / k;
                vy = (moveTargetY - y) / k;
            }
            break;
        }
        case 3:
        case 2:
            // The body withdraws to the top edge while the feet attack.
            vx = (kCentreX - x) / 70.0f;
            vy = (-20.0f - y) / 70.0f;
            break;
        case 1:
            // A hopping walk: sinking a pixel a frame, then rising four a
            // frame for 25 frames while drifting sideways.
            y += 1.0f;
            if (hopCountdown > 0) {
                y -= 5.0f;
                if (--hopCountdown == 0) vx = 0.0f;
            }
            // Passing y 160 starts a 25-frame hop with a net rise of 4 × 25 = 100 pixels, which
            // the 1-pixel sink then covers again in 100 frames. The drift heads back toward the
            // middle when x is outside 350..450, and is random inside that range.
            if (y > kHopTop) {
                hopCountdown = kHopFrames;
                hopSide = CoinFlip() ? 1 : 0;
                vx = x > 450.0f   ? -2.0f
                     : x < 350.0f ? 2.0f
                                  : static_cast<float>(GetRandom(50) - 25) / 10.0f;
            }
            // y is moved directly here, so vy stays 0 and StepBodyFrame adds only vx.
            vy = 0.0f;
            break;
        default: break;
    }
    return true;
}

void C2Boss::ForcedSwitch() {
    CGameSystem& game = *g_pGameSystem;
    // The method numbers record the method being left, before the jump to method 1. No break bonus
    // is paid, and CloseMethod is not used.
    methodNumber = methodNumberCopy = methodsLeft;
    methodActive = 0;
    transitionStep = 0;
    methodsLeft = 1;
    if (TimeIsUp()) Log(" \nTime is Up!");
    game.se.Play(kShieldReleaseSound);
    Log(" \nEnd Method");
}

void C2Boss::EndMethod() {
    const int32_t before = methodsLeft--;
    // Methods 5 to 2 cycle; only the forced switch reaches method 1.
    if (before >= 2 && methodsLeft == 1) methodsLeft = kMethods;
    CloseMethod();
}

bool C2Boss::Update() {
    CGameSystem& game = *g_pGameSystem;
    if (methodActive == 0) {
        MethodTransition();
        if (++transitionStep >= transitionLength) {
            hp = maxHp;
            transitionLength = 0;
            transitionStep = 0;
            methodActive = 1;
            Log("Start Method");
            game.playerHitInMethod = 0;
        }
    } else {
        Move();
        Attack();
        ++methodFrames;
    }
    const CPlayer* player = game.player;
    // The reach is the body radius plus the ship's hit radius, so the ship's edge stays outside
    // the body's circle.
    StepBodyFrame(kRadius + (player ? player->hitRadius : 0));
    if (methodsLeft <= 0) ++defeatCounter;
    // The switch is tested on every frame, transition frames included, but only while more than
    // one method is left. After it, methodsLeft is 1 and the test stops.
    if (methodsLeft > 1 && (frameCounter >= kForcedSwitchFrame || MusicPosition() > kForcedSwitchSample)) {
        ForcedSwitch();
    }
    // This follows the forced switch: a switch sets methodActive to 0, so EndMethod cannot also
    // run in the same frame.
    if ((hp < 1 || TimeIsUp()) && methodActive == 1 && methodsLeft > 0) EndMethod();
    // Defeat runs once defeatCounter, counting from the frame methodsLeft reached 0, reaches
    // kDefeatDelay.
    if (methodsLeft <= 0 && defeatCounter >= kDefeatDelay) {
        Defeat();
        return false;
    }
    game.bossHud.hp = hp;
    game.bossHud.timeLeft = timeLimit - methodFrames;
    return true;
}

void C2BossSecondFormOrClear(float x, float y, int32_t brokenParts) {
    CGameSystem& game = *g_pGameSystem;
    if (C2Boss::SecondFormFollows(brokenParts, game.score.score)) {
        // The explosion leads into the transformation and the second form;
        // without it nothing would ever end the stage.
        if (!new CExplode2(kSecondFormExplosion, x, y, 0.0f, 0.0f, 0.0f)) SetStageCleared();
    } else {
        StartBossDefeat(x, y, kDefeatType);  // clears the stage itself when it cannot be made
    }
}

void C2Boss::Defeat() {
    CGameSystem& game = *g_pGameSystem;
    CTaskPool& effects = game.Pool(TaskPoolId::Effects);
    // Only when the effect pool has no free node are effects with kinds strictly between 3000 and
    // 4000 switched off.
    if (effects.FreeCount() <= 0) {
        CIter it(&effects);
        while (CObject* object = it.Next()) {
            auto* effect = dynamic_cast<CEffectBase*>(object);
            if (effect && effect->kind > kParticleKindFirst && effect->kind < kParticleKindLast) effect->alive = 0;
        }
    }
    game.stage2BossBackground.BeginEnding();
    C2BossSecondFormOrClear(x, y, brokenParts);
    // The looping hit sound is stopped and its flag cleared, so the loop is not restarted
    // afterwards.
    StopSound(game.se.Handle(CSeTable::kBossHit));
    game.se.bossHitLoop = 0;
    // The bullets are deleted without leaving items, and every enemy's hit points are set to 0.
    game.Pool(TaskPoolId::EnemyBullets).DeleteAll();
    CEIter it(&game.Pool(TaskPoolId::Enemies));
    while (CEnemyBase* enemy = it.Next()) enemy->hp = 0;
}

void C2Boss::OnShotHit(CShotBase* shot) {
    if (invulnerable == 0) {
        // Scissor shots deal half, missiles two thirds and bit lasers a third, rounded up: a
        // missile of power 10 deals ceil(6.67) = 7.
        float p = static_cast<float>(shot->power);
        if (shot->kind == SHOT_SCISSOR) p *= 0.5f;
        if (shot->kind == SHOT_MISSILE) p = 2.0f * p / 3.0f;
        if (shot->kind == SHOT_BIT_LASER) p /= 3.0f;
        // With armour 1 every shot counts. With armour 0 only shots with a score factor above 2
        // and missiles count. The hit sound plays in both cases.
        const bool counts = armour == 1 || (armour == 0 && (shot->scoreFactor > 2.0f || shot->kind == SHOT_MISSILE));
        if (counts) Damage(-static_cast<int32_t>(std::ceil(p)), shot->scoreFactor);
        g_pGameSystem->se.Play(kShotHitSound);
    }
    SparksAtShot(shot, x, y);
}

void C2Boss::Draw(float v) {
    const ImageHandles& img = g_pGameSystem->images;
    const int cx = TruncToInt32(x + v);
    const int cy = TruncToInt32(y);
    // The glow layers are drawn additively and skipped while glow is 0.
    auto glowing = [&](auto draw) {
        if (glow <= 0) return;
        SetBlendMode(BLEND_ADD, 255);
        draw();
        SetBlendMode(BLEND_NONE, 255);
    };
    DrawImageRotated(cx, cy, 1.0, 0.0, img.stage2Bottom[0], 1);
    glowing([&] { DrawImageRotated(cx, cy, 1.0, 0.0, img.stage2Bottom[1], 1); });
    const double head = angle - kPi / 2.0f;
    DrawImageRotated(cx, cy, 1.0, head, img.stage2Body[0], 1);
    glowing([&] { DrawImageRotated(cx, cy, 1.0, head, img.stage2Body[1], 1); });

    // A transition length of 0 means no transition runs (the frame a method
    // was left): the pose then follows the methods left alone.
    const bool inTransition = methodActive == 0 && transitionLength > 0;
    const float progress =
        inTransition ? static_cast<float>(transitionStep) / static_cast<float>(transitionLength) : 1.0f;
    float dx = kFoldedX, dy = kFoldedY, sway = 0.0f;
    bool unfolded = false;
    // The arms stay folded while more than one method is left and in the first half of method 1's
    // transition. In the second half they unfold linearly: at progress 0.75, u = 0.5 gives dx 60
    // and dy 57. Otherwise (method 1 running, or none left) they are unfolded and sway.
    if (methodsLeft > 1 || (methodsLeft == 1 && inTransition && progress < 0.5f)) {
        // folded
    } else if (methodsLeft == 1 && inTransition) {
        const float u = 2.0f * (progress - 0.5f);
        dx = kFoldedX - (kFoldedX - kUnfoldedX) * u;
        dy = kFoldedY + (kUnfoldedY - kFoldedY) * u;
    } else {
        dx = kUnfoldedX;
        dy = kUnfoldedY;
        sway = armSway;
        unfolded = true;
    }
    auto arms = [&](int cell) {
        // The two arms sit dx either side of the centre with opposite sway angles.
        DrawImageRotated(TruncToInt32(x + v - dx), TruncToInt32(y + dy), 1.0, -sway, img.stage2Arm[cell], 1);
        DrawImageRotated(TruncToInt32(x + v + dx), TruncToInt32(y + dy), 1.0, sway, img.stage2Arm[cell], 1, 1);
    };
    arms(0);
    arms(2);
    // The arms' glow cells are drawn only when the arms are fully unfolded.
    if (unfolded) {
        glowing([&] {
            arms(1);
            arms(3);
        });
    }
}
