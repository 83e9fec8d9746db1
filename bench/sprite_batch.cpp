// Sprite submission into the gl backend's batch: 10,000 rotated sprites of
// one sheet a frame, in alpha and in additive blending. Reports sprites per
// second (items) and the draw calls each frame cost; one sheet in one blend
// state should be one draw call.
//
// Runs on an off-screen context (SDL_VIDEODRIVER=offscreen unless set);
// without an OpenGL 3.3 context it says so and skips.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/png_codec.h"
#include "platform/video.h"
#include "tests/support/pin_libraries.h"

namespace {

constexpr int kSprites = 10000;
constexpr int kCells = 16;
constexpr int kCellSide = 16;
constexpr int kSheetResource = 9100;

bool g_glReady = false;
int g_cells[kCells];

bool OpenGl() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::ChooseVideoBackend(platform::VideoChoice::Gl);
    if (InitLibrary() != 0) return false;
    testsupport::PinLoadedLibraries();  // the sanitizer build's leak check sees our leaks, not the driver's
    // A 64x64 sheet of 16 cells, every texel opaque and distinct.
    std::vector<uint8_t> rgba(64 * 64 * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = uint8_t(i % 4 == 3 ? 255 : i * 7);
    std::vector<uint8_t> png;
    platform::EncodePngRgba(64, 64, rgba.data(), png);
    platform::RegisterResource(kSheetResource, "PNG", png.data(), png.size());
    return LoadDividedImageFromResource(kSheetResource, "PNG", kCells, 4, 4, kCellSide, kCellSide, g_cells) == 0;
}

void SubmitFrame(int blendMode) {
    SetBlendMode(blendMode, 200);
    for (int i = 0; i < kSprites; ++i)
        DrawImageRotatedF(float((i * 37) % 800), float((i * 53) % 600), 1.0, i * 0.001, g_cells[i % kCells], 1);
}

// Sends the batch and waits for the device, outside the timed part.
void FinishFrame() {
    std::vector<uint8_t> pixel;
    platform::ReadDrawTargetPixels(DRAW_TARGET_BACK, 0, 0, 1, 1, pixel);
}

// False (and the benchmark skipped) without a context; otherwise starts from
// an empty batch and zeroed counters.
bool StartMeasuring(benchmark::State& state) {
    if (!g_glReady) {
        state.SkipWithError("no OpenGL 3.3 context could be made (try SDL_VIDEODRIVER=offscreen with Mesa)");
        return false;
    }
    FinishFrame();
    platform::ResetVideoStats();
    return true;
}

void ReportCounters(benchmark::State& state) {
    const double frames = double(state.iterations());
    state.SetItemsProcessed(int64_t(state.iterations()) * kSprites);
    state.counters["draw_calls_per_frame"] = double(platform::GetVideoStats().drawCalls) / (frames > 0 ? frames : 1);
}

// Filling the batch: the game's side of every sprite.
void BM_SpriteSubmit(benchmark::State& state) {
    if (!StartMeasuring(state)) return;
    for (auto _ : state) {
        SubmitFrame(int(state.range(0)));
        state.PauseTiming();
        FinishFrame();
        ClearDrawTarget(0);
        state.ResumeTiming();
    }
    ReportCounters(state);
}

// A whole frame: submission, upload, drawing and the flip.
void BM_SpriteFrame(benchmark::State& state) {
    if (!StartMeasuring(state)) return;
    for (auto _ : state) {
        ClearDrawTarget(0);
        SubmitFrame(int(state.range(0)));
        FlipScreen();
    }
    FinishFrame();
    ReportCounters(state);
}

BENCHMARK(BM_SpriteSubmit)->Arg(BLEND_ALPHA)->Arg(BLEND_ADD)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpriteFrame)->Arg(BLEND_ALPHA)->Arg(BLEND_ADD)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    g_glReady = OpenGl();
    if (!g_glReady) std::fprintf(stderr, "bench_sprite_batch: no OpenGL context; the benchmarks are skipped\n");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (platform::IsLibraryInitialised()) EndLibrary();
    return 0;
}
