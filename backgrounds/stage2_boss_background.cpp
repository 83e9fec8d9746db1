/*
 * Runs both stage-2 boss backgrounds. The phase-1 wall keeps a vector of rows; each row adds up to
 * eleven tiles over time, and every update moves the rows and tiles by the speed and direction
 * passed in. The owning object shifts all rows up on a period, and once the ending begins it folds
 * them for 60 updates and then empties itself. Phase 2 keeps five beat layers whose visibility,
 * alpha, blend mode and scroll speed are chosen on each update from the music position. Load must
 * run before Draw so that the layers hold picture handles, and FreeImages clears those handles
 * from the layers as well.
 */
#include "backgrounds/stage2_boss_background.h"

#include <cmath>

#include "backgrounds/image_size.h"
#include "platform/platform.h"

namespace {

// The wall's motion uses this pi; its spin uses 3.1415.
constexpr double kWallPi = 3.141592;
constexpr double kSpinPi = 3.1415;
constexpr int32_t kTileSpacing = 140;
constexpr int32_t kTilesPerRow = 11;
constexpr int32_t kGrowFrames = 30;
constexpr int32_t kFoldFrames = 60;
constexpr int kWallBrightness = 160;

constexpr const char* kWallPath = "data\\stage_background\\stage2bg\\2boss_bg02.png";
constexpr const char* kBeatPaths[CStage2BossPlusBackground::kLayers] = {
    "data\\stage_background\\bg_shin2boss01.png", "data\\stage_background\\bg_shin2boss02.png",
    "data\\stage_background\\bg_shin2boss03.png", "data\\stage_background\\bg_shin2boss04.png",
    "data\\stage_background\\bg_shin2boss05.png",
};

// Truncates toward zero, so 10.5 becomes 10 and -9.5 becomes -9.
int32_t Truncate(double value) { return static_cast<int32_t>(value); }

using backgrounds::ImageSize;

}  // namespace

// ---------------------------------------------------------------------------
// CWallTile, CWallRow

void CWallTile::Init(int32_t image_, int32_t x, int32_t y) {
    // Returns every inherited field to its default before the tile's own position and picture are
    // set.
    static_cast<BgLayerHead&>(*this) = BgLayerHead{};
    offsetX = x;
    offsetY = y;
    image = image_;
    ImageSize(image, imageWidth, imageHeight);
    growth = 1.0;
    spinning = false;
}

void CWallTile::Update(double s, double d) {
    // Degrees become radians, and the tile moves s pixels along d. Each step truncates, so with
    // s=0.5 and d=90 a y of 10 stays at trunc(10.5)=10 and the sub-pixel move is lost.
    const double r = d * kWallPi / 180;
    offsetX = Truncate(std::cos(r) * s + offsetX);
    offsetY = Truncate(std::sin(r) * s + offsetY);
    // A new tile opens sideways over its first 30 frames, along a quarter sine.
    growth = frame >= 0 && frame <= kGrowFrames ? std::sin(double(frame) / kGrowFrames * kWallPi * 0.5) : 1.0;
    ++frame;
}

void CWallTile::Draw(float v) const {
    if (image <= 0) return;
    SetDrawBrightness(kWallBrightness, kWallBrightness, kWallBrightness);
    if (!spinning) {
        const float X = float(offsetX) + v;
        // The half-width is rounded down before scaling: a width of 141 with growth 0.5 gives
        // 70*0.5=35, so the quad spans X-35..X+35 at full height.
        const double w = (imageWidth / 2) * growth;
        const int h = imageHeight / 2;
        const int left = Truncate(X - w), right = Truncate(X + w);
        const int top = offsetY - h, bottom = offsetY + h;
        DrawImageQuad(left, top, right, top, right, bottom, left, bottom, image, 1);
    } else {
        // The spinning path draws with the inherited scale and angle, which Fold changes.
        DrawImageRotated(Truncate(offsetX + v), offsetY, scale, angle * kSpinPi / 180, image, 1);
    }
    // Restores full brightness so that later drawing is not dimmed.
    SetDrawBrightness(255, 255, 255);
}

