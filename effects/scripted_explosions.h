// Scripted explosions: invisible conductors that scatter blasts, rays and
// debris in a pattern over their lifetime (the deaths of enemies, walls and
// bosses), and the spinning ring of the ship's entry, on the effect pool.
#pragma once

#include <cstdint>

#include "effects/effect_base.h"

// Kinds 4000 to 4013. Enemies die with one of 4000 to 4008 at random; large
// ones with the medium blast 4009 or the large blast 4010; the ship's entry
// shows the ring of 4013, the only kind that draws anything itself. It is
// updated lifetime + 1 times (frames 0 to lifetime); 4001 and 4003 once.
class CEffect : public CEffectBase {
public:
    CEffect(int32_t kind, float x, float y, float angle);

    bool Update() override;
    void Draw(float viewOffset) override;

    static int32_t LifetimeOf(int32_t kind);

    float spin = 0.0f;

private:
    void MediumBlast(int32_t f);
    void LargeBlast(int32_t f);
};
