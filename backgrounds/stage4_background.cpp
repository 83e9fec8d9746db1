/*
 * Runs stage 4's background from two counters. updateCount, advanced by Update, selects phases A
 * to D and the timed events; drawCount, advanced by each Draw, steers the camera through fixed
 * windows. During phases A and C, Update scrolls a floor and ceiling lattice and glass walls, and
 * spawns, moves and removes flying squares, growing circles, plants and terrain bands, keeping
 * discarded plants in a spare list for reuse. Draw renders the 3D scene into an 800 x 600
 * offscreen image created by Load, copies it to the earlier draw target except during the final
 * glow, and then draws the 2D overlays: phase B's red sun screen, the bands and the finale's fold,
 * flashes and gate.
 */
#include "backgrounds/stage4_background.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "backgrounds/image_size.h"
#include "backgrounds/kept_records.h"
#include "backgrounds/texture_filter.h"
#include "platform/platform.h"

namespace {

// Load fills images[i] from kPaths[i], so this order is the images[] order.
constexpr const char* kPaths[CStage4Background::kImages] = {
    "data\\stage_background\\stage4bg\\firewall.png",     "data\\stage_background\\stage4bg\\4boss_particle.png",
    "data\\stage_background\\stage4bg\\flower01.png",     "data\\stage_background\\stage4bg\\leaf02.png",
    "data\\stage_background\\stage4bg\\dummy.png",        "data\\stage_background\\stage4bg\\line02.png",
    "data\\stage_background\\stage4bg\\circle.png",       "data\\stage_background\\stage4bg\\skybox\\hikari.png",
    "data\\stage_background\\stage4bg\\bg_glass.png",     "data\\stage_background\\stage4bg\\sun.png",
    "data\\stage_background\\stage4bg\\minamo.png",       "data\\stage_background\\stage4bg\\pattarn.png",
    "data\\stage_background\\stage4bg\\kousi.png",        "data\\stage_background\\stage4bg\\open_the_gate.png",
    "data\\stage_background\\stage4bg\\stage4chikei.png",
};

constexpr double kPi = std::numbers::pi;

// Squares' and circles' colours by k, in phase A and in phase C.
constexpr float kColours[2][6][3] = {
    {{253, 0, 173}, {100, 128, 255}, {255, 252, 0}, {161, 160, 254}, {139, 255, 0}, {255, 0, 5}},
    {{89, 120, 168}, {75, 89, 74}, {97, 96, 107}, {170, 209, 80}, {165, 161, 167}, {255, 255, 255}},
};

// The terrain bands and when they come.
struct BandRow {
    // The exact update count that spawns the band; rows at 3300 and 3301 spawn one band each on
    // consecutive updates.
    int32_t at;
    int32_t x, y;
    float angle, scroll;
    int32_t holdTime;
};
constexpr BandRow kBandRows[] = {
    {770, 400, 250, 13.0f, 0.01f, 350},
    {1070, 400, 250, 167.0f, 0.01f, 350},
    {3300, 400, 400, 13.0f, 0.01f, 500},
    {3301, 400, 490, 167.0f, 0.01f, 500},
};
// At this count five bands spawn side by side instead of a single row.
constexpr int32_t kPatternBandsAt = 9950, kPatternBands = 5;

// The camera windows of the draw count: height (start, per draw; 0 per draw
// leaves the height alone) and what the angles gain each draw.
struct CameraWindow {
    // Inclusive draw counts, not update counts.
    int32_t first, last;
    bool setsHeight;
    int32_t heightBase, heightPerDraw;
    float vertical, twist;
    bool twistReset;
};
constexpr float kQuarter = 0.0314159257f, kHalf = 0.0628318514f, kDegree = 0.0174532925f;
// Every matching window applies. Height is base plus per-draw times the count: the first window
// climbs from 300 at draw 700 to 398 at 749, and the second falls from 400 at 1350 to 302 at 1399.
constexpr CameraWindow kCameraWindows[] = {
    {700, 749, true, -1100, 2, kQuarter, 0.0f, true},
    {1350, 1399, true, 3100, -2, -kQuarter, 0.0f, true},
    {3150, 3199, true, -6100, 2, -kQuarter, kHalf, false},
    {3850, 3899, true, 8100, -2, kQuarter, kHalf, false},
    {6000, 6359, false, 0, 0, 0.0f, kDegree, false},
    {7000, 7359, false, 0, 0, 0.0f, -kDegree, false},
    {9900, 9949, true, -19400, 2, -kQuarter, kHalf + kDegree, false},
    {10700, 10749, true, 21800, -2, kQuarter, kHalf - kDegree, false},
};

// The finale, in update counts.
constexpr int32_t kFoldFrom = 10760, kFoldTo = 10810, kGlowFrom = 10790, kGlowTo = 10840;
// Used with Within, so each To bound is excluded.
constexpr int32_t kFlickerFrom = 10770, kFlickerTo = 10800, kGateTo = 10830, kBlackFrom = 13200;

// A texture's scroll per update for a picture of `size` pixels: none while
// the picture is missing (no division by a size of 0).
float ScrollFor(float speed, int32_t size) { return size > 0 ? speed / float(size) : 0.0f; }

// w starts at 0, so a picture whose size is not reported gives width 0, which ScrollFor turns into
// no scroll.
int32_t WidthOf(int32_t image) {
    int32_t w = 0, h = 0;
    backgrounds::ImageSize(image, w, h);
    return w;
}

// Half-open: from is included and to is excluded.
bool Within(int32_t c, int32_t from, int32_t to) { return c >= from && c < to; }

}  // namespace

