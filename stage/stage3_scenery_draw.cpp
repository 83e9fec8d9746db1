// The stage-3 scenery's drawing: during the climb the wall sectors in view,
// the core with its opening and the head with its eyes and generators over
// the 3D background; from the fall the shaft, the climb fading out and the
// fortress base; at the end the shaft turning red.
#include <algorithm>
#include <cmath>

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "platform/graphics.h"
#include "stage/enemy_base.h"
#include "stage/stage3_scenery.h"

namespace {

constexpr float kArmOpen = 0.40142575f;  // 23 degrees

// The part bits the drawing reads.
constexpr uint32_t kCoreBit = 1u << 6;
constexpr uint32_t kRightArmBit = 1u << 5;
constexpr uint32_t kLeftArmBit = 1u << 4;
constexpr uint32_t kCapBit = 1u << 3;

int Trunc(float v) { return TruncToInt32(v); }

// The sine of a whole number of degrees that grows by two a frame.
float PulseSine(int32_t frameCount) {
    return SinF(DegToRad(static_cast<float>(frameCount % 180 * 2)));
}

// One wall sector: its cell of the near or far set, its top-left corners in
// the world on the right and the left of x = 0, and the front cell over it
// (-1 for none).
struct WallSector {
    bool far;
    int cell;
    float rightX, leftX, y;
    int front;
    float frontRightX, frontLeftX, frontY;
};
constexpr WallSector kSectors[8] = {
    {false, 0, 0, -800, -900, 0, 0, -700, -950},     {false, 1, 800, -1600, -900, 1, 700, -1400, -950},
    {true, 0, 1600, -2350, -900, -1, 0, 0, 0},       {true, 1, 2350, -3100, -900, -1, 0, 0, 0},
    {false, 2, 0, -800, 50, 2, 0, -700, 0},          {false, 3, 800, -1600, 50, 3, 700, -1400, 0},
    {true, 2, 1600, -2350, 50, -1, 0, 0, 0},         {true, 3, 2350, -3100, 50, -1, 0, 0, 0},
};

// A sprite's pair of the shaft at distance d either side of x and height s:
// the piece, then its glow added.
void ShaftPair(int x, int d, int s, const int32_t (&image)[2]) {
    for (int cell = 0; cell < 2; ++cell) {
        if (cell == 1) SetBlendMode(BLEND_ADD, 255);
        DrawImageRotated(x - d, s, 1.0, 0.0, image[cell], 1);
        DrawImageRotated(x + d, s, 1.0, 0.0, image[cell], 1, 1);
    }
    SetBlendMode(BLEND_NONE, 255);
}

}  // namespace

// Worked in floating point: the slides' own end points (the arm pivot at 882
// with the counter at 49) need it.
CoreOpening CoreOpeningAt(int32_t c) {
    if (c <= 0) return {0.0f, 40, -190, -170, 63, 72, 25};
    if (c <= 19) return {static_cast<float>(c) * kArmOpen / 20.0f, 40 - 2 * c, -190, -170, 63, 72, 25};
    if (c <= 49) {
        const float along = static_cast<float>(c - 20) / 30.0f;
        return {kArmOpen,
                0,
                Trunc(190.0f * along - 190.0f),
                Trunc(170.0f * along - 170.0f),
                Trunc(63.0f - 63.0f * along),
                Trunc(72.0f - 72.0f * along),
                25};
    }
    if (c <= 69) return {kArmOpen, 0, 0, 0, 0, 0, 70 - c};
    return {kArmOpen, 0, 0, 0, 0, 0, 0};
}

void CStage3Scenery::Draw(int32_t t, int32_t viewX) {
    const CStage3Background& background = g_pGameSystem->stage3Background;
    if (t < kFallFrame) {
        background.Draw();
        DrawParts(viewX, 255);
        return;
    }
    if (t < kClimbGoneFrame || t >= kBackgroundAgainFrame) {
        background.Draw();
    } else {
        // Without the background under it the shaft's back starts from plain
        // alpha blending, not from whatever the last frame left.
        SetBlendMode(BLEND_ALPHA, 255);
    }
    if (t >= kTintFrame) {
        // Green and blue fall from 255 at the tint's start to 0 400 frames on.
        const int b = std::max(Trunc((1.0f - static_cast<float>(t - kTintFrame) / 400.0f) * 255.0f), 0);
        SetDrawBrightness(255, b, b);
    }
    DrawShaft(Trunc(400.0f - cameraX - static_cast<float>(viewX)), Trunc(cameraY + 1200.0f), shaftBackImage);
    if (t >= kTintFrame) SetDrawBrightness(255, 255, 255);
    // In floating point: opacity 1 at the last frame, not 2 (above 255 before
    // 10320, clamped by the blend calls).
    if (t < kClimbGoneFrame) DrawParts(viewX, Trunc(255.0f - static_cast<float>(t - 10320) * 255.0f / 180.0f));
    if (t <= kBaseLastFrame) {
        const ImageHandles& images = g_pGameSystem->images;
        const float x = 400.0f - cameraX - static_cast<float>(viewX), y = 1700.0f - cameraY;
        DrawImageRotatedF(x, y, 1.0, 0.0, images.mbossBase, 1);
        DrawImageRotatedF(x, y, 1.0, 0.0, images.stage3Mboss[t / 4 % 3], 1);
        DrawImageRotatedF(x, y, 1.0, DegToRad(5.0f * static_cast<float>(t)), images.gnField, 1);
    }
}

