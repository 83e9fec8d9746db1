// 3D triangles through DrawIndexedTriangles3D with fog and the depth buffer
// on: a textured grid of 32,768 triangles (16-bit indices) receding from the
// camera, drawn whole each frame into the back buffer, after a few frames
// of warming up. Reports triangles per second (items).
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

constexpr int kSide = 128;  // cells per side: 128 * 128 * 2 triangles
constexpr int kTriangles = kSide * kSide * 2;
constexpr int kTextureResource = 9200;

bool g_ready = false;
int g_texture = -1;
std::vector<Vertex3D> g_vertices;
std::vector<uint16_t> g_indices;

bool Open() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::ChooseVideoBackend(platform::VideoChoice::Gl);
    if (InitLibrary() != 0) return false;
    testsupport::PinLoadedLibraries();
    std::vector<uint8_t> rgba(32 * 32 * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = uint8_t(i % 4 == 3 ? 255 : i * 13);
    std::vector<uint8_t> png;
    platform::EncodePngRgba(32, 32, rgba.data(), png);
    platform::RegisterResource(kTextureResource, "PNG", png.data(), png.size());
    g_texture = LoadImageFromResource(kTextureResource, "PNG");
    // A floor below the eye running from z 0 to 6400, u and v growing without bound.
    for (int j = 0; j <= kSide; ++j)
        for (int i = 0; i <= kSide; ++i) {
            Vertex3D v{};
            v.pos = {float(i * 50 - 3200 + 400), 0.0f, float(j * 50)};
            v.dif = MakeColorBytes(255, 255, 255, 255);
            v.u = float(i) * 0.5f;
            v.v = float(j) * 0.5f;
            g_vertices.push_back(v);
        }
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i) {
            const uint16_t a = uint16_t(j * (kSide + 1) + i), b = uint16_t(a + 1), c = uint16_t(a + kSide + 1),
                           d = uint16_t(c + 1);
            g_indices.insert(g_indices.end(), {a, c, b, b, c, d});
        }
    return g_texture > 0;
}

void FinishFrame() {
    std::vector<uint8_t> pixel;
    platform::ReadDrawTargetPixels(DRAW_TARGET_BACK, 0, 0, 1, 1, pixel);
}

void BM_FoggedDepthGrid(benchmark::State& state) {
    if (!g_ready) {
        state.SkipWithError("no OpenGL 3.3 context could be made (try SDL_VIDEODRIVER=offscreen with Mesa)");
        return;
    }
    SetDrawTarget(DRAW_TARGET_BACK);
    SetZBufferEnabled3D(1);
    SetFogEnabled(1);
    SetFogColor(0, 0, 0);
    SetFogRange(1500, 6000);
    SetCameraNearFar(1, 8000);
    SetCameraPositionAngles({400, 300, 0}, 0.3f, 0, 0);
    SetTextureAddressMode(TEXADDRESS_WRAP);
    const auto frame = [] {
        ClearDrawTarget(0);
        DrawIndexedTriangles3D(g_vertices.data(), int(g_vertices.size()), g_indices.data(), kTriangles, g_texture, 1);
        FinishFrame();
    };
    // The first frames build the program and the depth buffer and grow the
    // device's buffers; they are not what a running stage costs.
    constexpr int kWarmUp = 5;
    for (int i = 0; i < kWarmUp; ++i) frame();
    for (auto _ : state) frame();
    state.SetItemsProcessed(int64_t(state.iterations()) * kTriangles);
}

BENCHMARK(BM_FoggedDepthGrid)->Unit(benchmark::kMicrosecond)->UseRealTime();  // the GL work runs on the driver's threads

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    g_ready = Open();
    if (!g_ready) std::fprintf(stderr, "bench_draw3d_triangles: no OpenGL context; the benchmarks are skipped\n");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (platform::IsLibraryInitialised()) EndLibrary();
    return 0;
}
