// CTauElim, the stage-3 boss "<Pterostylis>": a bladed craft that flies on
// Bézier curves dragging a chain of five segments and a tail (CTauElimParts,
// CTauElimTail), with its pilot (CTau) at its core. Two methods and no
// framework transition between them: the first is a fixed 7560-frame
// schedule keyed to its own music (run twice within its time), in the second
// the chain breaks loose and, at 70 % of the gauge, takes a formation.
#pragma once

#include <cstdint>

#include "bosses/boss_base.h"
#include "core/task_pool.h"

class CTauElimParts;
class CTauElimTail;
class CTau;

class CTauElim : public CBoss {
public:
    static constexpr int32_t kBossId = 13;
    static constexpr int32_t kHudBossId = 6;
    static constexpr int32_t kMethods = 2;
    static constexpr int32_t kStartHitPoints = 100;
    static constexpr int32_t kRadius = 80;
    static constexpr float kStartX = 300.0f;
    static constexpr float kStartY = -100.0f;
    static constexpr int32_t kCycle = 7560;  // the first method's schedule
    static constexpr int32_t kEntryFrames = 180;
    static constexpr int32_t kTrack = 8;
    static constexpr int32_t kDefeatType = 3;
    static constexpr int32_t kGlowTop = 224;

    // One method's values, by methods left.
    struct MethodRow {
        int32_t methodsLeft;
        int32_t hitPoints;
        int32_t invulnerable;
        int32_t timeLimit;
    };
    static constexpr MethodRow kMethodRows[2] = {{2, 18000, 60, 15120}, {1, 9000, 180, 9999}};

    struct Point {
        float x, y;
    };

    CTauElim();

    bool Update() override;
    void Draw(float viewOffset) override;
    // The eliminator form's hits are halved (and clamped); a kill is paid
    // once, by the blow that took the gauge from above 0 to 0 or below.
    int32_t Damage(int32_t delta, float factor) override;
    void OnShotHit(CShotBase* shot) override;
    // The pilot and the chain share this body's gauge: their blows go to it
    // while it can take them. The invulnerability a part's hit sees: the
    // body's, or none taken at all once the body is gone.
    static int32_t DamageThroughPart(CTauElim* body, int32_t delta, float factor);
    static int32_t PartInvulnerable(const CTauElim* body) { return body ? body->invulnerable : 1; }

    // The method in progress for this frame; returns the heading follow flag.
    bool RunMethod();
    // One frame of the first method at method frame `c` of its cycle with
    // the music at `m` samples (tau_elim_attacks.cpp).
    void Attack(int32_t c, int32_t m);
    // One frame of the second method, after its entry.
    void AttackSecond();

    // A curve from the current position; a quadratic one ignores p2. The boss
    // does not move until StepCurve.
    void StartCurve(Point p1, Point p2, Point p3, int32_t length, bool cubicCurve);
    void StepCurve();
    Point CurvePoint(float t) const;
    // The chain in a straight line from the boss along `a`, spaced 120.
    void LayChain(float a);

    CTauElimParts* ChainHead() const;
    CTauElimTail* ChainTail() const;
    CTau* Pilot() const { return pilot.Get(); }
    // Calls f on every segment from the head along the next links (the tail last).
    template <class F>
    void ForEachSegment(F f) const;
    // A pilot of the kind out at the boss's position (none with a full pool).
    void SendPilot(int32_t kind);
    void RecallPilot();
    void DestroyPilot();

    CTaskRef<CTauElimParts> chainHead;
    CTaskRef<CTauElimTail> chainTail;  // set by the tail's constructor
    CTaskRef<CTau> pilot;
    uint8_t chainReleased = 0;
    Point curveStart, curveP1, curveP2{0.0f, 0.0f}, curveEnd, curveNext;
    uint8_t cubic = 0;
    uint8_t charge = 0;
    int8_t diveMode = 0;  // 0 trailing, 1 falling with the wrap, 2 without
    int32_t curveStep = 0;
    int32_t curveLength = 60;
    uint8_t headingFollow = 1;
    // The second method's phase; during the first it counts the lasers of
    // the music's third part.
    int32_t secondPhase = 0;
    float ownVx = 0.0f;  // the boss's last step (vx, vy are the dash velocity)
    float ownVy = 0.0f;
    int32_t bladeOffset = 0;
    float bladeSpread = 0.0f;
    int32_t chargeGlow = 0;

private:
    void StartMethodValues();
    void ChargeStep();
    void HeadingStep();
    void Contact();
    void EndMethod();
    void Defeat();
    void Entry();
    void Transform();
    // The sections of the first method.
    void Sweeps(int32_t c, int32_t m);
    void Dives(int32_t c);
    void Dashes(int32_t c);
    void Return1(int32_t c);
    bool WrappingDive(int32_t c);
    void LaserSweep(int32_t c);
    void LowSweep(int32_t c);
    void Circling(int32_t c);
    void ThirdSortie(int32_t c);
    void Return2(int32_t c);
};
static_assert(FitsTaskPool<CTauElim>());

// The boss's two-layer sprites: cell 0 plain, then cell 1 added with a
// brightness pulsing with `frame`; the blend mode is back to none after.
void DrawGlowSprite(int32_t frame, float x, float y, float scale, float angle, const int (&image)[2]);
void DrawGlowSpritePivot(int32_t frame, float x, float y, float pivotX, float pivotY, float scale, float angle,
                         const int (&image)[2], bool mirrored);
