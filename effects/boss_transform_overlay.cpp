// The cut-in while the stage-2 boss turns into its second form: a black
// screen with a noise band, three rings of emblem pieces closing in, sliding
// bars, a pulsing glyph and converging sparks, then the closing titles.
#include <cmath>
#include <utility>

#include "effects/boss_overlays.h"
#include "effects/overlay_draw.h"
#include "effects/overlay_image_list.h"
#include "platform/graphics.h"
#include "platform/system.h"

namespace {

using overlay::DrawCentred;
using overlay::EndBlend;

// Plays the stage-2 transformation from one update counter. Update moves the glyph cycle, the two
// sliding bar pairs, the pulse and the noise-band corners, and after update 140 the converging
// sparks. Draw renders from that state. From counter 250 Draw shows only the closing titles, timed
// by bloomCounter, which only Draw advances and Reset clears. Reset must follow LoadImages,
// because the glyph list is copied from the glyph handles only there.
constexpr double kPi = 3.141592653589793;
// At most 34 sparks are alive at once, since one is added per update and each lasts 34 updates, so
// this reserve is never outgrown.
constexpr size_t kSparkRoom = 100;
constexpr double kHalfTurnUp = 1.5707963267948966;
constexpr double kHalfTurnDown = 4.71238898038469;

unsigned int White() { return GetColorValue(255, 255, 255); }

void FullScreen(unsigned int colour) { DrawBox(0, 0, 800, 600, colour, 1); }

// A point `r` from the screen centre in the direction `degrees`.
void FromCentre(double r, double degrees, int& x, int& y) {
    const double a = degrees * kPi / 180.0;
    x = static_cast<int>(400 + r * std::cos(a));
    y = static_cast<int>(300 + r * std::sin(a));
}

// For each ring, pieces times step is 360, so the pieces are spread evenly round a full turn.
struct RingShape {
    int pieces;
    double step, turn;           // direction 'step * i + turn * t' in degrees
    int32_t closeFrom, closeTo;  // frames over which the ring closes in
    double startRadius, shrink, fixedRadius;
};

// Rings A (large emblem), B (left half) and C (right half).
constexpr RingShape kRings[3] = {
    {36, 10.0, -2.0, 60, 120, 1000.0, 7.0, 160.0},
    {24, 15.0, -2.0, 30, 100, 700.0, 6.0, 100.0},
    {16, 22.5, 2.0, 0, 60, 400.0, 6.0, 40.0},
};

}  // namespace

CBossTransformOverlay::CBossTransformOverlay() { Reset(); }

void CBossTransformOverlay::LoadImages() {
    FreeImages();  // a second load replaces the pictures instead of leaking them
    sheet = LoadImage(overlay::kTransformSheet);
    // Twelve consecutive cuts are read, one per cell, in the order of the list below.
    const ImageCut* cut = overlay::kTransformSheetCuts;
    int32_t* cells[] = {&emblemLarge, &emblemLeft, &emblemRight, &barA, &barB1, &barB2,
                        &glyphs[0], &glyphs[1], &glyphs[2], &glyphs[3], &glyphs[4], &glyphs[5]};
    for (int32_t* cell : cells) {
        *cell = sheet < 0 ? -1 : CreateSubImage(cut->x, cut->y, cut->w, cut->h, sheet);
        ++cut;
    }
    noise = LoadImage("data\\continue_effect\\continue_noise.png");
    bloom = LoadImage("data\\graphic\\bloom.png");
    killerInstinct = LoadImage("data\\graphic\\killerinstinct.png");
}

void CBossTransformOverlay::FreeImages() {
    int32_t* handles[] = {&emblemLarge, &emblemLeft, &emblemRight, &barA, &barB1, &barB2,
                          &glyphs[0], &glyphs[1], &glyphs[2], &glyphs[3], &glyphs[4], &glyphs[5],
                          &sheet, &noise, &bloom, &killerInstinct};
    for (int32_t* h : handles) overlay::Forget(*h);
    // The glyph list held copies of the cells: forget those too, so a draw
    // after the stage is left cannot reach a reused handle.
    for (int32_t& g : glyphList) g = -1;
}

void CBossTransformOverlay::Reset() {
    counter = 0;
    bloomCounter = 0;
    // These are copies of the handles, so a later LoadImages does not reach this list until the
    // next Reset.
    glyphList.assign(std::begin(glyphs), std::end(glyphs));
    currentGlyph = 0;
    slashA = {1000.0f, 150.0f, -200.0f, 450.0f, 35.29999923706055f, 0};
    pulseAlpha = 255;
    pulseScale = 1.0;
    slashB = {100.0f, -250.0f, 700.0f, 850.0f, 40.79999923706055f, 200};
    sparks.clear();
    sparks.reserve(kSparkRoom);
    band[0] = {0.0f, 300.0f};
    band[1] = {800.0f, 300.0f};
    band[2] = {0.0f, 300.0f};
    band[3] = {800.0f, 300.0f};
}

