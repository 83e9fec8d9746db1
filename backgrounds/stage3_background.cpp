/*
 * Drives stage 3's flat backdrop. A constant table gives each of the twelve sprites its kind,
 * picture and starting blend, offset, spin and scale. Each sprite's Update then shows or hides it
 * and fades, spins or shrinks it against its own frame counter, using fixed frame thresholds.
 * CStage3Background owns the loaded picture handles and passes them to the sprites through the
 * table's image column. Reset rebuilds every sprite from the table but keeps its picture handle,
 * so a reset after Load keeps the pictures. Draw applies the model field's camera, then draws the
 * sprites and the model field as detailLevel allows.
 */
#include "backgrounds/stage3_background.h"

#include <cstdio>

#include "backgrounds/texture_filter.h"
#include "platform/platform.h"

namespace {

// One path per picture slot, in images[] order; SpriteRow::image indexes this table, so reordering
// it changes which picture each sprite receives.
constexpr const char* kPaths[CStage3Background::kImages] = {
    "stage3bg\\stage3_haikei01.png", "stage3bg\\stage3_haikei02.png", "stage3bg\\stage3_greenmoyou.png",
    "stage3bg\\stage3_mosaic.png",   "stage3bg\\stage3_ring01.png",   "stage3bg\\stage3_ring02.png",
    "stage3bg\\stage3_ring03.png",   "stage3bg\\stage3_ring04.png",   "stage3bg\\stage3_ring05.png",
    "stage3bg\\stage3_haikei03.png",
};

// The sprites in draw order: kind, picture, offset and their values after a
// reset.
struct SpriteRow {
    // Selects the branch in CStage3Sprite::Update; the three green patterns share kind 2 and so
    // follow one schedule.
    int32_t kind;
    int image;  // index into kPaths
    int32_t offsetX, offsetY;
    int32_t blendMode, blendParam;
    float angularSpeed;
    double scale;
};
// Row i seeds sprites[i]. The first kAlwaysDrawn rows (the three backdrops and three green
// patterns) are the ones Draw keeps at every detail level.
constexpr SpriteRow kSpriteRows[CStage3Background::kSprites] = {
    {0, 0, 0, 0, BLEND_ALPHA, 255, 0.0f, 1.0},       // first backdrop
    {1, 1, 0, 0, BLEND_ALPHA, 255, 0.0f, 1.0},       // second backdrop, faded in at 2410
    {18, 9, 0, 0, BLEND_ALPHA, 255, 0.0f, 1.0},      // last backdrop, after 12000
    {2, 2, 0, -280, BLEND_ADD, 150, 1.0f, 1.0},      // three turning green patterns
    {2, 2, -250, 200, BLEND_ADD, 150, 1.0f, 1.0},
    {2, 2, 250, 200, BLEND_ADD, 150, 1.0f, 1.0},
    {3, 3, 0, 0, BLEND_ADD, 255, 0.0f, 1.0},         // the flickering mosaic
    {4, 4, 0, 0, BLEND_ALPHA, 200, -2.0f, 0.5},      // five rings
    {5, 5, 0, 0, BLEND_ALPHA, 200, 1.0f, 1.0},
    {6, 6, 0, 0, BLEND_ALPHA, 170, 2.0f, 0.5},
    {7, 7, 0, 0, BLEND_ALPHA, 130, -1.0f, 1.0},
    {8, 8, 0, 0, BLEND_ADD, 150, 0.0f, 1.0},
};

// The sprites' schedule, on each sprite's own frame.
constexpr int32_t kSwitchStart = 2410;  // the second backdrop fades in
// The fades in Update run between these thresholds, so they must keep kSwitchStart < kRingsStart <
// kPatternEnd < kMosaicEnd; the second backdrop, for example, gains 4 a frame from 2411 through
// 2489.
constexpr int32_t kPatternEnd = 2490;   // the first scenery goes
constexpr int32_t kRingsStart = 2420;   // the rings and the mosaic come
constexpr int32_t kMosaicEnd = 2540;
constexpr int32_t kLateScenery = 12000;  // the last backdrop and the rings' late blend

// The rings' fade-in from kRingsStart: the parameter it starts from, what it
// gains a frame until kPatternEnd, what it is set to then, and the blend
// after kLateScenery.
struct RingFade {
    int32_t start, step, settled;
    int32_t lateMode, lateParam;
};
// Indexed by kind - kFirstRingKind, so the rows must stay in ring-kind order 4 to 8. For kind 4:
// set to 50 at 2420 and raised by 2 that same frame, reaching 190 after 2489; it is then snapped
// to 200 at 2490.
constexpr RingFade kRingFades[] = {
    {50, 2, 200, BLEND_ALPHA, 150},  // kind 4
    {50, 2, 200, BLEND_ALPHA, 120},  // kind 5
    {50, 1, 170, BLEND_SUB, 120},    // kind 6
    {50, 1, 130, BLEND_ALPHA, 100},  // kind 7
    {50, 1, 150, BLEND_SUB, 80},     // kind 8
};
// Ring kinds run from kFirstRingKind to kShrinkingRingKind, and only the last of them shrinks.
constexpr int32_t kFirstRingKind = 4, kShrinkingRingKind = 8;
// Ring 8 starts at scale 2.0 at 2420 and loses 0.018 on each of the 70 frames before 2490,
// reaching 0.74, before the snap to kShrunk.
constexpr double kShrinkStart = 2.0, kShrinkStep = 0.018;
// Converted through float, so this is the float nearest 0.7 widened to double, not the double
// literal 0.7.
constexpr double kShrunk = double(0.7f);

}  // namespace

