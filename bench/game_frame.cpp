// One in-game frame, update and draw, on the null video backend with every
// task pool filled to capacity by simple objects that move and draw one
// image each. Goal: under 2 ms per frame, so that a player's 16.7 ms frame
// keeps most of its budget for the real drawing.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/game_system.h"
#include "core/win_main.h"
#include "platform/platform.h"
#include "platform/video.h"

namespace {

template <TaskPoolId Id>
class Drifter : public CTaskFamily<Id> {
public:
    Drifter(float x, float y) : CTaskFamily<Id>(x, y, 0.0f) {}
    bool Update() override {
        this->x += 0.5f;
        this->y += 1.0f;
        if (this->y > 600.0f) this->y -= 600.0f;
        return true;
    }
    void Draw(float viewOffset) override { DrawImageF(this->x + viewOffset, this->y, image_, 1); }

private:
    int image_ = 1;
};

template <TaskPoolId Id>
void Fill(CGameSystem& game) {
    CTaskPool& pool = game.Pool(Id);
    for (int i = 0; pool.FreeCount() > 0; ++i) new Drifter<Id>(float(i % 800), float(i % 600));
}

void FillEveryPool(CGameSystem& game) {
    Fill<TaskPoolId::Player>(game);
    Fill<TaskPoolId::EnemyBullets>(game);
    Fill<TaskPoolId::Enemies>(game);
    Fill<TaskPoolId::Effects>(game);
    Fill<TaskPoolId::Particles>(game);
    Fill<TaskPoolId::PlayerShots>(game);
    Fill<TaskPoolId::CurvedShots>(game);
    Fill<TaskPoolId::Bosses>(game);
    Fill<TaskPoolId::Effects2>(game);
    Fill<TaskPoolId::Effects3>(game);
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
    } else {
        game->stageNo = 0;
        FillEveryPool(*game);
        for (auto _ : state) {
            game->UpdateFrame();
            game->DrawFrame(0);
            FlipScreen();
        }
        int live = 0;
        for (const TaskPoolSpec& spec : kTaskPoolSpecs) live += game->Pool(spec.id).LiveCount();
        state.counters["objects"] = live;
        EndGame();
    }
    std::filesystem::current_path(oldDir);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_InGameFrameWithFullPools)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
