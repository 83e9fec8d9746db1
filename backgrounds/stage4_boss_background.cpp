/*
 * Draws the stage-4 boss backdrop, either as nested scrolling tubes or, after the last attack
 * pattern, as a fogged skybox, with particles, ribbons and a white flash on top. The constructor
 * initialises the meshes and camera and calls Reset. Reset copies the image handles into the
 * tubes, skybox, bands and emitters, so it has to run again after Load before those pieces show
 * any picture. Each Update spawns one particle, moves and culls the particles, and steps the tubes
 * or skybox and the ribbons. SetMode swaps textures and starts a flash, and DrawFlash calls
 * SetMode itself to enter skybox mode when pattern 5's flash peaks.
 */
#include "backgrounds/stage4_boss_background.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "backgrounds/texture_filter.h"
#include "platform/platform.h"

namespace {

// Listed in the order of the Image enum, so an Image value indexes both this table and images.
constexpr const char* kPaths[CStage4BossBackground::kImages] = {
    "data\\stage_background\\stage4bg\\4boss_texture1.png",
    "data\\stage_background\\stage4bg\\4boss_texture2.png",
    "data\\stage_background\\stage4bg\\4boss_texture3.png",
    "data\\stage_background\\stage4bg\\4boss_particle.png",
    "data\\stage_background\\stage4bg\\4boss_skybox.png",
    "data\\stage_background\\stage4bg\\analogtv_effect.png",
    "data\\stage_background\\stage4bg\\skybox\\top.png",
    "data\\stage_background\\stage4bg\\skybox\\side1.png",
    "data\\stage_background\\stage4bg\\skybox\\side2.png",
    "data\\stage_background\\stage4bg\\skybox\\side3.png",
    "data\\stage_background\\stage4bg\\skybox\\side4.png",
    "data\\stage_background\\stage4bg\\skybox\\bottom.png",
    "data\\stage_background\\stage4bg\\skybox\\hikari.png",
};

using Img = CStage4BossBackground::Image;

// The tube textures each attack pattern switches to (outer, inner).
struct PatternTextures {
    Img outer, inner;
    int32_t flashLength;
};
// Indexed by pattern - 1 for patterns 1 to 4 in SetMode.
constexpr PatternTextures kPatterns[4] = {
    {Img::kTexture2, Img::kSkyboxBand, 10},
    {Img::kSkyboxBand, Img::kTexture1, 10},
    {Img::kTexture3, Img::kTexture2, 10},
    {Img::kTexture2, Img::kTexture1, 10},
};
// DrawFlash switches to the skybox on the update the flash reaches its last step, so the change
// happens under the brightest frame.
constexpr int32_t kLongFlash = 130;  // pattern 5: the skybox comes at its peak

// The ribbons' places: centre, start point, Lissajous factors and speed, and
// the parameter they restart from (-1: kept from before).
struct EmitterRow {
    Vector3 centre, start;
    int32_t a, b, s;
    float param;
};
// Rows with a negative param leave the emitter's param as its own Reset left it.
constexpr EmitterRow kEmitterRows[CStage4BossBackground::kEmitters] = {
    {{400, 300, -428}, {400, 300, -428}, 4, 4, 2, -1},
    {{400, 300, 572}, {400, 300, 572}, 5, 2, 1, 50},
    {{400, 300, 3072}, {400, 300, 3072}, 2, 2, 2, -1},
    {{400, 300, 3072}, {400, 300, 3072}, 3, 4, 2, 50},
    {{400, 300, 2500}, {400, 300, 2500}, 2, 3, 1, 50},
    {{400, 300, 3000}, {400, 300, 3500}, 3, 2, 1, -1},
};

constexpr int32_t kTubeLength = 2048;
constexpr size_t kTubeParticles = 1000, kSkyboxParticles = 2000;
// Cull limits: tube particles start at z -1024 and go past z 6000, so one of speed 10 lasts 703
// updates. Skybox particles rise from y -1800 until y passes 4000.
constexpr int32_t kFlyingGone = 6000, kRisingGone = 4000;

double Rad(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

// ---------------------------------------------------------------------------
// CScrollBand

void CScrollBand::Init() {
    // The top pair of vertices is opaque and the lower pair transparent, giving a gradient; u
    // spans only 0 to 0.8 of the texture.
    constexpr float kX[4] = {0, 800, 0, 800}, kY[4] = {0, 0, 200, 200}, kU[4] = {0, 0.8f, 0, 0.8f};
    for (int k = 0; k < 4; ++k)
        vertices[k] = Vertex2D{kX[k], kY[k], 0.0f, 1.0f, MakeColorBytes(255, 255, 255, k < 2 ? 255 : 0), kU[k],
                               k < 2 ? 0.0f : 1.0f};
    bottom = false;
    uSpeed = 0.005;
}

void CScrollBand::Update() {
    // The bottom band puts its opaque edge at y 600, so both bands fade toward the middle of the
    // screen.
    constexpr float kTopY[4] = {0, 0, 200, 200}, kBottomY[4] = {600, 600, 400, 400};
    for (int k = 0; k < 4; ++k) {
        vertices[k].y = bottom ? kBottomY[k] : kTopY[k];
        // The two bands slide their texture in opposite directions by uSpeed each update.
        vertices[k].u = float(vertices[k].u + (bottom ? uSpeed : -uSpeed));
    }
}

void CScrollBand::Draw() const {
    // The strip is added at strength 90, then the blend is set back to plain alpha for later
    // drawing.
    SetBlendMode(BLEND_ADD, 90);
    DrawPrimitive2DRhw(vertices, 4, PRIM_TRIANGLE_STRIP, image, 1);
    SetBlendMode(BLEND_ALPHA, 255);
}

// ---------------------------------------------------------------------------
// CStage4BossBackground

const char* CStage4BossBackground::ImagePath(int index) { return kPaths[index]; }

CStage4BossBackground::CStage4BossBackground() {
    for (int k = 0; k < kTubes; ++k) {
        outerTunnels[k].Init();
        innerTunnels[k].Init();
    }
    for (CScrollBand& b : bands) b.Init();
    camera.InitAndApply();
    Reset();
}

void CStage4BossBackground::Load() {
    FreeImages();
    for (int i = 0; i < kImages; ++i) images[i] = LoadImage(kPaths[i], 0);
}

void CStage4BossBackground::FreeImages() {
    for (int32_t& image : images) {
        if (image > 0) DeleteImage(image);
        image = 0;
    }
}

void CStage4BossBackground::Reset() {
    SetTextureAddressMode(TEXADDRESS_WRAP);
    SetTextureFilter(2);
    camera.fogRed = camera.fogGreen = camera.fogBlue = 0;
    SetFogColor(0, 0, 0);
    // A flash in progress is dropped.
    frame = flashCounter = flashLength = 0;

    SetZBufferEnabled3D(1);
    camera.InitAndApply();
    // Fog from 1500 to the camera's own z of 2048 fades the far tube segments into the black clear
    // colour.
    camera.cameraX = 400, camera.cameraY = 300, camera.cameraZ = 2048;
    camera.fogRed = camera.fogGreen = camera.fogBlue = 0;
    camera.fogStart = 1500, camera.fogEnd = 2048;
    camera.nearClip = 0, camera.farClip = 5000;
    camera.angleVertical = camera.angleHorizontal = camera.angleTwist = 0;
    camera.Apply();

    mode = 0;
    skyboxMode = flashOn = false;
    particles.clear();
    particles.reserve(kTubeParticles);

    for (int k = 0; k < kTubes; ++k) {
        for (CTunnelMesh* t : {&outerTunnels[k], &innerTunnels[k]}) {
            t->Init();
            // Three tubes end to end along z at 0, 2048 and 4096, the tube length.
            t->centreX = 400, t->centreY = 300, t->centreZ = kTubeLength * k;
            t->spinDegrees = 0.0;
            t->blendMode = BLEND_ALPHA;
        }
        CTunnelMesh& outer = outerTunnels[k];
        outer.radius = 500.0f;
        outer.image = images[kTexture1];
        outer.blendParam = 255;
        outer.uSpeed = -0.1, outer.vSpeed = 3.0;
        CTunnelMesh& inner = innerTunnels[k];
        inner.radius = 480.0f;
        inner.image = images[kTexture2];
        inner.blendParam = 100;
        inner.uSpeed = 0.5, inner.vSpeed = 6.0;
    }

    // The skybox is set up even in tube mode; it is drawn only once skyboxMode is set.
    skybox.glowAngle = 0;
    skybox.visible = true;
    skybox.Init(2048.0f, 400, 300, 2048);
    // Relies on the face images following kTop in consecutive enum order.
    for (int f = 0; f < CSkybox::kFaces; ++f) skybox.faceImages[f] = images[kTop + f];
    skybox.glowImage = images[kGlow];

    for (int b = 0; b < 2; ++b) {
        bands[b].Init();
        bands[b].image = images[kSkyboxBand];
        bands[b].bottom = b == 1;
    }

    for (int i = 0; i < kEmitters; ++i) {
        CRibbonEmitter& e = emitters[i];
        const EmitterRow& row = kEmitterRows[i];
        e.Reset();
        e.texture = images[kTexture2];
        e.center = row.centre;
        e.SetHead(row.start.x, row.start.y, row.start.z);
        e.freqA = row.a, e.freqB = row.b, e.speed = row.s;
        if (row.param >= 0) e.param = row.param;
    }
}

void CStage4BossBackground::StartFlash(int32_t length) {
    flashOn = true;
    flashLength = length;
}

// Patterns 1 to 4 swap the tube textures with a short flash, 5 only flashes, 6 switches to the
// skybox, and any other value is just stored in mode.
void CStage4BossBackground::SetMode(int32_t pattern) {
    mode = pattern;
    if (pattern >= 1 && pattern <= 4) {
        const PatternTextures& p = kPatterns[pattern - 1];
        StartFlash(p.flashLength);
        for (int k = 0; k < kTubes; ++k) {
            outerTunnels[k].image = images[p.outer];
            innerTunnels[k].image = images[p.inner];
        }
    } else if (pattern == 5) {
        StartFlash(kLongFlash);
    } else if (pattern == kSkyboxPattern) {
        skyboxMode = true;
        // The screen is cleared in the fog colour in Draw, so the skybox scene starts from white.
        camera.fogRed = camera.fogGreen = camera.fogBlue = 255;
        camera.fogStart = 5000, camera.fogEnd = 7000;
        camera.nearClip = 50, camera.farClip = 5000;
        camera.Apply();
        // Particles flying along z are dropped, since skybox particles move along y.
        particles.clear();
        particles.reserve(kSkyboxParticles);
    }
}

void CStage4BossBackground::Update() {
    if (skyboxMode) {
        ++skybox.glowAngle;
        for (CScrollBand& b : bands) b.Update();
    } else {
        for (int k = 0; k < kTubes; ++k) {
            outerTunnels[k].Update();
            innerTunnels[k].Update();
        }
    }
    // Exactly one particle is spawned per update, so the list grows until spawning and culling
    // balance.
    CBossBgParticle p;
    p.image = images[kParticle];
    p.blendMode = BLEND_ADD;
    p.blendParam = 250;
    p.angularSpeed = float(5 * GetRandom(2) - 5);
    if (skyboxMode) {
        p.speed = GetRandom(10) + 3;
        p.worldX = GetRandom(4096) - 1648;
        p.worldY = -1800;
        p.worldZ = GetRandom(4096);
    } else {
        // Drawn in this order: x, y, then the speed after the turn.
        p.worldX = GetRandom(800);
        p.worldY = GetRandom(800);
        p.worldZ = -1024;
        p.speed = GetRandom(15) + 10;
    }
    particles.push_back(p);
    for (CBossBgParticle& q : particles) {
        if (skyboxMode) {
            q.worldY = int32_t(q.worldY + q.speed);
        } else {
            q.worldZ = int32_t(q.worldZ + q.speed);
        }
        q.angle += q.angularSpeed;
    }
    // Culled after the move, by the limit of the current mode.
    std::erase_if(particles, [this](const CBossBgParticle& q) {
        return skyboxMode ? q.worldY > kRisingGone : q.worldZ > kFlyingGone;
    });
    for (CRibbonEmitter& e : emitters) e.Update();
    ++frame;
}

void CStage4BossBackground::Draw() {
    const backgrounds::BilinearDraw bilinear;
    // One degree per frame: in tube mode the vertical sway repeats every 360 frames and the
    // horizontal every 1080.
    const double t = frame * std::numbers::pi / 180.0;
    if (skyboxMode) {
        camera.angleVertical = float(std::cos(t / 5.0) + 0.3);
        camera.angleHorizontal = float(4.0 * std::sin(t / 3.0));
        camera.angleTwist = 3.0f;
    } else {
        camera.angleVertical = float(0.5 * std::cos(t) + 3.0);
        camera.angleHorizontal = float(3.5 * std::sin(t / 3.0));
        // In tube mode the twist keeps accumulating until Reset sets it to 0; the skybox holds it
        // fixed at 3.
        camera.angleTwist += 0.002f;
    }
    camera.Apply();
    SetBlendMode(BLEND_ALPHA, 255);
    // Clears the screen in the fog colour: black for the tubes, white for the skybox.
    DrawBox(0, 0, 800, 600, GetColorValue(camera.fogRed, camera.fogGreen, camera.fogBlue), 1);
    if (skyboxMode) {
        skybox.Draw();
        for (const CScrollBand& b : bands) b.Draw();
        const int param = GetRandom(40);
        const int y = 260 + GetRandom(100);
        const int x = 300 + GetRandom(200);
        SetBlendMode(BLEND_SUB, param);
        // TV noise is subtracted at a random strength and place, flipped on every third frame.
        DrawImageRotated(x, y, 2.0, 0.0, images[kAnalogTv], 1, frame % 3 == 0);
        SetBlendMode(BLEND_ALPHA, 255);
    } else {
        for (CTunnelMesh& tube : outerTunnels) tube.Draw();
        for (CTunnelMesh& tube : innerTunnels) tube.Draw();
    }
    if (detailLevel < 2) {
        for (const CBossBgParticle& p : particles) {
            SetBlendMode(p.blendMode, p.blendParam);
            DrawBillboard({float(p.worldX), float(p.worldY), float(p.worldZ)}, 0.5f, 0.5f, 16.0f,
                          float(Rad(p.angle)), p.image, 1, 0);
            SetBlendMode(BLEND_ALPHA, 255);
        }
    }
    if (detailLevel < 1)
        for (const CRibbonEmitter& e : emitters) e.Draw();
    DrawFlash();
}

void CStage4BossBackground::DrawFlash() {
    const int32_t n = flashLength;
    // Integer division: n 10 gives a step of 25, n 130 a step of 1; a zero length gives a step of
    // 0 instead of dividing.
    const int32_t step = n != 0 ? 255 / n : 0;
    if (flashOn) {
        const int32_t c = ++flashCounter;
        // With n 10 the added grey rises 25, 50 and so on up to 250 at c 10. With n 130 it only
        // reaches 130 at the peak.
        if (c <= n) {
            const int grey = std::clamp(c * step, 0, 255);
            SetBlendMode(BLEND_ADD, 255);
            DrawBox(0, 0, 800, 600, GetColorValue(grey, grey, grey), 1);
        }
        // SetMode sets mode to 6, so this fires once, and it starts no new flash, so the fade-out
        // below goes on.
        if (c == n && mode == 5) SetMode(kSkyboxPattern);
        if (c >= n) {
            // From the peak the grey falls from 255 by step per update: with n 10 it reaches 0 at
            // c 21, and the flash ends at c 31.
            const int grey = std::clamp((n - c) * step + 255, 0, 255);
            SetBlendMode(BLEND_ADD, 255);
            DrawBox(0, 0, 800, 600, GetColorValue(grey, grey, grey), 1);
        }
        if (c > 3 * n) flashOn = false;
    }
    // StartFlash does not clear the counter, so a flash started during another continues from the
    // running count; only an idle flash starts again from 1.
    if (!flashOn) flashCounter = 0;
    SetBlendMode(BLEND_ALPHA, 255);
}
