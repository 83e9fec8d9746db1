// Image loading from bytes, shared by the file and resource loaders.
// Not for the game.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// `what` names the source in messages. -1 on failure.
int LoadImageFromBytes(const uint8_t* data, size_t size, const char* what);
// Fills out[0..count) with the cells row by row; on failure fills it with -1.
int LoadDividedImageFromBytes(const uint8_t* data, size_t size, const char* what, int count,
                              int xCount, int yCount, int w, int h, int* out);
// How many image handles are alive (tests check that deletes free them).
int ImageHandleCount();

}  // namespace platform
