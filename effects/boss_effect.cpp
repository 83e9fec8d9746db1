/*
 * Runs the effects that attach to a boss. CBossEffect serves both the spinning flash and the
 * stage-2 search ring, and picks its path by kind in Update and Draw. C4RovoriGokoh draws four
 * flowers as textured quads turned in 3D. Each holds its boss through a CTaskRef and reads the
 * boss's position or method count every frame. The ring also casts its boss to C2Boss to write
 * shotTrigger and read lastMethodPhase. For a ring, the base lifetime field holds the colour and
 * angle holds the drift direction.
 */
#include "effects/boss_effect.h"

#include <cmath>

#include "bosses/boss_base.h"
#include "bosses/c2_boss.h"
#include "core/game_config.h"
#include "core/game_system.h"
#include "core/math_helpers.h"
#include "platform/platform.h"
#include "player/player.h"

namespace {

constexpr int kFlashBlend = 160;
constexpr float kFlashScale = 3.0f;
constexpr double kRingScale = 0.001953125;  // the picture is 512 pixels across

double DegreesToRadians(int64_t degrees) { return static_cast<double>(degrees) * 3.1415927 / 180.0; }
float Radians(float degrees) { return degrees / 180.0f * 3.1415927f; }

}  // namespace

// --- CBossEffect -------------------------------------------------------------------

CBossEffect::CBossEffect(int32_t kind, CBossBase* owner, int32_t x, int32_t y, float value, int32_t lifetime)
    : CEffectBase(kind, static_cast<float>(x), static_cast<float>(y), 0.0f,
                  kind == kSearchRing ? (lifetime == 0 ? kRed : kBlue) : lifetime),
      size(kind == kSearchRing ? 0.0f : value),
      centreX(static_cast<float>(x)),
      centreY(static_cast<float>(y)),
      owner(owner) {
    // For a ring, value is the drift's start direction in radians; UpdateRing adds the spiral turn
    // to it. Size starts at 0, so the ring grows from nothing.
    if (kind == kSearchRing) angle = value;
}

bool CBossEffect::Update() {
    CBossBase* boss = owner.Get();
    // An effect whose boss has gone ends with it.
    if (!boss) return false;
    if (kind == kSearchRing) return UpdateRing(boss);
    // The flash sits on its boss's current position each frame and ends once frame reaches
    // lifetime.
    x = boss->GetX();
    y = boss->GetY();
    ++frame;
    return frame < lifetime;
}

bool CBossEffect::UpdateRing(CBossBase* boss) {
    const int32_t f = frame;
    // Growing by 10 while size is at most 250 stops at 260: 0, 10, ..., 250, 260.
    if (size <= kRingWidest) size += kRingGrowth;
    // The spiral: the distance from the start point equals the frame number, and the direction
    // turns 2 degrees per frame. At frame 45 the ring is 45 pixels out, a quarter turn past its
    // start direction.
    const float theta = angle + Radians(static_cast<float>(2 * f % 360));
    x = centreX + static_cast<float>(f) * CosF(theta);
    y = centreY + static_cast<float>(f) * SinF(theta);
    // Only a C2Boss receives reports and keeps the ring alive. With any other boss, body is null
    // and the ring ends after its first update.
    auto* body = dynamic_cast<C2Boss*>(boss);
    if (const CPlayer* player = g_pGameSystem->player; player && body && f % kReportEvery == 0) {
        const float dx = player->x - x;
        const float dy = player->y - y;
        // The distance is compared with half the size, which is the drawn radius. The report is
        // the colour code, 1 or 2, written into the boss's shotTrigger.
        if (std::sqrt(dx * dx + dy * dy) < size / 2.0f) body->shotTrigger = RingReport();
    }
    ++frame;
    // The ring ends when its boss has no methods left, or once the boss's lastMethodPhase is
    // anything but 1.
    if (boss->GetMethodRest() == 0) return false;
    return body && body->lastMethodPhase == 1;
}

void CBossEffect::Draw(float viewOffset) {
    const CImageTable& images = g_pGameSystem->images;
    const int px = TruncToInt32(x + viewOffset);
    const int py = TruncToInt32(y);
    if (kind == kSearchRing) {
        SetBlendMode(BLEND_ADD, 255);
        // The lifetime field is unpacked as RGB bytes: kRed gives (255, 85, 85).
        SetDrawBrightness(lifetime >> 16 & 0xff, lifetime >> 8 & 0xff, lifetime & 0xff);
        // Dividing size by 512 maps the 512-pixel picture to size pixels, so at the full 260 the
        // scale is about 0.51. The ring turns 4 degrees per frame.
        DrawImageRotated(px, py, size * kRingScale, DegreesToRadians(4 * frame % 360), images.searchRing, 1);
        SetDrawBrightness(255, 255, 255);
        SetBlendMode(BLEND_NONE, 0);
        return;
    }
    SetBlendMode(BLEND_ADD, kFlashBlend);
    // The spin is computed in 64 bits, so size times the global frame counter is reduced mod 360
    // without passing through a 32-bit product. A size of 5 turns 5 degrees per frame.
    const int64_t spin = static_cast<int64_t>(size) * g_pGameSystem->fps.frameCount % 360;
    // The scale shrinks linearly from 3 to 0 over lifetime; halfway through it is 1.5.
    const double scale = kFlashScale - kFlashScale * static_cast<float>(frame) / static_cast<float>(lifetime);
    DrawImageRotated(px, py, scale, DegreesToRadians(spin), images.effectBoss, 1);
    SetBlendMode(BLEND_NONE, 0);
}

