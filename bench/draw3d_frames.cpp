// Whole 3D frames on the gl backend, as the later stages draw their
// backgrounds: clear, the 3D drawing, the flip, finished on the device.
//   BM_SeparateCubes/N: N textured cubes with fog and the depth buffer on,
//     each its own DrawPrimitive3D call (12 triangles).
//   BM_ModelDrawnNTimes/N: one textured cube model (.mqo) moved and drawn N
//     times with DrawModelFrame.
//   BM_EmptyFrame2D: the clear and flip alone, beside them for the cost of a
//     frame with a single cube (BM_SeparateCubes/1).
// Time is by the wall clock; CPU is the whole process's (the driver's drawing
// threads included). Each also counts the heap allocations the main thread
// makes in a frame (clear, drawing, flip; not the wait for the device):
// news_per_frame (operator new: the game and the platform) and
// mallocs_per_frame (malloc, calloc and realloc, the GL driver and SDL
// included; not counted in the sanitizer build). Runs on an off-screen context; without an OpenGL 3.3
// context it says so and skips.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/gl_bench.h"
#include "tests/support/allocation_count.h"
#include "platform/graphics3d.h"
#include "platform/models.h"
#include "platform/png_codec.h"

namespace {

constexpr int kTextureResource = 9201;

bool g_ready = false;
int g_texture = -1;
int g_model = -1;
std::vector<Vertex3D> g_cube;  // 36 corners, a triangle list, unit cube at the origin
std::string g_folder;

// A checked 32x32 picture, as a PNG.
std::vector<uint8_t> CheckerPng() {
    std::vector<uint8_t> rgba(32 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            uint8_t* p = &rgba[size_t(y * 32 + x) * 4];
            const bool light = ((x / 8) + (y / 8)) % 2 == 0;
            p[0] = light ? 230 : 60, p[1] = light ? 200 : 90, p[2] = light ? 120 : 160, p[3] = 255;
        }
    std::vector<uint8_t> png;
    platform::EncodePngRgba(32, 32, rgba.data(), png);
    return png;
}

void BuildCube() {
    const float c[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    const int faces[6][4] = {{0, 1, 2, 3}, {5, 4, 7, 6}, {4, 0, 3, 7}, {1, 5, 6, 2}, {3, 2, 6, 7}, {4, 5, 1, 0}};
    const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (const auto& f : faces)
        for (int k : {0, 1, 2, 0, 2, 3}) {
            Vertex3D v{};
            v.pos = {c[f[k]][0], c[f[k]][1], c[f[k]][2]};
            v.dif = MakeColorBytes(255, 255, 255, 255);
            v.u = uv[k][0], v.v = uv[k][1];
            g_cube.push_back(v);
        }
}

// The same cube as a model file with its texture beside it.
bool WriteCubeModel() {
    char pattern[] = "/tmp/orbalune_bench3d_XXXXXX";
    if (!mkdtemp(pattern)) return false;
    g_folder = pattern;
    const std::vector<uint8_t> png = CheckerPng();
    std::ofstream(g_folder + "/skin.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                                  std::streamsize(png.size()));
    std::string mqo = "Metasequoia Document\nFormat Text Ver 1.0\nMaterial 1 {\n\t\"skin\" col(1 1 1 1) "
                      "tex(\"skin.png\")\n}\nObject \"cube\" {\n\tvertex 8 {\n"
                      "\t\t0 0 0\n\t\t1 0 0\n\t\t1 1 0\n\t\t0 1 0\n\t\t0 0 1\n\t\t1 0 1\n\t\t1 1 1\n\t\t0 1 1\n\t}\n"
                      "\tface 6 {\n";
    const int faces[6][4] = {{0, 1, 2, 3}, {5, 4, 7, 6}, {4, 0, 3, 7}, {1, 5, 6, 2}, {3, 2, 6, 7}, {4, 5, 1, 0}};
    for (const auto& f : faces)
        mqo += "\t\t4 V(" + std::to_string(f[0]) + " " + std::to_string(f[1]) + " " + std::to_string(f[2]) + " " +
               std::to_string(f[3]) + ") M(0) UV(0 1 1 1 1 0 0 0)\n";
    mqo += "\t}\n}\nEof\n";
    std::ofstream(g_folder + "/cube.mqo") << mqo;
    g_model = MV1LoadModel((g_folder + "/cube.mqo").c_str());
    return g_model > 0;
}

bool Open() {
    if (!glbench::OpenGl()) return false;
    const std::vector<uint8_t> png = CheckerPng();
    platform::RegisterResource(kTextureResource, "PNG", png.data(), png.size());
    g_texture = LoadImageFromResource(kTextureResource, "PNG");
    BuildCube();
    return g_texture > 0 && WriteCubeModel();
}

// Fog, depth and a camera looking down a field of cubes.
void SetScene() {
    SetDrawTarget(DRAW_TARGET_BACK);
    SetZBufferEnabled3D(1);
    SetZWriteEnabled3D(1);
    SetFogEnabled(1);
    SetFogColor(20, 30, 60);
    SetFogRange(800, 4000);
    SetCameraNearFar(1, 6000);
    SetCameraPositionAngles({400, 600, -600}, 0.4f, 0, 0);
}

// Where cube i of n sits: a square field in front of the camera.
Vector3 CubePlace(int i, int n) {
    int side = 1;
    while (side * side < n) ++side;
    return {float((i % side) * 3000 / side), float(0), float((i / side) * 3000 / side + 200)};
}

bool Skip(benchmark::State& state) {
    if (g_ready) return false;
    state.SkipWithError("no OpenGL 3.3 context could be made (try SDL_VIDEODRIVER=offscreen with Mesa)");
    return true;
}

// A few frames first, so programs, depth buffers and device storage are made
// before the measuring starts.
template <typename F>
void Frames(benchmark::State& state, F&& draw) {
    constexpr int kWarmUp = 5;
    for (int i = 0; i < kWarmUp; ++i) {
        ClearDrawTarget(0);
        draw();
        FlipScreen();
        glbench::WaitForDevice();
    }
    alloccount::Counts total;
    for (auto _ : state) {
        alloccount::Scope count;
        ClearDrawTarget(0);
        draw();
        FlipScreen();
        const alloccount::Counts frame = count.Stop();
        total.news += frame.news;
        total.mallocs += frame.mallocs;
        glbench::WaitForDevice();
    }
    const double frames = double(std::max<int64_t>(state.iterations(), 1));
    state.SetItemsProcessed(int64_t(state.iterations()));  // frames
    state.counters["news_per_frame"] = double(total.news) / frames;
    if (alloccount::kCountsMalloc) state.counters["mallocs_per_frame"] = double(total.mallocs) / frames;
}

void BM_SeparateCubes(benchmark::State& state) {
    if (Skip(state)) return;
    SetScene();
    const int n = int(state.range(0));
    std::vector<Vertex3D> placed(g_cube.size());
    Frames(state, [&] {
        for (int i = 0; i < n; ++i) {
            const Vector3 at = CubePlace(i, n);
            for (size_t k = 0; k < g_cube.size(); ++k) {
                placed[k] = g_cube[k];
                placed[k].pos = {at.x + g_cube[k].pos.x * 80, at.y + g_cube[k].pos.y * 80, at.z + g_cube[k].pos.z * 80};
            }
            DrawPrimitive3D(placed.data(), int(placed.size()), PRIM_TRIANGLE_LIST, g_texture, 1);
        }
    });
}

void BM_ModelDrawnNTimes(benchmark::State& state) {
    if (Skip(state)) return;
    SetScene();
    const int n = int(state.range(0));
    SetModelScale(g_model, {80, 80, 80});
    Frames(state, [&] {
        for (int i = 0; i < n; ++i) {
            SetModelPosition(g_model, CubePlace(i, n));
            DrawModelFrame(g_model, 0);
        }
    });
}

void BM_EmptyFrame2D(benchmark::State& state) {
    if (Skip(state)) return;
    SetDrawTarget(DRAW_TARGET_BACK);
    Frames(state, [] {});
}

BENCHMARK(BM_SeparateCubes)->Arg(1)->Arg(100)->Arg(400)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ModelDrawnNTimes)->Arg(100)->Arg(400)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptyFrame2D)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    g_ready = Open();
    if (!g_ready) std::fprintf(stderr, "bench_draw3d_frames: no OpenGL context; the benchmarks are skipped\n");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_model > 0) DeleteModel(g_model);
    glbench::Close();
    if (!g_folder.empty()) std::filesystem::remove_all(g_folder);
    return 0;
}
