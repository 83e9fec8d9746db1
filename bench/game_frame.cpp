// One in-game frame, update and draw, on the null video backend with every
// task pool filled to capacity by simple objects that move and draw one
// image each: cells of two generated sheets loaded through the image
// functions, the effect pools in additive blending. Reports the draw calls
// the gl backend's batching would make of the frame. Goal: under 2 ms per
// frame, so that a player's 16.7 ms frame keeps most of its budget for the
// real drawing.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "bench_images.h"
#include "core/game_system.h"
#include "core/win_main.h"
#include "platform/platform.h"
#include "platform/video.h"

namespace {

constexpr int kCellsPerSheet = 16;
int g_sheets[2][kCellsPerSheet];

template <TaskPoolId Id>
class Drifter : public CTaskFamily<Id> {
public:
    Drifter(float x, float y, int image, bool additive)
        : CTaskFamily<Id>(x, y, 0.0f), image_(image), additive_(additive) {}
    bool Update() override {
        this->x += 0.5f;
        this->y += 1.0f;
        if (this->y > 600.0f) this->y -= 600.0f;
        return true;
    }
    // Like the game's own objects, each sets the blend mode it draws in.
    void Draw(float viewOffset) override {
        SetBlendMode(additive_ ? BLEND_ADD : BLEND_ALPHA, 255);
        DrawImageF(this->x + viewOffset, this->y, image_, 1);
    }

private:
    int image_;
    bool additive_;
};

// A pool's objects draw the cells of one sheet in turn.
template <TaskPoolId Id>
void Fill(CGameSystem& game, int sheet, bool additive) {
    CTaskPool& pool = game.Pool(Id);
    for (int i = 0; pool.FreeCount() > 0; ++i)
        new Drifter<Id>(float(i % 800), float(i % 600), g_sheets[sheet][i % kCellsPerSheet], additive);
}

void FillEveryPool(CGameSystem& game) {
    Fill<TaskPoolId::Player>(game, 0, false);
    Fill<TaskPoolId::EnemyBullets>(game, 1, false);
    Fill<TaskPoolId::Enemies>(game, 0, false);
    Fill<TaskPoolId::Effects>(game, 1, true);
    Fill<TaskPoolId::Particles>(game, 1, true);
    Fill<TaskPoolId::PlayerShots>(game, 0, false);
    Fill<TaskPoolId::CurvedShots>(game, 1, false);
    Fill<TaskPoolId::Bosses>(game, 0, false);
    Fill<TaskPoolId::Effects2>(game, 1, true);
    Fill<TaskPoolId::Effects3>(game, 0, true);
}

void BM_InGameFrameWithFullPools(benchmark::State& state) {
    // The game writes its ranking at shut-down: keep it out of the build.
    const std::filesystem::path oldDir = std::filesystem::current_path();
    std::string dir = (std::filesystem::temp_directory_path() / "orbalune_bench_XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("no temporary directory");
        return;
    }
    std::filesystem::current_path(dir);
    platform::ChooseVideoBackend(platform::VideoChoice::Null);
    CGameSystem* game = StartGame();
    if (!game) {
        state.SkipWithError("the platform did not start");
    } else if (!benchimages::LoadBulletSheet(9200, 4, 4, 16, g_sheets[0]) ||
               !benchimages::LoadBulletSheet(9201, 4, 4, 32, g_sheets[1])) {
        state.SkipWithError("the sheets did not load");
        EndGame();
    } else {
        game->stageNo = 0;
        FillEveryPool(*game);
        platform::ResetVideoStats();
        for (auto _ : state) {
            game->UpdateFrame();
            game->DrawFrame(0);
            FlipScreen();
        }
        int live = 0;
        for (const TaskPoolSpec& spec : kTaskPoolSpecs) live += game->Pool(spec.id).LiveCount();
        const platform::VideoStats stats = platform::GetVideoStats();
        const double frames = double(std::max<int64_t>(state.iterations(), 1));
        state.counters["objects"] = live;
        state.counters["quads_per_frame"] = double(stats.quads) / frames;
        state.counters["draw_calls_per_frame"] = double(stats.drawCalls) / frames;
        EndGame();
    }
    std::filesystem::current_path(oldDir);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_InGameFrameWithFullPools)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