// --- C4RovoriGokoh -----------------------------------------------------------------

namespace {

// Each flower's turns in depth, in degrees per frame: about x, then y, then z.
struct FlowerTurn {
    int x, y, z;
};
constexpr FlowerTurn kFlowerTurns[C4RovoriGokoh::kFlowers] = {
    {-1, 0, 1},
    {-1, 0, -1},
    {2, -1, 1},
    {2, -1, -1},
};

}  // namespace

C4RovoriGokoh::C4RovoriGokoh(CBossBase* owner)
    : CEffectBase(kKind, owner->GetX(), owner->GetY(), 0.0f, kLifetime), owner(owner) {
    for (int32_t k = 0; k < kFlowers; ++k) {
        int w = 0, h = 0;
        // Sizes are kept only when GetImageSize returns 0. Otherwise they stay 0 and that flower's
        // quad collapses to a point.
        if (GetImageSize(FlowerImage(k), &w, &h) == 0) {
            width[k] = w;
            height[k] = h;
        }
    }
}

int C4RovoriGokoh::FlowerImage(int32_t k) {
    const CImageTable& images = g_pGameSystem->images;
    const int flowers[kFlowers] = {images.corolla01, images.flower4, images.flower2, images.flower1};
    // An out-of-range k gives -1.
    return k >= 0 && k < kFlowers ? flowers[k] : -1;
}

bool C4RovoriGokoh::Shows(int32_t k, int32_t frame, int32_t backgroundLevel) {
    // Flower k appears at frame 26k. At frame 60 flowers 0 to 2 may show, but not flower 3, which
    // is due at 78. Flowers 2 and 3 also depend on the background level.
    if (frame < k * kOpenEvery) return false;
    if (k == 2) return backgroundLevel == 0 || backgroundLevel == 1;
    if (k == 3) return backgroundLevel == 0;
    return true;
}

bool C4RovoriGokoh::Update() {
    CBossBase* boss = owner.Get();
    // While not fading, the halo follows its boss; during the fade it stays at its last position.
    if (fadeCount == 0) {
        if (boss) {
            x = boss->GetX();
            y = boss->GetY();
        }
        for (int32_t k = 0; k < kFlowers; ++k) {
            const int32_t start = k * kOpenEvery;
            // Each flower opens over 10 frames from its start, and before that its scale stays 0.
            // Flower 1 at frame 31 has scale (31 - 26) / 10 = 0.5.
            if (frame > start + kOpenFrames) {
                scale[k] = 1.0f;
            } else if (frame >= start) {
                scale[k] = static_cast<float>(frame - start) / static_cast<float>(kOpenFrames);
            }
        }
    } else {
        // During the fade all flowers share the scale (90 - fadeCount) / 90, starting at 89/90.
        // The effect ends on the update where fadeCount becomes 90.
        for (float& s : scale) s = static_cast<float>(kFadeFrames - fadeCount) / static_cast<float>(kFadeFrames);
        if (++fadeCount == kFadeFrames) return false;
    }
    ++frame;
    // A boss that has gone counts as one whose method has ended.
    if (frame < lifetime && boss && boss->GetMethodRest() == kHaloMethod) return true;
    // The first frame that fails the test only starts the fade and still returns true.
    if (fadeCount == 0) fadeCount = 1;
    return true;
}

void C4RovoriGokoh::Draw(float viewOffset) {
    // The background level is read on every draw, so changing it takes effect at once.
    const int32_t level = g_pGameSystem->options.field[cfg::kBackgroundLevel];
    SetBlendMode(BLEND_ADD, 200);
    for (int32_t k = 0; k < kFlowers; ++k) {
        if (!Shows(k, frame, level)) continue;
        const FlowerTurn& turn = kFlowerTurns[k];
        const float f = static_cast<float>(frame);
        // The rotation is about x, then y, then z, each angle being that flower's rate times
        // frame. Flower 2 at frame 90 turns 180, -90 and 90 degrees.
        Matrix4 rotation = MakeRotationMatrixX(Radians(turn.x * f));
        rotation = MultiplyMatrix(rotation, MakeRotationMatrixY(Radians(turn.y * f)));
        rotation = MultiplyMatrix(rotation, MakeRotationMatrixZ(Radians(turn.z * f)));
        Vertex2D v[4];
        // Corners go in strip order (0,0), (1,0), (0,1), (1,1) of the texture. They are centred by
        // subtracting 0.5 and scaled to the flower's size times its open scale. Only the turned x
        // and y are used, so depth is dropped.
        for (int i = 0; i < 4; ++i) {
            const float u = static_cast<float>(i % 2);
            const float w = static_cast<float>(i / 2);
            const Vector3 local{(u - 0.5f) * static_cast<float>(width[k]) * scale[k],
                                (w - 0.5f) * static_cast<float>(height[k]) * scale[k], 0.0f};
            const Vector3 turned = TransformVector(local, rotation);
            v[i] = Vertex2D{turned.x + x + viewOffset, turned.y + y, 0.0f, 1.0f, ColorBytes{255, 255, 255, 255}, u, w};
        }
        DrawPrimitive2D(v, 4, PRIM_TRIANGLE_STRIP, FlowerImage(k), 1);
    }
    SetBlendMode(BLEND_NONE, 0);
}
