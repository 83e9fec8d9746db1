// Stage 4's heaviest part on the gl backend: the first part with plants
// growing (three at a time, each with two 1024 x 1024 layers, ribbons and
// blossoms), circles, squares, lattice and glass, one update, draw and flip
// a frame, with the generated pictures. Goal: within 16.7 ms a frame, so the
// stage holds 60 frames a second. And a 20,000-update headless run of the
// whole schedule, reporting the resident memory before and after (it must
// stay flat: plants come and go every 50 updates).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "backgrounds/stage4_background.h"
#include "core/win_main.h"
#include "gl_bench.h"

namespace {

constexpr int32_t kPlantsGrown = 300;  // three plants standing, the first ones growing
constexpr int32_t kPartEnd = 3800;     // the first part ends soon after
// The sanitizer build only checks that the benchmark runs: a shorter run.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kMemoryUpdates = 2000;
#else
constexpr int kMemoryUpdates = 20000;
#endif

// The generated data set next to the benchmark's build folder.
bool EnterGameData() {
    std::error_code error;
    const auto exe = std::filesystem::canonical("/proc/self/exe", error);
    if (error) return false;
    const auto game = exe.parent_path().parent_path() / "game";
    if (!std::filesystem::exists(game / "data" / "stage_background" / "stage4bg")) return false;
    std::filesystem::current_path(game, error);
    return !error;
}

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            return value;
        }
        status.ignore(256, '\n');
    }
    return 0;
}

void BM_Stage4PlantFrameGl(benchmark::State& state) {
    const auto oldDir = std::filesystem::current_path();
    if (!EnterGameData()) {
        state.SkipWithError("no generated game data next to the build");
        return;
    }
    if (!glbench::OpenGl()) {
        state.SkipWithError("no OpenGL 3.3 context");
        std::filesystem::current_path(oldDir);
        return;
    }
    UseGameArchives();
    {
        CStage4Background bg;
        bg.Load();
        bg.Reset();
        bg.detailLevel = int32_t(state.range(0));  // 0 all, 1 without plants and circles, 2 also without glass
        while (bg.updateCount < kPlantsGrown) bg.Update();
        int64_t frames = 0;
        for (auto _ : state) {
            if (bg.updateCount >= kPartEnd) {
                state.PauseTiming();
                bg.Reset();
                while (bg.updateCount < kPlantsGrown) bg.Update();
                state.ResumeTiming();
            }
            ClearDrawTarget();
            bg.Update();
            bg.Draw(0);
            FlipScreen();
            glbench::WaitForDevice();
            ++frames;
        }
        state.counters["plants"] = double(bg.plants.size());
        state.counters["frames"] = double(frames);
        bg.FreeImages();
    }
    glbench::Close();
    std::filesystem::current_path(oldDir);
}
BENCHMARK(BM_Stage4PlantFrameGl)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->Arg(2);

void BM_Stage4MemoryOver20000Updates(benchmark::State& state) {
    const auto oldDir = std::filesystem::current_path();
    if (!EnterGameData()) {
        state.SkipWithError("no generated game data next to the build");
        return;
    }
    platform::ChooseVideoBackend(platform::VideoChoice::Null);
    if (InitLibrary() != 0) {
        state.SkipWithError("the platform did not start");
        std::filesystem::current_path(oldDir);
        return;
    }
    UseGameArchives();
    for (auto _ : state) {
        CStage4Background bg;
        bg.Load();
        bg.Reset();
        for (int i = 0; i < 1000; ++i) {  // past the first plants
            bg.Update();
            bg.Draw(0);
        }
        const long before = ResidentKilobytes();
        for (int i = 1000; i < kMemoryUpdates; ++i) {
            bg.Update();
            bg.Draw(0);
        }
        state.counters["rss_kb_at_1000"] = double(before);
        state.counters["rss_kb_at_end"] = double(ResidentKilobytes());
        state.counters["updates"] = double(kMemoryUpdates);
        bg.FreeImages();
    }
    EndLibrary();
    std::filesystem::current_path(oldDir);
}
BENCHMARK(BM_Stage4MemoryOver20000Updates)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
