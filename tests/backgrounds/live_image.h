// Whether a handle names a loaded picture (a freed or failed one does not).
#pragma once

#include "platform/platform.h"

inline bool Live(int image) {
    int w = 0, h = 0;
    return GetImageSize(image, &w, &h) == 0 && w > 0;
}
