// One in-game frame, update and draw, on the null video backend with every
// task pool filled to capacity by simple objects that move and draw one
// image each: cells of two generated sheets loaded through the image
// functions, the effect pools in additive blending. Reports the draw calls
// the gl backend's batching would make of the frame. Goal: under 2 ms per
// frame, so that a player's 16.7 ms frame keeps most of its budget for the
// real drawing. Counts the heap allocations of a frame as well (goal: none;
// see tests/support/allocation_count.h for what is counted).
#include <algorithm>

#include "bench_game.h"
#include "tests/support/allocation_count.h"

namespace {

using benchgame::Fill;

void FillEveryPool(const benchgame::StartedGame& g) {
    Fill<TaskPoolId::Player>(g, 0, false);
    Fill<TaskPoolId::EnemyBullets>(g, 1, false);
    Fill<TaskPoolId::Enemies>(g, 0, false);
    Fill<TaskPoolId::Effects>(g, 1, true);
    Fill<TaskPoolId::Particles>(g, 1, true);
    Fill<TaskPoolId::PlayerShots>(g, 0, false);
    Fill<TaskPoolId::CurvedShots>(g, 1, false);
    Fill<TaskPoolId::Bosses>(g, 0, false);
    Fill<TaskPoolId::Effects2>(g, 1, true);
    Fill<TaskPoolId::Effects3>(g, 0, true);
}

void BM_InGameFrameWithFullPools(benchmark::State& state) {
    benchgame::StartedGame started(state);
    CGameSystem* game = started.Game();
    if (!game) return;
    FillEveryPool(started);
    platform::ResetVideoStats();
    alloccount::Counts total;
    for (auto _ : state) {
        alloccount::Scope count;
        game->UpdateFrame();
        game->DrawFrame(0);
        FlipScreen();
        const alloccount::Counts frame = count.Stop();
        total.news += frame.news;
        total.mallocs += frame.mallocs;
    }
    int live = 0;
    for (const TaskPoolSpec& spec : kTaskPoolSpecs) live += game->Pool(spec.id).LiveCount();
    const platform::VideoStats stats = platform::GetVideoStats();
    const double frames = double(std::max<int64_t>(state.iterations(), 1));
    state.counters["objects"] = live;
    state.counters["quads_per_frame"] = double(stats.quads) / frames;
    state.counters["draw_calls_per_frame"] = double(stats.drawCalls) / frames;
    state.counters["news_per_frame"] = double(total.news) / frames;
    if (alloccount::kCountsMalloc) state.counters["mallocs_per_frame"] = double(total.mallocs) / frames;
}
BENCHMARK(BM_InGameFrameWithFullPools)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
