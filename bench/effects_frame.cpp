// One in-game frame, update and draw, on the null video backend with the
// effect and particle pools full of real effects and particles (a mix of
// base kinds, explosions, items, pop-ups, signs and every common particle)
// and the other pools full of simple movers. Whatever ended during a frame
// is made again between frames, outside the timing. Goal: under 2 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/game_system.h"
#include "core/win_main.h"
#include "effects/explosions.h"
#include "effects/particles.h"
#include "effects/score_items.h"
#include "effects/scripted_explosions.h"
#include "effects/signs_and_fields.h"
#include "platform/platform.h"
#include "platform/video.h"

namespace {

template <TaskPoolId Id>
class Mover : public CTaskFamily<Id> {
public:
    Mover(float x, float y) : CTaskFamily<Id>(x, y, 0.0f) {}
    bool Update() override {
        this->y = this->y > 600.0f ? 0.0f : this->y + 1.0f;
        return true;
    }
    void Draw(float viewOffset) override { DrawImageF(this->x + viewOffset, this->y, 1, 1); }
};

template <TaskPoolId Id>
void FillWithMovers(CGameSystem& game) {
    for (int i = 0; game.Pool(Id).FreeCount() > 0; ++i) new Mover<Id>(float(i % 800), float(i % 600));
}

constexpr int32_t kBaseKinds[] = {3, 4, 9, 14, 16, 17, 18, 21, 22, 26, 29, 33, 37};

// Tops the effect pool up with a mix of effects.
void FillEffects(CGameSystem& game) {
    CTaskPool& pool = game.Pool(TaskPoolId::Effects);
    for (int i = 0; pool.FreeCount() > 0; ++i) {
        const float x = float(i * 37 % 800), y = float(i * 53 % 600), a = float(i % 628) / 100.0f;
        switch (i % 8) {
            case 0: new CEffectBase(kBaseKinds[i / 8 % std::size(kBaseKinds)], x, y, a); break;
            case 1: new CExplode(1000 + i / 8 % 7, x, y, a, 1.0f, 0.01f); break;
            case 2: new CItem(x, y, a, 12.0f, 0.1f); break;
            case 3: new CScoreDraw(x, y, 1000 + i); break;
            case 4: new CCaution(x, y, a, 100, 150, uint8_t(i / 8 % 2)); break;
            case 5: new CExplode_Ray(x, y, a, 0.05f); break;
            case 6: new CRateDraw(x, y, 0.1f); break;
            default: new CEffect(4013, x, y, a); break;
        }
    }
}

// Tops the particle pool up with a mix of particles.
void FillParticles(CGameSystem& game) {
    CTaskPool& pool = game.Pool(TaskPoolId::Particles);
    for (int i = 0; pool.FreeCount() > 0; ++i) {
        const float x = float(i * 41 % 800), y = float(i * 29 % 600), a = float(i % 628) / 100.0f;
        switch (i % 5) {
            case 0: new CParticleA(3000 + i / 5 % 4, 60, x, y, 4.0f, a, -0.1f); break;
            case 1: new CParticle2(4, x, y, 6.0f, a, 40, 100, 100); break;
            case 2: new CStick(x, y, 2.0f, a, 0.1f, 1); break;
            case 3: new CShotFadeout(1 + i / 5 % 4, 0, x, y, a, 1.0f); break;
            default: new CParticleAdd(3008, x, y, 4.0f, a, 20); break;
        }
    }
}

void BM_InGameFrameWithFullEffectPools(benchmark::State& state) {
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
        game->player = nullptr;
        game->Pool(TaskPoolId::Player).DeleteAll();
        FillWithMovers<TaskPoolId::Player>(*game);
        FillWithMovers<TaskPoolId::EnemyBullets>(*game);
        FillWithMovers<TaskPoolId::Enemies>(*game);
        FillWithMovers<TaskPoolId::PlayerShots>(*game);
        FillWithMovers<TaskPoolId::CurvedShots>(*game);
        FillWithMovers<TaskPoolId::Bosses>(*game);
        FillWithMovers<TaskPoolId::Effects2>(*game);
        FillWithMovers<TaskPoolId::Effects3>(*game);
        for (auto _ : state) {
            state.PauseTiming();
            FillParticles(*game);
            FillEffects(*game);
            state.ResumeTiming();
            game->UpdateFrame();
            game->DrawFrame(0);
            FlipScreen();
        }
        state.counters["effects"] = game->Pool(TaskPoolId::Effects).LiveCount();
        state.counters["particles"] = game->Pool(TaskPoolId::Particles).LiveCount();
        EndGame();
    }
    std::filesystem::current_path(oldDir);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_InGameFrameWithFullEffectPools)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
