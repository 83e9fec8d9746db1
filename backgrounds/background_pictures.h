// The pictures the background objects load themselves (their handles live in
// the background objects, not in the image table). Plain data with no
// platform calls, so that the sample-data generator can draw every one.
#pragma once

#include <span>

#include "core/image_table_data.h"

std::span<const ImageEntry> BackgroundImages();
