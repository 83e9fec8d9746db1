/*
 * Gives every particle its pool link, its default ageing and its frame count. It also holds the
 * helpers the particle classes share: the option that switches particles off, the linear fade and
 * the stage-3 camera.
 */
#include "effects/particle_base.h"

#include "core/game_config.h"
#include "core/game_system.h"

CParticleBase::CParticleBase(int32_t kind, float x, float y, float angle)
    : CTaskFamily(GetTaskPool(TaskPoolId::Effects), x, y, angle), kind(kind) {}

bool CParticleBase::Update() { return ++frame < lifetime; }

bool ParticlesOff() { return g_pGameSystem && g_pGameSystem->options.field[cfg::kParticles] == 1; }

int ParticleFade(int32_t frame, int32_t lifetime) {
    // A lifetime of zero or less gives 0 instead of dividing by it. Frame 5 of 20 gives 191.
    if (lifetime <= 0) return 0;
    return static_cast<int>((1.0f - static_cast<float>(frame) / static_cast<float>(lifetime)) * 255.0f);
}

void GetStage3Camera(float* x, float* y) {
    // With no game system, the camera sits at the screen centre, so world and screen coordinates
    // coincide.
    if (!g_pGameSystem) {
        *x = 400.0f;
        *y = 300.0f;
        return;
    }
    const CStage3Scenery& scenery = g_pGameSystem->stage3Scenery;
    *x = scenery.cameraX;
    *y = scenery.cameraY;
}
