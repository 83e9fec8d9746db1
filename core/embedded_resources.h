// Pictures compiled into the program (the bitmap-font sheets and the window
// icon). The build draws them and generates their bytes; the game hands them
// to the platform, which loads them by resource number and type.
#pragma once

#include <cstddef>

namespace embedded {

struct Resource {
    int number;
    const char* type;
    const unsigned char* data;
    size_t size;
};

// Generated at build time.
extern const Resource kResources[];
extern const size_t kResourceCount;

// The resource of that number and type, or null.
const Resource* FindResource(int number, const char* type);

}  // namespace embedded

// Registers every embedded picture with the platform. Call it before the window
// is opened (the icon) and before the bitmap font is built. Registering again
// replaces the same bytes, so it is safe to repeat; the bitmap font's
// constructor calls it too.
void RegisterEmbeddedResources();
