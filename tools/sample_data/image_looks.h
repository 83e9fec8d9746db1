// How big the sample pictures are where the image lists leave it open: the
// size of every plain picture (one that no grid or cut measures), and which
// pictures are opaque backgrounds rather than sprites on a transparent field.
#pragma once

#include <span>

namespace sample_data {

struct ImageLook {
    const char* path;   // spelled as in the image lists
    int width, height;  // 0 x 0: measured by the picture's grid or cuts
    bool background;
};

std::span<const ImageLook> ImageLooks();

}  // namespace sample_data
