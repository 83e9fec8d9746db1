// The enemy level-up banner's animation and drawing: a dark band opens, the
// headline, caption and level panel grow in with glowing echoes and pulses,
// shards spray from them, and after 100 frames the pieces fly apart while
// the band opens up.
#include <algorithm>
#include <cmath>

#include "backgrounds/stage4_overlays.h"
#include "effects/overlay_draw.h"
#include "platform/graphics.h"
#include "platform/system.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kShardShrink = 0.0010000000474974513;
constexpr double kShardGrow = 0.10000000149011612;
constexpr float kFallFactor = 0.05000000074505806f;
constexpr int32_t kFreeShardFrames = 20;
constexpr int32_t kGrowFrames = 10;
constexpr int32_t kEchoFrames = 80;
constexpr int kBandAlpha = 120;
constexpr int kBarAlpha = 200;

float Rand(int n) { return static_cast<float>(GetRandom(n)); }

void DrawAt(const float (&pos)[3], double scale, int32_t image) {
    overlay::DrawCentred(static_cast<int>(pos[0]), static_cast<int>(pos[1]), scale, 0.0, image);
}

}  // namespace

// --- shards ----------------------------------------------------------------------------

void ShardRecord::Reset() {
    angle = 0.0f;
    frame = 0;
    alpha = 255;
    scale = 0.10000000149011612;
    if (freePlacement) {
        x = Rand(400) + 200.0f;
        y = Rand(400) + 100.0f;
        speed = Rand(6) + 1.0f;
        direction = Rand(360);
        spin = Rand(10);
        fallFactor = 0.0f;
    } else {
        speed = Rand(6) + 1.0f;
        spin = Rand(10);
        fallFactor = kFallFactor;
    }
}

void ShardRecord::Step() {
    const double d = direction * kPi / 180.0;
    x += static_cast<float>(std::cos(d) * speed);
    y += static_cast<float>(std::sin(d) * speed);
    angle += spin;
    if (grow) {
        scale += kShardGrow;
        alpha -= 6;
    } else {
        scale = std::max(scale - kShardShrink, 0.0);
        alpha -= 2;
    }
    if (!freePlacement) {
        // Falls ever faster. A shrinking shard stays at nothing rather than
        // growing again mirrored.
        y += static_cast<float>(frame) * fallFactor;
        alpha -= 2;
        scale = std::max(scale - kShardShrink, 0.0);
    }
    ++frame;
}

// --- the banner --------------------------------------------------------------------------

void CEnemyLevelUpDisplay::EmitShards() {
    const int32_t f = frame;
    if (f > kHoldFrames) {
        // One shard a frame from the flying pieces: the headline's to the
        // left, the caption's to the right, the panel's upward.
        const float* anchor = panelPos;
        float direction = Rand(60) - 30.0f - 90.0f;
        if (f % 3 == 0) {
            anchor = headlinePos;
            direction = Rand(60) - 30.0f + 180.0f;
        } else if (f % 2 == 0) {
            anchor = captionPos;
            direction = Rand(60) - 30.0f;
        }
        ShardRecord shard(false);
        shard.direction = direction;
        shard.x = anchor[0] + Rand(60) - 30.0f;
        shard.y = anchor[1] + Rand(40) - 20.0f;
        shard.image = shardImage;
        shards.push_back(shard);
    }
    if (f > 0 && f <= kFreeShardFrames) {
        ShardRecord shard;
        shard.grow = f % 5 == 0;
        shard.image = shardImage;
        shards.push_back(shard);
    }
}

void CEnemyLevelUpDisplay::Update() {
    if (!active) return;
    const int32_t f = frame;
    if (f > 0 && f <= kGrowFrames) growScale += 0.1f;
    if (f > 0 && f <= kEchoFrames) {
        echoScale += 0.15f;
        echoAlpha -= 4;
    }
    EmitShards();
    for (ShardRecord& shard : shards) shard.Step();
    std::erase_if(shards, [](const ShardRecord& s) { return s.alpha <= 0; });
    // A five-frame pulse.
    pulseScale += 0.05f;
    pulseAlpha -= 52;
    if (pulseAlpha <= 0) {
        pulseScale = 1.0f;
        pulseAlpha = 255;
    }
    if (f > kHoldFrames) {
        // The top pieces fly out sideways and the panel downward, faster
        // every frame.
        alpha -= 2;
        const float t = static_cast<float>(3 * f - 300);
        headlinePos[0] += t;
        captionPos[0] -= t;
        panelPos[1] += t;
    }
    ++frame;
}

void CEnemyLevelUpDisplay::DrawPieces(double scale) const {
    DrawAt(headlinePos, scale, headline);
    DrawAt(captionPos, scale, caption);
    DrawAt(panelPos, scale, levelPanels[panelIndex]);
}

void CEnemyLevelUpDisplay::Draw() const {
    if (!active) return;
    const int32_t f = frame;
    const unsigned black = GetColorValue(0, 0, 0);
    // The dark band, opening up once the pieces fly.
    if (f < kHoldFrames) {
        SetBlendMode(BLEND_ALPHA, kBandAlpha);
        DrawBox(0, 100, overlay::kScreenW, 500, black, 1);
    } else if (f > kHoldFrames) {
        SetBlendMode(BLEND_ALPHA, (160 - f) * 2);
        DrawBox(0, (150 - f) * 2, overlay::kScreenW, 300 + 2 * f, black, 1);
    }
    SetBlendMode(BLEND_ALPHA, alpha);
    DrawPieces(growScale);
    for (int k = 0; k < 3; ++k) {
        SetBlendMode(BLEND_ADD, pulseAlpha - 30 * k);
        DrawPieces(pulseScale);
    }
    for (int k = 0; k < 4; ++k) {
        SetBlendMode(BLEND_ADD, echoAlpha - 50 * k);
        DrawPieces(echoScale + k / 2);
    }
    for (const ShardRecord& shard : shards) {
        SetBlendMode(BLEND_ADD, shard.alpha);
        overlay::DrawCentred(static_cast<int>(shard.x), static_cast<int>(shard.y), shard.scale,
                             shard.angle * kPi / 180.0, shard.image);
    }
    // The bars above and below flicker between dark and light; the blend
    // mode is left set.
    if (f == kHoldFrames) return;
    SetBlendMode(f % 3 != 0 ? BLEND_SUB : BLEND_ADD, kBarAlpha);
    const int top = f < kHoldFrames ? 110 : 710 - 6 * f;
    const int bottom = f < kHoldFrames ? 490 : 6 * f - 110;
    overlay::DrawCentred(400, top, 1.0, 0.0, bar);
    overlay::DrawCentred(400, bottom, 1.0, 0.0, bar);
}
