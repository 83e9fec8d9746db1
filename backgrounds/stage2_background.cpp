/*
 * Runs the stage-2 background. It loads 28 pictures in groups and hands their handles to a waving
 * and a flowing strip picture, five scroll layers, ten ivy layers, a petal stream and a flower
 * field, then drives them all from the stage frame t. Update steps every part, removes at most one
 * hidden petal and one old flower per frame, and spawns petals and flowers on scheduled frames.
 * Draw layers the parts with a late orange tint and drops some by detailLevel. Parts keep copies
 * of the handles, so handles must be handed out again after loading or freeing.
 */
#include "backgrounds/stage2_background.h"

#include <algorithm>
#include <cmath>

#include "backgrounds/image_size.h"
#include "platform/platform.h"

namespace {

// The order here must match the group starts and counts below.
constexpr const char* kPaths[CStage2Background::kPictureCount] = {
    "data\\stage_background\\stage2bg\\stage2_bg1.png",
    "data\\stage_background\\stage2bg\\stage2_bg2.png",
    "data\\stage_background\\stage2bg\\stage2_bg3.png",
    "data\\stage_background\\stage2bg\\stage2bg_glunge1.png",
    "data\\stage_background\\stage2bg\\stage2bg_glunge2.png",
    "data\\stage_background\\stage2bg\\stage2_bglight.png",
    "data\\stage_background\\stage2bg\\bg_tsuta01.png",
    "data\\stage_background\\stage2bg\\bg_tsuta02.png",
    "data\\stage_background\\stage2bg\\bg_tsuta03.png",
    "data\\stage_background\\stage2bg\\bg_tsuta04.png",
    "data\\stage_background\\stage2bg\\bg_tsuta05.png",
    "data\\stage_background\\stage2bg\\bg_tsuta06.png",
    "data\\stage_background\\stage2bg\\flower_glow.png",
    "data\\stage_background\\stage2bg\\flower1.png",
    "data\\stage_background\\stage2bg\\flower2.png",
    "data\\stage_background\\stage2bg\\flower3.png",
    "data\\stage_background\\stage2bg\\flower4.png",
    "data\\stage_background\\stage2bg\\flower5.png",
    "data\\stage_background\\stage2bg\\flower6.png",
    "data\\stage_background\\stage2bg\\flower_head1.png",
    "data\\stage_background\\stage2bg\\flower_head2.png",
    "data\\stage_background\\stage2bg\\stage2bg_patal01.png",
    "data\\stage_background\\stage2bg\\stage2bg_patal02.png",
    "data\\stage_background\\stage2bg\\stage2bg_patal03.png",
    "data\\stage_background\\stage2bg\\stage2bg_patal04.png",
    "data\\stage_background\\stage2bg\\stage2bg_patal05.png",
    "data\\stage_background\\stage2bg\\stage2bg_patal06.png",
    "data\\stage_background\\stage2bg\\stage2bg_moji.png",
};
// Where each group starts in the load order.
constexpr int kFirstScenery = 0, kSceneryCount = 12, kGlow = 12, kFirstFlower = 13, kFlowerCount = 8,
              kFirstPetal = 21, kPetalCount = 6, kLettering = 27;

// The scroll layers S1..S5: their kinds and scenery slots (-1: the lettering).
constexpr int32_t kScrollKinds[CStage2Background::kScrollLayers] = {17, 15, 16, 18, 19};
// -1 picks the lettering image; other values index the scenery images, so S1 shows scenery picture
// 2.
constexpr int kScrollImages[CStage2Background::kScrollLayers] = {2, 3, 4, 5, -1};

// The ivy layers T1..T10. A layer's kind also names its picture:
// kind n shows bg_tsuta0n (scenery slot 5 + n).
struct IvyLayer {
    int32_t kind, schedule;
    bool mirrored;
};
constexpr IvyLayer kIvy[CStage2Background::kIvyLayers] = {
    {5, 0, true}, {5, 0, false}, {6, 0, true}, {6, 0, false}, {1, 1, false},
    {2, 1, true}, {3, 1, false}, {4, 1, true}, {5, 1, false}, {6, 1, true},
};
// Kind 5 maps to scenery slot 10, which is bg_tsuta05.
constexpr int kIvySceneryBase = 5;

// Petals fall in two stretches of the road, one every fifth frame.
bool PetalFrame(int32_t t) { return ((t > 1000 && t < 1600) || (t >= 2501 && t <= 5199)) && t % 5 == 0; }

constexpr double kFlowerPi = 3.141592;
// The direction 90 degrees makes cos near zero, so after truncation x stays put and y grows by the
// speed.
constexpr double kDown = 90.0;

// The cast truncates toward zero: -0.5 becomes 0.
int32_t Truncate(double value) { return static_cast<int32_t>(value); }

using backgrounds::ImageSize;

}  // namespace

