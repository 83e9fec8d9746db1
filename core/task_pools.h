// The ten task pools of the game and the allocation operators of the object
// families that live in them. A family root takes its pool with one line:
//
//     class CBulletBase : public CTaskFamily<TaskPoolId::EnemyBullets> { ... };
//     class CBezierShot : public CTaskFamily<TaskPoolId::CurvedShots, CShotBase> { ... };
//
// `new` on any class of the family then takes a node from that pool (null,
// and nothing constructed, when the pool is full) and `delete` gives it back.
#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include "core/task_pool.h"

enum class TaskPoolId : int {
    Player,        // the ship, its wings, the decoy, the Diruvirode form
    EnemyBullets,
    Enemies,
    Effects,
    Particles,
    PlayerShots,   // every player shot but the two below; the enemy-side bomb too
    CurvedShots,   // Bézier shots and homing lasers
    Bosses,        // bosses, their parts and slaves
    Effects2,
    Effects3,      // the screen-level sequences
};
inline constexpr int kTaskPoolCount = 10;

struct TaskPoolSpec {
    TaskPoolId id;
    const char* name;
    int capacity;
    int elementSize;  // bytes per node: room for the largest class of the family
};

// Capacities are the game's; the node sizes are ours, with room to spare on a
// 64-bit build. A family class that outgrows its node fails FitsTaskPool.
inline constexpr std::array<TaskPoolSpec, kTaskPoolCount> kTaskPoolSpecs = {{
    {TaskPoolId::Player, "player side", 5, 4096},
    {TaskPoolId::EnemyBullets, "enemy bullets", 2000, 256},
    {TaskPoolId::Enemies, "enemies", 350, 1024},
    {TaskPoolId::Effects, "effects", 1500, 512},
    {TaskPoolId::Particles, "particles", 1000, 256},
    {TaskPoolId::PlayerShots, "player shots", 300, 512},
    {TaskPoolId::CurvedShots, "curved shots", 50, 1024},
    {TaskPoolId::Bosses, "bosses", 20, 8192},
    {TaskPoolId::Effects2, "second effects", 400, 512},
    {TaskPoolId::Effects3, "third effects", 30, 2048},
}};

constexpr const TaskPoolSpec& GetTaskPoolSpec(TaskPoolId id) {
    return kTaskPoolSpecs[static_cast<size_t>(id)];
}

// The ten pools, built in table order. The game object owns one set; until
// it exists, whoever needs pools (tests, tools) builds a set directly. The
// newest set is the current one, which the family operators use.
class CTaskPools {
public:
    CTaskPools();
    // Frees the node blocks without destroying the tasks still live in them.
    ~CTaskPools();
    CTaskPools(const CTaskPools&) = delete;
    CTaskPools& operator=(const CTaskPools&) = delete;

    CTaskPool& operator[](TaskPoolId id) { return *pools_[static_cast<size_t>(id)]; }

private:
    std::array<std::unique_ptr<CTaskPool>, kTaskPoolCount> pools_;
    CTaskPools* previous_;
};

// The pool of the current set, or null when no set exists.
CTaskPool* GetTaskPool(TaskPoolId id);

// A free node of the pool for an object of `size` bytes, or null when the
// pool is full or missing. An object larger than the node is a programming
// error and stops the program with a message.
void* AllocateTaskNode(TaskPoolId id, std::size_t size) noexcept;
void ReleaseTaskNode(TaskPoolId id, void* node) noexcept;

template <TaskPoolId Id, class Base = CObject>
class CTaskFamily : public Base {
public:
    static constexpr TaskPoolId kPoolId = Id;
    using Base::Base;

    static void* operator new(std::size_t size) noexcept { return AllocateTaskNode(Id, size); }
    static void operator delete(void* node) noexcept { ReleaseTaskNode(Id, node); }
};

// For a static_assert next to each family class.
template <class T>
constexpr bool FitsTaskPool() {
    return sizeof(T) <= static_cast<size_t>(GetTaskPoolSpec(T::kPoolId).elementSize);
}