// ---------------------------------------------------------------------------
// CStage3Sprite

void CStage3Sprite::Update() {
    // The count before this call's increment, so every threshold compares against the number of
    // earlier updates since Reset.
    const int32_t f = frame;
    switch (kind) {
        // The first backdrop and the patterns show for frames 0 to 2489; kind 1 covers 2410 to
        // 12000 and kind 18 starts at 12001, so the last two hand over without a gap.
        case 0: moving = f >= 0 && f < kPatternEnd; break;
        case 1:
            moving = f >= kSwitchStart && f <= kLateScenery;
            // Starts the fade from zero instead of the table's 255.
            if (f == kSwitchStart) blendParam = 0;
            if (f > kSwitchStart && f < kPatternEnd) blendParam += 4;
            break;
        case 18: moving = f > kLateScenery; break;
        case 2:
            moving = f >= 0 && f < kPatternEnd;
            if (!moving) break;
            // Spin is forced to 1 while visible. From 2420 it turns at -5 under subtractive blend
            // and loses 2 a frame, so 150 falls to 10 by frame 2489.
            angularSpeed = 1.0f;
            if (f >= kRingsStart) {
                blendParam -= 2;
                angularSpeed = -5.0f;
                blendMode = BLEND_SUB;
            }
            break;
        case 3:
            moving = f >= kRingsStart && f < kMosaicEnd;
            if (!moving) break;
            // Each visible frame rebuilds the angle from the frame number alone; the table gives
            // the mosaic no spin of its own.
            if (f == kRingsStart) blendParam = 130;
            // The mosaic jumps between four turns.
            angle = 0.0f;
            if (f % 2 == 0) angle = 90.0f;
            if (f % 3 == 0) angle = 180.0f;
            // Later tests override earlier ones: 2430 is divisible by 2, 3 and 5 and gets -90,
            // while 2423 matches none and stays at 0.
            if (f % 5 == 0) angle = -90.0f;
            // The opacity rises while the first scenery is still up and falls afterwards, until
            // the mosaic hides at kMosaicEnd.
            blendParam += f < kPatternEnd ? 2 : -3;
            break;
        default: {
            // Kinds outside the ring range do nothing here but still count frames and turn below.
            if (kind < kFirstRingKind || kind > kShrinkingRingKind) break;
            const RingFade& fade = kRingFades[kind - kFirstRingKind];
            const bool shrinks = kind == kShrinkingRingKind;
            if (shrinks) angularSpeed = 0.0f;
            moving = f >= kRingsStart;
            if (!moving) break;
            if (f == kRingsStart) {
                blendParam = fade.start;
                if (shrinks) scale = kShrinkStart;
            }
            if (f < kPatternEnd) {
                blendParam += fade.step;
                if (shrinks) scale -= kShrinkStep;
            }
            if (f == kPatternEnd) {
                blendParam = fade.settled;
                if (shrinks) scale = kShrunk;
            }
            // Re-applied on every frame after 12000, replacing the settled value.
            if (f > kLateScenery) {
                blendMode = fade.lateMode;
                blendParam = fade.lateParam;
            }
            break;
        }
    }
    // Runs even when the sprite is hidden, so each sprite's clock keeps counting from Reset
    // whatever its visibility, and its angle keeps advancing.
    ++frame;
    angle += angularSpeed;
}

