// The pictures of the stage-script enemies and their health bars.
#include <cmath>
#include <cstdio>

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "platform/graphics.h"
#include "stage/enemy.h"
#include "stage/enemy_draw.h"

namespace {

constexpr double kQuarterTurn = static_cast<double>(kPi / 2.0f);
// The snail's gun is drawn 30 pixels back from the body along the heading turned back an eighth of
// a turn.
constexpr double kEighthTurn = static_cast<double>(kPi / 4.0f);

constexpr float kSmallPivot = 24.0f;
constexpr float kSnailPivot = 48.0f;
constexpr float kGunPivotX = 32.0f;
constexpr float kGunPivotY = 64.0f;
constexpr float kGunReach = 30.0f;
// The snail body cycles through three cells, five frames each; frame 12 gives 12 / 5 = 2, cell 2.
// Cell 3 is the glow drawn over it.
constexpr int kSnailBodyCells = 3;
constexpr int kSnailFramesPerCell = 5;
constexpr int kSnailGlowCell = 3;

// The panels are drawn upright with their top-left corner at the centre minus these half sizes, so
// they do not turn with the enemy.
constexpr float kMiddleHalfW = 100.0f;
constexpr float kMiddleHalfH = 75.0f;
constexpr float kBigHalfW = 150.0f;
constexpr float kBigHalfH = 100.0f;
constexpr float kMiddleBarOffset = 0.0f;
constexpr float kBigBarOffset = 30.0f;

void Additive() { SetBlendMode(BLEND_ADD, 255); }

}  // namespace

void DrawEnemyHealthBar(float drawX, float y, int32_t hp, int32_t maxHp, float offset) {
    // maxHp of 0 gives q = 0 rather than a division by zero. With hp 30 of 120, q = 0.25: the text
    // reads "25%", the line runs from 5 to 17 pixels right of the offset (3 + 56 × 0.25), and its
    // hue is 30.
    const float q = maxHp > 0 ? static_cast<float>(hp) / static_cast<float>(maxHp) : 0.0f;
    char text[30];
    // The brackets leave room in the text for the coloured line drawn over it by DrawBox.
    std::snprintf(text, sizeof text, "[      ]%d%%", TruncToInt32(q * 100.0f));
    g_pGameSystem->font.DrawDigitText(TruncToInt32(drawX + offset), TruncToInt32(y + 70.0f), text);
    DrawBox(TruncToInt32(drawX + offset + 5.0f), TruncToInt32(y + 74.0f), TruncToInt32(drawX + offset + 3.0f + 56.0f * q),
            TruncToInt32(y + 75.0f), HsvToColor(120.0f * q, 0.5f, 1.0f), 1);
}

void DrawEnemyPanel(const CEnemyBase& enemy, float drawX, EnemyPanel panel) {
    const ImageHandles& images = g_pGameSystem->images;
    const bool big = panel == EnemyPanel::Big;
    const int* cells = big ? images.enemyBig : images.enemyMiddle;
    // The big panel has three cells and the middle panel two. Cell 0 is drawn normally and the
    // rest additively on top.
    const int cellCount = big ? 3 : 2;
    const int left = TruncToInt32(drawX - (big ? kBigHalfW : kMiddleHalfW));
    const int top = TruncToInt32(enemy.y - (big ? kBigHalfH : kMiddleHalfH));
    DrawImage(left, top, cells[0], 1);
    Additive();
    for (int i = 1; i < cellCount; ++i) DrawImage(left, top, cells[i], 1);
    DrawEnemyHealthBar(drawX, enemy.y, enemy.hp, enemy.maxHp, big ? kBigBarOffset : kMiddleBarOffset);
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
    // The gun's centre is placed from the body's centre using double-precision cos and sin of the
    // turned-back angle.
    const float gunX = static_cast<float>(drawX - kGunReach * std::cos(gunAngle));
    const float gunY = static_cast<float>(y - kGunReach * std::sin(gunAngle));
    DrawImageRotatedPivotF(gunX, gunY, kGunPivotX, kGunPivotY, 1.0, turned, images.fortSnailGun[0], 1);
    Additive();
    DrawImageRotatedPivotF(gunX, gunY, kGunPivotX, kGunPivotY, 1.0, turned, images.fortSnailGun[1], 1);
}

void DrawAphidOrSnail(const CEnemyBase& enemy, float drawX) {
    const ImageHandles& images = g_pGameSystem->images;
    const float y = enemy.y;
    const int32_t frame = enemy.frame;
    const double turned = enemy.angle - kQuarterTurn;
    if (enemy.kind >= 1 && enemy.kind <= 3) {
        const int kind = enemy.kind;
        const int* cells = kind == 1 ? images.aphididae : kind == 2 ? images.aphididaeR : images.aphididaeU;
        DrawImageRotatedPivotF(drawX, y, kSmallPivot, kSmallPivot, 1.0, turned, cells[0], 1);
        Additive();
        // The aphids' middle cell is skipped on every third frame, which makes it flicker.
        if (frame % 3 != 0) DrawImageRotatedPivotF(drawX, y, kSmallPivot, kSmallPivot, 1.0, turned, cells[1], 1);
        DrawImageRotatedPivotF(drawX, y, kSmallPivot, kSmallPivot, 1.0, turned, cells[2], 1);
        return;
    }
    if (enemy.kind == 4) DrawFortSnail(drawX, y, enemy.angle, frame);
}

void CEnemy::Draw(float viewOffset) {
    // Only enemies that are alive and have entered are drawn.
    if (alive != 1 || entered != 1) return;
    DrawEnemyOfKind(*this, viewOffset);
}

// Shared with the tutorial's targets, which look like the stage-1 kinds.
void DrawEnemyOfKind(const CEnemyBase& e, float viewOffset) {
    const float drawX = e.x + viewOffset;
    switch (e.kind) {
        case 1:
        case 2:
        case 3:
        case 4: DrawAphidOrSnail(e, drawX); break;
        case 6:
        case 7:
        case 8: DrawEnemyPanel(e, drawX, EnemyPanel::Middle); break;
        case 9: DrawEnemyPanel(e, drawX, EnemyPanel::Big); break;
        // Unknown kinds set no blend state, so they return without resetting it.
        default: return;
    }
    SetBlendMode(BLEND_NONE, 0);
}