// ---------------------------------------------------------------------------
// CStripPicture

void CStripPicture::Init(int32_t variant_, int32_t image_) {
    // The head fields are cleared before the image and kind are set, so nothing carries over from
    // an earlier use.
    static_cast<BgLayerHead&>(*this) = BgLayerHead{};
    image = image_;
    kind = variant = variant_;
    Reset();
}

// Variant 0 stacks its strips vertically and variant 1 sets them side by side; the integer
// division drops any remainder of the image edge.
void CStripPicture::Reset() {
    stripBaseY = 300;
    moving = true;
    ImageSize(image, imageWidth, imageHeight);
    for (int i = 0; i < kStrips; ++i) {
        stripX[i] = variant == 0 ? 0.0f : float(imageWidth / kStrips * i);
        stripY[i] = variant == 0 ? float(imageHeight / kStrips * i) : 0.0f;
    }
}

void CStripPicture::Update() {
    const int32_t f = frame;
    if (variant == 0) {
        // Each strip wobbles ±80 pixels, with its phase offset by 3 degrees per strip index.
        for (int i = 0; i < kStrips; ++i) stripX[i] = float(std::sin(3 * (f + i) * 3.14 / 180) * 80);
        // Nothing shows for the first 200 frames; after that the alpha pulses with |sin f| from a
        // floor of 60.
        blendParam = f < 200 ? 0 : Truncate(std::fabs(std::sin(f * 3.14 / 180)) * 200 + 60);
    } else {
        // The middle strips flow fastest, the edges slowest.
        for (int i = 0; i < kStrips; ++i) {
            // For example, strip 0 moves 1.0 per frame, strip 49 moves 5.9, strip 50 moves 6.0,
            // and higher indices slow down again.
            stripY[i] += i < 50 ? float(i) / 10.0f + 1.0f : 10.0f - float(i) / 10.0f + 1.0f;
            // The offset wraps to 0 once it reaches the image height.
            if (stripY[i] >= float(imageHeight)) stripY[i] = 0.0f;
        }
        blendParam = Truncate(std::fabs(std::cos(f * 3.14 / 180)) * 250 + 70);
    }
    ++frame;
}

void CStripPicture::Draw() const {
    if (image <= 0) return;
    const int sh = imageHeight / kStrips, sw = imageWidth / kStrips;
    if (variant == 0) {
        for (int i = 0; i < kStrips; ++i) {
            SetBlendMode(2, blendParam);
            // In variant 0 each strip copies its own band, starting at row stripY[i], shifted
            // sideways by its wobble.
            DrawImagePart(Truncate(stripX[i]) - 130, Truncate(sh / 2 + stripY[i] - 20), 0, Truncate(stripY[i]),
                          imageWidth, sh, image, 1, 0);
        }
    } else {
        SetBlendMode(1, blendParam);
        for (int i = 0; i < kStrips; ++i) {
            const int x = Truncate(sw / 2 + stripX[i] - 110);
            // Three copies are stacked one image height apart, so the strip stays covered while
            // stripY climbs toward the height and wraps.
            for (int copy = 2; copy >= 0; --copy) {
                const int y = Truncate(stripBaseY + stripY[i] - copy * imageHeight);
                DrawImagePart(x, y, Truncate(stripX[i]), 0, sw, imageHeight, image, 1, 0);
            }
        }
    }
    SetBlendMode(1, 255);
}

