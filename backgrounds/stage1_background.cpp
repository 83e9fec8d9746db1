/*
 * Loads thirteen pictures into fixed entries of a handle array, binds each to a scroll layer, and
 * forwards reset, update and draw to the layers, leaving some out according to detailLevel. The
 * constructor gives the layers whatever handles exist at that moment, so Load must hand the
 * handles over again after loading.
 */
#include "backgrounds/stage1_background.h"

#include "platform/platform.h"

namespace {

// Per layer: its picture and the entry of the handle array it is kept in,
// and its kind.
struct Stage1Layer {
    const char* path;
    int entry;
    int32_t kind;
};

// Each row's entry equals its kind; row 8 uses entry 13, so the draw order is not the entry order.
constexpr Stage1Layer kLayers[CStage1Background::kLayerCount] = {
    {"data\\stage_background\\noscroll01.png", 1, 1},
    {"data\\stage_background\\scroll01.png", 2, 2},
    {"data\\stage_background\\scroll02.png", 3, 3},
    {"data\\stage_background\\scroll03.png", 4, 4},
    {"data\\stage_background\\yoko_scroll01.png", 5, 5},
    {"data\\stage_background\\moyou_01.png", 6, 6},
    {"data\\stage_background\\moyou_02.png", 7, 7},
    {"data\\stage_background\\moyou_03.png", 8, 8},
    {"data\\stage_background\\scroll_bg05.png", 13, 13},
    {"data\\stage_background\\chikei_01.png", 9, 9},
    {"data\\stage_background\\chikei_02.png", 10, 10},
    {"data\\stage_background\\chikei_03.png", 11, 11},
    {"data\\stage_background\\chikei_04.png", 12, 12},
};

}  // namespace

CStage1Background::CStage1Background() {
    // Before Load every handle is 0, so the layers start without pictures.
    for (int i = 0; i < kLayerCount; ++i) layers[i].Init(images[kLayers[i].entry], 1, kLayers[i].kind);
}

const char* CStage1Background::ImagePath(int layer) {
    return layer >= 0 && layer < kLayerCount ? kLayers[layer].path : nullptr;
}

void CStage1Background::LoadImages() {
    // Handles are stored by entry; unused entries stay 0.
    for (const Stage1Layer& l : kLayers) images[l.entry] = LoadImage(l.path, 0);
}

void CStage1Background::Load() {
    LoadImages();
    for (int i = 0; i < kLayerCount; ++i) layers[i].image = images[kLayers[i].entry];
}

void CStage1Background::FreeImages() {
    for (int32_t& handle : images) {
        // Only positive handles are deleted, and zeroing them makes a repeated FreeImages delete
        // nothing.
        if (handle > 0) DeleteImage(handle);
        handle = 0;
    }
    for (CScrollLayer& layer : layers) layer.image = 0;
}

void CStage1Background::Reset() {
    for (CScrollLayer& layer : layers) layer.ResetTimeline();
}

void CStage1Background::Update(int32_t frame) {
    for (CScrollLayer& layer : layers) layer.UpdateStage1(frame);
}

void CStage1Background::Draw() const {
    // L1-L4 always; L5-L9 below level 2; L10-L11 at level 0; L12-L13 always.
    for (int i = 0; i < kLayerCount; ++i) {
        // detailLevel 0 draws every layer, 1 draws indices 0-8 and 11-12, and 2 draws 0-3 and
        // 11-12.
        const bool drawn = i < 4 || i >= 11 || (i < 9 && detailLevel < 2) || detailLevel < 1;
        if (drawn) layers[i].DrawStage1();
    }
}