const char* CStage4Background::ImagePath(int index) { return kPaths[index]; }

CStage4Background::CStage4Background() {
    camera.InitAndApply();
    Reset();
    // Reset does not touch detailLevel, so it is set here once.
    detailLevel = 0;
}

void CStage4Background::Load() {
    // Frees the earlier load first, so a second Load does not leak.
    FreeImages();
    for (int i = 0; i < kImages; ++i) images[i] = LoadImage(kPaths[i]);
    screen = MakeDrawableImage(800, 600, 1);
}

void CStage4Background::FreeImages() {
    // The plants' 1024 x 1024 layers would outlive the stage otherwise.
    plants.clear();
    // Spares are cleared too, since they keep their layer images.
    sparePlants.clear();
    for (int32_t& image : images) {
        // Handles of 0 or below are not deleted; every slot ends at 0.
        if (image > 0) DeleteImage(image);
        image = 0;
    }
    if (screen > 0) DeleteImage(screen);
    screen = 0;
}

void CStage4Background::Reset() {
    // Wrap addressing makes the scroll offsets repeat the texture instead of stretching its edge.
    SetTextureAddressMode(TEXADDRESS_WRAP);
    SetTextureFilter(2);
    nextKind = 1;
    plantSpeed = 40.0f;
    circleSpeed = 25.0f;
    squareSpeed = 50.0f;
    phaseA = phaseB = phaseC = phaseD = false;
    latticeScroll = 40.0f;
    glassScroll = 30.0f;

    for (int i = 0; i < kLatticeQuads; ++i) {
        CQuadSprite& q = lattice[i];
        q.Reset();
        q.image = images[kLattice];
        q.size = WidthOf(q.image);
        q.rotationDegrees = {-90, 0, 0};
        const bool odd = i % 2 == 1;
        // Parity picks the side, i < 4 the floor or the ceiling, and i % 4 the near or far half;
        // quad 5, for example, is ceiling, right side, z 0.
        q.position = {odd ? 4096.0f : -4096.0f, i < 4 ? -1000.0f : 1300.0f, i % 4 < 2 ? 0.0f : 8192.0f};
        q.scrollU = 0.0f;
        // Floor and ceiling scroll at half speed; a 512-pixel picture scrolls -40 / 512 * 0.5 =
        // -0.0390625 a step.
        q.scrollV = -ScrollFor(latticeScroll, q.size) * 0.5f;
        q.blendMode = BLEND_ADD;
        q.blendParam = 200;
        q.scaleX = q.scaleY = 16.0f;
        q.mirrored = i >= 4;  // the ceiling shows the floor's pattern turned over
        backgrounds::SetStripUv(q.vertices, q.mirrored, false);
        // Every panel fades out toward its outer edge.
        for (int k = 0; k < 4; ++k) q.vertices[k].dif.a = ((k % 2 == 0) == odd) ? 255 : 0;
    }
    for (int i = 0; i < kGlassQuads; ++i) {
        CQuadSprite& q = glass[i];
        q.Reset();
        q.brightness[0] = 95, q.brightness[1] = 150, q.brightness[2] = 100;
        q.image = images[kGlass];
        q.size = WidthOf(q.image);
        q.rotationDegrees = {0, 90, 0};
        // Quad 3 stands at x 1936 and z 512: parity picks the wall, and each pair is 512 further
        // along z.
        q.position = {i % 2 == 1 ? 1936.0f : -1136.0f, 0.0f, float((i / 2) * 512)};
        q.scrollU = -ScrollFor(glassScroll, q.size);
        q.scrollV = 0.0f;
        q.blendMode = BLEND_ADD;
        q.blendParam = 255;
        q.mirroredV = true;
        backgrounds::SetStripUv(q.vertices, false, true);
        // Two corners are transparent, so each glass panel fades along one edge.
        q.vertices[0].dif.a = q.vertices[1].dif.a = 0;
    }

    camera.InitAndApply();
    camera.fogStart = 1500, camera.fogEnd = 7000;
    // Each camera field is mirrored by a direct platform call, so the stored settings and the live
    // state agree.
    SetFogRange(1500, 7000);
    camera.fogRed = camera.fogGreen = camera.fogBlue = 0;
    SetFogColor(0, 0, 0);
    camera.nearClip = 500;
    SetCameraNearFar(500, camera.farClip);
    camera.angleVertical = camera.angleHorizontal = camera.angleTwist = 0;
    SetCameraPositionAngles({400, 300, 0}, 0, 0, 0);

    updateCount = drawCount = 0;
    plants.clear();  // each plant releases its two layer images
    plants.reserve(kMostPlants);
    sparePlants.clear();
    sparePlants.reserve(kMostPlants);
    circles.clear();
    circles.reserve(250);
    squares.clear();
    squares.reserve(300);
    bands.clear();
    bands.reserve(5);
}

