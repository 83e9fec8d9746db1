/*
 * Draws a 4x4 solid image over a box of known colour, once for each blend case, and compares one
 * pixel with Expected, a floating-point model of each mode. Each case gets its own 4-pixel column,
 * so earlier results are never blended again. Further tests check that shapes blend but ignore the
 * draw brightness. They also check that an off-screen image with alpha keeps the coverage drawn
 * into it and later blends by it.
 */
#include <algorithm>
#include <cmath>

#include "gl_video.h"

namespace {

using testpng::Rgba;

struct Channels {
    double r, g, b;
};

// transparent is passed to DrawImage: when 0 the texel's alpha is ignored and counts as 1.
struct BlendCase {
    const char* name;
    int mode, param;
    Rgba source;  // the image's one colour and alpha
    Channels dest;
    Channels bright;
    int transparent;
};

double Clamp(double v) { return std::clamp(v, 0.0, 255.0); }

// What each mode should give, worked out channel by channel in floating point.
Channels Expected(const BlendCase& c) {
    // The parameter is clamped before scaling: 300 acts as 1.0, and -20 or -1 acts as 0, so those
    // draws leave the destination unchanged.
    const double p = std::clamp(c.param, 0, 255) / 255.0;
    const double ta = c.transparent ? c.source.a / 255.0 : 1.0;
    const double s[3] = {double(c.source.r), double(c.source.g), double(c.source.b)};
    const double d[3] = {c.dest.r, c.dest.g, c.dest.b};
    const double br[3] = {c.bright.r / 255.0, c.bright.g / 255.0, c.bright.b / 255.0};
    double out[3];
    for (int i = 0; i < 3; ++i) {
        // Brightness scales the source channel, so brightness 128 halves it.
        const double lit = s[i] * br[i];
        const double a = ta * p;
        switch (c.mode) {
        case BLEND_NONE: out[i] = lit * ta + d[i] * (1 - ta); break;  // the parameter plays no part
        case BLEND_ALPHA: out[i] = lit * a + d[i] * (1 - a); break;
        case BLEND_ADD:
        // Example, additive 128, orange over (100, 200, 250): r = 100 + 200 * 0.502 ≈ 200.4, g ≈
        // 250.2, and b = 250 + 25.1 clamps to 255.
        case BLEND_ADD_ALT: out[i] = Clamp(d[i] + lit * a); break;
        case BLEND_SUB: out[i] = Clamp(d[i] - lit * a); break;
        // The inverted colour is taken from the raw source, and brightness is applied after the
        // inversion.
        case BLEND_INVERT_ALPHA: out[i] = (255 - s[i]) * br[i] * a + d[i] * (1 - a); break;
        // With a = 1 and orange over (100, 200, 250), r = 100 * 200 / 255 ≈ 78.4. A transparent
        // texel makes a = 0 and leaves the destination as it was.
        case BLEND_MULTIPLY: out[i] = d[i] * (1 - a + a * lit / 255); break;
        // The boosted colour saturates before the alpha mix: 40 * 4 = 160 stays, while 100 * 4 =
        // 400 becomes 255.
        case BLEND_ALPHA_X4: out[i] = Clamp(lit * 4) * a + d[i] * (1 - a); break;
        case BLEND_ADD_X4: out[i] = Clamp(d[i] + Clamp(lit * 4) * a); break;
        }
    }
    return {out[0], out[1], out[2]};
}

constexpr Channels kWhite{255, 255, 255};
constexpr Rgba kOrange{200, 100, 50, 255};

const BlendCase kCases[] = {
    {"none ignores the parameter", BLEND_NONE, 77, kOrange, {10, 20, 30}, kWhite, 1},
    {"none keeps the image's alpha", BLEND_NONE, 255, {200, 100, 50, 0}, {10, 20, 30}, kWhite, 1},
    {"none, half alpha texel", BLEND_NONE, 255, {200, 100, 50, 128}, {10, 20, 30}, kWhite, 1},
    {"alpha 128", BLEND_ALPHA, 128, kOrange, {10, 20, 30}, kWhite, 1},
    {"alpha 255 on a half alpha texel", BLEND_ALPHA, 255, {200, 100, 50, 128}, {10, 220, 30}, kWhite, 1},
    {"alpha 64 on a half alpha texel", BLEND_ALPHA, 64, {200, 100, 50, 128}, {10, 220, 30}, kWhite, 1},
    {"alpha, opaque when not transparent", BLEND_ALPHA, 255, {200, 100, 50, 0}, {10, 20, 30}, kWhite, 0},
    {"additive 128", BLEND_ADD, 128, kOrange, {100, 200, 250}, kWhite, 1},
    {"additive 255 saturates", BLEND_ADD, 255, kOrange, {100, 200, 250}, kWhite, 1},
    {"mode 5 is additive", BLEND_ADD_ALT, 128, kOrange, {100, 200, 250}, kWhite, 1},
    {"subtractive 255", BLEND_SUB, 255, kOrange, {100, 200, 250}, kWhite, 1},
    {"subtractive 128", BLEND_SUB, 128, kOrange, {100, 200, 250}, kWhite, 1},
    {"inverted colour 255", BLEND_INVERT_ALPHA, 255, kOrange, {10, 20, 30}, kWhite, 1},
    {"inverted colour 100", BLEND_INVERT_ALPHA, 100, kOrange, {10, 20, 30}, kWhite, 1},
    {"multiply 255", BLEND_MULTIPLY, 255, kOrange, {100, 200, 250}, kWhite, 1},
    {"multiply 128", BLEND_MULTIPLY, 128, kOrange, {100, 200, 250}, kWhite, 1},
    {"multiply, transparent texel", BLEND_MULTIPLY, 255, {200, 100, 50, 0}, {100, 200, 250}, kWhite, 1},
    {"alpha x4 255", BLEND_ALPHA_X4, 255, {40, 50, 100, 255}, {10, 20, 30}, kWhite, 1},
    {"alpha x4 128", BLEND_ALPHA_X4, 128, {40, 50, 100, 255}, {10, 20, 30}, kWhite, 1},
    {"additive x4 255", BLEND_ADD_X4, 255, {20, 30, 100, 255}, {10, 20, 30}, kWhite, 1},
    {"additive x4 64", BLEND_ADD_X4, 64, {20, 30, 100, 255}, {10, 20, 30}, kWhite, 1},
    {"brightness multiplies", BLEND_ALPHA, 255, kOrange, {10, 20, 30}, {128, 255, 64}, 1},
    {"brightness before x4", BLEND_ADD_X4, 255, {100, 100, 100, 255}, {0, 0, 0}, {64, 32, 0}, 1},
    {"brightness on the inverted colour", BLEND_INVERT_ALPHA, 255, kOrange, {0, 0, 0}, {255, 128, 0}, 1},
    {"brightness, additive", BLEND_ADD, 200, kOrange, {10, 20, 30}, {0, 255, 128}, 1},
    {"parameter above 255 clamps", BLEND_ALPHA, 300, kOrange, {10, 20, 30}, kWhite, 1},
    {"negative parameter draws nothing", BLEND_ALPHA, -20, kOrange, {10, 20, 30}, kWhite, 1},
    {"negative additive parameter", BLEND_ADD, -1, kOrange, {10, 20, 30}, kWhite, 1},
};

class BlendModes : public GlVideo {};

TEST_F(BlendModes, EveryModeOnKnownColours) {
    int x = 0;
    for (const BlendCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const int image = testpng::LoadFromBytes(testpng::SolidPng(4, 4, c.source));
        ASSERT_NE(image, -1);
        // The destination box is painted with plain blending at full brightness so that its colour
        // is exactly c.dest.
        SetBlendMode(BLEND_NONE, 255);
        SetDrawBrightness(255, 255, 255);
        DrawBox(x, 0, x + 4, 4, GetColorValue(int(c.dest.r), int(c.dest.g), int(c.dest.b)), 1);
        SetBlendMode(c.mode, c.param);
        SetDrawBrightness(int(c.bright.r), int(c.bright.g), int(c.bright.b));
        ASSERT_EQ(DrawImage(x, 0, image, c.transparent), 0);
        // Reads one pixel inside the 4x4 square, away from its edges.
        const Rgba got = Pixel(x + 1, 1);
        const Channels want = Expected(c);
        // 1.5 allows for rounding to 8-bit channels on each blend step.
        EXPECT_NEAR(got.r, want.r, 1.5);
        EXPECT_NEAR(got.g, want.g, 1.5);
        EXPECT_NEAR(got.b, want.b, 1.5);
        x += 4;
    }
}

TEST_F(BlendModes, ShapesBlendButIgnoreTheBrightness) {
    // Black brightness would blank a sprite entirely; the boxes below still show their colours.
    SetDrawBrightness(0, 0, 0);
    DrawBox(0, 0, 4, 4, GetColorValue(100, 100, 100), 1);
    SetBlendMode(BLEND_ALPHA, 128);
    // 128 alpha over grey 100: r ≈ 100 * 0.498 + 200 * 0.502 ≈ 150, g ≈ 50, b ≈ 75.
    DrawBox(0, 0, 4, 4, GetColorValue(200, 0, 50), 1);
    SetBlendMode(BLEND_ADD, 255);
    DrawBox(4, 0, 8, 4, GetColorValue(200, 0, 50), 1);
    // Added to the first box, r = 200 + 100 saturates to 255, g = 0 + 10, b = 50 + 0.
    DrawBox(4, 0, 8, 4, GetColorValue(100, 10, 0), 1);
    const Rgba mixed = Pixel(1, 1), added = Pixel(5, 1);
    EXPECT_NEAR(mixed.r, 150, 1.5);
    EXPECT_NEAR(mixed.g, 50, 1.5);
    EXPECT_NEAR(mixed.b, 75, 1.5);
    EXPECT_EQ(added.r, 255);
    EXPECT_EQ(added.g, 10);
    EXPECT_EQ(added.b, 50);
}

// An off-screen image with alpha gathers coverage: drawn over a cleared
// (transparent) layer, a sprite leaves its own alpha, and the layer then
// blends onto the screen like any picture with alpha.
TEST_F(BlendModes, OffScreenImagesWithAlphaKeepCoverage) {
    // The third argument 1 asks for an image with alpha, so clearing it leaves every pixel
    // transparent.
    const int layer = MakeDrawableImage(8, 8, 1);
    const int sprite = testpng::LoadFromBytes(testpng::SolidPng(4, 4, {240, 120, 0, 255}));
    ASSERT_EQ(SetDrawTarget(layer), 0);
    ClearDrawTarget(0);
    SetBlendMode(BLEND_ALPHA, 128);
    DrawImage(0, 0, sprite, 1);
    const Rgba inLayer = Pixel(1, 1, layer), empty = Pixel(6, 6, layer);
    // Only the drawn 4x4 corner picks up alpha, about 128 from the blend parameter. The untouched
    // corner stays at 0.
    EXPECT_NEAR(inLayer.a, 128, 1.5);
    EXPECT_EQ(empty.a, 0);

    SetDrawTarget(DRAW_TARGET_BACK);
    SetBlendMode(BLEND_NONE, 255);
    DrawBox(0, 0, 8, 8, GetColorValue(0, 0, 200), 1);
    SetBlendMode(BLEND_ALPHA, 255);
    DrawImage(0, 0, layer, 1);
    const Rgba covered = Pixel(1, 1), bare = Pixel(6, 6);
    // Where the layer's alpha is 0, the blue box shows through unchanged.
    EXPECT_EQ(bare, (Rgba{0, 0, 200, 255}));
    EXPECT_GT(covered.r, 40);
    EXPECT_LT(covered.b, 200);
    // Without alpha an off-screen image is opaque black where nothing was drawn.
    const int opaque = MakeDrawableImage(8, 8, 0);
    DrawImage(0, 0, opaque, 1);
    EXPECT_EQ(Rgb(6, 6), Black());
}

}  // namespace
