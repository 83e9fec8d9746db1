// Stage 5's heaviest background frames on the gl backend: the falling trails
// with five mirrored copies of the tube texture, the orbiting trails with two
// copies of the backdrop, the ring, the three tubes and the finale's rings
// (frame 1300), and the panorama frame with the noise finale (frame 1801),
// each at the three detail levels (0 draws every mirrored copy, the players'
// default; 1 leaves out three of them; 2 none). Each iteration draws one whole frame and waits for the device; 60 frames a
// second leave 16.7 ms. The processor time of all threads per frame and the
// machine's load are reported beside it.
//
// The pictures come from the generated game folder: run it from the build
// folder (it looks in "game"), or name the folder in ORBALUNE_BENCH_GAME.
// Runs on an off-screen context (SDL_VIDEODRIVER=offscreen unless set);
// without an OpenGL 3.3 context it says so and skips.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "backgrounds/stage5_background.h"
#include "frame_cost.h"
#include "gl_bench.h"

namespace {

void BM_Stage5Frame(benchmark::State& state) {
    if (!glbench::OpenGl()) {
        state.SkipWithError("no OpenGL 3.3 context could be made (try SDL_VIDEODRIVER=offscreen with Mesa)");
        return;
    }
    const std::filesystem::path old = std::filesystem::current_path();
    const char* dir = std::getenv("ORBALUNE_BENCH_GAME");
    std::error_code ignored;
    std::filesystem::current_path(dir && *dir ? dir : "game", ignored);
    {
        auto bg = std::make_unique<CStage5Background>();
        CStage5Sprites sprites;
        bg->Load();
        sprites.Load();
        bg->Reset();
        bg->level = int32_t(state.range(1));
        if (bg->lineImage <= 0) state.SkipWithError("no stage-5 pictures here (set ORBALUNE_BENCH_GAME)");
        const int32_t frame = int32_t(state.range(0));
        while (bg->frame < frame) bg->Update();
        sprites.finaleFrame = frame;
        int64_t frames = 0;
        const benchcost::FrameCost cost;
        for (auto _ : state) {
            ClearDrawTarget(0);
            bg->Draw();
            DrawStage5Finale(sprites);
            glbench::WaitForDevice();
            ++frames;
        }
        cost.Report(state, frames);
    }
    std::filesystem::current_path(old, ignored);
    glbench::Close();
}
BENCHMARK(BM_Stage5Frame)
    ->ArgNames({"frame", "level"})
    ->ArgsProduct({{1300, 1801}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
