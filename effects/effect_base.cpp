/*
 * Runs and draws the base effect kinds. A table gives each kind its lifetime, Update performs the
 * kind's per-frame action and then ages it, and Draw picks a picture, blend mode, scale and angle
 * from the current frame. Both methods switch on kind: kinds with no case in Update only age, and
 * kinds with no case in Draw draw nothing. The helpers in the anonymous namespace hold recipes
 * shared by several kinds, such as the lock-on, the slash and the summon circle. Most drawings
 * reset the blend mode afterwards, but some leave one set, and kinds 16 and 34 draw with whatever
 * mode is left.
 */
#include "effects/effect_base.h"

#include <cmath>
#include <cstdio>

#include "core/bitmap_font_layout.h"
#include "core/game_system.h"
#include "core/math_helpers.h"
#include "effects/explosions.h"
#include "effects/particles.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "player/player.h"
#include "stage/bullet_base.h"

namespace {

// One row of the lifetime table: a base kind and the number of frames it lives.
struct KindLifetime {
    int32_t kind;
    int32_t frames;
};

// LifetimeOf searches this table in order. Kinds with no row (8, 27, 31, 32, 36, 43 and any other
// number) get 0. With lifetime 0, Update's ++frame < 0 is false on the first update, so the effect
// ends after one frame.
constexpr KindLifetime kLifetimes[] = {
    {0, 12},  {1, 20},  {2, 80},  {3, 64},  {4, 12},  {5, 12},  {6, 60},  {7, 60},  {9, 8},   {10, 8},
    {11, 8},  {12, 50}, {13, 50}, {14, 20}, {15, 20}, {16, 16}, {17, 30}, {18, 20}, {19, 20}, {20, 60},
    {21, 20}, {22, 25}, {23, 25}, {24, 60}, {25, 20}, {26, 12}, {28, 80}, {29, 24}, {30, 20}, {33, 12},
    {34, 24}, {35, 50}, {37, 16}, {38, 16}, {39, 20}, {40, 40}, {41, 25}, {42, 25}, {44, 30},
};

// Radians per degree, used to turn whole-degree values into radians.
constexpr float kDegree = 3.1415927f / 180.0f;
// A quarter turn in radians, added to or taken from the effect's angle before several pictures are
// drawn.
constexpr double kQuarterTurn = 3.1415927 / 2.0;
// Sound index that kind 29 plays on its frame 0.
constexpr int kMissileSound = 18;  // "music/se/zudo.wav"

ImageHandles& Images() { return g_pGameSystem->images; }

// Sets every live enemy bullet not alive; each bullet may refuse. `leave`
// then gets each bullet to leave its remains.
template <class Leave>
void ClearEnemyBullets(Leave leave) {
    // Walks the enemy-bullet pool and treats every object in it as a CBulletBase.
    CIter it(&g_pGameSystem->Pool(TaskPoolId::EnemyBullets));
    while (CObject* o = it.Next()) {
        o->SetAlive(0);
        // leave runs whether or not the bullet accepted SetAlive(0), so a bullet that refuses
        // still leaves its remains.
        leave(static_cast<CBulletBase*>(o));
    }
}

// Spawns a fading copy of the bullet with its type, colour, position, angle and speed.
void LeaveFadeout(CBulletBase* b) {
    new CShotFadeout(b->type, b->color, b->GetX(), b->GetY(), b->GetAngle(), b->speed);
}

// (L − f) × scale / L, truncated.
int Fade(int32_t f, int32_t L, float scale = 255.0f) {
    // A lifetime of 0 or less gives 0 instead of a division by zero. Example: f 3, L 12 and the
    // default scale give 9 × 255 / 12 = 191.25, truncated to 191.
    if (L <= 0) return 0;
    return static_cast<int>(static_cast<float>(L - f) * scale / static_cast<float>(L));
}

// The picture stretched onto a rectangle of half-width w and half-height h
// centred on (cx, cy), turned by `turn`.
void DrawTurnedRect(float cx, float cy, float w, float h, double turn, int image) {
    // Each corner (±w, ±h) is rotated by turn and moved to the centre, then passed in the order
    // top-left, top-right, bottom-right, bottom-left. With turn 0, w 10 and h 5 at (100, 100), the
    // corners are (90, 95), (110, 95), (110, 105) and (90, 105).
    const float c = static_cast<float>(std::cos(turn));
    const float s = static_cast<float>(std::sin(turn));
    auto px = [&](float u, float v) { return cx + u * c - v * s; };
    auto py = [&](float u, float v) { return cy + u * s + v * c; };
    DrawImageQuadF(px(-w, -h), py(-w, -h), px(w, -h), py(w, -h), px(w, h), py(w, h), px(-w, h), py(-w, h), image, 1);
}

// A line through (x, y) along a, 1000 pixels to each side.
void DrawThroughLine(float x, float y, float a, unsigned int colour, int thickness) {
    // A spent flash (thickness 0 or less) draws nothing.
    if (thickness <= 0) return;
    // The line runs 1000 pixels along a in each direction from (x, y), so it crosses the whole
    // screen from any point.
    const float c = CosF(a) * 1000.0f;
    const float s = SinF(a) * 1000.0f;
    DrawLine(TruncToInt32(x - c), TruncToInt32(y - s), TruncToInt32(x + c), TruncToInt32(y + s), colour, thickness);
}

// Draws the two-cell lock-on cursor. Over frames 0 to 18, alpha rises by 14 per frame to 252, the
// first cell shrinks from scale 1.0 to 0.28 (1 − 0.04 × 18), and the second cell makes one full
// turn. After that both cells hold still at alpha 252. The cursor blinks off on every frame
// divisible by 5 and on frame L − 1.
void DrawLockOn(float x, float y, int32_t f, int32_t L, int mode) {
    const int* cells = Images().lockonCursor;
    if (f <= 18) {
        SetBlendMode(mode, 14 * f);
        DrawImageRotatedPivotF(x, y, 100.0f, 100.0f, 1.0 - 0.04 * f, 0.0, cells[0], 1);
        DrawImageRotatedPivotF(x, y, 100.0f, 100.0f, 1.0, 2.0 * 3.1415927 * f / 18.0, cells[1], 1);
    } else if (f <= L - 2 && f % 5 != 0) {
        SetBlendMode(mode, 252);
        DrawImageRotatedPivotF(x, y, 100.0f, 100.0f, 0.28, 0.0, cells[0], 1);
        DrawImageRotatedPivotF(x, y, 100.0f, 100.0f, 1.0, 0.0, cells[1], 1);
    } else {
        return;  // the blink: nothing drawn, no blend mode set
    }
    SetBlendMode(BLEND_NONE, 0);
}

// Draws a 256×58 slash picture; w and h are its half-extents. Over frames 0 to 5 it grows from
// scale 0.4 to 1.0 while alpha rises from 100 to 250. From frame 6 it widens by 30% and thins by
// 15% per frame. Example: frame 7 gives w 256 × 1.6 = 409 and h 58 × 0.7 = 40.
void DrawSlash(float x, float y, int32_t f, float a, int mode) {
    int w, h;
    if (f <= 5) {
        const float s = 0.4f + 0.12f * f;
        w = static_cast<int>(256.0f * s);
        h = static_cast<int>(58.0f * s);
    } else {
        w = static_cast<int>(256.0f * (1.0f + 0.3f * (f - 5)));
        h = static_cast<int>(58.0f * (1.0f - 0.15f * (f - 5)));
    }
    SetBlendMode(mode, f <= 5 ? 100 + 30 * f : 255);
    DrawTurnedRect(x, y, static_cast<float>(w), static_cast<float>(h), a + kQuarterTurn, Images().zangeki01);
    // The slashes leave alpha blending at 255 for whatever draws next.
    SetBlendMode(BLEND_ALPHA, 255);
}

// Over frames 0 to 4, alpha ramps up to peak; it then holds. Over the last 10 frames, alpha and
// scale both fall linearly. Example: for kind 22 (peak 224, L 25) at frame 20, param is 224 × 5 /
// 10 = 112 and scale is 0.5 × 5 / 10 = 0.25.
void DrawSummon(float x, float y, int32_t f, int32_t L, int mode, int peak) {
    int param = peak;
    double scale = 0.5;
    if (f < 5) {
        param = peak * f / 5;
    } else if (f >= L - 10) {
        param = peak * (L - f) / 10;
        scale = 0.5 * (L - f) / 10.0;
    }
    SetBlendMode(mode, param);
    // The circle turns 3 degrees per frame; the modulo keeps the degree value within one turn.
    DrawImageRotated(TruncToInt32(x), TruncToInt32(y), scale, (3 * f % 360) * kDegree, Images().summon, 1);
    SetBlendMode(BLEND_NONE, 0);
}

// Shows the player's gauge divided by 20 in whole numbers as the level, so a gauge of 57 reads
// "Gauge Lv.2". The text is placed 45 pixels left of the player and 80 below.
void DrawGaugeLevel(float viewOffset) {
    CPlayer* player = g_pGameSystem->player;
    // Nothing is drawn when there is no player.
    if (!player) return;
    char text[20];
    std::snprintf(text, sizeof text, "Gauge Lv.%d", player->GetGauge() / 20);
    CBitmapFont& font = g_pGameSystem->font;
    font.SetColorSheet(3);
    font.SetNarrowMode(true);
    const int glyph = bitmap_font::kGlyphHeights[3];
    font.SetBitmapFontSize(glyph);
    SetBlendMode(BLEND_ADD, 255);
    const float below = player->GetY() + 80.0f;
    // Clamps the text's top so a whole glyph still fits above the 600-pixel bottom edge.
    const int top = below > static_cast<float>(600 - glyph) ? 600 - glyph : TruncToInt32(below);
    font.DrawBitmapText(TruncToInt32(player->GetX() + viewOffset - 45.0f), top, text);
    SetBlendMode(BLEND_NONE, 0);
}

// The blade fades from alpha 224 toward 0 over its lifetime.
void DrawBlade(float x, float y, int32_t f, int32_t L, float a) {
    SetBlendMode(BLEND_ADD, Fade(f, L, 224.0f));
    DrawImageRotatedF(x, y, 1.0, a - kQuarterTurn, Images().boss3Blade01, 1);
    SetBlendMode(BLEND_NONE, 0);
}

// The axis picture grows by 0.2 scale per frame, starting from 0 at frame 0.
void DrawAxis(float x, float y, int32_t f, float a) {
    SetBlendMode(BLEND_ADD, 255);
    DrawImageRotatedF(x, y, f / 5.0, a - kQuarterTurn, Images().bossAllaxis, 1);
    SetBlendMode(BLEND_NONE, 0);
}

}  // namespace

