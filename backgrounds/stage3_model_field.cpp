/*
 * Builds and animates stage 3's 3D shaft: seven pillar and seven panel models stacked on one
 * column, plus 300 cube copies scattered around it, all scrolling in y and wrapping back to the
 * bottom. The constructor loads the textures once, and Load creates the models and cubes and sets
 * loaded, which both Update and Draw require. Each Update first advances the scripted camera,
 * keyed by stage frame, then steps every cube and part, moving its model and fading its opacity
 * with distance from y 0. Draw issues the models without a depth test in a fixed back-to-front
 * order.
 */
#include "backgrounds/stage3_model_field.h"

#include <climits>
#include <cmath>

#include "platform/platform.h"

namespace {

// Order matters: part i below kPillars takes textures[i], and the cubes take kCubeTexture.
constexpr const char* kTexturePaths[CStage3ModelField::kTextures] = {
    "stage3bg\\stage3_pillar01.png", "stage3bg\\stage3_pillar02.png", "stage3bg\\stage3_pillar03.png",
    "stage3bg\\stage3_pillar04.png", "stage3bg\\stage3_pillar05.png", "stage3bg\\stage3_pillar06.png",
    "stage3bg\\stage3_pillar07.png", "stage3bg\\stage3_cube.png",
};
constexpr int kCubeTexture = 7;
constexpr const char* kPillarModel = "stage3bg\\pillar.mqo";
constexpr const char* kPanelModel = "stage3bg\\panel.mqo";
constexpr const char* kCubeModelPath = "stage3bg\\cube.mqo";

// The pillars' kinds in stack order (the last two share one).
constexpr int32_t kPillarKinds[CStage3ModelField::kPillars] = {11, 12, 13, 14, 15, 16, 16};
// Where pillar n and panel n stand after a reset, top to bottom.
constexpr int32_t kStackY[CStage3ModelField::kPillars] = {2700, 1800, 900, 0, -900, -1800, -2700};
// Reset puts every part on this x and z; only y differs, in steps of 900.
constexpr float kShaftX = 400.0f, kShaftZ = 0.0f;

// Reset restores this value; from the first Update with a stage frame of 0 or more, the schedule
// sets the speed instead.
constexpr float kStartScrollSpeed = 10.0f;
constexpr float kNearClip = 20.0f, kFarClip = 7500.0f;

// The camera's flight, by stage frame: the scroll speed and what each frame
// adds to the three angles (radians). Ranges are tested in order, one a frame.
enum class CameraRule : uint8_t { Add, SetVertical, HoldTwist };
// first and last are inclusive stage frames.
struct CameraStep {
    int32_t first, last;
    float scroll;
    float vertical, horizontal, twist;
    CameraRule rule;
};
// The ranges are contiguous and do not overlap, and the last row runs to INT32_MAX, so every frame
// of 0 or more matches exactly one row.
constexpr CameraStep kCameraSchedule[] = {
    {0, 413, 2, -0.0034888890f, 0.012211112f, 0, CameraRule::Add},
    {414, 719, 2, 0.0052333335f, -0.0087222225f, 0, CameraRule::Add},
    {720, 769, 5, -0.031400001f, 0.012211112f, 0, CameraRule::Add},
    {770, 829, 10, 0.050588891f, 0.026166668f, 0, CameraRule::Add},
    // Straight down the shaft.
    {830, 1599, 15, 1.57f, 0.0052333335f, 0, CameraRule::SetVertical},
    {1600, 1649, 15, 0.062800002f, -0.012211112f, 0, CameraRule::Add},
    {1650, 2349, 15, 0, 0.0078500003f, 0, CameraRule::Add},
    {2350, 2484, 10, 0.023253445f, 0.017444445f, 0.026166667f, CameraRule::Add},
    {2485, 4097, 10, 0, -0.0087222225f, 0, CameraRule::Add},
    {4098, 4139, 10, -0.037331112f, 0.017444445f, -0.0081413222f, CameraRule::Add},
    // A twist that has come back near level is held at 0.1 degrees.
    {4140, 5849, 10, 0, 0.0052333335f, 0.0017444445f, CameraRule::HoldTwist},
    {5850, 6119, 10, 0, -0.0052333335f, 0, CameraRule::Add},
    {6120, 8999, 5, 0, 0, 0, CameraRule::Add},
    {9000, 9049, 5, 0.031400001f, 0, 0, CameraRule::Add},
    {9050, INT32_MAX, 5, 0, 0.0087222225f, 0, CameraRule::Add},
};
// The test uses <=, so any negative twist is also replaced.
constexpr float kHeldTwistBelow = 0.02f;

// Part styles.
constexpr float kCubeOpacity = 0.5f, kPanelOpacity = 0.8f, kPillarOpacity = 0.8f;
constexpr float kCubeScale = 0.5f;
constexpr int kCubeTurnX = 180, kCubeTurnY = 130, kCubeTurnZ = 180, kPanelTurnY = 30;  // degrees, at most

// Cubes keep out of a column about 1400 units wide round x 400, z 400.
void RandomCubeXZ(float& x, float& z) {
    // An x inside the band pushes z to one side of the column. For example, x 500 gets z of -300
    // minus a random amount or 1100 plus one; an x outside the band may take any z in the wider
    // range.
    x = float(GetRandom(3500) - 1200);
    if (x >= -299.0f && x <= 1099.0f) {
        z = GetRandom(1) == 0 ? float(-300 - GetRandom(1000)) : float(1100 + GetRandom(1500));
    } else {
        z = float(GetRandom(3000) - 1200);
    }
}

// Sets model state by kind; every call gives a cube a fresh random rotation.
void ApplyStyle(CStage3ModelPart& part) {
    const int model = part.model;
    if (part.kind == CStage3ModelPart::kCube) {
        part.opacity = kCubeOpacity;
        part.wireframe = false;
        SetModelScale(model, {kCubeScale, kCubeScale, kCubeScale});
        SetModelTextureImage(model, part.textureIndex, part.image, 1);
        const float r1 = CCameraSetting::Radians(float(GetRandom(kCubeTurnX)));
        const float r2 = CCameraSetting::Radians(float(GetRandom(kCubeTurnY)));
        const float r3 = CCameraSetting::Radians(float(GetRandom(kCubeTurnZ)));
        SetModelRotation(model, {r1, r2, r3});
    } else if (part.kind == CStage3ModelPart::kPanel) {
        part.opacity = kPanelOpacity;
        SetModelRotation(model, {0.0f, CCameraSetting::Radians(float(GetRandom(kPanelTurnY))), 0.0f});
        SetModelScale(model, {1.0f, 2.0f, 1.0f});
        // Resets the panel's colour scale to plain white.
        SetModelColorScale(model, 1.0f, 1.0f, 1.0f, 1.0f);
        part.wireframe = true;
    } else {
        part.opacity = kPillarOpacity;
        SetModelTextureImage(model, part.textureIndex, part.image, 1);
        part.wireframe = false;
    }
    // The wireframe flag is stored in the part first and applied here, for every kind.
    SetModelWireframe(model, part.wireframe);
    SetModelZBufferEnabled(model, 0);
    // The base opacity; Step subtracts the distance fade from it on every update.
    SetModelOpacity(model, part.opacity);
}

// A model with its duplicates into models[first .. first + count - 1]; the
// duplicates are made only when the file loaded.
void LoadWithDuplicates(int32_t* models, const char* path, int count) {
    // A failed load leaves -1 in models[0], which MissingFiles reports; no duplicates are made
    // from it.
    models[0] = MV1LoadModel(path);
    if (models[0] == -1) return;
    for (int i = 1; i < count; ++i) models[i] = DuplicateModel(models[0]);
}

}  // namespace

