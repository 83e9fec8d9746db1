#include "bosses/st3_fort_core.h"

// Stand-in until the fortress core is built.
CSt3FortCore::CSt3FortCore() = default;

bool CSt3FortCore::Update() { return false; }

void CSt3FortCore::Draw(float /*viewOffset*/) {}
