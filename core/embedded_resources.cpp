/*
 * Searches the build-generated table of compiled-in pictures by number and type, and hands every
 * entry to the platform's resource registry.
 */
#include "core/embedded_resources.h"

#include <cstring>

#include "platform/graphics.h"

namespace embedded {

const Resource* FindResource(int number, const char* type) {
    // Both number and type must match, since a sheet and the window icon share number 120.
    for (size_t i = 0; i < kResourceCount; ++i)
        if (kResources[i].number == number && std::strcmp(kResources[i].type, type) == 0)
            return &kResources[i];
    return nullptr;
}

}  // namespace embedded

void RegisterEmbeddedResources() {
    for (size_t i = 0; i < embedded::kResourceCount; ++i) {
        const embedded::Resource& r = embedded::kResources[i];
        platform::RegisterResource(r.number, r.type, r.data, r.size);
    }
}