// ---------------------------------------------------------------------------
// CPetal, CPetalStream

void CPetal::Init(int32_t image_, int32_t k) {
    // Kinds 0, 4 and 5 get half the random scale.
    static_cast<BgLayerHead&>(*this) = BgLayerHead{};
    // The random numbers are drawn in this order.
    offsetX = 100 + GetRandom(600);
    offsetY = -GetRandom(300);
    kind = k;
    image = image_;
    blendMode = 3;
    blendParam = 0;
    frame = 0;
    velocityX = GetRandom(2) - 1;
    velocityY = GetRandom(7) + 1;
    angle = float(GetRandom(180));
    angularSpeed = float(GetRandom(4) - 2) * 0.5f;
    moving = true;
    mirrored = false;
    age = 0;
    scale = GetRandom(10) / 10.0;
    if (k == 0 || k == 4 || k == 5) scale /= 2;
}

CPetalStream::CPetalStream() { petals.reserve(1000); }

// A petal fades in 1 per frame up to 150 until age 200, then fades out 1 per frame. Below y = 1200
// it is hidden, but it keeps being stepped until it is removed.
void CPetalStream::UpdateAll() {
    for (CPetal& p : petals) {
        p.offsetX += p.velocityX;
        p.angle += p.angularSpeed;
        p.offsetY += p.velocityY;
        if (p.age > 200) {
            p.blendParam = std::max(p.blendParam - 1, 0);
        } else if (p.blendParam < 150) {
            ++p.blendParam;
        }
        if (p.offsetY > 1200) p.moving = false;
        ++p.age;
    }
}

// Only the first hidden petal goes per call, so a backlog clears at one per frame; the order of
// the rest is kept.
void CPetalStream::RemoveFirstHidden() {
    auto it = std::find_if(petals.begin(), petals.end(), [](const CPetal& p) { return !p.moving; });
    if (it != petals.end()) petals.erase(it);
}

void CPetalStream::DrawAll() const {
    for (const CPetal& p : petals) {
        if (!p.moving || p.image <= 0) continue;
        SetBlendMode(p.blendMode, p.blendParam);
        DrawImageRotated(p.offsetX, p.offsetY, p.scale, BgLayerHead::Radians(p.angle), p.image, 1, p.mirrored);
        SetBlendMode(1, 255);
    }
}

// ---------------------------------------------------------------------------
// CFlower, CFlowerField

