// The pictures of the later stages' script-driven enemies.
#include <cmath>

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "platform/graphics.h"
#include "stage/enemy2.h"
#include "stage/enemy_draw.h"
#include "stage/stage_script2.h"

namespace {

// Headings are drawn a quarter turn back, so a heading of π/2 gives an image rotation of 0 and a
// heading of 0 gives −π/2.
constexpr double kQuarterTurn = static_cast<double>(kPi / 2.0f);

// Health-bar offsets; the dragonfly's bar sits 70 pixels lower than the rest.
constexpr float kDragonflyBarOffset = 40.0f;
constexpr float kDragonflyBarLower = 70.0f;
constexpr float kHawkBarOffset = 30.0f;

// The dragonfly turns about this point of its picture rather than the picture's centre, and both
// of its layers use the same point.
constexpr float kDragonflyPivotX = 120.0f;
constexpr float kDragonflyPivotY = 325.0f;
constexpr float kHornetCorePivotX = 32.0f;
constexpr float kHornetCorePivotY = 12.0f;
// The armoured totshi cycles through five cells and holds each for three frames. At frame 7, 7 / 3
// = 2 gives cell 2; at frame 15, 15 / 3 = 5 and 5 % 5 gives cell 0.
constexpr int kTotshiCells = 5;
constexpr int kTotshiFramesPerCell = 3;
// Each wall kind draws its own cell from 0 to 2, and every wall kind shares cell 3 as its glow.
constexpr int kWallGlowCell = 3;

// Additive blending at full strength. Draw resets it once the switch is done.
void Additive() { SetBlendMode(BLEND_ADD, 255); }

}  // namespace

// DrawEnemyHealthBar already adds 70 pixels below the y it is given, so the dragonfly's bar ends
// up 140 below its centre.
void CEnemy2::DrawHealthBarAt(float drawX, float offset, float lower) {
    DrawEnemyHealthBar(drawX, y + lower, hp, maxHp, offset);
}

void CEnemy2::Draw(float viewOffset) {
    // Enemies that are dead or have not yet entered are not drawn.
    if (alive != 1 || entered != 1) return;
    const ImageHandles& images = g_pGameSystem->images;
    const float drawX = x + viewOffset;
    const int ix = TruncToInt32(drawX);
    const int iy = TruncToInt32(y);
    const double turned = angle - kQuarterTurn;
    switch (kind) {
        case 1:
        case 2:
        case 3:
        case 4: DrawAphidOrSnail(*this, drawX); break;
        case ENEMY2_BIG_DRAGONFLY:
            DrawImageRotatedPivotF(drawX, y, kDragonflyPivotX, kDragonflyPivotY, 1.0, turned, images.dragonfly[0], 1);
            Additive();
            DrawImageRotatedPivotF(drawX, y, kDragonflyPivotX, kDragonflyPivotY, 1.0, turned, images.dragonfly[1], 1);
            DrawHealthBarAt(drawX, kDragonflyBarOffset, kDragonflyBarLower);
            break;
        case ENEMY2_MIDDLE_BEETLE:
            SetDrawBrightness(255, 0, 255);
            DrawImageRotated(ix, iy, 1.0, turned, images.bBeetle[0], 1);
            Additive();
            DrawImageRotated(ix, iy, 1.0, turned, images.bBeetle[1], 1);
            DrawImageRotated(ix, iy, 1.0, turned, images.bBeetle[2], 1);
            DrawImageRotated(ix, iy, 1.0, turned, images.bBeetle[2], 1, 1);
            SetDrawBrightness(255, 255, 255);
            DrawHealthBarAt(drawX, 0.0f, 0.0f);
            break;
        case ENEMY2_MIDDLE_TURTLE: DrawEnemyPanel(*this, drawX, EnemyPanel::Middle); break;
        case ENEMY2_MIDDLE_DUMPLING: {
            // The dumpling ignores its heading and spins 2° per frame.
            const double spin = DegToRad(2.0f) * static_cast<double>(frame);
            DrawImageRotated(ix, iy, 1.0, spin, images.dango[0], 1);
            DrawImageRotated(ix, iy, 1.0, spin, images.dango[1], 1);
            DrawHealthBarAt(drawX, 0.0f, 0.0f);
            break;
        }
        case ENEMY2_BIG_HAWK: DrawEnemyPanel(*this, drawX, EnemyPanel::Big); break;
        case ENEMY2_HORNET: {
            DrawImageRotatedPivotF(drawX, y, kHornetCorePivotX, kHornetCorePivotY, 1.0, 0.0, images.beeCore[1], 1);
            // The hornet's upper picture sits 10 pixels up and bobs ±5 pixels. At 2° per frame one
            // full bob takes 180 frames.
            const float bob = 5.0f * SinF(DegToRad(2.0f) * static_cast<float>(frame));
            DrawImageRotatedF(drawX, y - 10.0f + bob, 1.0, 0.0, images.beeCore[0], 1);
            break;
        }
        case ENEMY2_TOTSHI: {
            const int cell = frame / kTotshiFramesPerCell % kTotshiCells;
            // The picture is mirrored while the enemy moves left.
            DrawImageRotated(ix, iy, 1.0, 0.0, images.armoredTotshi[cell], 1, vx < 0.0f ? 1 : 0);
            break;
        }
        case ENEMY2_WALL_1:
        case ENEMY2_WALL_2:
        case ENEMY2_WALL_BATTERY:
            // The wall's own cell is kind − ENEMY2_WALL_1, giving 0, 1 or 2. The glow cell is then
            // laid over it at half additive strength.
            DrawImageRotated(ix, iy, 1.0, 0.0, images.wall2[kind - ENEMY2_WALL_1], 1);
            SetBlendMode(BLEND_ADD, 128);
            DrawImageRotated(ix, iy, 1.0, 0.0, images.wall2[kWallGlowCell], 1);
            break;
        // Unknown kinds draw nothing and changed no blend state, so they return before the reset.
        default: return;
    }
    // Several kinds leave additive blending set, so normal blending is restored before anything
    // else is drawn.
    SetBlendMode(BLEND_NONE, 0);
}
