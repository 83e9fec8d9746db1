/*
 * Draws the in-game HUD from one snapshot of the player object, which ViewPlayer takes at the
 * start of DrawHud and hands to each drawing step in a fixed order. The order is panels, gauge
 * ring, shield gauge, ironclad plate, method list, numbers, status plates, score and frame rate,
 * with the debug counts and the stage 5 finale last so they sit on top. The method list comes from
 * two constant tables, one for the ship and one for the Diruvirode form. Each row goes through
 * DrawHudMethodEntry, which takes its own snapshot to decide whether the row's cost is covered.
 * Blend mode, tint and font settings are shared drawing state, so each step sets what it needs;
 * the shield gauge step first resets the additive mode the gauge ring leaves behind.
 */
#include "core/hud.h"

#include <cstdio>

#include "core/game_system.h"
#include "platform/platform.h"
#include "player/eliminator.h"
#include "player/player.h"

namespace {

// kAvailable colours rows whose cost is covered and kUnavailable colours the rest. kBlink is the
// second colour of a highlighted row's blink, kFullGaugeTint tints the ring at full gauge, and
// kWhite resets the tint.
constexpr HudColor kAvailable{170, 250, 235};
constexpr HudColor kUnavailable{255, 160, 160};
constexpr HudColor kBlink{0, 85, 255};
constexpr HudColor kFullGaugeTint{200, 255, 200};
constexpr HudColor kWhite{255, 255, 255};

// Gauge units in one bar: a row costing 3 bars needs a gauge of at least 60, and a gauge of 59
// prints as 2 bars.
constexpr int kGaugeUnitsPerBar = 20;
// Index icon picks the dim cut and kDimIcons + icon picks the bright one, so icon 9 maps to cuts 9
// and 23.
constexpr int kDimIcons = 14;  // the icon sheet holds 14 dim icons, then 14 bright ones
// The Diruvirode row's icon; DrawHudMethodEntry also uses it to demand a nonzero stock before that
// row counts as affordable.
constexpr int kDiruvirodeIcon = 9;
// Alpha out of 255 for the side panels on a frame whose world flags ask for a translucent HUD.
constexpr int kTranslucentPanels = 96;
constexpr int kRightPanelX = 602;

// Which variant of the a.chaser row stands at y 274.
enum class Shown { Always, Chaser, Stinger, Seed };
// Marks an unused method id; Highlighted skips any id equal to it, so a row with both ids unused
// lights only through its flags.
constexpr int kNoMethod = -1;

// One ship method-list row. Rows sharing y 274 are alternatives: DrawMethodList keeps only the one
// matching ChaserSlotVariant, while rows marked Always are drawn every time.
struct ShipMethodRow {
    int y;
    const char* name;
    const char* notation;  // "\N" draws the arrow of keypad direction N
    // Cost in gauge bars, printed as "Gauge N" and checked against gauge / kGaugeUnitsPerBar.
    int costBars;
    int icon;
    int methodA, methodB;  // active method ids that highlight the row
    uint32_t flags;        // state flags that highlight the row
    Shown shown;
};

// Drawn in table order. Example: with followUpMode 1 the a.stinger row is drawn at 274 and the
// a.chaser and a.seed rows are skipped.
constexpr ShipMethodRow kShipMethods[] = {
    {230, "d.scissors", "\\8\\8", 1, 0, 7, 14, 0, Shown::Always},
    {274, "a.chaser", "\\2\\2", 2, 4, 3, kNoMethod, 0, Shown::Chaser},
    {274, "a.stinger", "", 1, 5, 3, kNoMethod, 0, Shown::Stinger},
    {274, "a.seed", "", 2, 7, 10, kNoMethod, player_flags::kSeedOpen, Shown::Seed},
    {318, "M.Rejector", "\\2\\6/\\2\\4", 2, 1, kNoMethod, kNoMethod, player_flags::kRejector, Shown::Always},
    {362, "B.Blast", "NONE", 3, 2, 8, kNoMethod, 0, Shown::Always},
    {406, "A.Other", "\\6\\2\\3/\\4\\2\\1", 3, 3, kNoMethod, kNoMethod, player_flags::kDecoy, Shown::Always},
    {450, "J.Driver", "\\4\\2\\6/\\6\\2\\4", 4, 6, 4, 12, 0, Shown::Always},
    {494, "D.Prognosis", "\\8\\2", 4, 8, kNoMethod, kNoMethod, player_flags::kPrognosis, Shown::Always},
    {538, "Diruvirode", "\\2\\4\\8\\6/\\2\\6\\8\\4", 7, kDiruvirodeIcon, kNoMethod, kNoMethod, 0, Shown::Always},
};

// The Diruvirode form's weapons cost nothing; the one in use blinks.
struct FormMethodRow {
    int y;
    const char* name;
    const char* notation;
    int icon;
    // Compared with the form's current action; the matching row is highlighted and blinks.
    int32_t action;
};

// The form's rows pass a cost of 0, so they read "Gauge 0". Their icons 10 to 13 are not the
// Diruvirode icon, so they count as affordable whenever the gauge is not negative.
constexpr FormMethodRow kFormMethods[] = {
    {230, "B.Rancer", "shot", 10, 4},
    {274, "I.Panishment", "shield", 11, 5},
    {318, "V.Multilation", "slow", 12, 6},
    {362, "F.Disaster", "command", 13, 7},
};

// The debug counts of the pools.
struct PoolCountLine {
    const char* format;
    TaskPoolId pool;
    int y;
};

// Nine lines in one column, 10 pixels apart from y 20 to y 100, drawn only in debug display.
constexpr PoolCountLine kPoolCountLines[] = {
    {"pt %d", TaskPoolId::Particles, 20},     {"ef %d", TaskPoolId::Effects, 30},
    {"ef2 %d", TaskPoolId::Effects2, 40},     {"ef3 %d", TaskPoolId::Effects3, 50},
    {"bl %d", TaskPoolId::EnemyBullets, 60},  {"en %d", TaskPoolId::Enemies, 70},
    {"bs %d", TaskPoolId::Bosses, 80},        {"pl %d", TaskPoolId::Player, 90},
    {"sh %d", TaskPoolId::PlayerShots, 100},
};
constexpr int kPoolCountX = 200;

// What the HUD shows of the player object. With no player object (a full
// pool, a reset that found no node) it shows an empty ship.
struct PlayerView {
    // The defaults describe the empty ship. It is not the form, so the ship list is drawn; its
    // gauge is 0, so every ship row, each costing at least one bar, is dim; it has no shield
    // energy, so there is no fill.
    bool form = false;
    int32_t gauge = 0;
    uint32_t flags = 0;
    int32_t shieldEnergy = 0;
    int32_t method = 0;
    int32_t followUpMode = 0;
    int32_t formAction = 0;
};

PlayerView ViewPlayer(CPlayer* player) {
    PlayerView view;
    if (!player) return view;
    view.form = player->objectKind == PLAYER_KIND_FORM;
    view.gauge = player->GetGauge();
    view.flags = player->GetFlags();
    view.shieldEnergy = player->shieldEnergy;
    view.method = player->shownMethod;
    view.followUpMode = player->recorder.followUpMode;
    // The cast relies on objects of kind PLAYER_KIND_FORM being CPEliminator; otherwise formAction
    // stays 0.
    if (view.form) view.formAction = static_cast<CPEliminator*>(player)->action;
    return view;
}

unsigned int ColourValue(HudColor c) { return GetColorValue(c.r, c.g, c.b); }
void Tint(HudColor c) { SetDrawBrightness(c.r, c.g, c.b); }
void PlainBlend() { SetBlendMode(BLEND_NONE, 255); }

// Mode 1 takes precedence, so mode 1 with the seed flag set still shows a.stinger. Mode 2 or the
// seed flag shows a.seed, and anything else shows a.chaser.
Shown ChaserSlotVariant(const PlayerView& view) {
    if (view.followUpMode == 1) return Shown::Stinger;
    if (view.followUpMode == 2 || (view.flags & player_flags::kSeedOpen)) return Shown::Seed;
    return Shown::Chaser;
}

// A row lights when the shown method equals either of its ids or any of its flag bits is set.
// Example: J.Driver lists ids 4 and 12, so a shown method of 12 highlights it.
bool Highlighted(const ShipMethodRow& row, const PlayerView& view) {
    return (row.methodA != kNoMethod && view.method == row.methodA) ||
           (row.methodB != kNoMethod && view.method == row.methodB) || (view.flags & row.flags) != 0;
}

void DrawMethodList(CGameSystem* game, const PlayerView& view) {
    if (view.form) {
        for (const FormMethodRow& row : kFormMethods) {
            DrawHudMethodEntry(game, row.name, 0, row.icon, kAvailable, view.formAction == row.action, row.notation,
                               row.y, kUnavailable);
        }
        return;
    }
    const Shown variant = ChaserSlotVariant(view);
    for (const ShipMethodRow& row : kShipMethods) {
        if (row.shown != Shown::Always && row.shown != variant) continue;
        DrawHudMethodEntry(game, row.name, row.costBars, row.icon, kAvailable, Highlighted(row, view), row.notation,
                           row.y, kUnavailable);
    }
}

// The frame grid holds the ship's panel pair in cells 0 and 1 and the form's pair in cells 2 and
// 3.
void DrawPanels(CGameSystem* game, const PlayerView& view) {
    if (game->worldFlags & world_flags::kHudTranslucent) {
        SetBlendMode(BLEND_ALPHA, kTranslucentPanels);
    } else {
        PlainBlend();
    }
    const int first = view.form ? 2 : 0;
    DrawImage(0, 0, game->images.frame[first], 1);
    DrawImage(kRightPanelX, 0, game->images.frame[first + 1], 1);
    // Clears the request after use, so translucent panels appear only on frames for which the flag
    // was set again before this call.
    game->worldFlags &= ~world_flags::kHudTranslucent;
}

// Fills the ring as a sector proportional to the gauge and tints it while full. Texture addressing
// is clamped only for this draw, and additive blending is left on.
void DrawGaugeRing(CGameSystem* game, const PlayerView& view) {
    const bool full = view.gauge == CPlayer::kGaugeUnits;
    if (full) Tint(kFullGaugeTint);
    SetBlendMode(BLEND_ADD, 255);
    SetTextureAddressMode(TEXADDRESS_CLAMP);
    // Integer percentage: half of kGaugeUnits gives 50, and a gauge just under full rounds down.
    DrawImageSector(80, 104, view.gauge * 100 / CPlayer::kGaugeUnits, game->images.interfaceGauge);
    SetTextureAddressMode(TEXADDRESS_WRAP);
    if (full) Tint(kWhite);
}

// Cell 1 is the backdrop, cell 3 the broken overlay at half additive strength and cell 2 the
// energy fill; a broken shield shows no fill, whatever energy remains.
void DrawShieldGauge(CGameSystem* game, const PlayerView& view) {
    const int* cells = game->images.shieldGauge;
    PlainBlend();
    DrawImage(0, 55, cells[1], 1);
    if (view.flags & player_flags::kShieldBroken) {
        SetBlendMode(BLEND_ADD, 128);
        DrawImage(0, 55, cells[3], 1);
        PlainBlend();
    } else if (view.shieldEnergy > 0) {
        // A fill that rises with the energy, its bottom edge fixed.
        const int e = view.shieldEnergy;
        SetBlendMode(BLEND_ADD, 255);
        // Screen y and source y both move up by e and always differ by 55, the backdrop's y, so
        // the fill lines up with the backdrop. Example: energy 40 draws from source y 60 at screen
        // y 115.
        DrawImagePart(0, 155 - e, 0, 100 - e, 171, 124, cells[2], 1);
        PlainBlend();
    }
}

// A full shield shows the ironclad plate, pulsing during the first half of
// every second.
void DrawIroncladPlate(CGameSystem* game, const PlayerView& view) {
    // Only an exactly full shield shows the plate.
    if (view.shieldEnergy != CPlayer::kShieldFull) return;
    const int image = game->images.interfaceIronclad;
    const int32_t frame = game->fps.frameCount;
    DrawImage(16, 80, image, 1);
    // Pulses on frames whose count mod 60 is below 30. Example: frame 75 gives phase 15, alpha 255
    // - 127 = 128 and scale 1.25.
    if (frame % 60 >= 30) return;
    const int phase = frame % 30;
    // Alpha falls from 255 at phase 0 to 9 at phase 29, while the copy grows from scale 1.0 toward
    // about 1.48 around pivot (65, 29) placed at (80, 109).
    SetBlendMode(BLEND_ALPHA, 255 - phase * 255 / 30);
    DrawImageRotatedPivot(80, 109, 65, 29, 1.0 + phase / 60.0, 0.0, image, 1);
    PlainBlend();
}

void DrawNumbers(CGameSystem* game, const PlayerView& view) {
    CBitmapFont& font = game->font;
    // Sets all three font settings itself, since the font keeps whatever DrawScoreAndRate set on
    // the previous frame.
    font.SetNarrowMode(false);
    font.SetBitmapFontSize(3);
    font.SetColorSheet(0);
    font.DrawBitmapInt(140, 550, game->score.eliminatorStock);

    char text[32];
    // A space for the sign, then width 3: 7 prints "  7%" and 100 prints " 100%".
    std::snprintf(text, sizeof text, "% 3d%%", view.shieldEnergy);
    font.DrawBitmapText(90, 150, text);
    std::snprintf(text, sizeof text, "%d", view.gauge / kGaugeUnitsPerBar);
    font.DrawBitmapText(20, 150, text);
}

void DrawStatusPlates(CGameSystem* game) {
    const CImageTable& images = game->images;
    DrawImage(625, 0, images.interfaceEntRateStatus, 1);
    DrawImage(0, 20, images.interfaceCharStatus1, 1);
    DrawImage(0, 158, images.interfaceCharStatus2, 1);
    DrawImage(625, 168, images.interfaceOrchidName, 1);

    // The log plate is drawn additively, and game->log.Draw starts with that mode still set; plain
    // blending is restored after both.
    SetBlendMode(BLEND_ADD, 255);
    DrawImageRotated(705, 420, 1.2, 0.0, images.interfaceLog, 1);
    game->log.Draw();
    PlainBlend();
}

void DrawScoreAndRate(CGameSystem* game) {
    CBitmapFont& font = game->font;
    font.SetBitmapFontSize(2);
    font.SetColorSheet(2);
    font.SetNarrowMode(true);
    char text[32];
    // Eight zero-padded digits: 1234 prints "00001234", and a longer score prints all its digits.
    std::snprintf(text, sizeof text, "%08lld", static_cast<long long>(game->score.score));
    font.DrawBitmapText(630, 25, text);
    font.SetColorSheet(0);
    font.SetNarrowMode(false);
    font.DrawBitmapRate(660, 90, game->score.rate);
}

void DrawFrameRate(CGameSystem* game) {
    const float rate = HudFrameRate(game->fps.averageFrameTime);
    char text[32];
    std::snprintf(text, sizeof text, "FPS %.2f", rate);
    game->font.DrawSmallText(640, 580, text, HudFrameRateColour(rate));
}

void DrawPoolCounts(CGameSystem* game) {
    char text[32];
    for (const PoolCountLine& line : kPoolCountLines) {
        std::snprintf(text, sizeof text, line.format, game->Pool(line.pool).LiveCount());
        game->font.DrawSmallText(kPoolCountX, line.y, text, ColourValue(kWhite));
    }
}

}  // namespace

