// The in-game HUD, drawn over the play field at the end of every drawn frame
// that is not frozen: side panels, method gauge ring, shield gauge, method
// list, Diruvirode stock, status plates, message log, score, rate and frame
// rate.
#pragma once

#include <cstdint>

class CGameSystem;

struct HudColor {
    uint8_t r, g, b;
};

// Draws the HUD. Always 0.
int DrawHud(CGameSystem* game);

// One row of the method list: blinking while highlighted, bright while the
// gauge (and for the Diruvirode row the stock) covers its cost in bars,
// dim otherwise.
void DrawHudMethodEntry(CGameSystem* game, const char* name, int costBars, int icon, HudColor available,
                        bool highlighted, const char* notation, int y, HudColor unavailable);

// Frames per second from the pacer's average frame time in milliseconds; 0
// while no frame time has been measured.
float HudFrameRate(float averageFrameTime);
// The frame-rate line's colour (0xRRGGBB): red below 30, pink below 50,
// white otherwise.
unsigned int HudFrameRateColour(float frameRate);
