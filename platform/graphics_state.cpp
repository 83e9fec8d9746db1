// The library's drawing state: blend mode and parameter, draw brightness, draw
// area, texture addressing and filter. Every setting outlives the draw that
// made it; values are clamped as they are set.
#include <algorithm>

#include "platform/camera3d.h"
#include "platform/gfx_internal.h"

namespace platform {
namespace {

// The one drawing state of the library; Gfx() hands out references to it, and ResetGraphicsState
// replaces it wholesale.
GraphicsState g_state;
// Stays null until SetVideo. While it is null, SyncPipeline does nothing, but the setters still
// record into g_state; those values reach the backend when SetVideo syncs.
VideoBackend* g_video = nullptr;

// The only modes SetBlendMode accepts. Any other value returns -1 and leaves both the mode and the
// parameter as they were.
constexpr int kBlendModes[] = {BLEND_NONE, BLEND_ALPHA,    BLEND_ADD,       BLEND_SUB,    BLEND_ADD_ALT,
                               BLEND_INVERT_ALPHA, BLEND_MULTIPLY, BLEND_ALPHA_X4, BLEND_ADD_X4};

// Saturates rather than masks: 300 becomes 255 and -4 becomes 0. GetColorValue instead keeps the
// low eight bits.
int Clamp255(int v) { return std::clamp(v, 0, 255); }

// Accepts every value from TEXADDRESS_WRAP through TEXADDRESS_CLAMP inclusive.
bool IsAddressMode(int mode) { return mode >= TEXADDRESS_WRAP && mode <= TEXADDRESS_CLAMP; }

}  // namespace

bool g_noteCalls = false;

GraphicsState& Gfx() { return g_state; }
VideoBackend* Video() { return g_video; }
// Syncing on attach pushes every pipeline setting made so far to the new backend.
void SetVideo(VideoBackend* backend) {
    g_video = backend;
    if (backend) SyncPipeline();
}

// The draw area goes back to the whole target and the camera is reset to the same size. The
// defaults are then pushed to the backend.
void ResetGraphicsState(int screenWidth, int screenHeight) {
    g_state = GraphicsState{};
    g_state.targetWidth = screenWidth;
    g_state.targetHeight = screenHeight;
    g_state.areaX2 = screenWidth;
    g_state.areaY2 = screenHeight;
    ResetCamera3D(screenWidth, screenHeight);
    SyncPipeline();
}

// Copies only the blend mode, clip rectangle, address modes and filter. The blend parameter,
// brightness and transparent colour stay in g_state alone, which is why their setters never call
// this.
void SyncPipeline() {
    if (!g_video) return;
    PipelineState p;
    p.blendMode = g_state.blendMode;
    p.clipX1 = g_state.areaX1;
    p.clipY1 = g_state.areaY1;
    p.clipX2 = g_state.areaX2;
    p.clipY2 = g_state.areaY2;
    p.address[0] = g_state.address[0];
    p.address[1] = g_state.address[1];
    p.filter = uint8_t(g_state.filter);
    g_video->SetPipeline(p);
}

}  // namespace platform

using platform::Gfx;

// The mode is checked before anything is stored, so a refused call changes nothing. The parameter
// is clamped, so 300 is kept as 255.
int SetBlendMode(int mode, int param) {
    if (std::find(std::begin(platform::kBlendModes), std::end(platform::kBlendModes), mode) ==
        std::end(platform::kBlendModes))
        return -1;
    Gfx().blendMode = mode;
    Gfx().blendParam = platform::Clamp255(param);
    platform::SyncPipeline();
    return 0;
}

int GetBlendMode(int* mode, int* param) {
    if (mode) *mode = Gfx().blendMode;
    if (param) *param = Gfx().blendParam;
    return 0;
}

// No sync follows, because brightness is not part of the pipeline state.
int SetDrawBrightness(int r, int g, int b) {
    Gfx().brightR = platform::Clamp255(r);
    Gfx().brightG = platform::Clamp255(g);
    Gfx().brightB = platform::Clamp255(b);
    return 0;
}

int GetDrawBrightness(int* r, int* g, int* b) {
    if (r) *r = Gfx().brightR;
    if (g) *g = Gfx().brightG;
    if (b) *b = Gfx().brightB;
    return 0;
}

// Colours keep the low eight bits of each component (-30 becomes 226).
unsigned int GetColorValue(int r, int g, int b) {
    return (unsigned(r & 255) << 16) | (unsigned(g & 255) << 8) | unsigned(b & 255);
}

ColorBytes MakeColorBytes(int r, int g, int b, int a) {
    return ColorBytes{uint8_t(b & 255), uint8_t(g & 255), uint8_t(r & 255), uint8_t(a & 255)};
}

int SetDrawArea(int x1, int y1, int x2, int y2) {
    platform::GraphicsState& g = Gfx();
    // Kept inside the current target; an inverted rectangle clips everything.
    g.areaX1 = std::clamp(x1, 0, g.targetWidth);
    g.areaY1 = std::clamp(y1, 0, g.targetHeight);
    // Each corner is clamped after the one before it. With a 640x480 target, SetDrawArea(-10, 50,
    // 700, 20) keeps x1=0, y1=50, x2=640, and y2 is clamped into 50..480, giving 50: an area of
    // zero height.
    g.areaX2 = std::clamp(x2, g.areaX1, g.targetWidth);
    g.areaY2 = std::clamp(y2, g.areaY1, g.targetHeight);
    platform::SyncPipeline();
    return 0;
}

int ResetDrawArea() { return SetDrawArea(0, 0, Gfx().targetWidth, Gfx().targetHeight); }

// Stage -1 sets every stage; 0..kTextureStages-1 sets that one. Any other stage, or an unknown
// mode, returns -1 with nothing changed.
int SetTextureAddressMode(int mode, int stage) {
    if (!platform::IsAddressMode(mode) || stage < -1 || stage >= platform::kTextureStages) return -1;
    for (int s = 0; s < platform::kTextureStages; ++s)
        if (stage == -1 || stage == s) Gfx().address[s] = uint8_t(mode);
    platform::SyncPipeline();
    return 0;
}

// Only filters 0, 1 and 2 are accepted.
int SetTextureFilter(int mode) {
    if (mode < 0 || mode > 2) return -1;
    Gfx().filter = mode;
    platform::SyncPipeline();
    return 0;
}

// Masks rather than clamps, so 256 becomes 0. It is read when a picture without alpha is decoded,
// so it affects only images loaded afterwards.
int SetTransparentColor(int r, int g, int b) {
    Gfx().keyR = r & 255;
    Gfx().keyG = g & 255;
    Gfx().keyB = b & 255;
    return 0;
}

// MakeDrawableImage gives an off-screen image an alpha channel when this flag or its own argument
// asks for one.
int SetDrawableImageAlpha(int enabled) {
    Gfx().drawableAlpha = enabled != 0;
    return 0;
}
