// The size of a loaded picture, for the background layers that keep it in
// their own fields.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace backgrounds {

// A failed query (a freed or unknown handle) leaves both at 0.
inline void ImageSize(int32_t image, int32_t& w, int32_t& h) {
    int iw = 0, ih = 0;
    GetImageSize(image, &iw, &ih);
    w = iw;
    h = ih;
}

}  // namespace backgrounds
