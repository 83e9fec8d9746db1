/*
 * Runs the score cubes and the two pop-ups that live on the effect pool. Each frame an item first
 * tests whether the current player touches it. A pickup raises the game's score rate, spawns a
 * CRateDraw showing the gain and plays the item sound. After that test the item rises, then homes
 * on the player, and its value wears away until it ends. CScoreDraw counts its number up from 0
 * and draws it digit by digit in the large bitmap font, while CRateDraw rises and fades as it
 * prints the gain. Every Draw here sets its own blend mode and puts back BLEND_NONE afterwards.
 */
#include "effects/score_items.h"

#include <cstdio>

#include "core/bitmap_font_layout.h"
#include "core/game_config.h"
#include "core/game_system.h"
#include "core/math_helpers.h"
#include "platform/graphics.h"
#include "player/player.h"

namespace {

constexpr float kRiseSpeed = 2.0f;
constexpr float kUp = 4.712389f;  // 3π/2
constexpr int32_t kDecayAfter = 40;
constexpr float kDecayPerFrame = 0.001f;
constexpr float kShieldShare = 0.1f;
constexpr int kItemSound = 11;  // "music/se/item.wav"
constexpr int kCubeCells = 24;
constexpr float kCubePivot = 40.0f;
constexpr float kAreaLeft = -150.0f, kAreaRight = 950.0f, kAreaTop = -150.0f, kAreaBottom = 750.0f;

constexpr int kScoreGlyph = 50;  // size index 0
constexpr int kRateSizeIndex = 4;

// Counts digits by repeated division, so 1234 takes four passes and gives 4; zero and negative
// numbers give 0.
int DecimalDigits(int32_t n) {
    int count = 0;
    for (; n > 0; n /= 10) ++count;
    return count;
}

}  // namespace

// snprintf cuts the text to fit size; a gain of 0.1 prints as "0.100".
void FormatRateGain(char* out, int size, float gain) { std::snprintf(out, static_cast<size_t>(size), "%.3f", gain); }

// --- CItem -------------------------------------------------------------------------

CItem::CItem(float x, float y, float angle, float speed, float value)
    : CEffectBase(0, x, y, angle, LifetimeOf(0)), value(value), speed(speed), homingSpeed(speed) {}

void CItem::CheckPickup() {
    CGameSystem& game = *g_pGameSystem;
    CPlayer* player = game.player;
    if (!player) return;
    const float dx = x - player->GetX();
    const float dy = y - player->GetY();
    const int32_t r = size + player->hitRadius;
    // Compares squared distances, so no square root is needed, and the test is strict: with size
    // 10 and a hit radius of 5, r is 15, and dx 9, dy 12 gives 225, which is not below 225, so
    // there is no pickup. Because the test is written as a negation, a NaN distance also counts as
    // no pickup.
    if (!(dx * dx + dy * dy < static_cast<float>(r * r))) return;
    const float gain = player->shieldOpen ? value * kShieldShare : value;
    game.score.rate += gain;
    // With the effect pool full only the pop-up is missing.
    new CRateDraw(x, y, gain);
    game.se.Play(kItemSound);
    // Update still moves the item this frame, and its last line returns false because alive is now
    // 0.
    alive = 0;
}

// The pickup is tested before the move, so it uses the position from the previous frame.
bool CItem::Update() {
    CheckPickup();
    // At frame 0 this replaces the constructor's speed and angle: the item climbs at 2 pixels a
    // frame (3π/2 points up the screen), rising 40 pixels over the 20 rise frames.
    if (frame == 0) {
        speed = kRiseSpeed;
        angle = kUp;
    }
    // From frame 20 on, the item re-aims at the player every frame at its homing speed; with no
    // player it keeps its last heading.
    if (frame >= kRiseFrames) {
        speed = homingSpeed;
        if (CPlayer* player = g_pGameSystem->player) angle = Atan2F(player->GetY() - y, player->GetX() - x);
    }
    // A value of 0.05 at frame 41 reaches 0 about 50 frames later, and the next check then ends
    // the item.
    if (frame > kDecayAfter) value -= kDecayPerFrame;
    x += CosF(angle) * speed;
    y += SinF(angle) * speed;
    if (value <= 0.0f) return false;
    ++frame;
    // Leaving the box from -150 to 950 in x or -150 to 750 in y removes the item.
    if (x < kAreaLeft || x > kAreaRight || y > kAreaBottom || y < kAreaTop) return false;
    return alive != 0;
}

