/*
 * Reads the kind of an effect-pool object by trying both families with dynamic_cast. It also
 * deletes the pool members whose kind lies in an open range and counts them.
 */
#include "effects/effect_kinds.h"

#include "core/game_system.h"
#include "effects/effect_base.h"
#include "effects/particle_base.h"

int32_t EffectKindOf(CObject* object) {
    if (auto* effect = dynamic_cast<CEffectBase*>(object)) return effect->kind;
    if (auto* particle = dynamic_cast<CParticleBase*>(object)) return particle->kind;
    return -1;
}

int PurgeEffectKinds(int32_t above, int32_t below) {
    int purged = 0;
    CIter it(&g_pGameSystem->Pool(TaskPoolId::Effects));
    while (CObject* o = it.Next()) {
        const int32_t kind = EffectKindOf(o);
        if (kind > above && kind < below) {
            it.DeleteCurrent();
            ++purged;
        }
    }
    return purged;
}