void CBossTransformOverlay::Update() {
    const int32_t u = counter;
    // Moves to the next glyph every fourth update, u = 0 included, wrapping round the list.
    if (u % 4 == 0 && !glyphList.empty()) currentGlyph = (currentGlyph + 1) % glyphList.size();
    // The bars slow down as they slide in; they stop once past the centre.
    if (slashA.x1 > 400) {
        slashA.speed -= 1;
        slashA.x1 -= slashA.speed;
        slashA.x2 += slashA.speed;
    }
    pulseScale += 0.10000000149011612;
    pulseAlpha -= 30;
    // The reset comes after the increment, so the drawn scale and alpha go 1.0 and 255, 1.1 and
    // 225, and so on up to 1.4 and 135, then start over.
    if (u % 5 == 0) {
        pulseScale = 1.0;
        pulseAlpha = 255;
    }
    // This runs while y1 is below 556. Starting from -250 at speed 40.8 it takes 37 updates,
    // leaving y1 at about 556.6, y2 at about 43.4 and alpha at 163.
    if (slashB.y1 - 256 < 300) {
        slashB.speed -= 1;
        slashB.alpha -= 1;
        slashB.y1 += slashB.speed;
        slashB.y2 -= slashB.speed;
    }
    if (u > 140) {
        TransformSpark spark;
        spark.angle = static_cast<float>(GetRandom(360));
        FromCentre(800, spark.angle, spark.x, spark.y);
        sparks.push_back(spark);
        for (size_t i = 0; i < sparks.size();) {
            TransformSpark& s = sparks[i];
            s.scale -= 0.029999999329447746;
            // The radius drops by 25 per update and passes the centre at counter 32. Scale falls
            // by 0.03 per update, so each spark is erased on its 34th update, just past the
            // centre.
            FromCentre((32 - s.counter) * 25.0, s.angle, s.x, s.y);
            ++s.counter;
            if (s.scale <= 0) {
                sparks.erase(sparks.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }
    // For u = 1 to 13 each edge moves by 13, then 12, and so on down to 1 pixel, 91 in all, so the
    // edges end at 209 and 391.
    if (u > 0 && u < 14) {
        band[0].y += u - 14;
        band[1].y += u - 14;
        band[2].y += 14 - u;
        band[3].y += 14 - u;
    }
    if (u > 120) {
        band[0].y = band[1].y = static_cast<float>(340 - u);
        band[2].y = band[3].y = static_cast<float>(260 + u);
    }
    // Swapping the corners within each edge mirrors the noise picture every third update. From u =
    // 15, every fifth update also swaps the two edges, which flips the picture vertically.
    if (u % 3 == 0) {
        std::swap(band[0], band[1]);
        std::swap(band[2], band[3]);
    }
    if (u % 5 == 0 && u > 14) {
        std::swap(band[0], band[2]);
        std::swap(band[1], band[3]);
    }
    ++counter;
}

int32_t CBossTransformOverlay::CurrentGlyph() const {
    return currentGlyph < glyphList.size() ? glyphList[currentGlyph] : -1;
}

void CBossTransformOverlay::DrawRings(int32_t t) const {
    const int32_t emblems[3] = {emblemLarge, emblemLeft, emblemRight};
    for (int r = 0; r < 3; ++r) {
        const RingShape& ring = kRings[r];
        // Because the bounds are strict, at t equal to closeTo a ring is neither closing nor fixed
        // and is skipped. Ring A shrinks from radius 573 at t = 61 to 167 at t = 119, then stays
        // at 160.
        const bool closing = t > ring.closeFrom && t < ring.closeTo;
        const bool fixed = t > ring.closeTo;
        if (!closing && !fixed) continue;
        const double radius = closing ? ring.startRadius - ring.shrink * t : ring.fixedRadius;
        for (int i = 1; i <= ring.pieces; ++i) {
            const double phi = ring.step * i + ring.turn * t;
            int x = 0, y = 0;
            FromCentre(radius, phi, x, y);
            SetBlendMode(BLEND_ADD, 200);
            DrawCentred(x, y, 0.5, phi * kPi / 180.0, emblems[r]);
            // After t = 140, a subtractive copy is drawn over each fixed piece with alpha 2t -
            // 140, which is 160 at t = 150.
            if (fixed && t > 140) {
                SetBlendMode(BLEND_SUB, 2 * t - 140);
                DrawCentred(x, y, 0.5, phi * kPi / 180.0, emblems[r]);
            }
        }
    }
    EndBlend();
}

void CBossTransformOverlay::DrawSlashes(int32_t t) const {
    auto pairA = [&](double scale) {
        DrawCentred(int(slashA.x1), int(slashA.y1), scale, 0.0, barA);
        DrawCentred(int(slashA.x2), int(slashA.y2), scale, kPi, barA);
    };
    // The pulsing additive copy is drawn every frame. When t is not a multiple of 3, a solid copy
    // follows, subtracted if t is a multiple of 7. When t is not a multiple of 5, an additive copy
    // at 180 is drawn as well.
    SetBlendMode(BLEND_ADD, pulseAlpha);
    pairA(pulseScale);
    if (t % 3 != 0) {
        SetBlendMode(t % 7 == 0 ? BLEND_SUB : BLEND_ALPHA, 255);
        pairA(1.0);
    }
    if (t % 5 != 0) {
        SetBlendMode(BLEND_ADD, 180);
        pairA(1.0);
    }
    auto fourB = [&](double scale) {
        DrawCentred(int(slashB.x1), int(slashB.y1 - 512), scale, kHalfTurnUp, barB1);
        DrawCentred(int(slashB.x1), int(slashB.y1), scale, kHalfTurnUp, barB2);
        DrawCentred(int(slashB.x2), int(slashB.y2), scale, kHalfTurnDown, barB2);
        DrawCentred(int(slashB.x2), int(slashB.y2 + 512), scale, kHalfTurnDown, barB1);
    };
    SetBlendMode(t > 180 ? BLEND_SUB : BLEND_ADD, pulseAlpha);
    fourB(pulseScale);
    SetBlendMode(t % 3 == 0 ? BLEND_ADD : BLEND_ALPHA, slashB.alpha);
    fourB(1.0);
    EndBlend();
}

void CBossTransformOverlay::Draw() {
    const int32_t t = counter;
    EndBlend();
    // From counter 250 only the titles are drawn. Update keeps advancing counter, but DrawBloom
    // reads only bloomCounter.
    if (t >= kBloomFrom) {
        DrawBloom(bloomCounter);
        ++bloomCounter;  // counts drawn frames only: slower under frame skip
        EndBlend();
        return;
    }
    FullScreen(GetColorValue(0, 0, 0));
    if (noise >= 0) {
        DrawImageQuad(int(band[0].x), int(band[0].y), int(band[1].x), int(band[1].y), int(band[3].x),
                      int(band[3].y), int(band[2].x), int(band[2].y), noise, 1);
    }
    if (t > 140) {
        SetBlendMode(BLEND_ADD, 2 * t - 140);
        FullScreen(White());
    }
    DrawRings(t);
    const int32_t glyph = CurrentGlyph();
    // The subtractive pulse is 50 weaker than pulseAlpha, going from 205 down to 85 over five
    // updates, under the plain glyph drawn next.
    SetBlendMode(BLEND_SUB, pulseAlpha - 50);
    DrawCentred(400, 300, pulseScale, 0.0, glyph);
    EndBlend();
    DrawCentred(400, 300, 1.0, 0.0, glyph);
    DrawSlashes(t);
    if (t > 140) {
        SetBlendMode(BLEND_ADD, 2 * t - 140);
        for (int i = 0; i < 6; ++i) DrawCentred(400, 300, 1.0, 0.0, glyph);
        SetBlendMode(BLEND_ADD, 255);
        for (const TransformSpark& s : sparks) DrawCircle(s.x, s.y, static_cast<int>(s.scale * 100), White(), 1);
    }
    if (t > 200) {
        SetBlendMode(BLEND_ADD, 2 * t - 200);
        FullScreen(White());
    }
    EndBlend();
}

// The closing phase: a white flash opening from the centre, then the two
// titles flickering through inverted and bright modes while they grow.
void CBossTransformOverlay::DrawBloom(int32_t c) const {
    auto titles = [&](double scale) {
        DrawCentred(400, 300, scale, 0.0, bloom);
        DrawCentred(400, 300, scale, 0.0, killerInstinct);
    };
    // Up to c = 10 the screen brightens by 20 per frame while a white column opens with half-width
    // 20c², which is 180 at c = 3 and already 500 at c = 5. c = 10 also falls in the next range.
    if (c <= 10) {
        SetBlendMode(BLEND_ADD, 20 * c);
        FullScreen(White());
        SetBlendMode(BLEND_ADD, 255);
        DrawBox(400 - 20 * c * c, 0, 400 + 20 * c * c, 600, White(), 1);
    }
    if (c >= 10 && c < 80) {
        SetBlendMode(BLEND_ADD, 275 - 2 * c);
        FullScreen(White());
        // Multiples of 3 invert and other even frames add four times; odd frames keep the additive
        // mode set just above.
        if (c % 3 == 0) {
            SetBlendMode(BLEND_INVERT_ALPHA, 255);
        } else if (c % 2 == 0) {
            SetBlendMode(BLEND_ADD_X4, 255);
        }
        titles(1.0);
        SetBlendMode(BLEND_ALPHA, 450 - 20 * c);
        titles(1.0 + (c - 10) / 30.0);
        SetBlendMode(BLEND_ADD, 10 * (35 - c));
        if (c % 3 == 0) titles(1.0 + (c - 10) / 20.0);
    }
    // This draws only on frames 80, 81, 82, 84, 86, 87 and 88, with alpha 95 at c = 80. From c =
    // 90 nothing is drawn.
    if (c >= 80 && c < 90 && (c % 2 == 0 || c % 3 == 0)) {
        SetBlendMode(c % 3 == 0 ? BLEND_INVERT_ALPHA : BLEND_ADD_X4, 255 - 2 * c);
        titles(1.0 + (c - 80) / 20.0);
    }
    EndBlend();
}