// The int32_t casts truncate toward zero (1099.7 becomes 1099), and the model is placed at the
// stored whole numbers, so part and model agree.
void PlaceStage3Model(CStage3ModelPart& part, float x, float y, float z) {
    part.offsetX = int32_t(x);
    part.offsetY = int32_t(y);
    part.z = int32_t(z);
    SetModelPosition(part.model, {float(part.offsetX), float(part.offsetY), float(part.z)});
}

CStage3ModelField::CStage3ModelField() {
    for (int32_t& m : models) m = -1;
    // The only place textures load; FreeResources leaves them alone, so they last for the whole
    // run.
    for (int i = 0; i < kTextures; ++i) textures[i] = LoadImage(kTexturePaths[i]);
    camera.InitAndApply();
    for (int i = 0; i < kParts; ++i) {
        CStage3ModelPart& part = parts[i];
        // Parts 0 to 6 are pillars with their own kinds and textures, and parts 7 to 13 are
        // untextured panels.
        part.kind = i < kPillars ? kPillarKinds[i] : CStage3ModelPart::kPanel;
        part.image = i < kPillars ? textures[i] : 0;
    }
    // Update and Draw do nothing until Load sets this.
    loaded = false;
    Reset();
}

void CStage3ModelField::Load() {
    FreeResources();
    // Slots 0 to 6 hold the pillar copies, 7 to 13 the panel copies and slot 14 (kCubeModel) the
    // cube original, so part i uses models[i].
    LoadWithDuplicates(&models[0], kPillarModel, kPillars);
    LoadWithDuplicates(&models[kPillars], kPanelModel, kPanels);
    models[kCubeModel] = MV1LoadModel(kCubeModelPath);
    for (int i = 0; i < kParts; ++i) {
        CStage3ModelPart& part = parts[i];
        part.model = models[i];
        // Stored so that ApplyStyle can put the part's picture into its material-0 texture slot.
        part.textureIndex = GetModelMaterialTextureIndex(part.model, 0);
        ApplyStyle(part);
    }
    // Runs after FreeResources has emptied the cube lists, so each Load ends with exactly kCubes
    // cubes.
    BuildCubes();
    loaded = true;
}

