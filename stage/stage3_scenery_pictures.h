// The pictures the stage-3 scenery loads itself (its handles live in the
// scenery, not in the image table), in loading order: the wall mosaic, the
// head, the core and the shaft. Plain data with no platform calls, so that
// the sample-data generator can draw every one.
#pragma once

#include <span>

#include "core/image_table_data.h"

inline constexpr int kStage3SceneryPictureCount = 17;

std::span<const ImageEntry> Stage3SceneryPictures();
