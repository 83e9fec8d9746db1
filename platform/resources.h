// Lookup of the embedded resources that platform::RegisterResource stored.
// Not for the game.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

bool FindResource(int number, const char* type, const uint8_t** data, size_t* size);
void ClearResources();

}  // namespace platform