void CStage3ModelField::BuildCubes() {
    cubes.reserve(kCubes);
    for (int i = 0; i < kCubes; ++i) {
        // Each cube gets its own copy, tracked in cubeModels so that FreeResources can delete it.
        const int32_t model = DuplicateModel(models[kCubeModel]);
        cubeModels.push_back(model);
        CStage3ModelPart cube;
        cube.kind = CStage3ModelPart::kCube;
        cube.image = textures[kCubeTexture];
        cube.model = model;
        cube.textureIndex = GetModelMaterialTextureIndex(model, 0);
        ApplyStyle(cube);
        // Applied after ApplyStyle, on top of the shared style.
        SetModelZWriteEnabled(model, 0);
        SetModelMaterialBlendMode(model, 0, BLEND_ALPHA);
        float x = 0, z = 0;
        RandomCubeXZ(x, z);
        // Spreads cubes over about 6000 units of y, centred on 0.
        const float y = float(GetRandom(6000) - 3000);
        PlaceStage3Model(cube, x, y, z);
        cubes.push_back(cube);
    }
}

void CStage3ModelField::FreeResources() {
    for (int32_t& m : models) {
        DeleteModel(m);
        m = -1;
    }
    // Cube copies are deleted separately from the fixed model slots; clearing both lists keeps
    // them matched for the next BuildCubes.
    for (int32_t m : cubeModels) DeleteModel(m);
    cubeModels.clear();
    cubes.clear();
    for (CStage3ModelPart& part : parts) part.model = -1;
    loaded = false;
}

// Restacks the parts and resets the camera; cubes keep their current positions.
void CStage3ModelField::Reset() {
    cubes.reserve(kCubes);
    scrollSpeed = kStartScrollSpeed;
    camera.InitAndApply();
    camera.nearClip = kNearClip;
    camera.farClip = kFarClip;
    // i % kPillars gives panel n the same height as pillar n; part 9, for example, is panel 2 at
    // kStackY[2] = 900.
    for (int i = 0; i < kParts; ++i) PlaceStage3Model(parts[i], kShaftX, float(kStackY[i % kPillars]), kShaftZ);
}