void CStage3Scenery::DrawParts(int32_t viewX, int32_t alpha) {
    SetBlendMode(BLEND_ALPHA, alpha);
    const float f = static_cast<float>(alpha) / 255.0f;
    const float ox = cameraX + static_cast<float>(viewX) - 400.0f;
    const float oy = cameraY - 300.0f;
    if (cameraY >= 500.0f && cameraY <= 1700.0f) DrawCore(ox, oy, f, alpha);
    if (cameraY >= -1500.0f && cameraY <= -500.0f) DrawHead(ox, oy, f, alpha);
    DrawWalls(ox, oy, f, alpha);
    sectorsLeft = sectorsRight = 0;
    SetBlendMode(BLEND_NONE, 255);
}

void CStage3Scenery::DrawCore(float ox, float oy, float f, int32_t alpha) const {
    const CoreOpening o = CoreOpeningAt(openCounter);
    const int pulse = Trunc((50.0f * PulseSine(g_pGameSystem->fps.frameCount) + 180.0f) * f);
    auto at = [&](float wx, float wy, int32_t image, bool mirrored = false) {
        DrawImageRotated(Trunc(wx - ox), Trunc(wy - oy), 1.0, 0.0, image, 1, mirrored ? 1 : 0);
    };
    auto arms = [&](int cell) {
        const float y = 855.0f + static_cast<float>(o.sideY + o.lower);
        if (partsAlive & kRightArmBit) {
            DrawImageRotatedPivot(Trunc(145.0f + o.sideX - ox), Trunc(y - oy), 100, 115, 1.0, o.armAngle,
                                  coreArmImage[cell], 1);
        }
        if (partsAlive & kLeftArmBit) {
            DrawImageRotatedPivot(Trunc(-145.0f - o.sideX - ox), Trunc(y - oy), 120, 115, 1.0, -o.armAngle,
                                  coreArmImage[cell], 1, 1);
        }
    };
    at(0.0f, 930.0f + o.top, coreTopImage);
    const float sideY = 780.0f + o.sideY;
    at(110.0f + o.sideX, sideY, coreSideImage[0]);
    at(110.0f + o.sideX, sideY, coreSideImage[1]);
    at(-110.0f - o.sideX, sideY, coreSideImage[0], true);
    at(-110.0f - o.sideX, sideY, coreSideImage[1], true);
    const float bodyY = 810.0f + o.main;
    at(0.0f, bodyY, coreImage[0]);
    // The body glows while the core part lives and is darkened once it breaks.
    if (partsAlive & kCoreBit) {
        SetBlendMode(BLEND_ADD, pulse);
    } else {
        SetBlendMode(BLEND_SUB, Trunc(128.0f * f));
    }
    at(0.0f, bodyY, coreImage[0]);
    SetBlendMode(BLEND_ALPHA, alpha);
    arms(0);
    SetBlendMode(BLEND_ADD, pulse);
    arms(1);
    SetBlendMode(BLEND_ALPHA, alpha);
    if (partsAlive & kCapBit) {
        const float capY = 905.0f + static_cast<float>(o.cap + o.lower);
        at(0.0f, capY, coreCapImage[0]);
        SetBlendMode(BLEND_ADD, pulse);
        at(0.0f, capY, coreCapImage[1]);
        SetBlendMode(BLEND_ALPHA, alpha);
    }
}

