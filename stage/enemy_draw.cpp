// The pictures of the stage-script enemies and their health bars.
#include <cmath>
#include <cstdio>

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "platform/graphics.h"
#include "stage/enemy.h"

namespace {

constexpr double kQuarterTurn = static_cast<double>(kPi / 2.0f);
constexpr double kEighthTurn = static_cast<double>(kPi / 4.0f);

constexpr float kSmallPivot = 24.0f;
constexpr float kSnailPivot = 48.0f;
constexpr float kGunPivotX = 32.0f;
constexpr float kGunPivotY = 64.0f;
constexpr float kGunReach = 30.0f;
constexpr int kSnailBodyCells = 3;
constexpr int kSnailFramesPerCell = 5;
constexpr int kSnailGlowCell = 3;

constexpr float kMiddleHalfW = 100.0f;
constexpr float kMiddleHalfH = 75.0f;
constexpr float kBigHalfW = 150.0f;
constexpr float kBigHalfH = 100.0f;
constexpr float kMiddleBarOffset = 0.0f;
constexpr float kBigBarOffset = 30.0f;

void Additive() { SetBlendMode(BLEND_ADD, 255); }

}  // namespace

void DrawEnemyHealthGauge(float drawX, float y, int32_t hp, int32_t maxHp) {
    const float q = maxHp > 0 ? static_cast<float>(hp) / static_cast<float>(maxHp) : 0.0f;
    char text[30];
    std::snprintf(text, sizeof text, "[      ]%d%%", TruncToInt32(q * 100.0f));
    g_pGameSystem->font.DrawDigitText(TruncToInt32(drawX), TruncToInt32(y + 70.0f), text);
    DrawBox(TruncToInt32(drawX + 5.0f), TruncToInt32(y + 74.0f), TruncToInt32(drawX + 3.0f + 56.0f * q),
            TruncToInt32(y + 75.0f), HsvToColor(120.0f * q, 0.5f, 1.0f), 1);
}

void DrawFortSnail(float drawX, float y, float angle, int32_t frame) {
    const ImageHandles& images = g_pGameSystem->images;
    const double turned = angle - kQuarterTurn;
    const int body = frame / kSnailFramesPerCell % kSnailBodyCells;
    DrawImageRotatedPivotF(drawX, y, kSnailPivot, kSnailPivot, 1.0, turned, images.fortSnail[body], 1);
    Additive();
    DrawImageRotatedPivotF(drawX, y, kSnailPivot, kSnailPivot, 1.0, turned, images.fortSnail[kSnailGlowCell], 1);
    SetBlendMode(BLEND_NONE, 0);
    const double gunAngle = angle - kEighthTurn;
    const float gunX = static_cast<float>(drawX - kGunReach * std::cos(gunAngle));
    const float gunY = static_cast<float>(y - kGunReach * std::sin(gunAngle));
    DrawImageRotatedPivotF(gunX, gunY, kGunPivotX, kGunPivotY, 1.0, turned, images.fortSnailGun[0], 1);
    Additive();
    DrawImageRotatedPivotF(gunX, gunY, kGunPivotX, kGunPivotY, 1.0, turned, images.fortSnailGun[1], 1);
}

void CEnemy::DrawHealthBar(float drawX, float offset) { DrawEnemyHealthGauge(drawX + offset, y, hp, maxHp); }

void CEnemy::DrawPanel(float drawX, const int* cells, int cellCount, float halfW, float halfH, float barOffset) {
    const int left = TruncToInt32(drawX - halfW);
    const int top = TruncToInt32(y - halfH);
    DrawImage(left, top, cells[0], 1);
    Additive();
    for (int i = 1; i < cellCount; ++i) DrawImage(left, top, cells[i], 1);
    DrawHealthBar(drawX, barOffset);
}

void CEnemy::Draw(float viewOffset) {
    if (alive != 1 || entered != 1) return;
    const ImageHandles& images = g_pGameSystem->images;
    const float drawX = x + viewOffset;
    const double turned = angle - kQuarterTurn;
    switch (kind) {
        case 1:
        case 2:
        case 3: {
            const int* cells = kind == 1 ? images.aphididae : kind == 2 ? images.aphididaeR : images.aphididaeU;
            DrawImageRotatedPivotF(drawX, y, kSmallPivot, kSmallPivot, 1.0, turned, cells[0], 1);
            Additive();
            if (frame % 3 != 0) DrawImageRotatedPivotF(drawX, y, kSmallPivot, kSmallPivot, 1.0, turned, cells[1], 1);
            DrawImageRotatedPivotF(drawX, y, kSmallPivot, kSmallPivot, 1.0, turned, cells[2], 1);
            break;
        }
        case 4: DrawFortSnail(drawX, y, angle, frame); break;
        case 6:
        case 7:
        case 8: DrawPanel(drawX, images.enemyMiddle, 2, kMiddleHalfW, kMiddleHalfH, kMiddleBarOffset); break;
        case 9: DrawPanel(drawX, images.enemyBig, 3, kBigHalfW, kBigHalfH, kBigBarOffset); break;
        default: return;
    }
    SetBlendMode(BLEND_NONE, 0);
}
