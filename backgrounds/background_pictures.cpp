/*
 * Lists, as one compile-time table, the picture files used by the title menu and by the stage 1,
 * 2, 3 and 5 backgrounds, each as a whole picture or as a grid of equal cells. Both helpers are
 * constexpr and leave the slot empty, so each entry holds only a path and its cell layout.
 * BackgroundImages hands out a view of the table in its declared order.
 */
#include "backgrounds/background_pictures.h"

namespace {

// A whole picture: the four cell values are 0 and the remaining fields are empty.
constexpr ImageEntry Picture(const char* path) {
    return {ImageLoadKind::Plain, path, 0, 0, 0, 0, nullptr, 0, ImageSlot{nullptr, 0}};
}

// A picture cut into columns x rows cells of cellWidth x cellHeight. Below, stage5_moji is 8 x 4
// cells of 64 x 64, 32 cells over 512 x 256, and haru_fx is 6 x 1 cells of 48 x 96 over 288 x 96.
constexpr ImageEntry Grid(const char* path, int columns, int rows, int cellWidth, int cellHeight) {
    return {ImageLoadKind::Grid, path, columns, rows, cellWidth, cellHeight, nullptr, 0, ImageSlot{nullptr, 0}};
}

// Grouped by where each picture is used; the order here is the order seen through the span, so
// inserting or moving an entry shifts the position of every later one. The paths are string
// literals with static storage, so entries can keep pointers to them.
constexpr ImageEntry kPictures[] = {
    // the title and menu background
    Picture("data\\graphic\\menu_bg01.png"),
    Picture("data\\graphic\\menu_bg02.png"),
    Picture("data\\graphic\\menu_bg03.png"),
    Picture("data\\graphic\\menu_bg04.png"),
    Picture("data\\graphic\\menu_bg05.png"),
    Picture("data\\graphic\\menu_ring01.png"),
    Picture("data\\graphic\\menu_ring02.png"),
    Picture("data\\graphic\\menu_ring03.png"),
    Picture("data\\graphic\\menu_ring04.png"),
    Picture("data\\graphic\\menu_line.png"),
    Picture("data\\graphic\\menu_line2.png"),
    Picture("data\\graphic\\menu_particle.png"),
    // stage 1
    Picture("data\\stage_background\\noscroll01.png"),
    Picture("data\\stage_background\\scroll01.png"),
    Picture("data\\stage_background\\scroll02.png"),
    Picture("data\\stage_background\\scroll03.png"),
    Picture("data\\stage_background\\yoko_scroll01.png"),
    Picture("data\\stage_background\\moyou_01.png"),
    Picture("data\\stage_background\\moyou_02.png"),
    Picture("data\\stage_background\\moyou_03.png"),
    Picture("data\\stage_background\\scroll_bg05.png"),
    Picture("data\\stage_background\\chikei_01.png"),
    Picture("data\\stage_background\\chikei_02.png"),
    Picture("data\\stage_background\\chikei_03.png"),
    Picture("data\\stage_background\\chikei_04.png"),
    // stage 2 and its boss
    Picture("data\\stage_background\\stage2bg\\stage2_bg1.png"),
    Picture("data\\stage_background\\stage2bg\\stage2_bg2.png"),
    Picture("data\\stage_background\\stage2bg\\stage2_bg3.png"),
    Picture("data\\stage_background\\stage2bg\\stage2bg_glunge1.png"),
    Picture("data\\stage_background\\stage2bg\\stage2bg_glunge2.png"),
    Picture("data\\stage_background\\stage2bg\\stage2_bglight.png"),
    Picture("data\\stage_background\\stage2bg\\bg_tsuta01.png"),
    Picture("data\\stage_background\\stage2bg\\bg_tsuta02.png"),
    Picture("data\\stage_background\\stage2bg\\bg_tsuta03.png"),
    Picture("data\\stage_background\\stage2bg\\bg_tsuta04.png"),
    Picture("data\\stage_background\\stage2bg\\bg_tsuta05.png"),
    Picture("data\\stage_background\\stage2bg\\bg_tsuta06.png"),
    Picture("data\\stage_background\\stage2bg\\flower_glow.png"),
    Picture("data\\stage_background\\stage2bg\\flower1.png"),
    Picture("data\\stage_background\\stage2bg\\flower2.png"),
    Picture("data\\stage_background\\stage2bg\\flower3.png"),
    Picture("data\\stage_background\\stage2bg\\flower4.png"),
    Picture("data\\stage_background\\stage2bg\\flower5.png"),
    Picture("data\\stage_background\\stage2bg\\flower6.png"),
    Picture("data\\stage_background\\stage2bg\\flower_head1.png"),
    Picture("data\\stage_background\\stage2bg\\flower_head2.png"),
    Picture("data\\stage_background\\stage2bg\\stage2bg_patal01.png"),
    Picture("data\\stage_background\\stage2bg\\stage2bg_patal02.png"),
    Picture("data\\stage_background\\stage2bg\\stage2bg_patal03.png"),
    Picture("data\\stage_background\\stage2bg\\stage2bg_patal04.png"),
    Picture("data\\stage_background\\stage2bg\\stage2bg_patal05.png"),
    Picture("data\\stage_background\\stage2bg\\stage2bg_patal06.png"),
    Picture("data\\stage_background\\stage2bg\\stage2bg_moji.png"),
    Picture("data\\stage_background\\stage2bg\\2boss_bg02.png"),
    Picture("data\\stage_background\\bg_shin2boss01.png"),
    Picture("data\\stage_background\\bg_shin2boss02.png"),
    Picture("data\\stage_background\\bg_shin2boss03.png"),
    Picture("data\\stage_background\\bg_shin2boss04.png"),
    Picture("data\\stage_background\\bg_shin2boss05.png"),
    // stage 3: the sprites, then the model textures
    Picture("stage3bg\\stage3_haikei01.png"),
    Picture("stage3bg\\stage3_haikei02.png"),
    Picture("stage3bg\\stage3_greenmoyou.png"),
    Picture("stage3bg\\stage3_mosaic.png"),
    Picture("stage3bg\\stage3_ring01.png"),
    Picture("stage3bg\\stage3_ring02.png"),
    Picture("stage3bg\\stage3_ring03.png"),
    Picture("stage3bg\\stage3_ring04.png"),
    Picture("stage3bg\\stage3_ring05.png"),
    Picture("stage3bg\\stage3_haikei03.png"),
    Picture("stage3bg\\stage3_pillar01.png"),
    Picture("stage3bg\\stage3_pillar02.png"),
    Picture("stage3bg\\stage3_pillar03.png"),
    Picture("stage3bg\\stage3_pillar04.png"),
    Picture("stage3bg\\stage3_pillar05.png"),
    Picture("stage3bg\\stage3_pillar06.png"),
    Picture("stage3bg\\stage3_pillar07.png"),
    Picture("stage3bg\\stage3_cube.png"),
    // stage 5: the line texture, the ring (the background's and the finale's),
    // the panorama, the finale's characters and its flashes
    Picture("data\\stage_background\\stage5bg\\stage5line.png"),
    Picture("data\\stage_background\\stage5bg\\firering.png"),
    Picture("data\\stage_background\\stage5bg\\stage5bg_tex.png"),
    Grid("data\\stage_background\\stage5bg\\stage5_moji.png", 8, 4, 64, 64),
    Grid("data\\stage_background\\stage5bg\\haru_fx.png", 6, 1, 48, 96),
};

}  // namespace

// A span over the static table, valid for the life of the program, with nothing copied.
std::span<const ImageEntry> BackgroundImages() { return kPictures; }
