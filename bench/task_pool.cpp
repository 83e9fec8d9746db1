// A full enemy-bullet pool, frame after frame: the update walk alone (goal:
// under 20 microseconds for 2,000 nodes) and the whole cycle of creating,
// updating and ending every bullet.
#include <benchmark/benchmark.h>

#include "core/task_pools.h"

namespace {

class SmallBullet : public CTaskFamily<TaskPoolId::EnemyBullets> {
public:
    SmallBullet(float x, float y, float vx, float vy) : CTaskFamily(x, y, 0.0f), vx_(vx), vy_(vy) {}
    bool Update() override {
        x += vx_;
        y += vy_;
        return x > -1.0e6f;
    }
    void Draw(float) override {}

private:
    float vx_, vy_;
};

constexpr int kBullets = 2000;

void FillPool() {
    for (int i = 0; i < kBullets; ++i) new SmallBullet(float(i), 0.0f, 0.5f, 1.0f);
}

void BM_UpdateWalkOfFullPool(benchmark::State& state) {
    CTaskPools pools;
    FillPool();
    CTaskPool& pool = pools[TaskPoolId::EnemyBullets];
    for (auto _ : state) {
        pool.UpdateAll();
        benchmark::ClobberMemory();
    }
    state.counters["live"] = pool.LiveCount();
    pool.DeleteAll();
}
BENCHMARK(BM_UpdateWalkOfFullPool)->Unit(benchmark::kMicrosecond);

void BM_AllocateUpdateFreeFullPool(benchmark::State& state) {
    CTaskPools pools;
    CTaskPool& pool = pools[TaskPoolId::EnemyBullets];
    for (auto _ : state) {
        FillPool();
        pool.UpdateAll();
        pool.DeleteAll();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_AllocateUpdateFreeFullPool)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