void CWallRow::SpawnTile() {
    // n is the index of the tile being added. With spawnPeriod 7 at frame 14, n=2, so x=140 from
    // the left or 910-280=630 from the right. The first tile sits at -140 or at 910.
    const int32_t n = frame / spawnPeriod;
    const int32_t x = reversed ? 910 - kTileSpacing * n : kTileSpacing * n - kTileSpacing;
    tiles.emplace_back();
    tiles.back().Init(image, x, y);
}

void CWallRow::Update(double s, double d) {
    // Tiles are added at frames 0, 7, ..., 70, eleven in all. Tiles move their own x, but each
    // tile's y is then overwritten with the row's y so that the row stays level.
    if (frame % spawnPeriod == 0 && frame <= (kTilesPerRow - 1) * spawnPeriod) SpawnTile();
    y = Truncate(std::sin(d * kWallPi / 180) * s + y);
    for (CWallTile& tile : tiles) {
        tile.Update(s, d);
        tile.offsetY = y;
    }
    ++frame;
}

void CWallRow::ShiftUp(int32_t distance) {
    y -= distance;
    for (CWallTile& tile : tiles) tile.offsetY = y;
}

// Every call sets spinning. Shrinking and turning happen only for counters 1..59: that is 59
// steps, so the scale drops by 0.944 and the angle grows by 177 degrees.
void CWallRow::Fold(int32_t counter) {
    for (CWallTile& tile : tiles) {
        tile.spinning = true;
        if (counter >= 1 && counter < kFoldFrames) {
            tile.scale -= 0.016;
            tile.angle += 3.0f;
        }
    }
}

void CWallRow::Draw(float v) const {
    for (const CWallTile& tile : tiles) tile.Draw(v);
}

// ---------------------------------------------------------------------------
// CStage2BossBackground

CStage2BossBackground::CStage2BossBackground() {
    // The picture is loaded once here; Restart never releases it.
    image = LoadImage(kWallPath, 0);
    Restart();
}

const char* CStage2BossBackground::ImagePath() { return kWallPath; }

void CStage2BossBackground::Restart() {
    counter = 0;
    active = false;
    ending = false;
    rowInterval = 120;
    rows.clear();
    rows.reserve(20);
}

void CStage2BossBackground::Start() {
    Restart();
    active = true;
    for (int i = 0; i < kRows; ++i) {
        rows.emplace_back();
        CWallRow& row = rows.back();
        row.tiles.reserve(12);
        // Odd rows are reversed, so their tiles start at the right. Row 0 starts at y=-120 and row
        // 8 at y=840.
        row.reversed = i % 2 == 1;
        row.image = image;
        row.y = (i - 1) * rowInterval;
    }
}

void CStage2BossBackground::BeginEnding() {
    ending = true;
    counter = 0;
}

void CStage2BossBackground::Update(double s, double d) {
    if (active) {
        for (CWallRow& row : rows) {
            row.Update(s, d);
            // The test uses the shared counter, so all rows shift together. With s=2,
            // trunc(counter*2) is a multiple of 240 at counters 0, 120, 240 and so on, so the rows
            // jump up 240 at the start and every 120 updates. After BeginEnding the shifting
            // stops.
            if (Truncate(counter * s) % (2 * rowInterval) == 0 && !ending) row.ShiftUp(2 * rowInterval);
            // BeginEnding resets the counter, so Fold receives counters 0..59.
            if (ending && counter < kFoldFrames) row.Fold(counter);
        }
        ++counter;
    }
    // This sits outside the active test: 60 updates after the ending began, the rows are cleared
    // and the wall becomes inactive.
    if (ending && counter >= kFoldFrames) Restart();
}

void CStage2BossBackground::Draw(float v) const {
    if (!active) return;
    for (const CWallRow& row : rows) row.Draw(v);
}

// ---------------------------------------------------------------------------
// CBeatLayer