void CStage3ModelField::RunCameraSchedule(int32_t f) {
    // Negative stage frames leave the camera and the scroll speed untouched.
    if (f < 0) return;
    for (const CameraStep& step : kCameraSchedule) {
        if (f < step.first || f > step.last) continue;
        scrollSpeed = step.scroll;
        // Horizontal is always added; vertical is either set or added, and twist is either held or
        // added, as the row's rule says.
        camera.angleHorizontal += step.horizontal;
        if (step.rule == CameraRule::SetVertical) {
            // For frames 830 to 1599, the vertical angle is re-set to 1.57 on every frame, while
            // the horizontal angle keeps gaining.
            camera.angleVertical = step.vertical;
        } else {
            camera.angleVertical += step.vertical;
        }
        if (step.rule == CameraRule::HoldTwist) {
            // A twist of 0.3 is left alone; one of 0.01 becomes the step's twist, which is itself
            // at or below the limit and so is re-set on each later frame.
            if (camera.angleTwist <= kHeldTwistBelow) camera.angleTwist = step.twist;
        } else {
            camera.angleTwist += step.twist;
        }
        return;
    }
}

void CStage3ModelField::Step(CStage3ModelPart& part) {
    const float s = scrollSpeed;
    // Everything moves by the scroll speed; the cast truncates toward zero.
    int32_t y = int32_t(float(part.offsetY) + s);
    // Cubes drift at half the speed of the shaft.
    if (part.kind == CStage3ModelPart::kCube) y = int32_t(float(y) - 0.5f * s);
    part.offsetY = y;
    SetModelPosition(part.model, {float(part.offsetX), float(y), float(part.z)});
    // In floating point: a whole-number division would never fade anything.
    SetModelOpacity(part.model, part.opacity - std::fabs(float(y) / kFadeY));
    // A part wraps once y reaches kWrapAtY, to kWrapToY. Cubes also get a fresh x and z so that
    // they do not repeat their path.
    if (y < kWrapAtY) return;
    if (part.kind == CStage3ModelPart::kCube) {
        float x = 0, z = 0;
        RandomCubeXZ(x, z);
        PlaceStage3Model(part, x, float(kWrapToY), z);
    } else {
        part.offsetY = kWrapToY;  // the model follows at the next step
    }
}

void CStage3ModelField::Update(int32_t stageFrame) {
    if (!loaded) return;
    RunCameraSchedule(stageFrame);
    // The camera is applied before any model moves, so each step uses this frame's view.
    camera.Apply();
    for (CStage3ModelPart& cube : cubes) Step(cube);
    for (CStage3ModelPart& part : parts) Step(part);
}

void CStage3ModelField::Draw() const {
    if (!loaded) return;
    // No depth test: later models cover earlier ones, so the cubes go first,
    // then the panels, then the pillars.
    for (const CStage3ModelPart& cube : cubes) DrawModelFrame(cube.model, 0);
    // Panels are parts kPillars to kParts - 1.
    for (int i = kPillars; i < kParts; ++i) DrawModelFrame(parts[i].model, 0);
    for (int i = 0; i < kPillars; ++i) DrawModelFrame(parts[i].model, 0);
}

// Each texture counts once and each model file once; copies are never counted. *first is written
// only for the first failure and only when first is non-null, so the caller must initialise it.
int CStage3ModelField::MissingFiles(const char** first) const {
    int missing = 0;
    const auto note = [&](bool failed, const char* path) {
        if (!failed) return;
        if (missing++ == 0 && first) *first = path;
    };
    for (int i = 0; i < kTextures; ++i) note(textures[i] == -1, kTexturePaths[i]);
    note(models[0] == -1, kPillarModel);
    note(models[kPillars] == -1, kPanelModel);
    note(models[kCubeModel] == -1, kCubeModelPath);
    return missing;
}
