// CBoss_Tutorial, the practice boss of the "Boss" lesson: three methods that
// show the whole method cycle with its messages, a survival bonus for
// outlasting the middle one and a no-damage bonus for any method the player
// came through unhurt. Its look (body, shield or wings) is shared with the
// mid-boss.
#pragma once

#include <cstdint>

#include "bosses/boss_base.h"

class CBoss_Tutorial : public CBoss {
public:
    static constexpr int32_t kPushReach = 20 + 2;
    static constexpr int32_t kSurvivalBonus = 3000;
    static constexpr int32_t kNoDamageBonus = 3000;
    static constexpr int32_t kRemoveFrame = 80;  // after the last method

    CBoss_Tutorial();

    bool Update() override;
    void Draw(float viewOffset) override;
    bool MethodTransition() override;
    // Damage without the armour rule, the hit sound, sparks and a streak.
    void OnShotHit(CShotBase* shot) override;

    void Move();
    void Attack();
};
static_assert(FitsTaskPool<CBoss_Tutorial>());

// The tutorial boss's look: body cell `bodyCell`, then the shield (armour 1)
// or the wings and their glow (armour 0), and the shimmer while invulnerable.
void DrawRovoriCharacter(const CBoss& boss, int32_t bodyCell, float viewOffset);
// Weak player shots (score factor 3.0 or less) within 150 pixels of (x, y)
// are pushed sideways, away from that point.
void DeflectWeakShots(float x, float y);
