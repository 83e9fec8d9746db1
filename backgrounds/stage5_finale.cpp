// The finale overlay of stage 5 and the sprite record it draws from.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "backgrounds/stage5_background.h"
#include "platform/platform.h"

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr const char* kRingPath = "data\\stage_background\\stage5bg\\firering.png";
constexpr const char* kCharacterPath = "data\\stage_background\\stage5bg\\stage5_moji.png";
constexpr const char* kFlashPath = "data\\stage_background\\stage5bg\\haru_fx.png";

constexpr int kCharacterSide = 64;
constexpr int kFlashW = 48, kFlashH = 96;

// The overlay's schedule, by the finale frame.
constexpr int32_t kRingsStart = 1200, kRingsEnd = 1740;
// Flashes before frame 1704 are drawn subtractively; from 1704 to 1728 they are drawn with plain
// alpha.
constexpr int32_t kFlashStart = 1560, kFlashEnd = 1728, kAlphaFlashes = 1704;
constexpr int32_t kWhiteFrom = 1800;
// Noise runs through frame 1843. At that frame the white fade's add parameter is int(43 × 255 /
// 55.2) = 198.
constexpr double kNoiseEnd = 1843.2;

// These are float constants widened to double, so the sums carry 0.1f's and 0.7f's exact values.
constexpr double kPulse = double(0.1f);
constexpr double kInnerRing = double(0.7f);

// Only a positive handle is deleted, but the handle is always zeroed, so a second call does
// nothing.
void FreeImage(int32_t& handle) {
    if (handle > 0) DeleteImageGroup(handle);
    handle = 0;
}

void DrawRings(const CStage5Sprites& s, int32_t f) {
    // sin(90° × f) goes 0, 1, 0, −1 over each four frames, so the outer ring's scale wobbles by
    // 0.1.
    const double pulse = kPulse * std::sin(90.0 * f * kRadiansPerDegree);
    // The rings grow 2.5 every 600 frames; at frame 1500 growth is 1.25.
    const double growth = (f - kRingsStart) / 600.0 * 2.5;
    // The add parameter climbs from 0 at frame 1200 to 255 at frame 1680.
    SetBlendMode(BLEND_ADD, int((f - kRingsStart) / 480.0 * 255));
    // f % 3 cycles through 0, 50 and 100 on the red channel here and on green for the inner ring.
    SetDrawBrightness((f % 3) * 50, 255, 255);
    // The outer ring turns back one degree every three frames, because f / 3 is integer division.
    DrawImageRotated(400, 300, 1 + growth + pulse, -(f / 3) * kRadiansPerDegree, s.ringImage, 1, 1);
    SetDrawBrightness(255, (f % 3) * 50, 255);
    DrawImageRotated(400, 300, growth + kInnerRing, f * kRadiansPerDegree, s.ringImage, 1, 1);
    SetDrawBrightness(255, 255, 255);
    SetBlendMode(BLEND_ALPHA, 255);
}

// Flashes come faster and faster: each lowers the interval by one. The
// interval counts once per finale frame, so drawing a frame again (pause
// view, screenshot) repeats its flash but not the countdown.
void DrawFlash(CStage5Sprites& s, int32_t f) {
    const bool again = f == s.flashCountedFrame;
    // The interval starts at 26 and 1560 = 26 × 60, so the first flash falls on frame 1560. The
    // interval then drops to 25, and the next flash falls on 1575.
    if (!again && f % s.flashInterval != 0) return;
    SetBlendMode(f < kAlphaFlashes ? BLEND_SUB : BLEND_ALPHA, 255);
    DrawImageRotated(400, 300, 1.0, 0, s.flashCells[s.flashImageIndex], 1, 0);
    SetBlendMode(BLEND_ALPHA, 255);
    if (again) return;
    s.flashCountedFrame = f;
    s.flashInterval = std::max(s.flashInterval - 1, CStage5Sprites::kMinFlashInterval);
}

void DrawNoise(const CStage5Sprites& s, int32_t f) {
    DrawBox(0, 0, 800, 600, GetColorValue(0, 0, 0), 1);
    DrawNoiseTiles(s);
    if (f > kWhiteFrom) {
        SetBlendMode(BLEND_ADD, int((f - kWhiteFrom) * 255 / 55.2));
        DrawBox(0, 0, 800, 600, GetColorValue(255, 255, 255), 1);
        SetBlendMode(BLEND_ALPHA, 255);
    }
}

}  // namespace

// Freeing first means a second Load replaces the handles rather than overwriting live ones. Cells
// are numbered row by row, so index = row × 8 + column.
void CStage5Sprites::Load() {
    FreeImages();
    ringImage = LoadImage(kRingPath, 0);
    characterSheet = LoadImage(kCharacterPath, 0);
    int i = 0;
    for (int y = 0; y < 4 * kCharacterSide; y += kCharacterSide)
        for (int x = 0; x < 8 * kCharacterSide; x += kCharacterSide)
            characterCells[i++] = CreateSubImage(x, y, kCharacterSide, kCharacterSide, characterSheet);
    flashSheet = LoadImage(kFlashPath, 0);
    for (int c = 0; c < kFlashCells; ++c) flashCells[c] = CreateSubImage(c * kFlashW, 0, kFlashW, kFlashH, flashSheet);
}

// Each sheet goes with its cells; the flash sheet as well as the others.
void CStage5Sprites::FreeImages() {
    FreeImage(ringImage);
    FreeImage(characterSheet);
    FreeImage(flashSheet);
    // Cells are only zeroed, not deleted one by one; the sheets themselves go through
    // DeleteImageGroup.
    std::fill(std::begin(characterCells), std::end(characterCells), 0);
    std::fill(std::begin(flashCells), std::end(flashCells), 0);
}

// The image handles are left alone, so Reset can run between finales without a reload.
void CStage5Sprites::Reset() {
    finaleFrame = 0;
    flashInterval = kStartFlashInterval;
    flashImageIndex = 0;
    flashCountedFrame = -1;
}

void DrawNoiseTiles(const CStage5Sprites& s) {
    // A 16 × 10 grid of 64-pixel cells gives 160 tiles covering 1024 × 640, more than the 800 ×
    // 600 screen.
    for (int y = 0; y < 640; y += 64) {
        for (int x = 0; x < 1024; x += 64) {
            const int cell = GetRandom(30) + 1;  // never cell 0
            // Each tile is turned by a whole number of quarter turns.
            const double angle = GetRandom(3) * 90 * kRadiansPerDegree;
            SetBlendMode(BLEND_ADD, 255);
            const int mirrored = GetRandom(1) > 0;
            DrawImageRotated(x, y, 1.0, angle, s.characterCells[cell], 1, mirrored);
            SetBlendMode(BLEND_ALPHA, 255);
        }
    }
}

// Rings show from 1200 to 1739 and flashes from 1560 to 1728, so the two overlap. Noise follows
// from 1729.
void DrawStage5Finale(CStage5Sprites& s) {
    const int32_t f = s.finaleFrame;
    if (f >= kRingsStart && f < kRingsEnd) DrawRings(s, f);
    if (f >= kFlashStart && f <= kFlashEnd) DrawFlash(s, f);
    if (f > kFlashEnd && f < kNoiseEnd) DrawNoise(s, f);
}
