// The stage-3 warning screen: panels sliding in, a green band with two
// scrolling patterns, two columns of bars, the unfolding banner and a white
// band flashing open and shut at the end.
#include "effects/boss_overlays.h"
#include "effects/overlay_draw.h"
#include "platform/graphics.h"

namespace {

using overlay::DrawCentred;
using overlay::EndBlend;

// The green shared by the band and the bars.
unsigned int Green() { return GetColorValue(12, 66, 45); }

}  // namespace

// Frees any held pictures first, so a second load replaces them.
void CFalseWarningOverlay::LoadImages() {
    FreeImages();
    electronPattern = LoadImage("data\\falsewarning\\electronpattern.png");
    wave = LoadImage("data\\falsewarning\\wave.png");
    banner = LoadImage("data\\falsewarning\\f_warining.png");
}

void CFalseWarningOverlay::FreeImages() {
    overlay::Forget(electronPattern);
    overlay::Forget(wave);
    overlay::Forget(banner);
}

// The panels start closed against the screen edges and the white flash starts fully opaque.
void CFalseWarningOverlay::Reset() {
    patternScroll = waveScroll = glow = 0;
    leftPanel = 0;
    rightPanel = 800;
    bandHalf = 0;
    flashAlpha = 255;
    bannerHalf = 0;
    pulseScale = 1.0;
    pulseAlpha = 255;
    counter = barScroll = barShrink = 0;
}

// Advances the animation by counter. Over frames 0 to 6, the band opens 19 per frame to
// half-height 133 while the flash falls 20 per frame to 115. Over frames 0 to 19, the panels slide
// 40 per frame, to 800 and 0.
void CFalseWarningOverlay::Update() {
    const int32_t u = counter;
    if (u < 7) {
        bandHalf += 19;
        flashAlpha -= 20;
    }
    if (u < 20) {
        leftPanel += 40;
        rightPanel -= 40;
    }
    if (u >= 7) {
        patternScroll -= 8;
        // Wraps after one 256-pixel tile, so the tiled copies line up again.
        if (patternScroll < -256) patternScroll = 0;
    }
    if (u >= 24) {
        waveScroll += 8;
        if (waveScroll > 256) waveScroll = 0;
        barScroll += 4;
        if (barScroll > 20) barScroll = 0;
    }
    // Over frames 40 to 55, the banner's half-width grows by 16 per frame, up to 256.
    if (u >= 40 && u < 56) bannerHalf += 16;
    if (u >= 56) {
        pulseScale += 0.05;
        pulseAlpha -= 25;
        // From frame 60, every tenth frame restarts the pulse. In between, the pulse grows by 0.05
        // scale and loses 25 alpha per frame.
        if (u % 10 == 0) {
            pulseScale = 1.0;
            pulseAlpha = 200;
        }
    }
    // Over frames 180 to 186, the band reopens from 0 to 154 and the flash rises to 245. Over
    // frames 191 to 197, both fall back to 0.
    if (u >= 180 && u < 187) {
        if (u == 180) bandHalf = flashAlpha = 0;
        bandHalf += 22;
        flashAlpha += 35;
    }
    if (u > 190 && u < 198) {
        bandHalf -= 22;
        flashAlpha -= 35;
    }
    if (u > 200) {
        // Keep the pictures: only the animation starts over.
        const int32_t pictures[3] = {electronPattern, wave, banner};
        Reset();
        electronPattern = pictures[0];
        wave = pictures[1];
        banner = pictures[2];
    } else {
        ++counter;
    }
}

void CFalseWarningOverlay::Draw() {
    const int32_t t = counter;
    // The band is centred on y 300 and uses the current bandHalf.
    auto band = [&](unsigned int colour) { DrawBox(0, 300 - bandHalf, 800, 300 + bandHalf, colour, 1); };
    if (t < 190) {
        SetBlendMode(BLEND_ALPHA, 200);
        const unsigned int panel = GetColorValue(0, 12, 23);
        DrawBox(0, 158, leftPanel, 300, panel, 1);
        // The left panel covers 158 to 300 and grows from x 0; the right panel covers 300 to 442
        // and grows from x 800.
        DrawBox(800, 442, rightPanel, 300, panel, 1);
        band(Green());
        EndBlend();
    }
    if (t < 7) {
        SetBlendMode(BLEND_ALPHA, flashAlpha);
        band(GetColorValue(255, 255, 255));
        EndBlend();
    }
    if (t >= 7 && t < 190 && electronPattern >= 0) {
        // Every third frame switches to additive blending, which makes the pattern flicker.
        SetBlendMode(t % 3 == 0 ? BLEND_ADD : BLEND_ALPHA, 120);
        SetDrawBrightness(31, 127, 108);
        for (int i = 0; i <= 4; ++i) DrawImage(patternScroll + 256 * i, 172, electronPattern, 1);
        SetDrawBrightness(255, 255, 255);
        EndBlend();
    }
    if (t >= 24) {
        if (t < 190) {
            if (t < 44) glow += 5;  // per drawn frame: dimmer under frame skip, nothing else changes
            SetBlendMode(t % 4 == 0 ? BLEND_SUB : BLEND_ADD, glow + 10);
            if (wave >= 0) {
                DrawImage(waveScroll - 256, 172, wave, 1);
                for (int i = 0; i <= 3; ++i) DrawImage(waveScroll + 256 * i, 172, wave, 1);
            }
        }
        // Like glow, this counts drawn frames rather than updates.
        if (t >= 180 && t < 200) barShrink += 2;
        SetBlendMode(BLEND_ADD, glow + 10);
        // Fifty bars, each 10 pixels tall and 20 apart, shifted down by barScroll.
        for (int j = 0; j < 50; ++j) {
            const int y = barScroll + 20 * j;
            DrawBox(200, y, 250 - barShrink, y + 10, Green(), 1);
            DrawBox(550 + barShrink, y, 600, y + 10, Green(), 1);
        }
        EndBlend();
    }
    if (t >= 40 && t < 56 && banner >= 0) {
        EndBlend();
        // While the banner unfolds, it is stretched to the current half-width, 64 pixels tall
        // around y 300.
        DrawImageQuad(400 - bannerHalf, 268, 400 + bannerHalf, 268, 400 + bannerHalf, 332,
                      400 - bannerHalf, 332, banner, 1);
    }
    if (t >= 56 && t < 190 && banner >= 0) {
        EndBlend();
        // Once unfolded, the banner is drawn at x 144 (400 − 256), with an additive copy pulsing
        // over it.
        DrawImage(144, 268, banner, 1);
        SetBlendMode(BLEND_ADD, pulseAlpha);
        DrawCentred(400, 300, pulseScale, 0.0, banner);
        EndBlend();
    }
    // Draws the closing white band from frame 180 on.
    if (t >= 180) {
        SetBlendMode(BLEND_ALPHA, flashAlpha);
        band(GetColorValue(255, 255, 255));
        EndBlend();
    }
}
