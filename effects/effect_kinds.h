// The effect pool holds two families: the effects and the particles that
// live in its list. Both carry a kind; this reads it without assuming which
// family a node belongs to.
#pragma once

#include <cstdint>

class CObject;

// The kind of an object of the effect pool's list, or −1 for one of neither
// family.
int32_t EffectKindOf(CObject* object);

// Destroys every object of the effect pool's list whose kind lies strictly
// between `above` and `below` (the stage-2 boss makes room with 3000 and
// 4000, the particles). Returns how many went.
int PurgeEffectKinds(int32_t above, int32_t below);
