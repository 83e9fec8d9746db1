/*
 * Draws warning lines as a chain of sprites from a muzzle offset on an owner, waved sideways by a
 * sine of shrinking width. The base class keeps the shared timing: a fade-in over the lifetime, a
 * blue tint in its last 20 frames and a 10-frame fade-out. Each subclass's Update moves the muzzle
 * with its owner and sets the wave width before calling AgeLine. Its ShowsPoint decides which
 * sprites of the chain are drawn.
 */
#include "effects/laser_preview.h"

#include <algorithm>
#include <cmath>

#include "bosses/boss_base.h"
#include "core/game_system.h"
#include "core/math_helpers.h"
#include "platform/graphics.h"
#include "platform/sound.h"
#include "stage/enemy_base.h"

namespace {

constexpr double kDegree = 3.1415927 / 180.0;
constexpr float kQuarterTurn = 1.5707963705062866f;
constexpr int kSeLockOn = 12;  // "music/se/rockon2.wav"
constexpr int32_t kFadeFrames = 10;
constexpr int32_t kBlueFrames = 20;
constexpr float kSpacing = 25.0f;

}  // namespace

CLaserPreviewBase::CLaserPreviewBase(int32_t kind, float x, float y, float dx, float dy, float angle, float width,
                                     int32_t count, int32_t lifetime, float phase)
    : CEffect2Base(kind, 0, x, y, angle, lifetime), dx(dx), dy(dy), waveWidth(width), count(count), phase(phase) {}

bool CLaserPreviewBase::AgeLine() {
    ++frame;
    // With a lifetime of 60, the line lives through frame 70, ten frames past its lifetime.
    return frame <= lifetime + kFadeFrames;
}

void CLaserPreviewBase::Draw(float viewOffset) {
    ImageHandles& images = g_pGameSystem->images;
    const float sx = x + viewOffset;
    // The sign keeps whatever blend mode the previous draw left.
    DrawImageRotatedF(sx, y, 2.0, frame * kDegree, images.laserPredict[frame / 3 % 8], 1);
    if (lifetime <= 0) return;
    // The alpha rises during the lifetime and falls in the fade. With a lifetime of 60, frame 30
    // gives 127, frame 60 gives 255, frame 65 gives 127 and frame 70 gives 0.
    const int alpha = frame < lifetime ? frame * 255 / lifetime : (lifetime - frame + kFadeFrames) * 255 / kFadeFrames;
    SetBlendMode(BLEND_ADD, alpha);
    const bool blue = frame >= lifetime - kBlueFrames;
    if (blue) {
        // Negative in the fading frames: the brightness clamps to pure blue.
        const int v = (lifetime - frame) * 255 / kBlueFrames;
        SetDrawBrightness(v, v, 255);
    }
    // Sprite i sits 25·i pixels along the angle, pushed sideways by w along the perpendicular.
    const float c = CosF(angle);
    const float s = SinF(angle);
    const float nc = CosF(angle + kQuarterTurn);
    const float ns = SinF(angle + kQuarterTurn);
    // Shared across the whole chain, so a subclass can tell when the chain has come onto the
    // screen.
    bool entered = false;
    for (int i = 0; i < count; ++i) {
        // The wave advances 20 degrees per sprite, so it repeats every 18 sprites; phase shifts
        // where it starts.
        const float w = static_cast<float>(std::sin(20.0 * i * kDegree + phase)) * waveWidth;
        const int px = TruncToInt32(sx + c * kSpacing * i + nc * w);
        const int py = TruncToInt32(y + s * kSpacing * i + ns * w);
        bool stop = false;
        const bool show = ShowsPoint(px, py, entered, stop);
        if (stop) break;
        if (show) DrawImageRotated(px, py, 1.0, angle - kQuarterTurn, images.laserNotice, 1);
    }
    SetBlendMode(BLEND_NONE, 255);
    // The brightness is reset only on frames that changed it.
    if (blue) SetDrawBrightness(255, 255, 255);
}

// --- CLaserPreview2E ----------------------------------------------------------------

CLaserPreview2E::CLaserPreview2E(CEnemyBase* owner, float dx, float dy, float angle, float width, int32_t count,
                                 int32_t lifetime, float phase)
    : CLaserPreviewBase(kKind, owner->GetX() + dx, owner->GetY() + dy, dx, dy, angle, width, count, lifetime, phase),
      owner(owner),
      fullWidth(width) {}

bool CLaserPreview2E::Update() {
    CEnemyBase* enemy = owner.Get();
    // The line vanishes at once, without its fade, when the owner is gone or dead.
    if (!enemy || enemy->hp <= 0 || enemy->alive == 0) return false;
    // The width falls linearly from fullWidth at frame 0 to nothing at frame narrowing. With a
    // lifetime of 60 and a width of 30, frame 20 gives 15. A lifetime of 20 or less keeps the line
    // straight from the start.
    const int32_t narrowing = lifetime - kBlueFrames;
    waveWidth = frame <= narrowing && narrowing > 0
                    ? (1.0f - static_cast<float>(frame) / static_cast<float>(narrowing)) * fullWidth
                    : 0.0f;
    x = enemy->GetX() + dx;
    y = enemy->GetY() + dy;
    return AgeLine();
}

// Sprites before the chain reaches the screen are drawn, so it can start off screen. Once a point
// has been on screen, the first point off it ends the chain. A point at x = 800 is drawn but does
// not count as entering.
bool CLaserPreview2E::ShowsPoint(int px, int py, bool& entered, bool& stop) const {
    const bool outside = px < 0 || px > 800 || py < 0 || py > 600;
    if (outside && entered) {
        stop = true;
        return false;
    }
    if (px >= 0 && px < 800 && py >= 0 && py <= 600) entered = true;
    return true;
}

// --- CLaserPreview2B ----------------------------------------------------------------

CLaserPreview2B::CLaserPreview2B(CBossBase* owner, float dx, float dy, float angle, float width, float shrink,
                                 int32_t count, int32_t lifetime, float phase, bool followAngle, float angleOffset)
    : CLaserPreviewBase(kKind, owner->GetX() + dx, owner->GetY() + dy, dx, dy, angle, width, count, lifetime, phase),
      owner(owner),
      shrink(shrink),
      followAngle(followAngle),
      angleOffset(angleOffset) {}

bool CLaserPreview2B::Update() {
    // AgeLine raises frame after this, so only the first update can play the sound.
    if (frame == 0) {
        CSeTable& se = g_pGameSystem->se;
        // One warning at a time, however many lines start together.
        if (!se.mute && IsSoundPlaying(se.Handle(kSeLockOn)) != 1) se.Play(kSeLockOn);
    }
    CBossBase* boss = owner.Get();
    if (!boss || boss->hp <= 0 || boss->alive == 0) return false;
    if (followAngle) angle = boss->GetAngle() + angleOffset;
    // The width never goes below zero; 40 pixels with a shrink of 2 is straight after 20 updates.
    waveWidth = std::max(waveWidth - shrink, 0.0f);
    x = boss->GetX() + dx;
    y = boss->GetY() + dy;
    return AgeLine();
}

// Only points strictly inside the screen are drawn. The chain never stops early, and the flags are
// ignored.
bool CLaserPreview2B::ShowsPoint(int px, int py, bool&, bool&) const { return px > 0 && px < 800 && py > 0 && py < 600; }
