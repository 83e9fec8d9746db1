// CRovori2, the stage-4 boss, made by the approach at the end of stage 4.
// Six methods counted down from 5: an entry fought off the screen (lasers
// and a rain of bee bits), two methods as the winged figure with slaves and
// streams, the cannon phase as a mechanical body between two big cannons,
// the rolling bits that shield it against a countdown, and a last stand with
// one hit point. Methods 5 to 3 share one pool of 10,000 hit points that
// cannot be broken; what is left of it sets the rank, which sets how long
// the bits may stand and how thick the later attacks are.
//
// The cannons, their hit regions and the body's two regions are parts of
// their own in the boss pool (bosses/rovori2_parts.h); the boss holds them
// through weak references and lives on without any that a full pool denied.
#pragma once

#include <cstdint>

#include "bosses/boss_base.h"
#include "core/math_helpers.h"
#include "core/task_pool.h"

class CRovori2_Cannon;
class CRovori2_Parts;

class CRovori2 : public CBoss {
public:
    static constexpr int32_t kBossId = 16;
    static constexpr int32_t kHudBossId = 7;  // the display shows the rank line
    static constexpr int32_t kMethods = 5;
    static constexpr int32_t kStartHitPoints = 100;
    static constexpr int32_t kPoolHitPoints = 10000;  // methods 5, 4 and 3
    static constexpr float kStartX = 400.0f;
    static constexpr float kStartY = -100.0f;
    static constexpr float kEntryX = 400.0f;
    static constexpr float kEntryY = -500.0f;
    static constexpr int32_t kBitCount = 4;
    static constexpr int32_t kDefeatVariant = 4;

    enum Side : uint8_t { kLeft = 0, kRight = 1 };

    CRovori2();

    bool Update() override;
    void Draw(float viewOffset) override;
    int32_t Damage(int32_t delta, float factor) override;
    void OnShotHit(CShotBase* shot) override;
    bool MethodTransition() override;

    // The velocity of an active method (the entry runs here too).
    void Move();
    // The pattern of the current method.
    void Attack();

    // Where the arms end: flag 0 the left arm, 1 the right.
    float GetArmTipX(int side) const;
    float GetArmTipY(int side) const;

    // The mechanical parts building up (method 3) or falling away (method
    // 0): n is the progress, (X, Y) the boss, d and a the distance and angle
    // (radians) of the part from it, dx and dy the cannons' offset.
    void DrawCannonBuildUp(int32_t n, float X, float Y, float dx, float dy, float viewOffset);
    void DrawLowerBodyBuildUp(int32_t n, float X, float Y, float d, float a, float viewOffset);
    void DrawHeadBuildUp(int32_t n, float X, float Y, float d, float a, float viewOffset);

    // Null when the part is gone or a full pool never gave it a node.
    CRovori2_Cannon* Cannon(int side) const;
    CRovori2_Parts* UpperPart() const { return m_upperPart.Get(); }
    CRovori2_Parts* LowerPart() const { return m_lowerPart.Get(); }

    // The rank from the pool's hit points: 100 undamaged, 0 at one point.
    static int32_t RankFrom(int32_t hitPoints);
    // The frames the rolling bits may stand at a rank (840 to 2040).
    static int32_t BitTimeLimitFor(int32_t rank);

    // How the rank thins or thickens the cannon phase.
    struct RankValues {
        int32_t armBullets;   // n_arm
        int32_t columnPeriod;
        int32_t hipPeriod;
        int32_t dropPeriod;
        int32_t fanPeriod;
        float amplitude;
        int32_t ringPeriod;
    };
    static RankValues CannonPhaseValues(int32_t rank);

    CTaskRef<CRovori2_Cannon> m_leftCannon;
    CTaskRef<CRovori2_Cannon> m_rightCannon;
    CTaskRef<CRovori2_Parts> m_upperPart;  // kind 3, on the chest
    CTaskRef<CRovori2_Parts> m_lowerPart;  // kind 2, on the lower body
    float m_rightArmAngle = kPi / 2.0f;
    float m_leftArmAngle = kPi / 2.0f;
    // The rolling bits' countdown (method 1): its frames and its length.
    // The final-burst warning shows them, with the bits still alive.
    int32_t m_bitTimer = 0;
    int32_t m_bitTimeLimit = 100;
    int32_t m_rank = 0;
    int32_t m_bitsAlive = 0;

private:
    void StartActiveMethod();
    void EndMethod();
    void Defeat();
    void WriteHud();
    void BurstEnemies();
    void MakeParts();
    void ApproachEntryTarget();

    // The patterns (rovori2_attacks.cpp, rovori2_cannon_phase.cpp).
    void EntryMove();
    void MethodFour();
    void MethodThree();
    void CannonPhase();
    void BitMethod();
    void LastStand();
    // The phases of the cannon method, on its phase clock c.
    void CannonEntry(int32_t c);
    void ThreePasses(int32_t c, const RankValues& r);
    void SlavePhase(int32_t c);
    void FollowPhase(int32_t c, const RankValues& r);
    void MissilePasses(int32_t c, const RankValues& r);
    void SweepPhase(int32_t c);
    void ElasticPhase(int32_t c, const RankValues& r);
    void SpiralPhase(int32_t c);
    // Shared by the cannon phase and the rolling bits' method.
    void ChargeAndFire(int32_t c);
    void SetArms(float rightDeg, float leftDeg);
    void RelaxCannonAngles();
};
static_assert(FitsTaskPool<CRovori2>());
