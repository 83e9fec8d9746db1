/*
 * Runs the title background. The constructor loads the twelve pictures, gives each of the eleven
 * layers a kind and picture from a table, and sets up the streaks and eight ring sprites. Update
 * and Draw both go through layers 0 to 3, then the streaks, then the later layers, then the rings,
 * so the streaks sit between the fourth and fifth layers. FreeImages and ReloadImages change only
 * the handle array and pass it on through HandImagesToLayers, leaving every animation counter
 * where it was.
 */
#include "backgrounds/title_background.h"

#include <cmath>

#include "platform/platform.h"

namespace {

// The enum order must match kImagePaths, since each value is used as an index into both images and
// the path table.
enum Image { kBg01, kBg02, kBg03, kBg04, kBg05, kRing01, kRing02, kRing03, kRing04, kLine, kLine2, kParticle };

constexpr const char* kImagePaths[CTitleBackground::kImageCount] = {
    "data\\graphic\\menu_bg01.png",   "data\\graphic\\menu_bg02.png",   "data\\graphic\\menu_bg03.png",
    "data\\graphic\\menu_bg04.png",   "data\\graphic\\menu_bg05.png",   "data\\graphic\\menu_ring01.png",
    "data\\graphic\\menu_ring02.png", "data\\graphic\\menu_ring03.png", "data\\graphic\\menu_ring04.png",
    "data\\graphic\\menu_line.png",   "data\\graphic\\menu_line2.png",  "data\\graphic\\menu_particle.png",
};

// L1 to L11: kind and picture.
struct TitleLayer {
    int32_t kind;
    Image image;
};
// Array order is the update and draw order: the five backgrounds come first, then the two line
// layers, then the four rings.
constexpr TitleLayer kLayers[CTitleBackground::kLayerCount] = {
    {1, kBg01}, {2, kBg02},     {3, kBg03},     {4, kBg04},     {5, kBg05},     {10, kLine},
    {11, kLine2}, {6, kRing01}, {7, kRing02}, {8, kRing03}, {9, kRing04},
};

}  // namespace

// ---------------------------------------------------------------------------
// CStreakLayer

void CStreakLayer::Init() {
    *this = CStreakLayer{};
    // The lines start at x 800, the right edge of an 800-wide screen, and are drawn leftwards from
    // there.
    offsetX = 800;
    offsetY = 0;
    blendParam = 100;
}

void CStreakLayer::Update() {
    // Only runs on frames that are multiples of refreshPeriod; with 40 streaks and a range of 200,
    // sin(39 × 3.14 / 40) ≈ 0.08 times 100 gives an offset of 8.
    if (frame % refreshPeriod == 0)
        sineOffset = static_cast<int32_t>(std::sin((streakCount - 1) * 3.14 / streakCount) * (streakRange / 2));
}

void CStreakLayer::Draw() {
    const unsigned int red = GetColorValue(180, 0, 10);
    for (int i = 0; i < streakCount; ++i) {
        // The rows are 15 apart, so the 40 lines cover y 0 to 585.
        const int y = offsetY + i * streakSpacing;
        SetBlendMode(blendMode, blendParam);
        if (frame % refreshPeriod == 0) {
            // randomLength is shared by all lines, so on the following frames every line reuses
            // the last line's length, drawn 4 shorter.
            randomLength = GetRandom(streakRange / 2);
            DrawLine(offsetX, y, offsetX - randomLength - sineOffset, y, red, thickness);
        } else {
            DrawLine(offsetX, y, offsetX - randomLength - sineOffset - shortening, y, red, thickness);
        }
    }
    SetBlendMode(1, 255);
}

// ---------------------------------------------------------------------------
// CRingSprite

void CRingSprite::Init(float startAngle, int32_t image_) {
    *this = CRingSprite{};
    angle = startAngle;
    image = image_;
    blendParam = 100;
    angularSpeed = 1.0f;
    blendMode = 2;
    scale = 0.6;
}

namespace {

// One row of the orbit timeline: the steps added on every frame of its range.
struct RingStep {
    int32_t from, to;
    int32_t radius;
    float spin, phaseX, phaseY;
};
// Each row adds to the sprite on every frame from its first to its last frame, inclusive. Over a
// cycle the radius rises by 200 up to frame 200, falls back to 0 from 601 to 800, rises again to
// 200 by frame 900 and falls to 0 by frame 1200.
constexpr RingStep kRingSteps[] = {
    {1, 100, 1, 0.01f, 0.0f, 0.01f},     {101, 200, 1, -0.06f, 0.0f, 0.01f},
    {201, 400, 0, 0.03f, -0.01f, 0.0f},  {401, 600, 0, 0.01f, 0.0f, -0.01f},
    {601, 800, -1, -0.02f, 0.01f, 0.0f}, {801, 850, 2, 0.01f, 0.01f, 0.0f},
    {851, 900, 2, 0.03f, 0.04f, 0.0f},   {901, 1000, 0, -0.03f, 0.0f, -0.01f},
    {1001, 1100, -1, -0.04f, -0.01f, 0.0f}, {1101, 1200, -1, -0.02f, -0.01f, 0.0f},
};
constexpr int32_t kRingCycle = 1200;

}  // namespace

