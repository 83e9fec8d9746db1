// CHaru, the stage-5 boss and the last fight of a run, made at once by the
// stage script's "boss" line with number 5 (no approach warning; the music
// plays on and jumps to the boss's part). One long method in step with the
// music: the normal shot cannot hurt it, the screen bomb is ignored, and
// while the ship is in the Diruvirode form it stops firing and rushes the
// form to drain its time. Its end, by damage or by time, starts the ending.
#pragma once

#include <cstdint>

#include "bosses/boss_base.h"

class CHaru : public CBoss {
public:
    static constexpr int32_t kBossId = 21;
    static constexpr int32_t kDisplayId = 8;
    static constexpr int32_t kStartHitPoints = 100;
    static constexpr int32_t kHitPoints = 7000;
    static constexpr int32_t kRadius = 60;
    static constexpr int32_t kBreakBonus = 140000;
    static constexpr int32_t kTransitionFrames = 120;
    static constexpr int32_t kTransitionInvulnerable = 240;
    // The method ends when the music does: its limit is counted from the
    // frame counter that the music jump has just set.
    static constexpr int32_t kMusicEndFrame = 7860;
    // The frame counter from which the last stage stops firing and steering.
    static constexpr int32_t kFiringEndFrame = 7800;
    static constexpr float kHomeX = 400.0f;
    static constexpr float kHomeY = 150.0f;
    static constexpr float kChaseSpeed = 10.0f;
    static constexpr float kDrainReach = 150.0f;
    static constexpr int32_t kDrainFrames = 10;
    static constexpr float kWipeReach = 120.0f;

    CHaru();

    bool Update() override;
    void Draw(float viewOffset) override;
    int32_t Damage(int32_t delta, float factor) override;
    void OnShotHit(CShotBase* shot) override;
    bool MethodTransition() override;

    // One frame of the attack timeline, on the method frames (haru_attacks.cpp).
    bool Attack();
    // One frame of the rush at the Diruvirode form.
    void ChaseForm();

    float backdropX = kHomeX;
    float backdropY = kHomeY;
    // Set while the boss rushes the form: the rush's velocity is dropped
    // in the first frame after it, or the boss would fly on off the field
    // once the last stage has stopped steering it.
    uint8_t chasing = 0;

private:
    // Normal shots near the boss vanish in a puff.
    void WipeNormalShots();
    void EndMethod();
    void Defeat();
};
static_assert(FitsTaskPool<CHaru>());