void CStage3Scenery::DrawHead(float ox, float oy, float f, int32_t alpha) const {
    const int32_t k = collapseCounter;
    // Reddening as it collapses: green gone after 180 frames, blue after 360.
    if (k > 0) SetDrawBrightness(255, (180 - k) * 255 / 180, (360 - k) * 255 / 360);
    auto eyes = [&](int cell) {
        DrawImageRotatedPivotF(40.0f - ox, -1010.0f - oy, 40.0f, 60.0f, 1.0, eyeAngle, eyeImage[cell], 1);
        DrawImageRotatedPivotF(-40.0f - ox, -1010.0f - oy, 380.0f, 60.0f, 1.0, -eyeAngle, eyeImage[cell], 1, 1);
    };
    eyes(0);
    SetBlendMode(BLEND_ADD, Trunc(196.0f * f));
    eyes(1);
    SetBlendMode(BLEND_ALPHA, alpha);
    const float gx = 360.0f + static_cast<float>(generatorShiftX);
    const float gy = -835.0f + static_cast<float>(generatorShiftY);
    DrawImageRotatedF(gx - ox, gy - oy, 1.0, 0.0, generatorImage, 1);
    DrawImageRotatedF(-gx - ox, gy - oy, 1.0, 0.0, generatorImage, 1, 1);
    DrawImageRotatedF(0.0f - ox, -920.0f - oy, 1.0, 0.0, headImage[0], 1);
    if (k > 0) SetDrawBrightness(255, 255, 255);
}

void CStage3Scenery::DrawWalls(float ox, float oy, float f, int32_t alpha) const {
    const int glow = Trunc((95.0f * PulseSine(g_pGameSystem->fps.frameCount) + 160.0f) * f);
    for (int side = 0; side < 2; ++side) {
        const bool right = side == 1;
        const uint8_t bits = right ? sectorsRight : sectorsLeft;
        auto put = [&](float wx, float wy, int32_t image) {
            if (right) {
                DrawImageF(wx - ox, wy - oy, image, 1);
            } else {
                DrawImageMirroredF(wx - ox, wy - oy, image, 1);
            }
        };
        for (int bit = 0; bit < 8; ++bit) {
            if (!(bits & (1u << bit))) continue;
            const WallSector& s = kSectors[bit];
            const float x = right ? s.rightX : s.leftX;
            put(x, s.y, (s.far ? wallFar : wallNear)[s.cell]);
            SetBlendMode(BLEND_ADD, glow);
            put(x, s.y, (s.far ? wallFarGlow : wallNearGlow)[s.cell]);
            SetBlendMode(BLEND_ALPHA, alpha);
            if (s.front >= 0) put(right ? s.frontRightX : s.frontLeftX, s.frontY, wallFront[s.front]);
        }
    }
}

void CStage3Scenery::DrawShaft(int32_t x, int32_t y, int32_t backImage) {
    // The remainder with the sign of -y, as the rows are fixed to the world.
    auto rem = [y](int n) { return -y % n; };
    // The back column: one tile every 500 pixels.
    int s = rem(500) + 1024;
    const int backTop = std::max(1536 - y, 0);
    while (s + 500 > backTop) s -= 500;
    if (s - 512 < 600) {
        do {
            DrawImageRotated(x, s, 1.0, 0.0, backImage, 1);
            s += 500;
        } while (s < 1112);
    }
    // The centre column, every 265 pixels, ending in the shaft's red floor
    // once the camera is low.
    s = rem(265) + 1024;
    if (1400 - y < 0) s -= 1060;
    const int top = std::max(1400 - y, 0);
    while (s + 205 > top) s -= 265;
    const int bottom = y < 1800 ? 600 : 2400 - y;
    while (s - 265 < bottom) {
        ShaftPair(x, 95, s, shaftCenterImage);
        s += 265;
    }
    if (y > 1800) {
        SetDrawBrightness(255, 96, 96);
        ShaftPair(x, 95, s, shaftCenterImage);
        SetDrawBrightness(255, 255, 255);
        s += 265;
        while (s - 265 < 600 && s < 865) {
            ShaftPair(x, 95, s, shaftCenterImage);
            s += 265;
        }
    }
    // The side columns every 130 pixels on a 390-pixel grid, with the upper
    // pieces on two rows of every three.
    s = rem(390) + 1024;
    if (1400 - y < 0) s -= 1170;
    while (s + 150 >= top) s -= 390;
    for (int n = 0; s - 150 < 600; ++n) {
        ShaftPair(x, 345, s, shaftSideImage);
        if (n % 3 == 0) ShaftPair(x, 265, s, shaftUpperImage);
        if (n % 3 == 1) ShaftPair(x, 265, s - 50, shaftUpperImage);
        s += 130;
    }
}