void CRingSprite::Update() {
    const int32_t f = frame;
    for (const RingStep& s : kRingSteps) {
        if (f < s.from || f > s.to) continue;
        radius += s.radius;
        angularSpeed += s.spin;
        phaseX += s.phaseX;
        phaseY += s.phaseY;
    }
    // At frame 1200 the counter, spin and phases restart, but the radius does not; the table has
    // already brought it back to 0.
    if (f == kRingCycle) {
        frame = 0;
        angularSpeed = 1.0f;
        phaseX = phaseY = 0.0f;
    }
    angle += angularSpeed;
    const double a = double(angle) * 3.14 / 180.0;
    offsetX = static_cast<int32_t>(radius * std::cos(a - phaseX));
    offsetY = static_cast<int32_t>(radius * std::sin(a - phaseY));
    // The newest offset goes into slot 0, and the loop shifts it into slot 1 as well. With
    // trailLength 10 the highest index written is 11, which fits in the capacity of 20.
    trailX[0] = offsetX;
    trailY[0] = offsetY;
    for (int k = trailLength; k >= 0; --k) {
        trailX[k + 1] = trailX[k];
        trailY[k + 1] = trailY[k];
    }
    ++frame;
}

void CRingSprite::Draw() const {
    if (image <= 0) return;
    for (int k = 0; k < trailLength; ++k) {
        // Each older copy is 5 fainter: 100 for the newest, down to 55 for the tenth.
        SetBlendMode(blendMode, blendParam - 5 * k);
        DrawImageRotated(centerX + trailX[k], centerY + trailY[k], scale, Radians(angle), image, 1, 0);
        SetBlendMode(1, 255);
    }
}

// ---------------------------------------------------------------------------
// CTitleBackground

CTitleBackground::CTitleBackground() {
    // Images must load before the layers take their handles. The reserve covers all eight rings,
    // so the vector does not reallocate while InitRings fills it.
    LoadImages();
    for (int i = 0; i < kLayerCount; ++i) layers[i].Init(kLayers[i].kind, images[kLayers[i].image]);
    streaks.Init();
    rings.reserve(100);
    InitRings();
}

const char* CTitleBackground::ImagePath(int index) {
    return index >= 0 && index < kImageCount ? kImagePaths[index] : nullptr;
}

void CTitleBackground::LoadImages() {
    for (int i = 0; i < kImageCount; ++i) images[i] = LoadImage(kImagePaths[i], 0);
}

void CTitleBackground::InitRings() {
    for (int i = 0; i < kRingCount; ++i) {
        rings.emplace_back();
        // Eight sprites 45 degrees apart go once around the centre.
        rings.back().Init(45.0f * float(i), images[kParticle]);
    }
}

void CTitleBackground::HandImagesToLayers() {
    for (int i = 0; i < kLayerCount; ++i) layers[i].image = images[kLayers[i].image];
    for (CRingSprite& ring : rings) ring.image = images[kParticle];
}

void CTitleBackground::FreeImages() {
    for (int32_t& handle : images) {
        // Only positive handles are deleted; all are set to 0, so the layers receive 0 and freeing
        // twice does nothing more.
        if (handle > 0) DeleteImage(handle);
        handle = 0;
    }
    // Nothing may draw the freed handles while the stage runs.
    HandImagesToLayers();
}

void CTitleBackground::ReloadImages() {
    LoadImages();
    HandImagesToLayers();
}

void CTitleBackground::Update() {
    for (int i = 0; i < 4; ++i) layers[i].Update();
    streaks.Update();
    for (int i = 4; i < kLayerCount; ++i) layers[i].Update();
    for (CRingSprite& ring : rings) ring.Update();
}

void CTitleBackground::Draw() {
    for (int i = 0; i < 4; ++i) layers[i].Draw();
    streaks.Draw();
    layers[4].Draw();
    // At detail level 1 the rings are dropped; at level 2 and above, layers 5 to 10 are dropped as
    // well.
    if (detailLevel < 2)
        for (int i = 5; i < kLayerCount; ++i) layers[i].Draw();
    if (detailLevel < 1)
        for (const CRingSprite& ring : rings) ring.Draw();
}
