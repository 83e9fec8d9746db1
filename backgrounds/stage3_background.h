// The background of stage 3: twelve full-screen sprites (backdrops, a green
// pattern, a mosaic and five rings) that change on a fixed schedule, and the
// 3D model field behind the play field. The stage-3 scenery updates it at the
// start of its timeline and draws it from its own draw.
#pragma once

#include <cstdint>

#include "backgrounds/bg_layer.h"
#include "backgrounds/stage3_model_field.h"

// One full-screen sprite centred on (drawX + offsetX, drawY + offsetY);
// `moving` is its visibility switch and `frame` its own update count.
struct CStage3Sprite : BgLayerHead {
    int32_t drawX = 400;
    int32_t drawY = 300;

    void Update();
    void Draw() const;
};

class CStage3Background {
public:
    static constexpr int kImages = 10;
    static constexpr int kSprites = 12;
    static constexpr int kAlwaysDrawn = 6;  // sprites drawn at every level

    CStage3Background();

    // The ten pictures and the model field; the stage loader resets after.
    // A missing file is named once (the background draws what it has).
    void Load();
    // The pictures and models of the stage; the model textures stay.
    void FreeResources();
    void Reset();
    void Update(int32_t stageFrame);
    void Draw() const;

    static const char* ImagePath(int index);

    int32_t images[kImages] = {};
    CStage3Sprite sprites[kSprites];
    CStage3ModelField modelField;
    // The background-level option: 0 everything, 1 no models, 2 and above
    // also without the last six sprites.
    int32_t detailLevel = 0;

private:
    void HandImagesOut();
    bool reportedMissing_ = false;
};
