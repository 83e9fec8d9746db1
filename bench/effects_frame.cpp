// One in-game frame, update and draw, on the null video backend with the
// effect and particle pools full of real effects and particles (a mix of
// base kinds, explosions, items, pop-ups, signs and every common particle)
// and the other pools full of simple objects drawing cells of generated
// sheets. Whatever ended during a frame is made again between frames,
// outside the timing. Goal: under 2 ms.
#include <iterator>

#include "bench_game.h"
#include "effects/explosions.h"
#include "effects/particles.h"
#include "effects/score_items.h"
#include "effects/scripted_explosions.h"
#include "effects/signs_and_fields.h"

namespace {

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
    benchgame::StartedGame started(state);
    CGameSystem* game = started.Game();
    if (!game) return;
    game->player = nullptr;
    game->Pool(TaskPoolId::Player).DeleteAll();
    using benchgame::Fill;
    Fill<TaskPoolId::Player>(started, 0, false);
    Fill<TaskPoolId::EnemyBullets>(started, 1, false);
    Fill<TaskPoolId::Enemies>(started, 0, false);
    Fill<TaskPoolId::PlayerShots>(started, 0, false);
    Fill<TaskPoolId::CurvedShots>(started, 1, false);
    Fill<TaskPoolId::Bosses>(started, 0, false);
    Fill<TaskPoolId::Effects2>(started, 1, true);
    Fill<TaskPoolId::Effects3>(started, 0, true);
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
}
BENCHMARK(BM_InGameFrameWithFullEffectPools)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