// A holds on [0, kPhaseAEnd) and B on [kPhaseBStart, kPhaseBEnd). The last two assignments then
// decide C and D from the count alone, whatever the earlier branches set.
void CStage4Background::UpdatePhase() {
    const int32_t c = updateCount;
    if (Within(c, 0, kPhaseAEnd)) {
        phaseA = true;
        phaseB = phaseC = phaseD = false;
    } else {
        phaseA = false;
    }
    if (Within(c, kPhaseBStart, kPhaseBEnd)) {
        phaseB = true;
        phaseC = phaseD = false;
    } else {
        phaseB = false;
    }
    phaseC = Within(c, kPhaseCStart, kPhaseDStart);
    phaseD = c >= kPhaseDStart;
}

// Along with the new water texture, every plant, spare, circle and square is dropped.
void CStage4Background::TurnLatticeToWater() {
    for (CQuadSprite& q : lattice) {
        q.image = images[kWater];
        q.size = WidthOf(q.image);
        q.scrollU = 0.01f;
        q.scrollV = -ScrollFor(latticeScroll, q.size);
        q.blendMode = BLEND_ADD;
        q.blendParam = 100;
    }
    plants.clear();
    sparePlants.clear();
    circles.clear();
    squares.clear();
}

void CStage4Background::Update() {
    UpdatePhase();
    const int32_t c = updateCount;
    // Runs before the phase work, so this update already scrolls the water.
    if (c == kWaterAt) TurnLatticeToWater();
    if (phaseA || phaseC) {
        for (CQuadSprite& q : lattice) q.Update();
        for (CQuadSprite& q : glass) q.Update();

        // A square every 10 updates from 10, alternating sides: at c 30, (30 / 10) % 2 is 1, so x
        // falls on the right side.
        if (c >= 10 && c % 10 == 0) {
            const int32_t y = GetRandom(900) - 300;
            const int32_t x = (c / 10) % 2 == 0 ? GetRandom(500) - 1000 : GetRandom(500) + 1300;
            squares.push_back(SpawnSquare(x, y));
        }
        for (CQuadSprite& q : squares) q.Update();
        // Squares are removed once they have passed behind z -500.
        std::erase_if(squares, [](const CQuadSprite& q) { return q.position.z <= -500.0f; });

        if (c >= 20 && c % 20 == 0) {
            const int32_t z = GetRandom(5000);
            const int32_t x = GetRandom(1600) - 400;
            circles.push_back(SpawnCircle(x, z));
        }
        for (CQuadSprite& q : circles) {
            // Set before q.Update, from the quad's current frame. At frame 128 the parameter
            // reaches -1, and the circle is removed.
            q.scaleX = q.scaleY = float(q.frame) / 30.0f;
            q.blendParam = 255 - 2 * q.frame;
            q.Update();
        }
        std::erase_if(circles, [](const CQuadSprite& q) { return q.blendParam <= 0; });

        // A plant every 50 updates from 50, alternating between the left and right ranges.
        if (c >= 50 && c % 50 == 0) {
            const int32_t x = (c / 50) % 2 == 0 ? GetRandom(600) - 500 : GetRandom(600) + 600;
            AddPlant(x);
        }
        for (CPlant& p : plants) {
            p.zSpeed = plantSpeed;
            p.SetPosition(p.position.x, p.position.y, p.position.z - plantSpeed);
            p.flowerLayer.ApplyCamera(camera);
            p.branchLayer.ApplyCamera(camera);
            p.Update();
        }
        // Discarded plants wait among the spares, with their storage and
        // layer images, for the plants to come.
        for (size_t i = 0; i < plants.size();) {
            // i is not advanced after a retire, so the slot is tested again.
            if (plants[i].position.z > -2000.0f) {
                ++i;
                continue;
            }
            backgrounds::Retire(plants, i, sparePlants);
        }

        SpawnBands(c);
        for (CTileBand& b : bands) b.Update();
        std::erase_if(bands, [](const CTileBand& b) { return !b.alive; });
    }
    // Counts in every phase, so the phase tests and timed events keep moving even while nothing
    // scrolls.
    ++updateCount;
}

