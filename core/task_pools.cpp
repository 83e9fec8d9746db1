#include "core/task_pools.h"

#include <cstdio>
#include <cstdlib>

#include "core/game_system.h"

namespace {

// The newest set of pools, for tests, benchmarks and tools that have pools
// but no game object.
CTaskPools* g_pNewestPools = nullptr;

}  // namespace

CTaskPools::CTaskPools() : previous_(g_pNewestPools) {
    for (const TaskPoolSpec& spec : kTaskPoolSpecs) {
        pools_[static_cast<size_t>(spec.id)] = std::make_unique<CTaskPool>(spec.capacity, spec.elementSize);
    }
    g_pNewestPools = this;
}

CTaskPools::~CTaskPools() {
    if (g_pNewestPools == this) g_pNewestPools = previous_;
}

CTaskPool* GetTaskPool(TaskPoolId id) {
    // The game object's pools while it exists, from the moment its
    // constructor builds them.
    if (g_pGameSystemEarly && g_pGameSystemEarly->pools) return &g_pGameSystemEarly->Pool(id);
    return g_pNewestPools ? &(*g_pNewestPools)[id] : nullptr;
}

void* AllocateTaskNode(TaskPoolId id, std::size_t size) noexcept {
    CTaskPool* pool = GetTaskPool(id);
    if (!pool) return nullptr;
    if (size > static_cast<std::size_t>(pool->ElementSize())) {
        std::fprintf(stderr, "task pool \"%s\": an object of %zu bytes does not fit a node of %d\n",
                     GetTaskPoolSpec(id).name, size, pool->ElementSize());
        std::abort();
    }
    return pool->Allocate();
}

void ReleaseTaskNode(TaskPoolId, void* node) noexcept {
    // The node goes back to the pool it came from, even if a newer set of
    // pools has been made since.
    if (CTaskPool* pool = node ? CTaskPool::FindOwner(node) : nullptr) pool->Release(node);
}
