/*
 * Runs a defeated boss's exit as one effect object. Construction locks the view. Each Update first
 * advances the explosion banks on the game object with the current frame, then counts its own
 * frame. Draw layers the boss remains, the escaping pilot with wings and glow, type 4's text panel
 * and then the banks. Any type but 4 clears the stage at frame 400 and ends at 850, releasing the
 * view. Type 4 sprays particles and then waits, from frame 700, for a shot press before clearing.
 */
#include "effects/boss_defeat.h"

#include <algorithm>

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "effects/particles.h"
#include "platform/graphics.h"
#include "core/key_config.h"
#include "platform/system.h"

namespace {

// Multiplying whole degrees by this gives radians for the draw calls, so 90 becomes about 1.5708.
constexpr float kDegree = 3.1415927f / 180.0f;
// Radian tilt of the stage-1 boss's legs; the leg drawn 50 pixels to the right uses its negative.
constexpr double kLegTilt = 0.3490658700466156;
constexpr int kGlowPiece = 6;  // the 100 × 100 glow of effect.png
constexpr int kWingCell = 3;   // of H_LEAVES.png

// Every access goes through the global game system pointer, so it has to be set before any
// sequence is made or drawn.
CGameSystem& Game() { return *g_pGameSystem; }

// A whole number of degrees from GetRandom(360), turned to radians for the particle headings.
float RandomDirection() { return static_cast<float>(GetRandom(360)) * kDegree; }

// The wings and the tinted glow around the escaping figure at (px, py),
// screen coordinates. The additive mode stays set for the explosion banks.
void DrawWingsAndGlow(float px, float py, int r, int g, int b) {
    ImageHandles& images = Game().images;
    const int wing = images.hLeaves[kWingCell];
    // Both wings use the same cell, 100 pixels either side of the figure, pivoting on (75, 50) of
    // the cell.
    DrawImageRotatedPivotF(px - 100.0f, py, 75.0f, 50.0f, 1.0, 0.0, wing, 1, 1);
    DrawImageRotatedPivotF(px + 100.0f, py, 75.0f, 50.0f, 1.0, 0.0, wing, 1);
    SetBlendMode(BLEND_ADD, 250);
    SetDrawBrightness(r, g, b);
    // The glow spins with the global frame counter, not the sequence frame. At frame count 200 the
    // two copies sit at 40 and -240 degrees (400 and 600 taken mod 360).
    const int32_t t = Game().fps.frameCount;
    DrawImageRotatedPivotF(px, py, 50.0f, 50.0f, 2.0, (t * 2 % 360) * kDegree, images.effect[kGlowPiece], 1);
    DrawImageRotatedPivotF(px, py, 50.0f, 50.0f, 2.0, -(t * 3 % 360) * kDegree, images.effect[kGlowPiece], 1);
    SetDrawBrightness(255, 255, 255);
}

}  // namespace

CBossBigExplosion::CBossBigExplosion(float x, float y, int32_t bossType)
    : CEffect3Base(NoRecipe{}, kKind, x, y, 0.0f, kLifetime, 0), bossType(bossType), escapeX(x), escapeY(y) {
    // The escape point starts on the boss itself. viewLock stays 1 until Update of a type other
    // than 4 reaches kLifetime.
    Game().viewLock = 1;
}

CBossBigExplosion* StartBossDefeat(float x, float y, int32_t bossType) {
    auto* sequence = new CBossBigExplosion(x, y, bossType);
    if (!sequence) SetStageCleared();
    return sequence;
}

bool CBossBigExplosion::Update() {
    CGameSystem& game = Game();
    // The explosion banks play their own timeline on the game object, on
    // screen where the boss fell.
    game.bossExplosionBanks.Update(TruncToInt32(x + game.viewOffset), TruncToInt32(y), frame);
    // The banks get the frame before the increment; a bank fed 0 resets itself, so a zero frame
    // restarts the whole explosion.
    ++frame;
    // Escape path: over frames 580 to 700 the pilot moves 1000 pixels right and 700 up in integer
    // steps. At frame 640 it is 500 right of and 350 above (x, y).
    if (frame >= kEscapeStart && frame <= kEscapeEnd) {
        escapeX = x + static_cast<float>((frame - kEscapeStart) * 1000 / 120);
        escapeY = y + static_cast<float>((kEscapeStart - frame) * 700 / 120);
    }
    // Type 4 never uses kClearFrame or kLifetime, so its sequence lasts until the shot press.
    if (bossType == 4) {
        // Before frame 580 one particle is made on every even frame. At frame 580 a burst of 600
        // follows, each with speed GetRandom(1000)/100 + 1, for example 3.5 for a draw of 250.
        if (frame < kEscapeStart && frame % 2 == 0) new CParticle_St4(x, y, 90, 8.0f, RandomDirection(), -1);
        if (frame == kEscapeStart) {
            for (int i = 0; i < 600; ++i) {
                const float speed = static_cast<float>(GetRandom(1000)) / 100.0f + 1.0f;
                new CParticle_St4(x, y, 600, speed, RandomDirection(), 60 + GetRandom(30));
            }
        }
        // Only the frame the key goes down counts: a shot held through the
        // panel does not skip it. The view stays locked until the next stage.
        if (frame >= kEscapeEnd && game.input.Pressed(BUTTON_SHOT)) {
            SetStageCleared();
            return false;
        }
        return true;
    }
    // Other types clear the stage at frame 400 but keep running to 850, so the escape (580 to 700)
    // plays after the clear.
    if (frame == kClearFrame) SetStageCleared();
    if (frame >= kLifetime) {
        // The view is released only here, when the lifetime runs out.
        game.viewLock = 0;
        return false;
    }
    return true;
}

