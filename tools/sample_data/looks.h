// What each sample picture shows: every path of the image lists has a look
// (ship, wing, bullet, enemy, glow, panel, text, ...) and every look a
// painter that draws one cell of it procedurally.
#pragma once

#include <cstdint>
#include <string>

#include "tools/sample_data/canvas.h"
#include "tools/sample_data/shapes.h"

namespace sample_data {

enum class Look : uint8_t {
    // craft
    Ship, Wing, Pod, Mech, Enemy,
    // the stage-4 walls and wall cells, the dumpling, the insect's pieces
    Wall, Dumpling, InsectPart,
    // shots
    EnemyBullet, BigOrb, Orb, BulletBeam, Band, Lightning, Bolt, Missile, Blade, Slash, Flame, HitMark,
    // effects (soft, on transparent ground)
    Glow, Ring, SlowRing, Shield, Explosion, Spark, Smoke, Cube, Crack, Cursor, Arrow, Flower, Petal, White,
    // screens
    SidePanel, Plate, LogPlate, GaugeRing, ShieldGauge, HpGauge, Text, Title, Caution, MethodIcon, Tile, Noise,
    // backgrounds (param: hue in thousandths of a turn, plus 1000 for a scroll
    // to the right or 2000 for one upwards)
    BackdropBase, BackdropScroll, BackdropTerrain,
    // stage 3 (param: hue in thousandths of a turn): a round ornament of
    // interlaced squares, a sparse mosaic of lit tiles, a wall slab's skin
    // and a cube's glowing frame
    Ornament, Mosaic, WallSkin, CubeSkin,
    // the stage-3 fortress core and its batteries (param: a FortCorePiece)
    FortCore,
    // stage 4 (param: hue in thousandths of a turn; a sky face: which face)
    FireRing, Blossom, Leaf, Bark, RibbonLine, Glass, Sun, Water, Pattern, Lattice, Gate, TerrainBand,
    TubeSkin, SkyBand, SkyFace,
    // the stage-3 fortress the camera climbs (param: a FortressPiece)
    Fortress,
    // the stage-3 boss's parts and its pilot (param: which part)
    Stage3Boss,
    // the stage-4 boss's mechanical parts (each its part, then its glow) and
    // its rolling bits
    BossHead, BossTrunk, BossArm, BossCannon, CannonCover, RollingBit,
    // the stage-2 boss and its second form (param: which piece, looks_stage2_boss.cpp)
    Walker,
    // stage 2's canopy layer: light through ivy, added over the stage (param: hue)
    LeafLight,
    // the middle beetle, its body and the lights the game adds (looks_beetle.cpp)
    Beetle,
};

// The pieces of the stage-3 fortress, one per picture.
enum class FortressPiece : uint8_t {
    WallNear, WallFar, WallFront, WallNearGlow, WallFarGlow,
    Head, Eye, Generator, CoreBody, CoreArm, CoreCap, CoreSide, CoreTop,
    ShaftBack, ShaftCentre, ShaftSide, ShaftStrut,
};

// The pictures of the fortress core and its batteries.
enum class FortCorePiece : uint8_t { Mount, Heart, Field, BatteryBase, BatteryBarrel };

struct PictureLook {
    const char* path;  // spelled as in the image lists, backslashes turned to slashes
    Look look;
    int param;         // per look: body cells of an enemy, hue family, flags
    const char* text;  // text pictures: one label per cell, separated by '|'
};

// The look of a path; nullptr when the path has none (the generator stops).
const PictureLook* FindLook(const std::string& path);

// One cell to paint: its place in the picture and what it belongs to.
struct LookCell {
    int index;       // in its own grid or list of cuts
    int count;       // cells in that grid or list
    double hue;      // the picture's own hue (turns)
    uint32_t seed;   // the picture's own seed (from its path)
    const PictureLook* look;
};

// Paints the cell; false when it cannot (a missing font).
bool PaintLook(Canvas& canvas, int x, int y, int w, int h, const LookCell& cell);

// The painters of each family (looks_craft.cpp, looks_shots.cpp,
// looks_effects.cpp, looks_screens.cpp, looks_backgrounds.cpp).
void PaintCraft(CellPainter& p, const LookCell& c);
void PaintShot(CellPainter& p, const LookCell& c);
void PaintEffect(CellPainter& p, const LookCell& c);
bool PaintScreen(Canvas& canvas, CellPainter& p, int x, int y, const LookCell& c);
void PaintBackground(CellPainter& p, const LookCell& c);
// looks_fort_core.cpp
void PaintFortCore(CellPainter& p, const LookCell& c);
// looks_stage4.cpp
void PaintStage4Craft(CellPainter& p, const LookCell& c);
// looks_stage4_boss.cpp
void PaintStage4Boss(CellPainter& p, const LookCell& c);
// looks_stage4_background.cpp
void PaintStage4(CellPainter& p, const LookCell& c);
// looks_fortress.cpp, and the core's arm in looks_fortress_arm.cpp
void PaintFortress(CellPainter& p, const LookCell& c);
void PaintFortressArm(CellPainter& p, int cell);
// looks_stage3_boss.cpp
void PaintStage3Boss(CellPainter& p, const LookCell& c);
// looks_stage2_boss.cpp
void PaintStage2Boss(CellPainter& p, const LookCell& c);
// looks_beetle.cpp
void PaintBeetle(CellPainter& p, const LookCell& c);

// The colour rows of the enemy bullet sheet: 0 warm, 1 cool.
Rgba BulletColour(int row);

// Label `n` of a '|'-separated list (the last one repeats).
std::string Label(const char* labels, int n);

}  // namespace sample_data
