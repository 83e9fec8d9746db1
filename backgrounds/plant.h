// The stage-4 plants: an L-system tree grown segment by segment into an
// upright off-screen layer, a ring of light spreading over a flat one at its
// foot, flowers and leaves where the tree's string says, sparks, rising
// sprites and three ribbons circling it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "backgrounds/bg_layer.h"
#include "backgrounds/render_layer.h"
#include "backgrounds/ribbon_emitter.h"
#include "platform/graphics.h"

struct PlantPoint {
    float x = 0, y = 0, z = 0;
};

// One branch of the tree: a turtle that reads its own string. A bracketed
// part becomes a child branch growing at the same time as its parent.
//
// A branch keeps its children's records, strings and lists when it starts
// another tree: a plant is used again and again, and a tree that grows in
// storage made before it allocates nothing as it grows.
class CPlantBranch {
public:
    CPlantBranch();
    // An empty tree at the origin (what the branch layer's reset leaves).
    void Reset() { Reset(0, 0, 0.0f, 1, 0.0f, 0.0, 0.0); }
    void Reset(int32_t x, int32_t y, float segmentLength, int32_t steps, float thickness, double heading,
               double turnAngle);
    void SetRule(std::string_view axiom, std::string_view rule);
    void SetString(std::string_view s);
    // One generation: every "f" replaced by the rule.
    void Expand();
    void Update();
    void Draw() const;

    // The symbol at i, or '\n' past the end.
    static char SymbolAt(const std::string& s, int32_t i);
    // The bracket closing the one at `open` (the cursor by default), or the
    // string's end when none does.
    int32_t FindClosingBracket() const { return FindClosingBracket(cursor); }
    int32_t FindClosingBracket(int32_t open) const;
    void SpawnChild();
    void MakeTwig();
    // Makes the records of every branch the string can spawn, down the whole
    // tree, so that growing it later reuses them.
    void PrepareChildren();
    // The children spawned so far, in the order the turtle reached them.
    std::span<CPlantBranch> Children() { return {children.data(), spawned}; }
    std::span<const CPlantBranch> Children() const { return {children.data(), spawned}; }

    int32_t x = 0, y = 0;
    double heading = 0.0;  // degrees; 90 points to +y of the image
    double turnAngle = 0.0;
    float segmentLength = 0.0f;
    int32_t steps = 1;
    int32_t stepCount = 0;
    int32_t stepsPerSymbol = 1;
    std::string axiom, rule, current;
    int32_t cursor = 0;
    float thickness = 0.0f;
    float thinStep = 0.0f;
    bool finished = false;
    bool childrenDone = false;
    int32_t texture = 0;
    std::vector<PlantPoint> leafPoints, flowerPoints;
    // The first `spawned` are this tree's children; the others wait, their
    // storage kept, for a later tree.
    std::vector<CPlantBranch> children;
    size_t spawned = 0;
    Vertex2D quad[4] = {};  // 0 and 1 the growing end, 2 and 3 the step's start

private:
    void PlaceGrowingEnd();
    // Room for one child per bracket pair at this branch's own level.
    void ReserveChildren();

    std::string expanded_;  // Expand's work space, kept
};

// The ring of light, drawn into the flower layer.
class CPlantRing {
public:
    static constexpr int kVertices = 30;

    void Reset();
    void Update();
    void Draw();

    int32_t image = 0;
    double rotation = 0.0;
    double rotationSpeed = 1.0;
    double scroll = 1.0;  // hundredths of v per frame
    float maxRadius = 512.0f;
    float outerRadius = 0.0f, midRadius = 0.0f, innerRadius = 0.0f;
    int32_t centerX = 256, centerY = 256;
    // Layer pixels per ring pixel: the ring is laid out in the pixels of a
    // 1024 x 1024 image and drawn into a smaller one at this scale.
    float drawScale = 1.0f;
    Vertex2D innerRing[kVertices] = {}, outerRing[kVertices] = {}, middleRing[kVertices] = {};
    Vertex2D outerStrip[2 * kVertices] = {}, innerStrip[2 * kVertices] = {};
};

// The flower layer also puts the platform in wrap addressing and anisotropic
// filtering, which the ring's scrolling texture needs.
class CPlantFlowerLayer : public CRenderLayer<CPlantRing> {
public:
    CPlantFlowerLayer();
    CPlantFlowerLayer(CPlantFlowerLayer&&) noexcept = default;
    CPlantFlowerLayer& operator=(CPlantFlowerLayer&&) noexcept = default;
};
using CPlantBranchLayer = CRenderLayer<CPlantBranch>;

struct CRisingSprite : BgLayerHead {
    int32_t worldX = 0, worldY = 0, worldZ = 0;
    double riseSpeed = 0.0;
};

// Move-only: the plant owns its two layer images (the tree's 1024 x 1024,
// the ring's 512 x 512), released when it is destroyed.
class CPlant {
public:
    static constexpr int32_t kLayerEdge = 1024;
    // The ring's layer holds the 1024-pixel ring at half size and is put on
    // the ground at twice its size: the same ring in the world. Lying flat
    // far below the eye, it never shows more than about one of its pixels per
    // screen pixel, and it is filled afresh every frame: a quarter of the
    // pixels to fill.
    static constexpr int32_t kRingLayerEdge = 512;
    static constexpr int kEmitters = 3;
    static constexpr float kFreezeDepth = -50.0f;  // tree and blossoms stop nearer than this

    CPlant();
    CPlant(CPlant&&) noexcept = default;
    CPlant& operator=(CPlant&&) noexcept = default;

    void Build(Vector3 position, int32_t kind);
    void SetPosition(float x, float y, float z);
    void Update();
    void Draw(int32_t target);

    void UpdateBlossoms();
    void DrawBlossoms() const;
    void SpawnFlower(const PlantPoint& p);
    void SpawnLeaf(const PlantPoint& p);
    void SpawnSpark();
    void UpdateSparks();
    void DrawSparks() const;
    void SpawnRisingSprite();
    CRisingSprite InitRisingSprite() const;
    void DrawRisingSprite(const CRisingSprite& s) const;

    CPlantBranch& Root() { return branchLayer.content; }
    CPlantRing& Ring() { return flowerLayer.content; }

    CPlantFlowerLayer flowerLayer;
    CPlantBranchLayer branchLayer;
    std::vector<CRisingSprite> risingSprites;
    std::vector<BgLayerHead> sparks, flowers, leaves;
    std::vector<PlantPoint> newFlowerPoints, newLeafPoints;
    CRibbonEmitter emitters[kEmitters];
    int32_t flowerImage = 0, leafImage = 0, spriteImage = 0, ribbonImage = 0;
    Vector3 position{0, 0, 0};
    float zSpeed = 0.0f;
    int32_t frame = 0;
};
