#include "effects/effect_base.h"

namespace {

struct KindLifetime {
    int32_t kind;
    int32_t frames;
};

constexpr KindLifetime kPlainLifetimes[] = {
    {3, 64},  {4, 12},  {5, 12},  {6, 60},  {9, 8},   {10, 8},  {11, 8},  {12, 50},  {13, 50},
    {14, 20}, {15, 20}, {16, 16}, {17, 30}, {18, 20}, {19, 20}, {21, 20}, {22, 25},  {23, 25},
    {24, 60}, {25, 20}, {28, 80}, {29, 24}, {30, 20}, {33, 12}, {34, 24}, {37, 16}, {40, 40},
};
constexpr int32_t kUnlistedLifetime = 30;

}  // namespace

CEffectBase::CEffectBase(int32_t kind, float x, float y, float angle)
    : CEffectBase(kind, x, y, angle, LifetimeOf(kind)) {}

CEffectBase::CEffectBase(int32_t kind, float x, float y, float angle, int32_t lifetime)
    : CTaskFamily(x, y, angle), kind(kind), lifetime(lifetime) {}

int32_t CEffectBase::LifetimeOf(int32_t kind) {
    for (const KindLifetime& row : kPlainLifetimes) {
        if (row.kind == kind) return row.frames;
    }
    return kUnlistedLifetime;
}

bool CEffectBase::Update() { return ++frame < lifetime && alive == 1; }
