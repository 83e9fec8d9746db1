// The background of stage 4 before its boss: a 3D flight over a lattice
// between glass walls, with coloured circles and squares, L-system plants
// and terrain bands; a red interlude with a turning sun; a greyer part over
// water; and the finale, in which the picture folds shut behind an opening
// gate and a closing pattern fades to black. The scene is drawn into an
// 800 x 600 image of its own and copied to the target in force.
#pragma once

#include <cstdint>
#include <vector>

#include "backgrounds/camera_setting.h"
#include "backgrounds/plant.h"
#include "backgrounds/quad_sprite.h"

class CStage4Background {
public:
    enum Image {
        kFirewall, kParticle, kFlower, kLeaf, kDummy, kLine, kCircle, kGlow, kGlass, kSun, kWater,
        kPattern, kLattice, kGate, kTerrain, kImages
    };
    static constexpr int kLatticeQuads = 8;
    static constexpr int kGlassQuads = 16;
    // Where the schedule changes (update counts).
    static constexpr int32_t kPhaseBStart = 3840, kPhaseAEnd = 3950, kWaterAt = 5200, kPhaseCStart = 5340,
                             kPhaseBEnd = 5520, kPhaseDStart = 10815;

    CStage4Background();
    void Load();
    // The pictures, the screen image and the living plants with their layers.
    void FreeImages();
    void Reset();
    void Update();
    // The offset is not used: the scene does not follow the view.
    void Draw(int32_t viewX);
    // A plant at x, far ahead: a spare one built again when there is one.
    CPlant& AddPlant(int32_t x);

    void UpdatePhase();
    CQuadSprite SpawnCircle(int32_t x, int32_t z);
    CQuadSprite SpawnSquare(int32_t x, int32_t y);
    void SpawnBands(int32_t c);
    void UpdateCamera();

    static const char* ImagePath(int index);

    // The living plants, oldest (nearest) first, and the discarded ones kept for the
    // next (their layer images go at the water, the stage's end and Reset).
    static constexpr size_t kMostPlants = 30;
    std::vector<CPlant> plants, sparePlants;
    int32_t nextKind = 1;
    float plantSpeed = 40.0f;
    std::vector<CQuadSprite> circles;
    float circleSpeed = 25.0f;
    std::vector<CQuadSprite> squares;
    float squareSpeed = 50.0f;
    std::vector<CTileBand> bands;
    CQuadSprite lattice[kLatticeQuads];
    float latticeScroll = 40.0f;
    CQuadSprite glass[kGlassQuads];
    float glassScroll = 30.0f;
    CCameraSetting camera;
    int32_t images[kImages] = {};
    int32_t screen = 0;
    int32_t updateCount = 0;
    bool phaseA = false, phaseB = false, phaseC = false, phaseD = false;
    int32_t drawCount = 0;
    // The background-level option: 1 without circles and plants, 2 also
    // without the light, the glass and the squares.
    int32_t detailLevel = 0;

private:
    void TurnLatticeToWater();
    void SetQuadColour(CQuadSprite& q, int k) const;
    // A fresh flat additive quad in a random colour of the phase.
    CQuadSprite FlyingQuad(int32_t blendParam) const;
    void DrawScene(int32_t c);
    void DrawOverlays(int32_t c);
};
