// Embedded resources: byte blocks registered by number and type (the bitmap
// font sheets as "PNG", the window icon as "ICON"), looked up without regard
// to the type's letter case, as resource types are.
#include "platform/resources.h"

#include <strings.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/image_table.h"

namespace platform {
namespace {

// One registered block: the number and the type (matched without regard to case) name it, and the
// bytes are its own copy.
struct Resource {
    int number;
    std::string type;
    std::vector<uint8_t> bytes;
};

// A function-local static, so the table exists on first use, whatever order the program's files
// initialise in.
std::vector<Resource>& Resources() {
    static std::vector<Resource> resources;
    return resources;
}

// The first match wins: for example, a lookup of 3 with "png" finds a block registered as 3 with
// "PNG". A null type finds nothing.
Resource* Lookup(int number, const char* type) {
    if (!type) return nullptr;
    for (Resource& r : Resources())
        if (r.number == number && strcasecmp(r.type.c_str(), type) == 0) return &r;
    return nullptr;
}

// For example, Describe(3, "PNG") gives "resource 3 (PNG)", the name the image messages show.
std::string Describe(int number, const char* type) {
    return "resource " + std::to_string(number) + " (" + (type ? type : "null") + ")";
}

}  // namespace

// A null type, null data or zero size is ignored. The bytes are copied, so the caller's buffer
// need not outlive the call.
void RegisterResource(int number, const char* type, const unsigned char* data, size_t size) {
    if (!type || !data || size == 0) return;
    Resource* existing = Lookup(number, type);
    if (!existing) {
        Resources().push_back(Resource{number, type, {}});
        existing = &Resources().back();
    }
    existing->bytes.assign(data, data + size);  // a later registration replaces an earlier one
}

// The pointer handed out stays valid only until the next registration or ClearResources, since
// either may move or free the stored bytes.
bool FindResource(int number, const char* type, const uint8_t** data, size_t* size) {
    const Resource* r = Lookup(number, type);
    if (!r) return false;
    *data = r->bytes.data();
    *size = r->bytes.size();
    return true;
}

void ClearResources() { Resources().clear(); }

}  // namespace platform

int LoadImageFromResource(int number, const char* type) {
    const uint8_t* data;
    size_t size;
    const std::string what = platform::Describe(number, type);
    if (!platform::FindResource(number, type, &data, &size)) {
        std::fprintf(stderr, "image: %s is not registered\n", what.c_str());
        return -1;
    }
    return platform::LoadImageFromBytes(data, size, what.c_str());
}

// `out` must hold `count` entries. When the resource is missing, each entry is set to -1. A null
// `out` or a `count` of 0 or less returns -1 and writes nothing.
int LoadDividedImageFromResource(int number, const char* type, int count, int xCount, int yCount,
                                 int w, int h, int* out) {
    if (!out || count <= 0) return -1;
    const uint8_t* data = nullptr;
    size_t size = 0;
    const std::string what = platform::Describe(number, type);
    if (!platform::FindResource(number, type, &data, &size)) {
        std::fprintf(stderr, "image: %s is not registered\n", what.c_str());
        for (int i = 0; i < count; ++i) out[i] = -1;
        return -1;
    }
    return platform::LoadDividedImageFromBytes(data, size, what.c_str(), count, xCount, yCount, w,
                                               h, out);
}