// The angle overrides run after delegation, so they replace the angle the caller passed.
CEffectBase::CEffectBase(int32_t kind, float x, float y, float angle)
    : CEffectBase(kind, x, y, angle, LifetimeOf(kind)) {
    if (kind == 15) this->angle = 0.0f;
    if (kind == 29 || kind == 34) this->angle = static_cast<float>(GetRandom(360)) * kDegree;
}

CEffectBase::CEffectBase(int32_t kind, float x, float y, float angle, int32_t lifetime)
    : CTaskFamily(x, y, angle), lifetime(lifetime), kind(kind) {}

// Returns the first matching row's frames.
int32_t CEffectBase::LifetimeOf(int32_t kind) {
    for (const KindLifetime& row : kLifetimes) {
        if (row.kind == kind) return row.frames;
    }
    return 0;
}

// After the kind's action, the frame is counted. For example, kind 0 (lifetime 12) returns false
// on its 12th update, when frame goes from 11 to 12.
bool CEffectBase::Update() {
    switch (kind) {
        case 2:
            // Runs on frames 0, 4, 8 and so on; every bullet is told to go and leaves a fadeout.
            if (frame % 4 == 0) ClearEnemyBullets(LeaveFadeout);
            // The field holds until 80 frames have passed with the player in control.
            if (g_pGameSystem->player && g_pGameSystem->player->controlStarted == 0) ++lifetime;
            break;
        case 15:
            // The spin slows linearly. With lifetime 20, frame 0 adds 0.3 radians and frame 10
            // adds (20 − 10) × 0.3 / 20 = 0.15.
            angle += static_cast<float>(lifetime - frame) * 0.3f / static_cast<float>(lifetime);
            if (frame % 3 == 0) {
                // On frame 0 each bullet is replaced by an explosion; on later multiples of 3 each
                // bullet only leaves a fadeout.
                const bool first = frame == 0;
                ClearEnemyBullets([first](CBulletBase* b) {
                    if (first) {
                        new CExplode(1000, b->GetX(), b->GetY(), 0.0f, 0.0f, 0.0f);
                    } else {
                        LeaveFadeout(b);
                    }
                });
            }
            break;
        case 24:
            // Kind 24 lives 60 frames, so this runs on frames 58 and 59 only.
            if (frame >= lifetime - 2 && g_pGameSystem->player) g_pGameSystem->player->gaugeEffectShown = 0;
            break;
        case 29:
            if (frame == 0) g_pGameSystem->se.Play(kMissileSound);
            // Turns by π/12, which is 15 degrees per frame.
            angle += 0.2617994f;
            break;
        case 30:
            // On frame 3 only, every bullet is told to go and leaves nothing behind.
            if (frame == 3) ClearEnemyBullets([](CBulletBase*) {});
            break;
        default: break;
    }
    return ++frame < lifetime;
}

