// libFuzzer target for the Metasequoia reader and the geometry built from it:
// any bytes give a refusal, or a model whose faces all name vertices that
// exist and whose built groups index only their own vertices, with normals
// that are unit length or zero. The build's time is bounded by the corners,
// so a slow input here is a fault of the loader.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/model_geometry.h"
#include "platform/model_mqo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::MqoModel model;
    std::string error;
    if (!platform::ParseMqo(reinterpret_cast<const char*>(data), size, model, error)) return 0;
    for (const platform::MqoObject& o : model.objects) {
        for (const platform::MqoFace& f : o.faces) {
            if (f.count != 3 && f.count != 4) std::abort();
            for (int c = 0; c < f.count; ++c)
                if (f.v[c] < 0 || size_t(f.v[c]) >= o.vertices.size()) std::abort();
            if (f.material >= int(model.materials.size())) std::abort();
        }
        const platform::ModelObject built = platform::BuildModelObject(o, model.materials.size(), 1.3955556f);
        for (const platform::MaterialGroup& g : built.groups) {
            if (g.indices.size() % 3 != 0) std::abort();
            for (uint32_t i : g.indices)
                if (i >= g.vertices.size()) std::abort();
            for (const Vertex3D& v : g.vertices) {
                const float len = std::sqrt(v.norm.x * v.norm.x + v.norm.y * v.norm.y + v.norm.z * v.norm.z);
                if (!(len == 0.0f || std::fabs(len - 1.0f) < 1e-3f)) std::abort();
            }
        }
    }
    return 0;
}
