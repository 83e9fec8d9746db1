// The menu wheel and the small drawing and sound pieces the front menus share.
#include <cmath>

#include "core/game_system.h"
#include "platform/platform.h"
#include "scenes/front_menus.h"
#include "scenes/scene_common.h"

namespace front {
namespace {

// Nine slots sit 30 degrees apart, from -120 to +120 around the middle slot at 0 degrees. Each
// slot's centre lies on a circle of radius 350 around (0, 300) at the screen's left edge, so 0
// degrees is (350, 300).
constexpr int kSlots = 9;
constexpr int kMiddleSlot = 4;
constexpr int kItems = 4;
constexpr double kRadius = 350.0;
constexpr double kCentreY = 300.0;
constexpr float kPivotX = 223.0f;
constexpr float kPivotY = 40.0f;
constexpr int kSideAlpha = 128;
constexpr double kPi = 3.14159265358979323846;

// The image is turned around its pivot by the same angle that places it on the circle.
void DrawSlot(int image, double degrees, double scale) {
    const double a = degrees * kPi / 180.0;
    DrawImageRotatedPivotF(static_cast<float>(kRadius * std::cos(a)), static_cast<float>(kCentreY + kRadius * std::sin(a)),
                           kPivotX, kPivotY, scale, a, image, 1);
}

// A background level of 3 draws no title background, though the animation is still updated.
constexpr int32_t kNoBackground = 3;

}  // namespace

// Called every frame, drawn or not, so the animation keeps its pace.
void UpdateTitleBackground(CGameSystem& game) { game.titleBackground.Update(); }

void DrawTitleBackground(CGameSystem& game) {
    if (game.options.field[cfg::kBackgroundLevel] != kNoBackground) game.titleBackground.Draw();
}

// Slot i shows item (item + i) mod 4, so the middle slot shows item and slot 3, at -30 degrees,
// shows item - 1. A turn up carries slot 3 to 0 degrees, which is why Turn then sets item to item
// - 1. The double modulo keeps the index in 0-3 for a negative item.
void DrawMenuWheel(CGameSystem& game, int32_t offset, float zoom, int item) {
    const int* pieces = game.images.menu;
    for (int i = 0; i < kSlots; ++i) {
        const double degrees = offset + (i - kMiddleSlot) * 30;
        const int image = pieces[((item + i) % kItems + kItems) % kItems];
        // The zoom draws the piece once, then twice additively with alpha 255 - 1020 * zoom, the
        // second copy scaled by 1 + zoom. At zoom 0.1 the alpha is 153; at 0.25 it is 0.
        if (i == kMiddleSlot && zoom > 0.0f) {
            DrawSlot(image, degrees, 1.0);
            SetBlendMode(BLEND_ADD, static_cast<int>(255.0f - 1020.0f * zoom));
            DrawSlot(image, degrees, 1.0);
            DrawSlot(image, degrees, 1.0 + zoom);
            SetBlendMode(BLEND_NONE, 255);
        } else if (i == kMiddleSlot && offset == 0) {
            DrawSlot(image, 0.0, 1.0);
        } else {
            SetBlendMode(BLEND_ALPHA, kSideAlpha);
            DrawSlot(image, degrees, 1.0);
            SetBlendMode(BLEND_NONE, 255);
        }
    }
}

// Shows item 0 in the middle (slot 4 draws piece 4 mod 4 = 0) with all slots under one alpha; an
// alpha of 0 or less draws nothing.
void DrawRestingWheel(CGameSystem& game, int alpha) {
    if (alpha <= 0) return;
    SetBlendMode(BLEND_ALPHA, alpha);
    for (int i = 0; i < kSlots; ++i) DrawSlot(game.images.menu[i % kItems], (i - kMiddleSlot) * 30, 1.0);
    SetBlendMode(BLEND_NONE, 255);
}

void PlayConfirm(CGameSystem& game) { game.se.PlayOk(); }

void PlayCancel(CGameSystem& game) { game.se.Play(kCancelSound); }

// 255 covers the whole screen in black.
void DrawDarkening(int alpha) { scene::DrawScreenBox(alpha, 0, 0, 0); }

}  // namespace front

namespace front {
namespace {

constexpr int kPanelAlpha = 200;
constexpr int kFlashAdd = 120;

struct RowText {
    const char* text;
    int x, y;
};
constexpr RowText kModeTexts[] = {{"Channeling", 445, 130}, {"Start", 450, 165},    {"StageSelect", 450, 215},
                                  {"FreeMode", 450, 265},   {"Tutorial", 450, 315}, {"Close", 450, 365}};

}  // namespace

// Leaves the alpha blend set; callers reset it before drawing opaque parts.
void DrawPanelBox(int alpha, int x1, int y1, int x2, int y2) {
    SetBlendMode(BLEND_ALPHA, alpha);
    scene::DrawFramedBox(x1, y1, x2, y2, GetColorValue(140, 200, 200), GetColorValue(180, 245, 230));
}

// Leaves additive blending set for the caller to reset.
void DrawPanelFlash(int x1, int y1, int x2, int y2) {
    SetBlendMode(BLEND_ADD, kFlashAdd);
    DrawBox(x1, y1, x2, y2, GetColorValue(180, 245, 230), 0);
}

// Row i's image at y 160 + 50 i sits just above its label in kModeTexts. The cursor row takes
// image 0 and the others image 1, so a cursor outside 0-4 highlights none.
void DrawModePanel(CGameSystem& game, int cursor) {
    DrawPanelBox(kPanelAlpha, 420, 90, 780, 450);
    SetBlendMode(BLEND_NONE, 255);
    DrawImage(440, 100, game.images.submenu1, 1);
    for (int i = 0; i < 5; ++i) DrawImage(440, 160 + 50 * i, game.images.submenu2[i == cursor ? 0 : 1], 1);
    DrawImage(440, 410, game.images.submenu2[2], 1);
    CBitmapFont& font = game.font;
    font.SetColorSheet(1);
    font.SetNarrowMode(false);
    font.SetBitmapFontSize(3);
    for (const RowText& row : kModeTexts) font.DrawBitmapText(row.x, row.y, row.text);
}

// Nothing is drawn below 10. From 10 to 29 the alpha climbs linearly (counter 20 gives 127), and
// from 30 on the screen is black.
void DrawChoiceDarkening(int32_t counter) {
    if (counter >= 30)
        DrawDarkening(255);
    else if (counter >= 10)
        DrawDarkening((counter - 10) * 255 / 20);
}

// A resume is offered only for a suspend record on stages 1 to 5.
bool ResumeOffered(const CGameSystem& game) {
    const int32_t stage = game.score.continueRecord.stage;
    return game.score.CanResume() && stage >= 1 && stage <= 5;
}

}  // namespace front