void CStage4Background::SetQuadColour(CQuadSprite& q, int k) const {
    if (!phaseA && !phaseC) return;
    // Only k 0 to 5 exist; outside phases A and C the quad keeps its default brightness.
    const float* rgb = kColours[phaseA ? 0 : 1][k];
    q.brightness[0] = rgb[0], q.brightness[1] = rgb[1], q.brightness[2] = rgb[2];
}

CQuadSprite CStage4Background::FlyingQuad(int32_t blendParam) const {
    CQuadSprite q;
    q.rotationDegrees = {90, 0, 0};
    SetQuadColour(q, GetRandom(5));
    q.blendMode = BLEND_ADD;
    q.blendParam = blendParam;
    q.moving = true;
    return q;
}

CQuadSprite CStage4Background::SpawnSquare(int32_t x, int32_t y) {
    CQuadSprite q = FlyingQuad(200);
    q.image = kUntexturedImage;  // a plain coloured square
    q.size = 256;
    // Squares spawn far down z at 7000 and fly toward the camera.
    q.position = {float(x), float(y), 7000.0f};
    q.scaleX = q.scaleY = 1.0f;
    q.velocity = {0, 0, -squareSpeed};
    return q;
}

CQuadSprite CStage4Background::SpawnCircle(int32_t x, int32_t z) {
    CQuadSprite q = FlyingQuad(255);
    q.image = images[kCircle];
    q.size = WidthOf(q.image);
    q.position = {float(x), float(1000 * GetRandom(1)), float(z)};  // on the floor or the ceiling
    // Circles start at scale 0 and grow in Update.
    q.scaleX = q.scaleY = 0.0f;
    q.velocity = {0, 0, -circleSpeed};
    return q;
}

CPlant& CStage4Background::AddPlant(int32_t x) {
    CPlant& plant = backgrounds::TakeSpare(plants, sparePlants);
    // Rebuilt at height -150, 3500 along z, then given every picture it draws with.
    plant.Build({float(x), -150.0f, 3500.0f}, nextKind);
    plant.Ring().image = images[kFirewall];
    plant.spriteImage = images[kParticle];
    plant.leafImage = images[kLeaf];
    plant.flowerImage = images[kFlower];
    plant.Root().texture = images[kDummy];
    plant.ribbonImage = images[kLine];
    for (CRibbonEmitter& e : plant.emitters) e.texture = images[kLine];
    // Cycles the plant kind 1, 2, 3, 1, …
    nextKind = nextKind % 3 + 1;
    return plant;
}