namespace {

// The look of one flower part: its image slot, scale, spin, blend and whether it is shown.
struct PartLook {
    int slot;
    double scale;
    float spin;
    int32_t blend, alpha;
    bool shown;
};
constexpr PartLook On(int slot, double scale, float spin, int32_t blend, int32_t alpha) {
    return {slot, scale, spin, blend, alpha, true};
}
// A part that is off uses slot 9, which Init always sets to handle 0, and moving = false hides it.
constexpr PartLook Off(float spin) { return {9, 1.0, spin, 1, 0, false}; }

// Per flower type 1..8, its five parts: picture slot (0-5 petals, 6-7 heads,
// 8-9 empty), scale, spin in degrees a frame, blend mode and alpha.
constexpr PartLook kFlowerTypes[8][CFlower::kParts] = {
    {On(0, 0.5, 2.0f, 2, 100), On(1, 0.3, -1.5f, 2, 150), Off(0.0f), Off(0.0f), On(7, 1.0, 0.5f, 2, 130)},
    {On(4, 0.7, 1.0f, 2, 170), On(3, 0.6, -1.0f, 2, 150), On(6, 0.2, 1.0f, 2, 170), On(4, 0.1, -0.5f, 2, 170),
     On(8, 0.3, 1.0f, 2, 120)},
    {On(6, 0.7, 1.0f, 1, 200), On(2, 0.6, -1.0f, 2, 150), On(1, 0.5, 1.5f, 2, 170), On(4, 0.8, -0.5f, 2, 150),
     On(8, 1.0, 0.5f, 2, 150)},
    {On(5, 0.5, 1.0f, 1, 200), On(5, 0.6, -2.0f, 1, 200), On(4, 1.0, 1.0f, 2, 170), On(1, 0.3, -1.0f, 2, 150),
     On(7, 0.7, 0.5f, 2, 130)},
    {On(5, 0.2, 1.0f, 1, 150), On(5, 0.3, -1.0f, 2, 150), On(2, 0.2, -1.5f, 2, 130), On(1, 0.1, -1.0f, 13, 150),
     On(8, 0.4, 1.5f, 2, 130)},
    {On(2, 0.2, 1.0f, 2, 150), On(2, 0.4, -1.0f, 2, 150), On(6, 0.3, 0.75f, 2, 130), On(4, 0.2, -1.0f, 2, 110),
     On(7, 0.4, 2.0f, 2, 130)},
    {On(0, 0.1, 1.5f, 2, 100), On(1, 0.1, -0.5f, 1, 150), Off(1.5f), Off(1.0f), On(8, 0.1, 1.0f, 2, 130)},
    {On(0, 0.1, 1.5f, 1, 100), On(0, 0.05, 1.5f, 2, 80), On(4, 0.1, 0.5f, 2, 100), Off(1.5f),
     On(6, 0.01, 1.0f, 1, 130)},
};

}  // namespace

void CFlower::Init(const int32_t (&images)[kImageSlots], int32_t glow, int32_t type_, int32_t x_, int32_t y_,
                   float speed_, double direction_) {
    // The last slot is forced to 0 so that parts that are off have no picture.
    for (int i = 0; i < kImageSlots - 1; ++i) partImages[i] = images[i];
    partImages[kImageSlots - 1] = 0;
    glowImage = glow;
    frame = 0;
    speed = speed_;
    direction = direction_;
    type = type_;
    x = x_;
    y = y_;
    // A type outside 1..8 turns every part off, leaving only the glow.
    const bool known = type >= 1 && type <= 8;
    for (int i = 0; i < kParts; ++i) {
        CFlowerPart& part = parts[i];
        static_cast<BgLayerHead&>(part) = BgLayerHead{};
        const PartLook look = known ? kFlowerTypes[type - 1][i] : Off(0.0f);
        part.kind = 0;
        part.image = partImages[look.slot];
        ImageSize(part.image, part.imageWidth, part.imageHeight);
        part.scale = look.scale;
        part.angularSpeed = look.spin;
        part.blendMode = look.blend;
        part.blendParam = look.alpha;
        part.moving = look.shown;
        part.offsetX = x;
        part.offsetY = y;
    }
}

// For example, direction 90 with speed 3 moves y by +3 each frame; the tiny cos term truncates
// away, so x does not change.
void CFlower::Update() {
    const double d = direction * kFlowerPi / 180;
    x = Truncate(std::cos(d) * speed + x);
    y = Truncate(std::sin(d) * speed + y);
    for (CFlowerPart& part : parts) {
        part.angle += part.angularSpeed;
        part.offsetX = x;
        part.offsetY = y;
        ++part.frame;
    }
    ++frame;
}

