#include "bosses/sp_boss.h"

// Stand-in until the large targets are built: it stands where it is made.
CSpBoss::CSpBoss(int32_t kind, int32_t variant) : kind(kind), variant(variant) {}

bool CSpBoss::Update() { return false; }

void CSpBoss::Draw(float /*viewOffset*/) {}
