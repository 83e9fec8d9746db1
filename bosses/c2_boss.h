// C2Boss, the stage-2 boss "Rarirod": a spider-like body with two claw points
// in front. It fights methods 5, 4, 3 and 2 in a cycle on one time budget
// counted from its arrival, until that budget or the stage music reaches its
// cue and it jumps to method 1, the last, whose attacks follow the music.
#pragma once

#include <cstdint>

#include "bosses/boss_base.h"

class CStage2BossBackground;

// One row of the method transitions, by methods left (0 to 5).
struct C2BossTransition {
    int32_t maxHp;
    int32_t length;
    int32_t invulnerable;
    int32_t timeLimit;  // kBudget: the budget minus the frames so far; kKeep: unchanged
    uint8_t armour;
    float targetY;      // the glide's target row (x is the screen's centre)
    float divisor;      // 1/divisor of the way per frame
    int32_t checkRow;   // the glide holds its velocity on this whole-pixel row
};

class C2Boss : public CBoss {
public:
    static constexpr int32_t kBossId = 7;
    static constexpr int32_t kHudBossId = 2;  // the display's id: never the stage-4 boss's "Rank" line
    static constexpr int32_t kMethods = 5;
    static constexpr int32_t kRadius = 80;
    static constexpr int32_t kBreakBonus = 1000;
    static constexpr int32_t kFeet = 4;
    static constexpr int32_t kDefeatDelay = 5;
    static constexpr int32_t kBudget = 2500;         // methods 5 to 2 share it
    static constexpr int32_t kForcedSwitchFrame = 2620;
    static constexpr int64_t kForcedSwitchSample = 1905000;
    static constexpr int32_t kKeep = -1;
    static constexpr int32_t kBudgetLeft = -2;
    static constexpr int32_t kGlowTop = 205;
    static constexpr float kClawDistance = 51.894119f;  // sqrt(2693)
    static constexpr float kClawHalfAngle = 20.0f;      // degrees

    C2Boss();

    bool Update() override;
    void Draw(float viewOffset) override;
    void OnShotHit(CShotBase* shot) override;
    bool MethodTransition() override;
    bool Move();
    bool Attack();
    // One frame of the last method's attack at method frame `f` with the
    // music at `p` samples (-1 with no track).
    void AttackLast(int32_t f, int64_t p);
    // Empties and restarts the stage-2 boss background with its nine columns.
    static void StartBossBackground(CStage2BossBackground& background);

    // The transition row of a methods-left value (clamped to 0..5).
    static const C2BossTransition& TransitionFor(int32_t methods);
    // The music's play position in samples; -1 with no current track.
    static int64_t MusicPosition();
    // True when the broken parts and the score lead to the second form.
    static bool SecondFormFollows(int32_t brokenParts, int64_t score);
    // The claw point at +20° (side 1) or -20° (side -1) from the facing, as
    // an offset from the centre.
    float ClawDX(int side) const;
    float ClawDY(int side) const;

    float clawDistance = kClawDistance;
    float clawHalfAngle = kClawHalfAngle;
    int32_t defeatCounter = 0;
    int32_t glow = 0;
    int32_t brokenParts = 0;  // raised by the feet and legs as they break
    int32_t hopCountdown = 0;
    float armSway = 0.0f;
    uint8_t hopSide = 0;
    int32_t moveTargetXi = 0;  // the move point's x (whole pixels)

    // The last method's phase (0 to 3): the search rings stay while it is 1.
    int32_t lastMethodPhase = 0;
    // Set by a search ring the player stands in: 1 red, 2 blue; the body
    // fires on it and clears it.
    int32_t shotTrigger = 0;

private:
    void ForcedSwitch();
    void EndMethod();
    void Defeat();
    void LastMethodEntry();
    void AttackMethod5(int32_t f);
    void AttackMethod4(int32_t f);
    void AttackMethod3(int32_t f);
};
static_assert(FitsTaskPool<C2Boss>());

// The second form's condition and the defeat's own paths, when a pool is
// full: the stage is cleared directly so that a run never waits for ever.
void C2BossSecondFormOrClear(float x, float y, int32_t brokenParts);
// The last method's frame of 28 blade stars (special enemies of kind 9) made
// at (x, y), each heading for its target so as to reach it in 60 frames.
void C2BossSummonBladeStars(float x, float y, const float (*targets)[2], int32_t count);
