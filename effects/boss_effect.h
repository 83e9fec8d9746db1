// Effects that belong to a boss: the flash that turns on a boss or slave
// while a volley starts, the stage-2 boss's search rings, and the stage-4
// boss's flower halo. Each reads its boss every frame through a reference
// that notices the boss going, and never reads it after that.
#pragma once

#include <cstdint>

#include "core/task_pool.h"
#include "effects/effect_base.h"

class CBossBase;

// Kind 0, the flash: a spinning glow that sits on its owner and shrinks
// away over its lifetime; it ends with its owner.
// Kind 1, a search ring: it widens to 260 pixels while drifting outward on a
// spiral from where it was made; every tenth frame that the player stands
// within half its radius it tells its boss (1 red, 2 blue). It lasts while
// its boss has methods left and keeps its ring phase.
class CBossEffect : public CEffectBase {
public:
    static constexpr int32_t kFlash = 0;
    static constexpr int32_t kSearchRing = 1;
    static constexpr int32_t kRed = 0xff5555;
    static constexpr int32_t kBlue = 0x5555ff;
    static constexpr float kRingWidest = 250.0f;  // it stops growing past this
    static constexpr float kRingGrowth = 10.0f;
    static constexpr int32_t kReportEvery = 10;

    // The flash: at (x, y) with `value` (its whole part speeds the spin) for
    // `lifetime` frames. A ring: `value` is the start direction of its drift
    // and `lifetime` picks the colour (0 red, otherwise blue).
    CBossEffect(int32_t kind, CBossBase* owner, int32_t x, int32_t y, float value, int32_t lifetime);

    bool Update() override;
    void Draw(float viewOffset) override;

    // A ring's report to its boss: 1 red, 2 blue.
    int32_t RingReport() const { return lifetime == kRed ? 1 : 2; }

    float size;
    float centreX, centreY;
    CTaskRef<CBossBase> owner;

private:
    bool UpdateRing(CBossBase* boss);
};

// The halo of four flowers that open one after another round the stage-4
// boss and turn in depth while its method with three left runs. When that
// method ends (or after 6000 frames, or when the boss goes) the halo stays
// where it is and shrinks away over 90 frames.
class C4RovoriGokoh : public CEffectBase {
public:
    static constexpr int32_t kKind = 43;
    static constexpr int32_t kLifetime = 6000;
    static constexpr int32_t kFadeFrames = 90;
    static constexpr int32_t kFlowers = 4;
    static constexpr int32_t kHaloMethod = 3;
    static constexpr int32_t kOpenEvery = 26;
    static constexpr int32_t kOpenFrames = 10;

    explicit C4RovoriGokoh(CBossBase* owner);

    bool Update() override;
    void Draw(float viewOffset) override;

    // Whether flower k shows at this frame under the background level.
    static bool Shows(int32_t k, int32_t frame, int32_t backgroundLevel);
    static int FlowerImage(int32_t k);

    CTaskRef<CBossBase> owner;
    int32_t fadeCount = 0;
    int32_t width[kFlowers] = {};
    int32_t height[kFlowers] = {};
    float scale[kFlowers] = {};
};

static_assert(FitsTaskPool<CBossEffect>() && FitsTaskPool<C4RovoriGokoh>());
