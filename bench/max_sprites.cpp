// The largest count of 32x32 alpha-blended sprites of one image that a frame
// can draw and present within 16.7 ms (60 frames per second) on the gl
// backend, found by search: a count passes when the median of its frames,
// by the wall clock and finished on the device, fits the budget.
//
// Runs on an off-screen context (SDL_VIDEODRIVER=offscreen unless set) at
// 800x600; without an OpenGL 3.3 context it says so and skips.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench_images.h"
#include "gl_bench.h"

namespace {

constexpr int kSheetResource = 9101;
constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr int kFramesPerCount = 9;

bool g_glReady = false;
int g_sprite = -1;

using Clock = std::chrono::steady_clock;

// The median wall time of a presented frame of `count` sprites, in ms.
double FrameMs(int count) {
    std::vector<double> times;
    SetBlendMode(BLEND_ALPHA, 255);
    for (int frame = -2; frame < kFramesPerCount; ++frame) {  // two to warm up
        const auto t0 = Clock::now();
        ClearDrawTarget(0);
        for (int i = 0; i < count; ++i) DrawImage((i * 37 + frame) % 768, (i * 53) % 568, g_sprite, 1);
        FlipScreen();
        glbench::WaitForDevice();
        if (frame >= 0) times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    std::nth_element(times.begin(), times.begin() + kFramesPerCount / 2, times.end());
    return times[kFramesPerCount / 2];
}

void BM_MaxSpritesAt60Fps(benchmark::State& state) {
    if (!g_glReady) {
        state.SkipWithError("no OpenGL 3.3 context could be made (try SDL_VIDEODRIVER=offscreen with Mesa)");
        return;
    }
    int best = 0;
    double bestMs = 0;
    for (auto _ : state) {
        // Double until a count misses the budget, then halve the gap to
        // within 1%.
        int pass = 0, fail = 0;
        double passMs = 0;
        for (int n = 256; n <= (1 << 20); n *= 2) {
            const double ms = FrameMs(n);
            if (ms > kBudgetMs) {
                fail = n;
                break;
            }
            pass = n;
            passMs = ms;
        }
        while (fail > 0 && fail - pass > std::max(pass / 100, 1)) {
            const int mid = pass + (fail - pass) / 2;
            const double ms = FrameMs(mid);
            if (ms > kBudgetMs) {
                fail = mid;
            } else {
                pass = mid;
                passMs = ms;
            }
        }
        best = pass;
        bestMs = passMs;
    }
    state.counters["sprites_at_60fps"] = best;
    state.counters["frame_ms_at_that_count"] = bestMs;
}
BENCHMARK(BM_MaxSpritesAt60Fps)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    int cell = -1;
    g_glReady = glbench::OpenGl() && benchimages::LoadBulletSheet(kSheetResource, 1, 1, 32, &cell);
    g_sprite = cell;
    if (!g_glReady) std::fprintf(stderr, "bench_max_sprites: no OpenGL context; the benchmark is skipped\n");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    glbench::Close();
    return 0;
}