void CFlower::Draw() const {
    const CFlowerPart& base = parts[0];
    // The glow is drawn under the parts, at the base part's scale and unrotated.
    if (glowImage > 0) {
        SetBlendMode(2, 120);
        DrawImageRotated(base.offsetX, base.offsetY, base.scale, 0.0, glowImage, 1);
        SetBlendMode(1, 255);
    }
    for (const CFlowerPart& part : parts) {
        if (!part.moving || part.image <= 0) continue;
        SetBlendMode(part.blendMode, part.blendParam);
        DrawImageRotated(part.offsetX, part.offsetY, part.scale, BgLayerHead::Radians(part.angle), part.image, 1);
        SetBlendMode(1, 255);
    }
}

CFlowerField::CFlowerField() { flowers.reserve(1000); }

// The new default flower is filled in place by Init.
void CFlowerField::Spawn(int32_t type, int32_t x, int32_t y, float speed, double direction) {
    flowers.emplace_back();
    flowers.back().Init(flowerImages, glowImage, type, x, y, speed, direction);
}

void CFlowerField::UpdateAll() {
    for (CFlower& f : flowers) f.Update();
}

// Like the petals, at most one flower older than 3000 frames is removed per call.
void CFlowerField::RemoveFirstOld() {
    auto it = std::find_if(flowers.begin(), flowers.end(), [](const CFlower& f) { return f.frame > 3000; });
    if (it != flowers.end()) flowers.erase(it);
}

void CFlowerField::DrawAll() const {
    for (const CFlower& f : flowers) f.Draw();
}

// ---------------------------------------------------------------------------
// CStage2Background

CStage2Background::CStage2Background() {
    // At construction every handle is still 0; Init is given the current handle because it clears
    // the head fields first.
    HandImagesOut();
    waving.Init(0, waving.image);
    flowing.Init(1, flowing.image);
    for (int i = 0; i < kScrollLayers; ++i) scroll[i].Init(scroll[i].image, 2, kScrollKinds[i]);
    for (int i = 0; i < kIvyLayers; ++i) ivy[i].Init(kIvy[i].kind, 0, kIvy[i].schedule, kIvy[i].mirrored);
}

const char* CStage2Background::ImagePath(int index) {
    return index >= 0 && index < kPictureCount ? kPaths[index] : nullptr;
}

void CStage2Background::LoadImages() {
    for (int i = 0; i < kSceneryCount; ++i) sceneryImages[i] = LoadImage(kPaths[kFirstScenery + i], 0);
    glowImage = LoadImage(kPaths[kGlow], 0);
    for (int i = 0; i < kFlowerCount; ++i) flowerImages[i] = LoadImage(kPaths[kFirstFlower + i], 0);
    for (int i = 0; i < kPetalCount; ++i) petalImages[i] = LoadImage(kPaths[kFirstPetal + i], 0);
    letteringImage = LoadImage(kPaths[kLettering], 0);
}

void CStage2Background::HandImagesOut() {
    waving.image = sceneryImages[0];
    flowing.image = sceneryImages[1];
    for (int i = 0; i < kScrollLayers; ++i)
        scroll[i].image = kScrollImages[i] < 0 ? letteringImage : sceneryImages[kScrollImages[i]];
    for (int i = 0; i < kIvyLayers; ++i) ivy[i].image = sceneryImages[kIvySceneryBase + kIvy[i].kind];
    for (int i = 0; i < kFlowerImages; ++i) flowers.flowerImages[i] = flowerImages[i];
    flowers.glowImage = glowImage;
    for (int i = 0; i < CPetalStream::kPetalImages; ++i) petals.petalImages[i] = petalImages[i];
}

// Reset runs after HandImagesOut because the strip pictures read their image size in Reset.
void CStage2Background::Load() {
    LoadImages();
    HandImagesOut();
    Reset();
}

// Handles are zeroed and then handed out again, so no layer keeps a deleted handle.
void CStage2Background::FreeImages() {
    auto release = [](int32_t& handle) {
        if (handle > 0) DeleteImage(handle);
        handle = 0;
    };
    for (int32_t& h : sceneryImages) release(h);
    for (int32_t& h : flowerImages) release(h);
    for (int32_t& h : petalImages) release(h);
    release(glowImage);
    release(letteringImage);
    HandImagesOut();
    // Petals and flowers carry their own copies of the handles.
    petals.petals.clear();
    flowers.flowers.clear();
}

