// Pictures of the boss sequences that the game object keeps for the whole
// run: the boss-defeat explosion banks, the transformation overlay and the
// boss-summon overlay.
#pragma once

// Not built yet: empty until the sequences that draw them exist.
class CBossExplosionBankSet {};
class CBossTransformOverlay {};
class CBossSummonOverlay {};
