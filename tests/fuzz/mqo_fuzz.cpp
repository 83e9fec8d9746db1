// libFuzzer target for the Metasequoia reader: any bytes give a refusal or a
// model whose faces all name vertices that exist.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/model_mqo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::MqoModel model;
    std::string error;
    if (!platform::ParseMqo(reinterpret_cast<const char*>(data), size, model, error)) return 0;
    for (const platform::MqoObject& o : model.objects)
        for (const platform::MqoFace& f : o.faces) {
            if (f.count != 3 && f.count != 4) std::abort();
            for (int c = 0; c < f.count; ++c)
                if (f.v[c] < 0 || size_t(f.v[c]) >= o.vertices.size()) std::abort();
            if (f.material >= int(model.materials.size())) std::abort();
        }
    return 0;
}