void CStage4Background::SpawnBands(int32_t c) {
    const BandRow* row = nullptr;
    for (const BandRow& r : kBandRows)
        if (r.at == c) row = &r;
    // Returns unless this count matches a row or the pattern-band count.
    if (!row && c != kPatternBandsAt) return;
    CTileBand band;
    // One width serves every tile, since all tiles share the terrain picture.
    const int32_t size = WidthOf(images[kTerrain]);
    for (CQuadSprite& t : band.tiles) {
        t.image = images[kTerrain];
        t.size = size;
    }
    const auto place = [&](int32_t x, int32_t y, float angle, float scroll, int32_t hold) {
        band.SetPosition(x, y, 0);
        band.SetAngle(angle);
        band.SetScroll(scroll);
        band.holdTime = hold;
        band.sinkSpeed = 0.0f;
        // Pushes a copy, so the same local band serves all five pattern bands with different
        // positions.
        bands.push_back(band);
    };
    if (row) {
        place(row->x, row->y, row->angle, row->scroll, row->holdTime);
    } else {
        // Pattern bands stand at x 0, 256, 512, 768 and 1024.
        for (int i = 0; i < kPatternBands; ++i) place(256 * i, 300, 90.0f, -0.02f, 780);
    }
}

// Called from Draw, so the camera's clock counts draws, not updates.
void CStage4Background::UpdateCamera() {
    const int32_t d = drawCount;
    for (const CameraWindow& w : kCameraWindows) {
        if (d < w.first || d > w.last) continue;
        if (w.setsHeight) {
            camera.cameraY = float(w.heightBase + w.heightPerDraw * d);
            // Windows that set the height also recentre x and z and level the horizontal angle.
            camera.cameraX = 400.0f;
            camera.cameraZ = 0.0f;
            camera.angleHorizontal = 0.0f;
        }
        camera.angleVertical += w.vertical;
        // twistReset zeroes the twist on every draw of the window instead of adding to it.
        camera.angleTwist = w.twistReset ? 0.0f : camera.angleTwist + w.twist;
    }
    ++drawCount;
    camera.Apply();
}

void CStage4Background::DrawScene(int32_t c) {
    if (phaseA) DrawBox(0, 0, 800, 600, GetColorValue(0, 0, 30), 1);
    if (phaseC) DrawBox(0, 0, 800, 600, GetColorValue(37, 44, 59), 1);
    if (phaseA || phaseC) {
        for (const CQuadSprite& q : lattice) q.Draw();
        if (detailLevel < 2) {
            SetBlendMode(BLEND_ADD, phaseA ? 150 : 80);
            // Two glow copies turn against each other, by half a degree and by a third of a degree
            // of c per update.
            DrawImageRotated(400, -600, 3.0, c * kPi / 180.0 * 0.5, images[kGlow], 1, 0);
            DrawImageRotated(400, -600, 4.0, -c * kPi / 180.0 / 3.0, images[kGlow], 1, 0);
            for (const CQuadSprite& q : glass) q.Draw();
            for (const CQuadSprite& q : squares) q.Draw();
        }
        if (detailLevel < 1) {
            for (const CQuadSprite& q : circles) q.Draw();
            for (CPlant& p : plants) p.Draw(screen);
        }
    }
    if (phaseD) {
        SetBlendMode(BLEND_ADD, 250);
        for (int x = 0; x < 1024; x += 256)
            for (int e = 0; e < 128; e += 32)
                DrawImageRotated(x, 8 * ((c % 32) + e) - 256, 1.0, 0.0, images[kPattern], 1, 0);
        if (c > kBlackFrom) {
            // Fades to black from kBlackFrom; at c 13300 the alpha is 100.
            SetBlendMode(BLEND_ALPHA, c - kBlackFrom);
            DrawBox(0, 0, 800, 600, GetColorValue(0, 0, 0), 1);
        }
        SetBlendMode(BLEND_ALPHA, 255);
    }
    if (Within(c, kGlowFrom, kGlowTo)) {
        // 100 at c 10790, since cos(π) is -1; 255 at 10815, since cos(2π) is 1. While the glow
        // runs, Draw skips the plain copy of the offscreen image, so this white reaches the
        // display only through the fold quad, while the fold lasts.
        const double glow = (std::cos(2.0 * kPi * (c - kGlowFrom) / 50.0 + kPi) + 1.0) * 155.0 * 0.5 + 100.0;
        SetBlendMode(BLEND_ADD, int(glow));
        DrawBox(0, 0, 800, 600, GetColorValue(255, 255, 255), 1);
    }
}

