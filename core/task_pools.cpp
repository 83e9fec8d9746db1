#include "core/task_pools.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Stands in for the game object's pools until the game object exists; it
// will own the current set.
CTaskPools* g_pTaskPools = nullptr;

}  // namespace

CTaskPools::CTaskPools() : previous_(g_pTaskPools) {
    for (const TaskPoolSpec& spec : kTaskPoolSpecs) {
        pools_[static_cast<size_t>(spec.id)] = std::make_unique<CTaskPool>(spec.capacity, spec.elementSize);
    }
    g_pTaskPools = this;
}

CTaskPools::~CTaskPools() {
    if (g_pTaskPools == this) g_pTaskPools = previous_;
}

CTaskPool* GetTaskPool(TaskPoolId id) { return g_pTaskPools ? &(*g_pTaskPools)[id] : nullptr; }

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
