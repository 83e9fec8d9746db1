// Shared by the in-game frame benchmarks: a started game on the null video
// backend, run in a temporary folder (the game writes its ranking at
// shut-down), with two generated bullet sheets loaded through the image
// functions, and simple objects that move and draw one of their cells.
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "bench_images.h"
#include "core/game_system.h"
#include "core/win_main.h"
#include "platform/platform.h"
#include "platform/video.h"

namespace benchgame {

constexpr int kCellsPerSheet = 16;

class StartedGame {
public:
    // On failure the benchmark is skipped with the reason and Game() is null.
    explicit StartedGame(benchmark::State& state) : oldDir_(std::filesystem::current_path()) {
        std::string dir = (std::filesystem::temp_directory_path() / "orbalune_bench_XXXXXX").string();
        if (!mkdtemp(dir.data())) {
            state.SkipWithError("no temporary directory");
            return;
        }
        dir_ = dir;
        std::filesystem::current_path(dir_);
        platform::ChooseVideoBackend(platform::VideoChoice::Null);
        game_ = StartGame();
        if (!game_) {
            state.SkipWithError("the platform did not start");
        } else if (!benchimages::LoadBulletSheet(9200, 4, 4, 16, sheets_[0]) ||
                   !benchimages::LoadBulletSheet(9201, 4, 4, 32, sheets_[1])) {
            state.SkipWithError("the sheets did not load");
            EndGame();
            game_ = nullptr;
        } else {
            game_->stageNo = 0;
        }
    }
    ~StartedGame() {
        if (game_) EndGame();
        if (dir_.empty()) return;
        std::filesystem::current_path(oldDir_);
        std::filesystem::remove_all(dir_);
    }
    StartedGame(const StartedGame&) = delete;
    StartedGame& operator=(const StartedGame&) = delete;

    CGameSystem* Game() const { return game_; }
    const int* Sheet(int index) const { return sheets_[index]; }

private:
    std::filesystem::path oldDir_, dir_;
    CGameSystem* game_ = nullptr;
    int sheets_[2][kCellsPerSheet] = {};
};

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

// Fills a pool with drifters drawing the cells of one sheet in turn.
template <TaskPoolId Id>
void Fill(const StartedGame& started, int sheet, bool additive) {
    CTaskPool& pool = started.Game()->Pool(Id);
    for (int i = 0; pool.FreeCount() > 0; ++i)
        new Drifter<Id>(float(i % 800), float(i % 600), started.Sheet(sheet)[i % kCellsPerSheet], additive);
}

}  // namespace benchgame