namespace {

struct BeatStart {
    float vy;
    int32_t mode;
};
// Indexed by kind: the starting scroll speed and mode of each layer.
constexpr BeatStart kBeatStarts[CStage2BossPlusBackground::kLayers] = {
    {20.0f, CBeatLayer::kDown}, {0.0f, CBeatLayer::kStill}, {20.0f, CBeatLayer::kUp},
    {0.0f, CBeatLayer::kStill}, {40.0f, CBeatLayer::kDown},
};

// Music positions (samples) of the cues.
constexpr int32_t kB0End = 1301685, kB0SpeedUp = 867300;
constexpr int32_t kFlashFrom = 3292800, kFlashTo = 3307500;
constexpr int32_t kB4Fade = 845250, kB4Second = 882000, kB4Third = 1300950, kB4Last = 1452360;
constexpr int32_t kB2From = 1308300, kB2Stop = 2646000, kB2Rush = 2866500;
constexpr int32_t kB1From = 1295070, kB1To = 1307565;
constexpr int32_t kB3To = 1323000;

// The range is half-open: from is included and to is excluded.
bool In(int32_t p, int32_t from, int32_t to) { return p >= from && p < to; }

}  // namespace

void CBeatLayer::Init(int32_t kind_, int32_t image_) {
    static_cast<BgLayerHead&>(*this) = BgLayerHead{};
    kind = kind_;
    image = image_;
    baseX = 400;
    baseY = 300;
    ImageSize(image, imageWidth, imageHeight);
}

void CBeatLayer::Reset() {
    offsetX = offsetY = 0;
    frame = 0;
    baseX = 400;
    baseY = 300;
    moving = true;
    ImageSize(image, imageWidth, imageHeight);
    scrollVX = 0.0f;
    // A kind outside 0..4 gets zero speed and the still mode.
    const BeatStart s = kind >= 0 && kind < CStage2BossPlusBackground::kLayers ? kBeatStarts[kind] : BeatStart{};
    blendMode = 1;
    blendParam = 255;
    scrollVY = s.vy;
    scrollMode = s.mode;
}

void CBeatLayer::Cue(int32_t p, int32_t f) {
    auto show = [this](int32_t alpha) {
        blendParam = alpha;
        moving = true;
    };
    auto hide = [this] {
        blendParam = 0;
        moving = false;
    };
    // The sine of 3*p degrees times 80, so layer 4's x offset stays within -80..80.
    const int32_t sway = Truncate(std::sin(3.0 * p * 3.14 / 180) * 80);
    switch (kind) {
        case 0:
            if (p >= 0 && p <= kB0End) {
                show(255);
            } else if (In(p, kFlashFrom, kFlashTo)) {
                // During the flash window the alpha rises by 10 on each update.
                show(blendParam + 10);
            } else {
                hide();
            }
            if (p >= kB0SpeedUp) scrollVY = 5.0f;
            break;
        case 1:
            if (In(p, kB1From, kB1To)) show(255); else hide();
            break;
        case 2:
            // Once shown, this layer is never hidden again; past kB2Stop only its speed changes.
            if (p < kB2From) {
                hide();
            } else if (p < kB2Stop) {
                show(255);
                scrollVY = 20.0f;
            } else if (p < kB2Rush) {
                scrollVY = 0.0f;
            } else {
                scrollVY = 50.0f;
            }
            break;
        case 3:
            if (In(p, kB1To, kB3To) || In(p, kFlashFrom, kFlashTo)) show(255); else hide();
            break;
        case 4:
            if (p < 0) {
                hide();
            } else if (p < kB4Second) {
                // The alpha is 50 until kB4Fade and then 1200-p/735. At p=845250 that gives
                // 1200-1150=50, at p=860000 it gives 30, and near kB4Second it approaches 0.
                show(p > kB4Fade ? 1200 - p / 735 : 50);
                blendMode = 1;
                offsetX = sway;
            } else if (p < kB4Third) {
                // The alpha is set to 30 only when p lands exactly on kB4Second; after that it
                // rises by one on every fifth frame.
                if (p == kB4Second) blendParam = 30;
                if (f % 5 == 0) ++blendParam;
                moving = true;
                blendMode = 3;
                offsetX = sway;
            } else if (p < kB4Last) {
                show(100);
                blendMode = 3;
            } else {
                // After kB4Last the alpha falls by one per update until it reaches 50.
                show(blendParam > 50 ? blendParam - 1 : 50);
                blendMode = 3;
            }
            break;
        default: break;
    }
}

