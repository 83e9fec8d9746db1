// Reading a .mqo and building its geometry (what MV1LoadModel does apart from
// opening the file and its textures) for models whose faces crowd round one
// vertex: 40,000 faces on a single vertex, and a fan of 40,000 faces of
// distinct directions round one apex. The corner normals used to look at every
// face of the vertex for every corner; the figure here should stay near linear
// in the faces (compare the /10000 and /40000 runs).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "platform/model_geometry.h"
#include "platform/model_mqo.h"

namespace {

std::string OneVertexModel(int faces) {
    std::string s = "Metasequoia Document\nFormat Text Ver 1.0\nObject \"o\" {\n\tvertex 1 {\n\t\t0 0 0\n\t}\n\tface " +
                    std::to_string(faces) + " {\n";
    for (int i = 0; i < faces; ++i) s += "\t\t3 V(0 0 0)\n";
    return s + "\t}\n}\nEof\n";
}

std::string FanModel(int faces) {
    std::string s = "Metasequoia Document\nFormat Text Ver 1.0\nObject \"o\" {\n\tvertex " + std::to_string(faces + 2) +
                    " {\n\t\t0 0 0\n";
    for (int i = 0; i <= faces; ++i) {
        const float a = 6.2831853f * float(i) / float(faces);
        s += "\t\t" + std::to_string(std::cos(a)) + " -1 " + std::to_string(std::sin(a)) + "\n";
    }
    s += "\t}\n\tface " + std::to_string(faces) + " {\n";
    for (int i = 0; i < faces; ++i) s += "\t\t3 V(0 " + std::to_string(i + 2) + " " + std::to_string(i + 1) + ")\n";
    return s + "\t}\n}\nEof\n";
}

void LoadFromText(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        platform::MqoModel model;
        std::string error;
        if (!platform::ParseMqo(text.data(), text.size(), model, error)) state.SkipWithError(error.c_str());
        for (const platform::MqoObject& o : model.objects)
            benchmark::DoNotOptimize(platform::BuildModelObject(o, model.materials.size(), 1.3955556f));
    }
    state.counters["faces"] = double(state.range(0));
    state.counters["bytes"] = double(text.size());
}

void BM_OneVertexModel(benchmark::State& state) { LoadFromText(state, OneVertexModel(int(state.range(0)))); }
void BM_FanModel(benchmark::State& state) { LoadFromText(state, FanModel(int(state.range(0)))); }

BENCHMARK(BM_OneVertexModel)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FanModel)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
