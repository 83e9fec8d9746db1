// The animated background of the title screen and the menus. In stage 0
// (tutorials and free mode) the in-game frame keeps its first five layers
// moving.
#pragma once

#include "backgrounds/bg_layer.h"

// Not built yet: the eleven layers, empty.
class CTitleBackground {
public:
    static constexpr int kLayerCount = 11;
    static constexpr int kLayersMovedInGame = 5;

    // The title images are freed while a stage is played and reloaded when
    // the game is left.
    void FreeImages() {}
    void ReloadImages() {}

    CBgLayer layers[kLayerCount];
};