// The tint is restored, and spawned petals and flowers are dropped.
void CStage2Background::Reset() {
    scrollSpeed = 1.5f;
    tintRed = tintGreen = tintBlue = 255;
    waving.Reset();
    flowing.Reset();
    for (CScrollLayer& layer : scroll) layer.PresetStage2();
    petals.petals.clear();
    flowers.flowers.clear();
    for (CTimedLayer& layer : ivy) layer.Reset();
}

void CStage2Background::Update(int32_t t) {
    waving.Update();
    flowing.Update();
    for (CScrollLayer& layer : scroll) layer.UpdateStage2();
    for (CTimedLayer& layer : ivy) layer.Update(t);
    petals.UpdateAll();
    petals.RemoveFirstHidden();
    // A hidden petal is removed before a new one is added, so the stream stays at roughly the same
    // size once petals start leaving.
    if (PetalFrame(t)) {
        // k picks both the picture and the kind.
        const int k = GetRandom(5);
        petals.petals.emplace_back();
        petals.petals.back().Init(petals.petalImages[k], k);
    }
    flowers.UpdateAll();
    flowers.RemoveFirstOld();
    SpawnFlowers(t);
}

void CStage2Background::SpawnFlowers(int32_t t) {
    // The multiples of 40 in this range run from 5560 to 6560, which is 26 small flowers.
    if (t >= 5531 && t <= 6599 && t % 40 == 0) {
        // The random numbers are drawn in this order.
        const float speed = float(3 + GetRandom(2));
        // Flowers start above the screen and fall downward.
        const int32_t y = -300 - GetRandom(200);
        const int32_t x = 100 + GetRandom(600);
        const int32_t type = 5 + GetRandom(3);
        flowers.Spawn(type, x, y, speed, kDown);
    }
    // Four large flowers close the road.
    struct Large {
        int32_t frame, type, x;
        float speed;
    };
    // The large flowers start at y = -1300 on fixed frames and differ in type, x and speed.
    constexpr Large kLarge[] = {{6300, 1, 0, 3.5f}, {6500, 2, 700, 6.0f}, {6700, 3, 200, 4.5f}, {6900, 4, 600, 5.0f}};
    for (const Large& l : kLarge)
        if (t == l.frame) flowers.Spawn(l.type, l.x, -1300, l.speed, kDown);
}

// The tint is changed inside Draw, so each call moves it one step: green reaches 128 after 127
// frames and blue reaches 0 after 255. Only Reset restores it.
void CStage2Background::Draw(int32_t t) {
    // Late in the stage the scenery turns towards orange, a step a frame.
    if (t >= 7000) {
        if (tintGreen > 128) --tintGreen;
        if (tintBlue > 0) --tintBlue;
        SetDrawBrightness(tintRed, tintGreen, tintBlue);
    }
    waving.Draw();
    flowing.Draw();
    // Scroll layers draw in the order 3, 0, 2, 1, so the order of the array is not the depth
    // order.
    scroll[3].DrawStage2();
    scroll[0].DrawStage2();
    if (detailLevel < 2) {
        scroll[2].DrawStage2();
        scroll[1].DrawStage2();
        // The lettering, petals, flowers and ivy are drawn at full brightness, outside the tint.
        SetDrawBrightness(255, 255, 255);
        scroll[4].DrawStage2();
        petals.DrawAll();
        flowers.DrawAll();
        if (detailLevel < 1)
            for (const CTimedLayer& layer : ivy) layer.Draw();
    }
    // Brightness is restored here for the detail levels that skipped the inner reset.
    SetDrawBrightness(255, 255, 255);
}
