// The backdrop of the stage-4 boss fight: two nested tubes scrolling toward
// the camera with particles and six ribbons; the boss's attacks switch the
// tube textures with a white flash, and the last pattern replaces the tubes
// by a skybox in white fog with light bands, noise and rising particles.
#pragma once

#include <cstdint>
#include <vector>

#include "backgrounds/bg_layer.h"
#include "backgrounds/camera_setting.h"
#include "backgrounds/ribbon_emitter.h"
#include "backgrounds/skybox.h"
#include "backgrounds/tunnel_mesh.h"
#include "platform/graphics.h"

struct CBossBgParticle : BgLayerHead {
    int32_t worldX = 0, worldY = 0, worldZ = 0;
    double speed = 0.0;
};

// A screen-wide gradient strip at the top or bottom edge, its texture sliding
// sideways.
struct CScrollBand {
    Vertex2D vertices[4] = {};
    int32_t image = 0;
    bool bottom = false;
    double uSpeed = 0.005;

    void Init();
    void Update();
    void Draw() const;
};

class CStage4BossBackground {
public:
    enum Image {
        kTexture1, kTexture2, kTexture3, kParticle, kSkyboxBand, kAnalogTv,
        kTop, kSide1, kSide2, kSide3, kSide4, kBottom, kGlow, kImages
    };
    static constexpr int kTubes = 3;
    static constexpr int kEmitters = 6;
    static constexpr int kSkyboxPattern = 6;

    CStage4BossBackground();
    void Load();
    // Every loaded picture deleted; the handles hold 0 afterwards.
    void FreeImages();
    void Reset();
    void SetMode(int32_t pattern);
    void Update();
    void Draw();

    static const char* ImagePath(int index);

    CTunnelMesh outerTunnels[kTubes];
    CTunnelMesh innerTunnels[kTubes];
    CSkybox skybox;
    std::vector<CBossBgParticle> particles;
    CRibbonEmitter emitters[kEmitters];
    CScrollBand bands[2];
    CCameraSetting camera;
    int32_t images[kImages] = {};
    int32_t frame = 0;
    int32_t flashCounter = 0, flashLength = 0;
    int32_t mode = 0;
    bool skyboxMode = false;
    bool flashOn = false;
    // The background-level option: 1 and above without the ribbons, 2 and
    // above also without the particles.
    int32_t detailLevel = 0;

private:
    void StartFlash(int32_t length);
    void DrawFlash();
};
