// Sprites through the gl backend: 10,000 rotated 16x16 cells of one sheet a
// frame, in alpha and in additive blending.
//   BM_SpriteSubmit: the game's side of every sprite (main-thread CPU time).
//   BM_SpriteFrame: a whole presented frame by the wall clock (clear,
//     submission, drawing, the flip, and waiting until the device is done,
//     since Mesa's llvmpipe draws on threads of its own); sprites per second
//     follow from that time.
// Both report the draw calls each frame cost; one sheet in one blend state
// should be one draw call.
//
// Runs on an off-screen context (SDL_VIDEODRIVER=offscreen unless set);
// without an OpenGL 3.3 context it says so and skips.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench_images.h"
#include "gl_bench.h"

namespace {

constexpr int kSprites = 10000;
constexpr int kCells = 16;
constexpr int kSheetResource = 9100;

bool g_glReady = false;
int g_cells[kCells];

void SubmitFrame(int blendMode) {
    SetBlendMode(blendMode, 200);
    for (int i = 0; i < kSprites; ++i)
        DrawImageRotatedF(float((i * 37) % 800), float((i * 53) % 600), 1.0, i * 0.001, g_cells[i % kCells], 1);
}

// False (and the benchmark skipped) without a context; otherwise starts from
// an empty batch and zeroed counters.
bool StartMeasuring(benchmark::State& state) {
    if (!g_glReady) {
        state.SkipWithError("no OpenGL 3.3 context could be made (try SDL_VIDEODRIVER=offscreen with Mesa)");
        return false;
    }
    glbench::WaitForDevice();
    platform::ResetVideoStats();
    return true;
}

void ReportCounters(benchmark::State& state) {
    const double frames = double(state.iterations());
    state.SetItemsProcessed(int64_t(state.iterations()) * kSprites);
    state.counters["draw_calls_per_frame"] = double(platform::GetVideoStats().drawCalls) / (frames > 0 ? frames : 1);
}

void BM_SpriteSubmit(benchmark::State& state) {
    if (!StartMeasuring(state)) return;
    for (auto _ : state) {
        SubmitFrame(int(state.range(0)));
        state.PauseTiming();
        glbench::WaitForDevice();
        ClearDrawTarget(0);
        state.ResumeTiming();
    }
    ReportCounters(state);
}

void BM_SpriteFrame(benchmark::State& state) {
    if (!StartMeasuring(state)) return;
    for (auto _ : state) {
        ClearDrawTarget(0);
        SubmitFrame(int(state.range(0)));
        FlipScreen();
        glbench::WaitForDevice();
    }
    ReportCounters(state);
}

// An empty frame: the clear and the flip alone, finished on the device.
// CPU time is the whole process's, the driver's drawing threads included.
void BM_EmptyFrame(benchmark::State& state) {
    if (!StartMeasuring(state)) return;
    for (auto _ : state) {
        ClearDrawTarget(0);
        FlipScreen();
        glbench::WaitForDevice();
    }
}

BENCHMARK(BM_SpriteSubmit)->Arg(BLEND_ALPHA)->Arg(BLEND_ADD)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpriteFrame)->Arg(BLEND_ALPHA)->Arg(BLEND_ADD)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptyFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    g_glReady = glbench::OpenGl() && benchimages::LoadBulletSheet(kSheetResource, 4, 4, 16, g_cells);
    if (!g_glReady) std::fprintf(stderr, "bench_sprite_batch: no OpenGL context; the benchmarks are skipped\n");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    glbench::Close();
    return 0;
}
