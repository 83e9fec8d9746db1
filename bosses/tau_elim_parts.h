// The stage-3 boss's chain: five body segments (CTauElimParts) ending in a
// tail (CTauElimTail), each an object of the boss pool. In the first method
// the chain drags after the body and fires its patterns; in the second it
// breaks loose, roams, and then holds a formation. A segment has no hit
// points that matter: every hit goes on to the body, held through the pool's
// weak reference (a segment whose body is gone ends itself).
#pragma once

#include <cstdint>

#include "bosses/boss_base.h"
#include "bosses/tau_elim.h"
#include "core/task_pool.h"

class CTauElimParts : public CBossBase {
public:
    static constexpr int32_t kBossId = 14;
    static constexpr int32_t kHitPoints = 100;
    static constexpr int32_t kRadius = 40;
    static constexpr int32_t kTailRadius = 50;
    static constexpr int32_t kTailIndex = 5;
    static constexpr float kHeadSpacing = 168.0f;
    static constexpr float kTailSpacing = 144.0f;
    static constexpr float kSpacing = 120.0f;

    // Builds the rest of the chain behind it at once (segments up to 4, then
    // the tail, which the master records); a segment whose node the pool
    // cannot give ends the chain there. The previous segment is null for
    // segment 0, whose leader is the body.
    CTauElimParts(int32_t index, CTauElimParts* previous, CTauElim* master);

    bool Update() override;
    void Draw(float viewOffset) override;
    // Passed on to the body while it can be hurt; the segment keeps its own.
    int32_t Damage(int32_t delta, float factor) override;
    void OnShotHit(CShotBase* shot) override;

    // On the head: the whole chain dragged after the body at its speed.
    void FollowChain(float speed);
    // On the head: the whole chain moved by the body's vertical speed; with
    // dive mode 1 a segment past y 700 comes back at (body x, -400).
    void FollowVertical(int8_t diveMode, float vy, float bodyX);

    CTauElim* Master() const { return master.Get(); }
    CTauElimParts* Previous() const { return previous.Get(); }
    CTauElimParts* Next() const { return next.Get(); }
    virtual bool IsTail() const { return false; }

    int32_t index;
    CTaskRef<CTauElim> master;
    CTaskRef<CTauElimParts> previous;
    CTaskRef<CTauElimParts> next;
    int32_t frameCounter = 0;
    uint8_t placed = 0;
    float targetX;
    float targetY;
    float baseAngle = 0.0f;  // the formation's angle, from frame 20

protected:
    // The tail's constructor: no segment behind it.
    struct TailTag {};
    CTauElimParts(TailTag, CTauElimParts* previous, CTauElim* master);
    void PushOut(int32_t reach);

private:
    void Roam();
    void HoldFormation();
};
static_assert(FitsTaskPool<CTauElimParts>());

class CTauElimTail : public CTauElimParts {
public:
    static constexpr float kParkX = 400.0f;
    static constexpr float kParkY = 800.0f;

    CTauElimTail(CTauElimParts* previous, CTauElim* master);

    bool Update() override;
    void Draw(float viewOffset) override;
    bool IsTail() const override { return true; }

    float bladeAngle = 0.0f;  // radians, 0 to 18°
};
static_assert(FitsTaskPool<CTauElimTail>());

template <class F>
void CTauElim::ForEachSegment(F f) const {
    // The link is read before f runs, so f may destroy the segment.
    for (CTauElimParts* segment = ChainHead(); segment;) {
        CTauElimParts* following = segment->Next();
        f(*segment);
        segment = following;
    }
}