void CItem::Draw(float viewOffset) {
    SetBlendMode(BLEND_ALPHA, g_pGameSystem->options.field[cfg::kItemAlpha]);
    double scale;
    // The scale grows during the rise (frame 10 gives 0.5) and then shrinks by 0.01 a frame (frame
    // 50 gives 0.7). Once the value is 0.1 or less, the scale follows the value instead (0.05
    // gives 0.5).
    if (frame < kRiseFrames) {
        scale = frame / static_cast<double>(kRiseFrames);
    } else if (static_cast<double>(value) > 0.1) {
        scale = 1.0 - 0.01 * (frame - kRiseFrames);
    } else {
        scale = value / 0.1;
    }
    // The cell changes every 2 frames over 24 cells, a 48-frame loop. Subtracting π/2 turns the
    // image so that its top faces the heading.
    DrawImageRotatedPivotF(x + viewOffset, y, kCubePivot, kCubePivot, scale, angle - kPi / 2,
                           g_pGameSystem->images.cube[frame / 2 % kCubeCells], 1);
    SetBlendMode(BLEND_NONE, 0);
}

// --- CScoreDraw --------------------------------------------------------------------

CScoreDraw::CScoreDraw(float x, float y, int32_t points)
    : CEffectBase(1, x, y, 0.0f, kLifetime),
      score(points),
      step(static_cast<float>(points) / kCountFrames),
      halfWidth(points > 0 ? static_cast<float>(DecimalDigits(points)) / 2.0f : 0.0f) {}

bool CScoreDraw::Update() {
    // The shown number grows by points/40 for each of the first 40 frames; 1000 points climb by 25
    // a frame.
    if (frame < kCountFrames) shown += step;
    return ++frame < kLifetime;
}

void CScoreDraw::Draw(float viewOffset) {
    CBitmapFont& font = g_pGameSystem->font;
    font.SetColorSheet(0);
    font.SetNarrowMode(false);
    font.SetBitmapFontSize(0);
    // The fade is worked out in floating point and truncated: the integer
    // reading would give 94 at frame 79 where the fade reaches 93.
    SetBlendMode(BLEND_ADD, frame <= kCountFrames ? 128 : static_cast<int>(255.0 - 255.0 * (frame - 60) / 30.0));
    // Truncating means that nothing is drawn until at least 1 point is shown.
    const int32_t number = static_cast<int32_t>(shown);
    if (number > 0) {
        const float s = static_cast<float>(kScoreGlyph);
        const float X = x + viewOffset;
        // The digits grow taller until frame 30, where the half height reaches 25 and the glyph is
        // the full 50 pixels tall.
        const float half = frame <= 30 ? s * frame / 60.0f : s / 2.0f;
        const int top = TruncToInt32(y - half);
        const int bottom = TruncToInt32(y + half);
        // From frame 60 the number is drawn twice, and additive blending makes it brighter.
        for (int pass = frame >= 60 ? 2 : 1; pass > 0; --pass) {
            digits = number;
            // Digits go from the units digit leftward. For 3 digits halfWidth is 1.5, so the units
            // digit spans X+25 to X+75 and the hundreds digit spans X-75 to X-25. halfWidth comes
            // from the final points, so while counting a shorter number keeps its units digit in
            // place and grows leftward.
            for (int i = 1; digits > 0; ++i, digits /= 10) {
                const int glyph = font.LargeGlyphImage(0, 0, bitmap_font::GlyphOfChar(static_cast<char>('0' + digits % 10)));
                DrawImageStretched(TruncToInt32(X - s * (i - halfWidth)), top, TruncToInt32(X - s * (i - 1 - halfWidth)),
                                   bottom, glyph, 1);
            }
        }
    }
    SetBlendMode(BLEND_NONE, 0);
}

// --- CRateDraw ---------------------------------------------------------------------

CRateDraw::CRateDraw(float x, float y, float gain) : CEffectBase(1, x, y, 0.0f, kLifetime), gain(gain) {}

bool CRateDraw::Update() {
    ++frame;
    // vy is -1, so the text rises 40 pixels before frame reaches 40 and Update returns false.
    y += vy;
    return frame < kLifetime;
}

void CRateDraw::Draw(float viewOffset) {
    // The alpha falls linearly in integer steps, so frame 20 of 40 gives 127.
    SetBlendMode(BLEND_ALPHA, 255 - 255 * frame / lifetime);
    CBitmapFont& font = g_pGameSystem->font;
    font.SetColorSheet(0);
    font.SetNarrowMode(false);
    font.SetBitmapFontSize(kRateSizeIndex);
    char text[32];
    FormatRateGain(text, sizeof text, gain);
    font.DrawBitmapText(TruncToInt32(x + viewOffset), TruncToInt32(y), "+");
    font.DrawBitmapText(TruncToInt32(x + viewOffset + 15.0f), TruncToInt32(y), text);
    SetBlendMode(BLEND_NONE, 0);
}