void CBeatLayer::Update(int32_t p) {
    const int32_t f = frame;
    // The offset wraps to 0 after one image height. With speed 20 and a height of 600, that
    // happens every 30 updates.
    if (scrollMode == kDown) {
        offsetY = Truncate(offsetY + scrollVY);
        if (offsetY >= imageHeight) offsetY = 0;
    } else if (scrollMode == kUp) {
        offsetY = Truncate(offsetY - scrollVY);
        if (offsetY <= -imageHeight) offsetY = 0;
    }
    // Cue receives the frame value from before the increment.
    Cue(p, f);
    frame = f + 1;
}

void CBeatLayer::Draw(int32_t F) {
    if (!moving || image <= 0) return;
    // The frame count is overwritten with F, so Cue's every-fifth-frame test follows the frames
    // since phase 2 whenever Draw runs between updates.
    frame = F;
    SetBlendMode(blendMode, blendParam);
    const int qx = baseX + offsetX, qy = baseY + offsetY;
    switch (scrollMode) {
        case kDown:
            DrawImageRotated(qx, qy, 1.0, 0.0, image, 1);
            // A second copy is drawn one image height behind in the scroll direction, so that the
            // pair covers the wrapped gap.
            DrawImageRotated(qx, qy - imageHeight, 1.0, 0.0, image, 1);
            break;
        case kUp:
            DrawImageRotated(qx, qy, 1.0, 0.0, image, 1);
            DrawImageRotated(qx, qy + imageHeight, 1.0, 0.0, image, 1);
            break;
        default:
            // The flash picture flips left to right on every third frame.
            DrawImageRotated(qx, qy, 1.0, 0.0, image, 0, kind == 3 && F % 3 == 0 ? 1 : 0);
            break;
    }
    // Restores the default blend mode so that later drawing is not affected.
    SetBlendMode(1, 255);
}

// ---------------------------------------------------------------------------
// CStage2BossPlusBackground

CStage2BossPlusBackground::CStage2BossPlusBackground() {
    // Each layer's kind is its index. The layers hold no picture until Load hands them one.
    for (int k = 0; k < kLayers; ++k) layers[k].Init(k, 0);
}

const char* CStage2BossPlusBackground::ImagePath(int index) {
    // Returns null for an index outside 0..4.
    return index >= 0 && index < kLayers ? kBeatPaths[index] : nullptr;
}

void CStage2BossPlusBackground::LoadImages() {
    for (int k = 0; k < kLayers; ++k) images[k] = LoadImage(kBeatPaths[k], 0);
}

void CStage2BossPlusBackground::Load() {
    LoadImages();
    for (int k = 0; k < kLayers; ++k) layers[k].image = images[k];
    Reset();
}

void CStage2BossPlusBackground::FreeImages() {
    for (int k = 0; k < kLayers; ++k) {
        // Zeroing both copies of each handle makes the layers' image<=0 check skip drawing.
        if (images[k] > 0) DeleteImage(images[k]);
        images[k] = 0;
        layers[k].image = 0;
    }
}

void CStage2BossPlusBackground::Reset() {
    for (CBeatLayer& layer : layers) layer.Reset();
}

void CStage2BossPlusBackground::Update(int32_t position) {
    for (CBeatLayer& layer : layers) layer.Update(position);
}

void CStage2BossPlusBackground::Draw(int32_t framesSincePhase2) {
    for (int k = 0; k < kLayers; ++k) {
        // Detail level 1 drops layer 4, and level 2 also drops layer 3.
        if (k == 3 && detailLevel >= 2) continue;
        if (k == 4 && detailLevel >= 1) continue;
        layers[k].Draw(framesSincePhase2);
    }
}