// 1000 divided by milliseconds per frame: 16.67 gives about 60. A time of zero or below gives 0
// instead of a division.
float HudFrameRate(float averageFrameTime) { return averageFrameTime > 0.0f ? 1000.0f / averageFrameTime : 0.0f; }

// Thresholds are strict: exactly 30 is pink and exactly 50 is white, and 0 (no measurement) shows
// red.
unsigned int HudFrameRateColour(float frameRate) {
    if (frameRate < 30.0f) return GetColorValue(255, 0, 0);
    if (frameRate < 50.0f) return GetColorValue(255, 119, 119);
    return ColourValue(kWhite);
}

void DrawHudMethodEntry(CGameSystem* game, const char* name, int costBars, int icon, HudColor available,
                        bool highlighted, const char* notation, int y, HudColor unavailable) {
    char label[24];
    std::snprintf(label, sizeof label, "Gauge %d", costBars);
    // Takes a fresh snapshot for each row, so the gauge and stock are read when the row is drawn.
    const PlayerView view = ViewPlayer(game->player);
    // Example: a cost of 3 bars needs gauge 60. The Diruvirode row also needs at least one stock,
    // so with stock 0 it stays dim whatever the gauge.
    const bool affordable = view.gauge >= costBars * kGaugeUnitsPerBar &&
                            (icon != kDiruvirodeIcon || game->score.eliminatorStock > 0);

    // Highlighted rows draw additively with the bright icon in a blinking colour. Affordable rows
    // draw the bright icon in the available colour and leave the blend mode alone. All others draw
    // the dim icon in the unavailable colour at half alpha.
    HudColor colour = unavailable;
    int iconImage = game->images.methodIcon[icon];
    if (highlighted) {
        SetBlendMode(BLEND_ADD, 255);
        // Frame counts 0-3 mod 8 use the available colour and 4-7 use kBlink.
        colour = game->fps.frameCount % 8 < 4 ? available : kBlink;
        iconImage = game->images.methodIcon[kDimIcons + icon];
    } else if (affordable) {
        colour = available;
        iconImage = game->images.methodIcon[kDimIcons + icon];
    } else {
        SetBlendMode(BLEND_ALPHA, 128);
    }
    // The tint colours only the icon and is reset before the text, which gets the same colour as a
    // packed value.
    Tint(colour);
    DrawImage(20, y, iconImage, 1);
    Tint(kWhite);
    const unsigned int textColour = ColourValue(colour);
    game->font.DrawSmallText(70, y, name, textColour);
    game->font.DrawSmallText(70, y + 10, notation, textColour);
    game->font.DrawSmallText(70, y + 20, label, textColour);
    // Restores plain blending only in the two states that changed it.
    if (highlighted || !affordable) PlainBlend();
}

// Always returns 0. Later steps draw over earlier ones.
int DrawHud(CGameSystem* game) {
    const PlayerView view = ViewPlayer(game->player);
    DrawPanels(game, view);
    DrawGaugeRing(game, view);
    DrawShieldGauge(game, view);
    DrawIroncladPlate(game, view);
    DrawMethodList(game, view);
    DrawNumbers(game, view);
    DrawStatusPlates(game);
    DrawScoreAndRate(game);
    // Debug display is on only when the option is exactly 1.
    const bool debug = game->options.field[cfg::kDebugDisplay] == 1;
    if (debug) game->font.DrawBitmapInt(10, 0, game->fps.frameCount);
    DrawFrameRate(game);
    if (debug) DrawPoolCounts(game);
    if (game->stageNo == 5) DrawStage5Finale(game->stage5Sprites);
    return 0;
}
