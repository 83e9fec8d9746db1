// Stage 3's 3D model field behind the play field: seven textured pillar
// sections and seven wire-frame panels stacked along y into a shaft round the
// camera, 300 small cubes scattered outside it, all scrolling along y while
// the camera turns through a scripted flight.
#pragma once

#include <cstdint>
#include <vector>

#include "backgrounds/bg_layer.h"
#include "backgrounds/camera_setting.h"

// One model of the field. offsetX and offsetY are its x and y, kind its kind
// (9 cube, 10 panel, 11 to 17 pillar) and image its texture.
struct CStage3ModelPart : BgLayerHead {
    static constexpr int32_t kCube = 9, kPanel = 10, kFirstPillar = 11;

    int32_t z = 0;
    int32_t model = -1;
    float opacity = 1.0f;
    bool wireframe = false;
    int32_t textureIndex = -1;  // the texture slot of the model's material 0
};

// Stores whole-number x, y, z in the part and moves its model there.
void PlaceStage3Model(CStage3ModelPart& part, float x, float y, float z);

class CStage3ModelField {
public:
    static constexpr int kPillars = 7;
    static constexpr int kPanels = 7;
    static constexpr int kParts = kPillars + kPanels;
    static constexpr int kModels = kParts + 1;  // the cube model last
    static constexpr int kCubeModel = kParts;
    static constexpr int kTextures = 8;  // seven pillar skins and the cube's
    static constexpr int kCubes = 300;
    // Parts wrap from here back to kWrapToY; the opacity fades by |y| / kFadeY.
    static constexpr int32_t kWrapAtY = 3600, kWrapToY = -2700;
    static constexpr float kFadeY = 3600.0f;

    // Loads the textures (kept for the whole run), sets the camera up and
    // builds the parts.
    CStage3ModelField();

    // The three models, their duplicates and the cubes; any earlier load is
    // freed first, so a second Load never doubles the cubes.
    void Load();
    void FreeResources();
    void Reset();
    void Update(int32_t stageFrame);
    void Draw() const;

    // How many of the textures and models failed to load (after Load), and
    // the first file that failed.
    int MissingFiles(const char** first) const;

    int32_t models[kModels];
    int32_t textures[kTextures];
    CCameraSetting camera;
    CStage3ModelPart parts[kParts];
    std::vector<int32_t> cubeModels;
    std::vector<CStage3ModelPart> cubes;
    bool loaded = false;
    float scrollSpeed = 10.0f;

private:
    void RunCameraSchedule(int32_t stageFrame);
    void Step(CStage3ModelPart& part);
    void BuildCubes();
};