void CStage3Sprite::Draw() const {
    if (!moving) return;
    SetBlendMode(blendMode, blendParam);
    // drawX and drawY default to 400 and 300, so offsets are measured from the screen centre.
    DrawImageRotated(drawX + offsetX, drawY + offsetY, scale, Radians(angle), image, 1);
    // Restores the default blend so the next sprite or model draw is unaffected.
    SetBlendMode(BLEND_ALPHA, 255);
}

// ---------------------------------------------------------------------------
// CStage3Background

const char* CStage3Background::ImagePath(int index) { return kPaths[index]; }

CStage3Background::CStage3Background() {
    for (int i = 0; i < kSprites; ++i) sprites[i].kind = kSpriteRows[i].kind;
    Reset();
}

// Called after loading and after freeing, so sprites hold either a live handle or the cleared 0
// and never one that FreeResources deleted.
void CStage3Background::HandImagesOut() {
    for (int i = 0; i < kSprites; ++i) sprites[i].image = images[kSpriteRows[i].image];
}

void CStage3Background::Load() {
    // Frees the earlier load first, so calling Load twice neither leaks handles nor keeps stale
    // ones.
    FreeResources();
    for (int i = 0; i < kImages; ++i) images[i] = LoadImage(kPaths[i]);
    HandImagesOut();
    modelField.Load();
    const char* first = nullptr;
    int missing = 0;
    for (int i = 0; i < kImages; ++i)
        if (images[i] == -1 && missing++ == 0) first = kPaths[i];
    const char* firstOfField = nullptr;
    missing += modelField.MissingFiles(&firstOfField);
    // The model field's first failure names the report only when every picture loaded.
    if (!first) first = firstOfField;
    // reportedMissing_ is never cleared, so the message appears at most once for each object,
    // however often Load runs.
    if (missing > 0 && !reportedMissing_) {
        std::fprintf(stderr, "stage 3: %d background files are missing or damaged (%s first); it draws without them\n",
                     missing, first);
        reportedMissing_ = true;
    }
}

void CStage3Background::FreeResources() {
    for (int32_t& image : images) {
        if (image > 0) DeleteImage(image);
        image = 0;
    }
    HandImagesOut();
    modelField.FreeResources();
}

void CStage3Background::Reset() {
    for (int i = 0; i < kSprites; ++i) {
        CStage3Sprite& s = sprites[i];
        const SpriteRow& row = kSpriteRows[i];
        // Value-initialising the sprite would clear its picture, so the handle is saved and put
        // back.
        const int32_t image = s.image;
        s = CStage3Sprite{};
        s.image = image;
        s.kind = row.kind;
        s.offsetX = row.offsetX;
        s.offsetY = row.offsetY;
        s.blendMode = row.blendMode;
        s.blendParam = row.blendParam;
        s.angularSpeed = row.angularSpeed;
        s.scale = row.scale;
    }
    modelField.Reset();
}

void CStage3Background::Update(int32_t stageFrame) {
    // Sprites run on their own frame counts; only the model field is given the stage frame.
    for (CStage3Sprite& s : sprites) s.Update();
    modelField.Update(stageFrame);
}

void CStage3Background::Draw() const {
    // Held for the whole of Draw, so every draw below happens while it exists.
    const backgrounds::BilinearDraw bilinear;
    modelField.camera.Apply();
    for (int i = 0; i < kAlwaysDrawn; ++i) sprites[i].Draw();
    // Level 0 draws everything, 1 drops the models, and 2 or more also drops the mosaic and the
    // rings.
    if (detailLevel < 2)
        for (int i = kAlwaysDrawn; i < kSprites; ++i) sprites[i].Draw();
    if (detailLevel < 1) modelField.Draw();
}
