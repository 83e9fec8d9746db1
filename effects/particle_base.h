// The particle family. A particle takes its node from the particle pool and
// gives it back there, but lives in the effect pool's live list: it is
// updated and drawn in the effects' turn, in creation order among them, and
// goes whenever the effect pool is emptied. The particle pool's own passes
// find its list empty; its free count alone limits how many particles exist.
#pragma once

#include <cstdint>

#include "core/task_pools.h"

class CParticleBase : public CTaskFamily<TaskPoolId::Particles> {
public:
    static constexpr int32_t kDefaultLifetime = 10;

    // Linked at the tail of the effect pool's live list; alive, frame 0,
    // lifetime 10 until the class sets its own.
    CParticleBase(int32_t kind, float x, float y, float angle);

    // Plain ageing; every class replaces it.
    bool Update() override;
    void Draw(float viewOffset) override {}

    int32_t frame = 0;
    int32_t lifetime = kDefaultLifetime;
    int32_t kind = 0;
};

// Option field 5 at 1 switches the particles off.
bool ParticlesOff();
// The fade of most particles: (1 − frame / lifetime) × 255, truncated.
int ParticleFade(int32_t frame, int32_t lifetime);
// The stage-3 camera: the world point shown at the screen's centre (400,
// 300), kept by the stage-3 scenery.
void GetStage3Camera(float* x, float* y);
