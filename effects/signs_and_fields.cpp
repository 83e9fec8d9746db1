/*
 * Draws the caution sign, the prognosis rings that follow the player, and a fading after-image of
 * a posed figure. CCaution scales its sign to its size, and during its last 10 frames its blend
 * parameter changes. CPredictEffect moves to the player every frame and runs while the player
 * carries the prognosis flag; after that it spends kEndFrames growing and fading before it ends.
 * CEliminatorAfterImage redraws a body and two mirrored arms from offsets and angles stored at
 * construction, fading over its lifetime.
 */
#include "effects/signs_and_fields.h"

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "platform/graphics.h"
#include "player/player.h"

namespace {

constexpr float kCautionWidth = 300.0f;
constexpr float kCautionPivot = 150.0f;
constexpr int32_t kCautionFadeFrames = 10;
constexpr int32_t kFieldOpenFrames = 10;
constexpr float kDegree = 3.1415927f / 180.0f;
constexpr double kQuarterTurn = 3.1415927 / 2.0;

ImageHandles& Images() { return g_pGameSystem->images; }

}  // namespace

// --- CCaution ----------------------------------------------------------------------

CCaution::CCaution(float x, float y, float angle, int32_t lifetime, int32_t size, uint8_t inverted)
    : CEffectBase(kKind, x, y, angle, lifetime), size(size), inverted(inverted) {}

void CCaution::Draw(float viewOffset) {
    const bool fading = frame >= lifetime - kCautionFadeFrames;
    // Over the last 10 frames the parameter runs from 0 at lifetime-10 to 229 at lifetime-1;
    // outside that window it is 255.
    const int param = fading ? (frame - lifetime + kCautionFadeFrames) * 255 / kCautionFadeFrames : 255;
    // Before its last frames the plain sign sets no blend mode: it is drawn
    // with the mode in force and leaves it so. That is its look.
    const bool ownsBlend = inverted || fading;
    if (inverted) {
        SetBlendMode(BLEND_INVERT_ALPHA, param);
    } else if (fading) {
        SetBlendMode(BLEND_ALPHA, param);
    }
    // A size of 150 draws the sign at half scale, turned about the centre of the image.
    DrawImageRotatedPivotF(x + viewOffset, y, kCautionPivot, kCautionPivot, size / kCautionWidth, angle,
                           Images().caution, 1);
    if (ownsBlend) SetBlendMode(BLEND_NONE, 0);
}

// --- CPredictEffect ----------------------------------------------------------------

CPredictEffect::CPredictEffect() : CEffectBase(kKind, 0.0f, 0.0f, 0.0f, LifetimeOf(kKind)) {}

bool CPredictEffect::Update() {
    CPlayer* player = g_pGameSystem->player;
    if (player) {
        x = player->GetX();
        y = player->GetY();
    }
    ++frame;
    // Without a player the method is over too.
    if (!ending && (!player || (player->GetFlags() & player_flags::kPrognosis) == 0)) ending = 1;
    if (ending && ++endCount >= kEndFrames) return false;
    return true;
}

void CPredictEffect::Draw(float viewOffset) {
    CPlayer* player = g_pGameSystem->player;
    // While the player's objectKind is PLAYER_KIND_FORM nothing is drawn.
    if (player && player->objectKind == PLAYER_KIND_FORM) return;
    double scale = 1.0;
    if (endCount > 0) {
        // Halfway through the ending the alpha is 127 and the scale is 1.5, so the rings grow to
        // double size as they vanish.
        SetBlendMode(BLEND_ALPHA, static_cast<int>((1.0f - endCount / static_cast<float>(kEndFrames)) * 255.0f));
        scale = 1.0 + endCount / static_cast<double>(kEndFrames);
    }
    // The opening scale wins over the ending one, and frame 5 gives 0.5.
    if (frame < kFieldOpenFrames) scale = frame / static_cast<double>(kFieldOpenFrames);
    const int X = TruncToInt32(x + viewOffset);
    const int Y = TruncToInt32(y);
    // While running the rings take the blend mode in force and leave it so.
    DrawImageRotated(X, Y, scale, 0.0, Images().dPrognosis[0], 1);
    // The first ring stays still, the second turns back 1° a frame and the third turns forward 2°
    // a frame.
    DrawImageRotated(X, Y, scale, -frame * kDegree, Images().dPrognosis[1], 1);
    DrawImageRotated(X, Y, scale, 2.0f * frame * kDegree, Images().dPrognosis[2], 1);
    if (endCount > 0) SetBlendMode(BLEND_NONE, 0);
}

// --- CEliminatorAfterImage ---------------------------------------------------------

CEliminatorAfterImage::CEliminatorAfterImage(float x, float y, float a, float b, float theta1, float theta2,
                                             float theta3, float p, float q, float r, float s, float t, float u)
    : CEffectBase(0, x, y, 0.0f, kLifetime),
      a(a),
      b(b),
      theta1(theta1),
      theta2(theta2),
      theta3(theta3),
      p(p),
      q(q),
      r(r),
      s(s),
      t(t),
      u(u) {}

void CEliminatorAfterImage::Draw(float viewOffset) {
    ImageHandles& im = Images();
    const float X = x + viewOffset;
    auto centred = [](float px, float py, int image, int flip = 0) {
        DrawImageRotated(TruncToInt32(px), TruncToInt32(py), 1.0, 0.0, image, 1, flip);
    };
    auto pivot = [](float px, float py, int cx, int cy, double turn, int image, int flip = 0) {
        DrawImageRotatedPivot(TruncToInt32(px), TruncToInt32(py), cx, cy, 1.0, turn, image, 1, flip);
    };
    // The alpha is 127 halfway through the lifetime.
    SetBlendMode(BLEND_ALPHA, (lifetime - frame) * 255 / lifetime);
    // Parts are drawn back to front, so the body image drawn last lies over the arms.
    centred(X, y - 42.0f, im.bttm[0]);
    centred(X, y - 42.0f, im.bttm[1]);
    // The left arm, then the right one mirrored.
    centred(X - a + 21.0f, y + b - 120.0f, im.setsuzokuTe[1]);
    pivot(X - a + 21.0f, y + b - 35.0f, 60, 105, 0.0, im.ude[0]);
    centred(X - a, y + b, im.kata[0]);
    pivot(X - a - p, y + b + q, 12, 2, -theta1 - kQuarterTurn, im.setsuzokuTe[0]);
    pivot(X - a - r, y + b + s, 74, 44, -theta2 - kQuarterTurn, im.setsuzoku1[0]);
    pivot(X - a - t, y + b + u, 96, 264, -theta3 - kQuarterTurn, im.ptl[0]);
    // The right arm adds its offsets where the left one subtracts them, and its flipped images
    // take their own pivot x values.
    centred(X + a - 21.0f, y + b - 120.0f, im.setsuzokuTe[1], 1);
    pivot(X + a - 21.0f, y + b - 35.0f, 50, 105, 0.0, im.ude[0], 1);
    centred(X + a, y + b, im.kata[0], 1);
    pivot(X + a + p, y + b + q, 12, 2, theta1 - kQuarterTurn, im.setsuzokuTe[0]);
    pivot(X + a + r, y + b + s, 46, 44, theta2 - kQuarterTurn, im.setsuzoku1[0], 1);
    pivot(X + a + t, y + b + u, 64, 264, theta3 + kQuarterTurn, im.ptl[0], 1);
    centred(X, y, im.characterC[0]);
    SetBlendMode(BLEND_NONE, 0);
}
