/*
 * Draws the boss display from whatever values a boss last wrote into this record: the gauge frame,
 * a bar whose length follows hp against maxHp, the methods left, the percentage, the seconds left
 * and the attack's name, plus a rank line for a single boss id. The skip byte suppresses exactly
 * one frame and is cleared by the frame it suppresses.
 */
#include "bosses/boss_hud.h"

#include <cstdio>
#include <cstring>

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "platform/platform.h"

namespace {

constexpr int kGaugeX = 215, kGaugeY = 5;
constexpr int kBarLeft = 259, kBarTop = 17, kBarBottom = 27;
constexpr double kBarWidth = 318.0;
constexpr int kBarBright[] = {154, 250, 246};
constexpr unsigned int kBarColour = 0xFFFFFF;
constexpr int kSizeIndex = 2;
constexpr int kMethodsX = 225, kMethodsY = 20;
constexpr int kPercentX = 540, kPercentY = 10;
constexpr int kTimeX = 280, kTimeY = 35;
constexpr int kNameX = 300, kNameY = 41;
constexpr int32_t kRankBossId = 7;
constexpr int kRankX = 245, kRankY = 55;
constexpr unsigned int kRankColour = 0x8CDCDC;

}  // namespace

void CBossHud::SetName(const char* text) {
    // The "%s" format writes at most sizeof name − 1 characters and terminates them, so a name
    // longer than 255 characters is cut instead of overrunning the array.
    std::snprintf(name, sizeof name, "%s", text);
}

void CBossHud::Draw() {
    if (skipOnce != 0) {
        skipOnce = 0;
        return;
    }
    CGameSystem& game = *g_pGameSystem;
    DrawImage(kGaugeX, kGaugeY, game.images.hpGauge, 1);
    SetDrawBrightness(kBarBright[0], kBarBright[1], kBarBright[2]);
    // The right edge is kBarLeft plus hp/maxHp of the 318-pixel width: hp 500 of 1000 gives 259 +
    // 159 = 418. With maxHp 0 the bar has no width.
    const int right =
        maxHp != 0 ? TruncToInt32(static_cast<float>(static_cast<double>(hp) * kBarWidth / maxHp + kBarLeft))
                   : kBarLeft;
    DrawBox(kBarLeft, kBarTop, right, kBarBottom, kBarColour, 1);
    SetDrawBrightness(255, 255, 255);

    CBitmapFont& font = game.font;
    font.SetColorSheet(1);
    font.SetNarrowMode(false);
    font.SetBitmapFontSize(kSizeIndex);
    font.DrawBitmapInt(kMethodsX, kMethodsY, methodsLeft);

    char text[100];
    // hp × 100 first, then the division: (hp / max) × 100 rounds 54.5 % up.
    // Before any boss has written its maximum the gauge reads 0, not a
    // division by zero.
    const double percent = maxHp != 0 ? static_cast<double>(hp) * 100.0 / maxHp : 0.0;
    std::snprintf(text, sizeof text, "% 3.0f", percent);
    font.DrawTinyText(kPercentX, kPercentY, text);
    // timeLeft counts frames at 60 a second, so 3600 frames print as 60.00 and a negative count
    // prints as negative seconds.
    std::snprintf(text, sizeof text, "% 3.2f", timeLeft / 60.0);
    font.DrawTinyText(kTimeX, kTimeY, text);
    font.DrawTinyText(kNameX, kNameY, name);
    // The rank line appears only for boss id 7, and only while one or two methods are left.
    if (bossId == kRankBossId && (methodsLeft == 2 || methodsLeft == 1)) {
        std::snprintf(text, sizeof text, "Rank : %d", rank);
        font.DrawSmallText(kRankX, kRankY, text, kRankColour);
    }
}
