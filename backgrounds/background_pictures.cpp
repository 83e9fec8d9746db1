#include "backgrounds/background_pictures.h"

namespace {

constexpr ImageEntry Picture(const char* path) {
    return {ImageLoadKind::Plain, path, 0, 0, 0, 0, nullptr, 0, ImageSlot{nullptr, 0}};
}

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
};

}  // namespace

std::span<const ImageEntry> BackgroundImages() { return kPictures; }
