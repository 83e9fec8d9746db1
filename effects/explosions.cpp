/*
 * Runs the blast kinds 1000 to 1007 and the spinning ray. CExplode takes its lifetime from
 * LifetimeOf. Each frame it moves by its velocity and then adds its acceleration, except for kind
 * 1007. That kind keeps its world position in vx and vy and recomputes its screen position from
 * the stage-3 camera. Draw steps through an animation strip chosen by kind. CExplode_Ray turns by
 * spin each frame and fades for 60 frames.
 */
#include "effects/explosions.h"

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "effects/particles.h"
#include "platform/graphics.h"
#include "platform/system.h"

namespace {

constexpr int32_t kWreck = 1007;
constexpr float kDegree = 3.1415927f / 180.0f;
constexpr int kRayAlpha = 255;
constexpr float kRayLength = 1000.0f;
constexpr float kRayWidth = 0.0523599f;  // 3 degrees

ImageHandles& Images() { return g_pGameSystem->images; }

}  // namespace

// Kind 1007 lives 9999 frames unless Update ends it early at frame 1000.
int32_t CExplode::LifetimeOf(int32_t kind) {
    switch (kind) {
        case 1003:
        case 1004: return 24;
        case 1005: return 30;
        case 1006: return 60;
        case kWreck: return 9999;
        default: return 12;  // 1000 to 1002
    }
}

// For kind 1007 the velocity fields hold the start position instead of a velocity. The
// acceleration is still computed but that kind never reads it.
CExplode::CExplode(int32_t kind, float x, float y, float angle, float speed, float acceleration)
    : CEffectBase(kind, x, y, angle, LifetimeOf(kind)),
      vx(kind == kWreck ? x : CosF(angle) * speed),
      vy(kind == kWreck ? y : SinF(angle) * speed),
      ax(CosF(angle) * acceleration),
      ay(SinF(angle) * acceleration) {}

bool CExplode::Update() {
    if (kind != kWreck) {
        x += vx;
        y += vy;
        // The velocity changes after the move, so the first frame moves by the start velocity
        // alone. With speed 2, acceleration 0.5 and angle 0, x moves 2, then 2.5, then 3.
        vx += ax;
        vy += ay;
        return ++frame < lifetime;
    }
    float cx, cy;
    GetStage3Camera(&cx, &cy);
    // The truncated world position, minus the camera, plus (400, 300) places the camera at the
    // screen centre.
    x = static_cast<float>(TruncToInt32(vx)) - cx + 400.0f;
    y = static_cast<float>(TruncToInt32(vy)) - cy + 300.0f;
    // Every 25 frames, starting at frame 0, leaves smoke at the world position, heading 250
    // degrees plus a random offset.
    if (frame % 25 == 0) new CSmoke(vx, vy, 1.0f, static_cast<float>(250 + GetRandom(40)) * kDegree);
    // A wreck that has scrolled away by its frame 1000 is done.
    if (frame == 1000 && (x <= 0.0f || x >= 800.0f || y <= 0.0f || y >= 600.0f)) return false;
    return ++frame < lifetime;
}

void CExplode::Draw(float viewOffset) {
    const int32_t f = frame;
    const float X = x + viewOffset;
    ImageHandles& im = Images();
    switch (kind) {
        case 1000:
            SetBlendMode(BLEND_ALPHA, 150);
            // Steps through 6 cells, 2 frames each.
            DrawImageF(X - 32.0f, y - 32.0f, im.explosion[f / 2 % 6], 1);
            break;
        case 1001:
            SetBlendMode(BLEND_ALPHA, 150);
            DrawImageF(X - 64.0f, y - 64.0f, im.explosion2[f / 2 % 6], 1);
            break;
        case 1002:
            SetBlendMode(BLEND_ALPHA, 150);
            DrawImageRotatedF(X, y, 3.0, 0.0, im.explosion2[f / 2 % 6], 1);
            break;
        case 1003:
            SetBlendMode(BLEND_ALPHA, 255);
            DrawImageF(X - 16.0f, y - 16.0f, im.bakuhatsuParticle[1 + f / 2 % 12], 1);
            break;
        case 1004:
            SetBlendMode(BLEND_ALPHA, 255);
            DrawImageF(X - 32.0f, y - 32.0f, im.bakuhatsuParticle[13 + f / 2 % 12], 1);
            break;
        case 1005:
            SetBlendMode(BLEND_ALPHA, 255);
            DrawImageRotated(TruncToInt32(X), TruncToInt32(y), 0.4 - 0.01 * f, 0.0, im.bakuhatsuParticle[25], 1);
            break;
        case 1006:
            SetBlendMode(BLEND_ALPHA, 255 - 20 * f);
            // The ring grows by 0.08 scale and loses 20 alpha per frame.
            DrawImageRotated(TruncToInt32(X), TruncToInt32(y), 0.01 + 0.08 * f, 0.0, im.bakuhatsuRing, 1);
            break;
        case kWreck:
            // No blend mode of its own: the wreck's flame takes the one the
            // previous draw left. That is its look.
            DrawImageRotated(TruncToInt32(X), TruncToInt32(y), 1.0, 0.0, im.trace[f / 3 % 3], 1);
            return;
        default: return;
    }
    SetBlendMode(BLEND_NONE, 0);
}

CExplode_Ray::CExplode_Ray(float x, float y, float angle, float spin)
    : CEffectBase(kKind, x, y, angle, kLifetime), spin(spin) {}

bool CExplode_Ray::Update() {
    ++frame;
    angle += spin;
    return frame < kLifetime;
}

void CExplode_Ray::Draw(float viewOffset) {
    const int X = TruncToInt32(x + viewOffset);
    const int Y = TruncToInt32(y);
    const float a = angle;
    // Alpha starts at 255 and falls 4 per frame, reaching 19 at frame 59.
    SetBlendMode(BLEND_ALPHA, kRayAlpha - 4 * frame);
    // The quad's corners are the point, the far end along a, the far end along a minus kRayWidth,
    // and the point again, which makes a thin wedge.
    DrawImageQuad(X, Y, TruncToInt32(X + kRayLength * CosF(a)), TruncToInt32(y + kRayLength * SinF(a)),
                  TruncToInt32(X + kRayLength * CosF(a - kRayWidth)), TruncToInt32(y + kRayLength * SinF(a - kRayWidth)),
                  X, Y, Images().bakuhatsuParticle[0], 1);
    SetBlendMode(BLEND_NONE, 0);
}
