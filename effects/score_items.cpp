#include "effects/score_items.h"

#include <cstdio>

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "platform/graphics.h"
#include "player/player.h"

namespace {

constexpr int32_t kRiseFrames = 20;
constexpr int32_t kDecayFrom = 40;
constexpr float kDecayPerFrame = 0.001f;
constexpr float kRiseSpeed = 2.0f;
constexpr float kUp = 4.712389f;
constexpr int32_t kCubeCells = 24;
constexpr int32_t kScoreDrawFrames = 80;

}  // namespace

CItem::CItem(float x, float y, float angle, float speed, float value)
    : CEffectBase(0, x, y, angle, 0), value(value), speed(speed), homingSpeed(speed) {}

void CItem::CheckPickup() {
    CGameSystem& game = *g_pGameSystem;
    CPlayer* player = game.player;
    if (!player) return;
    const float dx = x - player->GetX();
    const float dy = y - player->GetY();
    const int32_t r = size + player->hitRadius;
    if (dx * dx + dy * dy >= static_cast<float>(r * r)) return;
    game.score.rate += value;
    alive = 0;
}

bool CItem::Update() {
    CheckPickup();
    if (frame == 0) {
        speed = kRiseSpeed;
        angle = kUp;
    }
    CPlayer* player = g_pGameSystem->player;
    if (frame >= kRiseFrames) {
        speed = homingSpeed;
        if (player) angle = Atan2F(player->GetY() - y, player->GetX() - x);
    }
    if (frame > kDecayFrom) value -= kDecayPerFrame;
    x += CosF(angle) * speed;
    y += SinF(angle) * speed;
    if (value <= 0.0f) return false;
    ++frame;
    return x >= -150.0f && x <= 950.0f && y >= -150.0f && y <= 750.0f && alive == 1;
}

void CItem::Draw(float viewOffset) {
    SetBlendMode(BLEND_ALPHA, g_pGameSystem->options.field[cfg::kItemAlpha]);
    const double scale = frame < kRiseFrames ? frame / static_cast<double>(kRiseFrames) : 1.0;
    DrawImageRotatedF(x + viewOffset, y, scale, angle - kPi / 2, g_pGameSystem->images.cube[frame / 2 % kCubeCells], 1);
    SetBlendMode(BLEND_NONE, 0);
}

CScoreDraw::CScoreDraw(float x, float y, int32_t score) : CEffectBase(1, x, y, 0.0f, kScoreDrawFrames), score(score) {}

void CScoreDraw::Draw(float viewOffset) {
    if (score <= 0) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", score);
    g_pGameSystem->font.DrawDigitText(TruncToInt32(x + viewOffset), TruncToInt32(y), text);
}