void CStage4Background::DrawOverlays(int32_t c) {
    if (phaseB) {
        // Fades in by 3 an update from kPhaseBStart, so 10 updates in gives 30.
        if (Within(c, kPhaseBStart, 4000)) SetBlendMode(BLEND_ALPHA, 3 * (c - kPhaseBStart));
        else if (Within(c, kPhaseCStart, kPhaseBEnd + 1)) SetBlendMode(BLEND_ALPHA, 3 * (5425 - c));
        else SetBlendMode(BLEND_NONE, 255);
        DrawBox(0, 0, 800, 600, GetColorValue(140, 0, 0), 1);
        // The sun turns by one degree of c per update.
        DrawImageRotated(400, 300, 1.0, c * kPi / 180.0, images[kSun], 1, 0);
        // Black brightness draws the glass picture as a silhouette.
        SetDrawBrightness(0, 0, 0);
        for (int e = 0; e <= 512; e += 256)
            DrawImageRotated(2 * ((c % 256) + e) - 512, 350, 1.0, 0.0, images[kGlass], 1, 0);
        SetDrawBrightness(255, 255, 255);
    }
    for (const CTileBand& b : bands) b.Draw();
    if (Within(c, kFoldFrom, kFoldTo)) {
        // At 10760 h is 300 and the quad fills the whole screen; at 10785 h is 0 and it folds to a
        // line, then it opens again toward 10810.
        const double h = 150.0 * (std::cos(2.0 * kPi * (c - kFoldFrom) / 50.0) + 1.0);
        const int top = int(300 - h), bottom = int(300 + h);
        DrawImageQuad(0, top, 800, top, 800, bottom, 0, bottom, screen, 1);
    }
    if (Within(c, kGlowFrom, kFoldTo)) {
        // Falls by 20 an update from 255: c 10795 gives 155.
        SetBlendMode(BLEND_ADD, 255 - 20 * (c - kGlowFrom));
        DrawBox(0, 0, 800, 600, GetColorValue(255, 255, 255), 1);
    }
    // Blacks out the middle band on updates not divisible by 3.
    if (Within(c, kFlickerFrom, kFlickerTo) && c % 3 != 0) {
        SetBlendMode(BLEND_ALPHA, 255);
        DrawBox(0, 200, 800, 400, GetColorValue(0, 0, 0), 1);
    }
    if (Within(c, kFoldFrom, kGateTo) && c % 3 != 0) {
        // Shared by both gate copies, falling by 6 an update: c 10770 gives 195.
        const int param = 255 - 6 * (c - kFoldFrom);
        SetBlendMode(BLEND_ADD, param);
        DrawImageRotated(400, 300, 1.0, 0.0, images[kGate], 1, 0);
        // The growing copy's scale is below zero until 10770 (drawn turned
        // over, shrinking to nothing) and below one until 10780: kept, it
        // reads as the gate flipping open.
        SetBlendMode(BLEND_ADD, param);
        DrawImageRotated(400, 300, (c - 10780) / 10.0 + 1.0, 0.0, images[kGate], 1, 0);
    }
    // Leaves the default blend for whatever draws next.
    SetBlendMode(BLEND_ALPHA, 255);
}

void CStage4Background::Draw(int32_t /*viewX*/) {
    const backgrounds::BilinearDraw bilinear;
    const int32_t c = updateCount;
    // The caller's target is saved, so the scene goes to the offscreen image and later draws go
    // back to where they were.
    const int32_t target = GetDrawTarget();
    SetDrawTarget(screen);
    ClearDrawTarget();
    // The camera advances once per Draw, before the scene uses it.
    UpdateCamera();
    DrawScene(c);
    SetDrawTarget(target);
    if (!Within(c, kGlowFrom, kGlowTo)) {
        // No blending, so the copy replaces what is under it.
        SetBlendMode(BLEND_NONE, 255);
        DrawImage(0, 0, screen, 1);
    }
    DrawOverlays(c);
}
