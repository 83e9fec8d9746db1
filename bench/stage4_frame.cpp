// Stage 4's heaviest parts on the gl backend, one update, draw and flip a
// frame with the generated pictures: the first part with plants growing
// (three at a time, each with two 1024 x 1024 layers, ribbons and blossoms),
// circles, squares, lattice and glass (update 300, by detail level), and the
// greyer part over the water with its plants (update 5700). Goal: within
// 16.7 ms a frame, so the stage holds 60 frames a second; the processor time
// of all threads per frame and the machine's load are reported beside it.
// The boss's backdrop too: the nested tubes with their particles and six
// ribbons, and the skybox scene with its 2,000 rising particles.
// And a 20,000-update headless run of the whole schedule, reporting the
// resident memory before and after (it must stay flat: plants come and go
// every 50 updates).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "backgrounds/stage4_background.h"
#include "backgrounds/stage4_boss_background.h"
#include "core/win_main.h"
#include "frame_cost.h"
#include "gl_bench.h"

namespace {

// A measured stretch starts this many updates after its first frame and is
// started again before it runs out (the plants keep coming throughout).
constexpr int32_t kStretch = 500;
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

// The gl backend opened in the generated game folder for one benchmark
// (skipped with the reason when either is missing); closed and the working
// folder back when it goes.
struct GlGameData {
    explicit GlGameData(benchmark::State& state) : oldDir(std::filesystem::current_path()) {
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
        open = true;
    }
    ~GlGameData() {
        if (!open) return;
        glbench::Close();
        std::filesystem::current_path(oldDir);
    }
    GlGameData(const GlGameData&) = delete;
    GlGameData& operator=(const GlGameData&) = delete;

    std::filesystem::path oldDir;
    bool open = false;
};

void BM_Stage4PlantFrameGl(benchmark::State& state) {
    const GlGameData session(state);
    if (!session.open) return;
    {
        CStage4Background bg;
        bg.Load();
        bg.Reset();
        const int32_t from = int32_t(state.range(0));
        bg.detailLevel = int32_t(state.range(1));  // 0 all, 1 without plants and circles, 2 also without glass
        while (bg.updateCount < from) bg.Update();
        int64_t frames = 0;
        const benchcost::FrameCost cost;
        for (auto _ : state) {
            if (bg.updateCount >= from + kStretch) {
                state.PauseTiming();
                bg.Reset();
                while (bg.updateCount < from) bg.Update();
                state.ResumeTiming();
            }
            ClearDrawTarget();
            bg.Update();
            bg.Draw(0);
            FlipScreen();
            glbench::WaitForDevice();
            ++frames;
        }
        cost.Report(state, frames);
        state.counters["plants"] = double(bg.plants.size());
        state.counters["frames"] = double(frames);
        bg.FreeImages();
    }
}
// (first update, detail level): the first part at each level, then the water.
BENCHMARK(BM_Stage4PlantFrameGl)
    ->Unit(benchmark::kMillisecond)
    ->Args({300, 0})
    ->Args({300, 1})
    ->Args({300, 2})
    ->Args({5700, 0});

// The boss's backdrop after 300 updates of a pattern: 0 the tubes (pattern
// 1), 1 the skybox scene (pattern 6).
void BM_Stage4BossFrameGl(benchmark::State& state) {
    const GlGameData session(state);
    if (!session.open) return;
    {
        auto bg = std::make_unique<CStage4BossBackground>();
        bg->Load();
        bg->Reset();
        bg->SetMode(state.range(0) == 0 ? 1 : CStage4BossBackground::kSkyboxPattern);
        for (int i = 0; i < 300; ++i) bg->Update();
        int64_t frames = 0;
        const benchcost::FrameCost cost;
        for (auto _ : state) {
            ClearDrawTarget();
            bg->Update();
            bg->Draw();
            FlipScreen();
            glbench::WaitForDevice();
            ++frames;
        }
        cost.Report(state, frames);
        state.counters["particles"] = double(bg->particles.size());
        bg->FreeImages();
    }
}
BENCHMARK(BM_Stage4BossFrameGl)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);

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
