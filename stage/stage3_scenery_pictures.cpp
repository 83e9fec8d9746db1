#include "stage/stage3_scenery_pictures.h"

namespace {

constexpr ImageEntry Picture(const char* path) {
    return {ImageLoadKind::Plain, path, 0, 0, 0, 0, nullptr, 0, ImageSlot{nullptr, 0}};
}

constexpr ImageEntry Grid(const char* path, int columns, int rows, int cellWidth, int cellHeight) {
    return {ImageLoadKind::Grid, path, columns, rows, cellWidth, cellHeight, nullptr, 0, ImageSlot{nullptr, 0}};
}

// Every divided picture but the walls is a pair: cell 0 the piece, cell 1 its
// glow, drawn added over it.
constexpr ImageEntry kPictures[kStage3SceneryPictureCount] = {
    Grid("data2/stage3/c4_w1.png", 2, 2, 800, 950),     // the near wall, four sectors
    Grid("data2/stage3/c4_w2.png", 2, 2, 750, 950),     // the far wall
    Grid("data2/stage3/c4_main.png", 2, 2, 700, 950),   // the wall's front over the near sectors
    Grid("data2/stage3/c4_w1_ad.png", 2, 2, 800, 950),  // the near wall's glow
    Grid("data2/stage3/c4_w2_ad.png", 2, 2, 750, 950),  // the far wall's glow
    Grid("data2/stage3/cl_head.png", 2, 1, 850, 350),
    Grid("data2/stage3/ommateum.png", 2, 1, 420, 190),  // an eye, pivot (40, 60)
    Picture("data2/stage3/generator.png"),
    Grid("data2/stage3/bc_main.png", 2, 1, 450, 450),   // the core's body
    Grid("data2/stage3/bc_02.png", 2, 1, 220, 600),     // an arm, pivot (100, 115)
    Grid("data2/stage3/bc_03.png", 2, 1, 290, 340),     // the cap
    Grid("data2/stage3/bc_04.png", 2, 1, 220, 390),     // a side piece
    Picture("data2/stage3/bc_01.png"),                  // the top piece
    Picture("data2/stage3/back.png"),                   // the shaft's back, tiles 500 apart
    Grid("data2/stage3/center.png", 2, 1, 190, 410),
    Grid("data2/stage3/left.png", 2, 1, 340, 300),
    Grid("data2/stage3/upper.png", 2, 1, 190, 120),
};

}  // namespace

std::span<const ImageEntry> Stage3SceneryPictures() { return kPictures; }