void CBossBigExplosion::Draw(float viewOffset) {
    // Paint order: remains until frame 500, the escape from 580 to 700, type 4's panel from 500
    // on, then the explosion banks on top of all.
    if (frame < kRemainsEnd) DrawRemains(viewOffset);
    if (frame >= kEscapeStart && frame <= kEscapeEnd) DrawEscape(viewOffset);
    if (bossType == 4 && frame >= kRemainsEnd) DrawPanel();
    Game().bossExplosionBanks.Draw(frame);
}

void CBossBigExplosion::DrawRemains(float viewOffset) {
    ImageHandles& images = Game().images;
    // Screen x is world x plus the view offset. Types 1, 3 and 4 draw at truncated integer
    // positions; type 2 draws at the float position.
    const float sx = x + viewOffset;
    const int ix = TruncToInt32(sx);
    const int iy = TruncToInt32(y);
    switch (bossType) {
        case 1:
            DrawImageRotatedPivot(ix - 50, iy + 50, 80, 48, 1.0, kLegTilt, images.bossLeg[0], 1);
            DrawImageRotatedPivot(ix + 50, iy + 50, 80, 48, 1.0, -kLegTilt, images.bossLeg[0], 1, 1);
            DrawImageRotated(ix, iy + 115, 1.0, 0.0, images.bossBottom[0], 1);
            DrawImageRotated(ix, iy, 1.0, 0.0, images.bossCore[0], 1);
            DrawImageRotated(ix, iy - 105, 1.0, 0.0, images.bossBody[0], 1);
            break;
        case 2:
            DrawImageRotatedF(sx, y, 1.0, 0.0, images.stage2Bottom[0], 1);
            DrawImageRotatedF(sx, y, 1.0, 0.0, images.stage2Body[0], 1);
            break;
        case 3: DrawImageRotated(ix, iy, 1.0, 0.0, images.stage3Bottom[0], 1); break;
        case 4: {
            // Type 4's remains step through three cells, one every 15 frames, and fade in over 200
            // frames. At frame 100 the inverted-alpha pass uses 127, and from frame 200 on it uses
            // 255; an additive copy is drawn over it.
            const int cell = images.rovori[frame / 15 % 3];
            SetBlendMode(BLEND_INVERT_ALPHA, static_cast<int>(std::min(frame / 200.0f, 1.0f) * 255.0f));
            DrawImage(ix - 24, iy - 24, cell, 1);
            SetBlendMode(BLEND_ADD, 255);
            DrawImage(ix - 24, iy - 24, cell, 1);
            SetBlendMode(BLEND_NONE, 255);
            break;
        }
        default: break;
    }
}

void CBossBigExplosion::DrawEscape(float viewOffset) {
    ImageHandles& images = Game().images;
    const float px = escapeX + viewOffset;
    // Only types 1 and 3 have a pilot; types 2 and 4 draw nothing here.
    if (bossType == 1) {
        DrawImage(TruncToInt32(px - 24.0f), TruncToInt32(escapeY - 24.0f), images.rovori[frame / 15 % 3], 1);
        DrawWingsAndGlow(px, escapeY, 255, 20, 20);
    } else if (bossType == 3) {
        // Type 3's pilot cycles through four cells, one every 4 frames, pivoting on (24, 72) of
        // the cell.
        DrawImageRotatedPivotF(px, escapeY, 24.0f, 72.0f, 1.0, 0.0, images.tau[frame / 4 % 4], 1);
        DrawWingsAndGlow(px, escapeY, 20, 255, 20);
    }
}

// Eight lines at x 200 from y 150 down in steps of 50, the last at y 500. The panel is drawn every
// frame from 500 for as long as type 4 waits.
void CBossBigExplosion::DrawPanel() {
    static constexpr const char* kLines[] = {"A New Method",    "is Available", "It Derives from ",
                                             "Menace Rejector", "New Method",   "Requires 5 Gauge",
                                             "Press ",          "Shot Button ..."};
    SetSequenceText(2);
    int y = 150;
    for (const char* line : kLines) {
        Game().font.DrawBitmapText(200, y, line);
        y += 50;
    }
}