void CEffectBase::Draw(float viewOffset) {
    const int32_t f = frame;
    const int32_t L = lifetime;
    const float a = angle;
    // The screen x is the world x shifted by viewOffset; the integer draws use truncated copies of
    // it.
    const float X = x + viewOffset;
    const int iX = TruncToInt32(X);
    const int iY = TruncToInt32(y);
    ImageHandles& im = Images();
    switch (kind) {
        case 3:
            // Over kind 3's 64 frames, alpha falls 4 per frame from 255 to 3, and the scale grows
            // 0.008 per frame.
            SetBlendMode(BLEND_ALPHA, 255 - 4 * f);
            DrawImageRotatedPivot(iX, iY, 100, 100, 0.008 * f, a, im.kemuri01, 1);
            SetBlendMode(BLEND_ALPHA, 255);  // left for the next draw, as the slashes do
            return;
        case 4: DrawSlash(X, y, f, a, BLEND_ADD); return;
        case 5: DrawSlash(X, y, f, a, BLEND_INVERT_ALPHA); return;
        case 6: DrawLockOn(X, y, f, L, BLEND_ALPHA); return;
        case 7:
            // Tints the kind-7 cursor red for this draw only; the brightness is reset right after.
            SetDrawBrightness(255, 128, 128);
            DrawLockOn(X, y, f, L, BLEND_ADD);
            SetDrawBrightness(255, 255, 255);
            return;
        case 9:
            SetBlendMode(BLEND_ADD, Fade(f, L));
            DrawImageRotated(iX, iY, 1.0, a + kQuarterTurn, im.bitBlade, 1);
            break;
        case 10:
            SetBlendMode(BLEND_ADD, 255 - 8 * f);
            // The thickness is 30 at frame 0 and reaches 0 at frame 6. With lifetime 8, the last
            // two frames draw nothing.
            DrawThroughLine(X, y, a, GetColorValue(255, 255, 255), (6 - f) * 5);
            break;
        case 11:
            SetBlendMode(BLEND_MULTIPLY, 255 - 8 * f);
            DrawThroughLine(X, y, a, GetColorValue(224, 0, 224), (6 - f) * 5);
            break;
        case 12:
        case 13:
            SetBlendMode(BLEND_ADD, 255);
            if (kind == 12) {
                SetDrawBrightness(100, 100, 255);
            } else {
                SetDrawBrightness(255, 100, 100);
            }
            // The notice is drawn 61 pixels left of x, with its top at y.
            DrawImage(TruncToInt32(X - 61.0f), iY, kind == 12 ? im.methodNotify2 : im.methodNotify1, 1);
            SetDrawBrightness(255, 255, 255);
            break;
        case 14:
            SetBlendMode(BLEND_ADD, Fade(f, L));
            // Two copies turn in opposite directions by 3 × f, and both scale from 0 toward 3
            // across the lifetime.
            DrawImageRotatedPivotF(X, y, 210.0f, 225.0f, 3.0 * f / L, -3.0 * f, im.effect[7], 1);
            DrawImageRotatedPivotF(X, y, 210.0f, 225.0f, 3.0 * f / L, 3.0 * f, im.effect[7], 1);
            break;
        case 15:
            SetBlendMode(BLEND_ADD, Fade(f, L));
            DrawImageRotatedPivotF(X, y, 150.0f, 150.0f, a, 0.0, im.effect[8], 1);
            break;
        case 16:
            // No blend mode of its own: the spread takes the one the previous
            // draw left. That is its look.
            DrawImageRotatedF(X, y, 1.0, 0.0, im.shieldSpread[f / 2 % 8], 1);
            return;
        case 17:
        case 20:
            SetBlendMode(BLEND_ALPHA, Fade(f, L));
            // Kind 17 shrinks from scale 2 toward 0, and kind 20 grows from 0 toward 2. Both fade
            // out.
            DrawImageRotatedPivotF(X, y, 150.0f, 150.0f, kind == 17 ? 2.0 * (L - f) / L : 2.0 * f / L, 0.0, im.effect[8],
                                   1);
            break;
        case 18:
            SetBlendMode(BLEND_ADD, Fade(f, L));
            // Switches between pshot[4] and pshot[5] every 2 frames.
            DrawImageRotated(iX, iY, 2.0, a - kQuarterTurn, im.pshot[4 + f / 2 % 2], 1);
            break;
        case 19:
            SetBlendMode(BLEND_ADD, Fade(f, L));
            // The half-width grows 30 pixels per frame and the half-height 2.
            DrawTurnedRect(X, y, 20.0f + 30.0f * f, 20.0f + 2.0f * f, a - kQuarterTurn, im.pshot[6]);
            break;
        case 21:
            SetBlendMode(BLEND_ADD, 255);
            // Scale grows 0.25 per frame while the picture turns 35 degrees per frame.
            DrawImageRotated(iX, iY, 0.25 * f, 35.0f * f * kDegree, im.bombPikin, 1);
            break;
        case 22: DrawSummon(X, y, f, L, BLEND_ADD, 224); return;
        case 23: DrawSummon(X, y, f, L, BLEND_ALPHA, 168); return;
        case 24: DrawGaugeLevel(viewOffset); return;
        case 25:
            SetBlendMode(BLEND_ALPHA, Fade(f, L));
            DrawImageRotatedPivotF(X, y, 225.0f, 225.0f, static_cast<double>(f) / L, 0.0, im.effect[7], 1);
            break;
        case 26:
            SetBlendMode(BLEND_ALPHA, 200);
            // Steps through 6 cells, 2 frames each, with each cell centred by a 64-pixel offset.
            DrawImageF(X - 64.0f, y - 64.0f, im.explosion2[f / 2 % 6], 1);
            break;
        case 28:
            SetBlendMode(BLEND_ADD, static_cast<int>((1.0f - static_cast<float>(f) / L) * 255.0f));
            DrawImageRotated(iX, TruncToInt32(y - 90.0f), 1.5, 0.0, im.shieldBreak, 1);
            DrawImageRotated(iX, TruncToInt32(y - 90.0f), 1.5, 0.0, im.shieldBreak, 1);
            break;
        case 29:
            SetBlendMode(BLEND_ADD, 255);
            DrawImageRotated(iX, iY, 2.0, a, im.missileExp[f / 3 % 8], 1);
            break;
        case 30:
            SetBlendMode(BLEND_ADD, 255);
            DrawImageRotated(iX, iY, f / 6.0, 0.0, im.bakuhatsuRing, 1);
            break;
        case 33:
            SetBlendMode(BLEND_ADD, 128);
            // Here the angle field serves as the scale, not a rotation.
            DrawImageRotated(iX, iY, a, 0.0, im.hitJiki[f / 2 % 6], 1);
            break;
        case 34:
            // Like kind 16: drawn with whatever blend mode was left in force.
            DrawImageRotated(iX, iY, 2.0, 0.0, im.missleExp[f / 4 % 6], 1);
            return;
        case 35:
            SetBlendMode(BLEND_ADD, 160);
            // Scale shrinks from 5 to 0. The turn follows the global frame counter, not the
            // effect's own frame, so every kind-35 effect turns in step.
            DrawImageRotated(iX, iY, 5.0 * (L - f) / L, (3 * g_pGameSystem->fps.frameCount % 360) * kDegree,
                             im.effectBoss, 1);
            break;
        case 37:
            SetBlendMode(BLEND_ADD, Fade(f, L));
            DrawImageRotated(iX, iY, 1.0, a - kQuarterTurn, im.laserBreak[f / 2 % 8], 1);
            break;
        case 38:
            SetBlendMode(BLEND_ADD, Fade(f, L));
            DrawImageRotated(iX, iY, 1.0, a - kQuarterTurn, im.stage3BodyParts[1], 1);
            break;
        case 39:
            SetBlendMode(BLEND_ADD, Fade(f, L));
            // The picture sits 140 pixels out from the point along a.
            DrawImageRotatedPivotF(X + 140.0f * CosF(a), y + 140.0f * SinF(a), 96.0f, 128.0f, 0.7, a, im.stage2Blade,
                                   1);
            break;
        case 40: DrawBlade(X, y, f, L, a); return;
        case 41:
            DrawAxis(X, y, f, a);
            DrawBlade(X, y, f, L, a);
            return;
        case 42: DrawAxis(X, y, f, a); return;
        case 44:
            // Fades from alpha 160 toward 0.
            SetBlendMode(BLEND_ALPHA, Fade(f, L, 160.0f));
            DrawImageRotatedF(X, y, 1.0, 0.0, im.methodOnlySign[0], 1);
            break;
        default: return;  // kinds 2, 8, 32, 43 and the numbers no recipe uses draw nothing here
    }
    // The common end for the cases that break out of the switch.
    SetBlendMode(BLEND_NONE, 0);
}
