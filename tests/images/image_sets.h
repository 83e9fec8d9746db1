// Every list of pictures the game loads, by name. A new list of pictures adds
// its row here; the sample-picture suite then checks that the generated game
// folder holds each of its files at a size its cells fit in, and that each
// loads.
#pragma once

#include <ostream>
#include <span>

#include "core/image_table_data.h"

struct ImageSet {
    const char* name;
    std::span<const ImageEntry> (*entries)();
};

inline void PrintTo(const ImageSet& set, std::ostream* out) { *out << set.name; }

inline constexpr ImageSet kImageSets[] = {
    {"common", [] { return CommonImages(); }}, {"stage1", [] { return StageImages(1); }},
    {"stage2", [] { return StageImages(2); }}, {"stage3", [] { return StageImages(3); }},
    {"stage4", [] { return StageImages(4); }}, {"stage5", [] { return StageImages(5); }},
};

// Whether every cell of the entry lies inside a width x height picture.
inline bool CellsFitPicture(const ImageEntry& e, int width, int height) {
    const PictureSize need = NeededPictureSize(e);
    return need.width <= width && need.height <= height;
}
