/*
 * Checks, through the gl fixture, where each 2D drawing call puts its pixels and what it leaves
 * alone. Each table case clears the back buffer, runs one call, and compares chosen pixels with
 * the probe texel or the black background expected there. Further tests draw an off-screen image
 * back to the screen, check shape edges, sector sweeps, the transparent colour key, texture
 * coordinates under each address mode, and calls given invalid handles. Every comparison reads
 * colour only, since the back buffer's alpha is ignored.
 */
#include <cmath>
#include <functional>
#include <numbers>

#include "gl_video.h"

namespace {

using testpng::ProbeColor;
using testpng::Rgba;

// A quarter turn in radians; in the table a positive angle carries the probe's top-left texel to
// the top-right.
constexpr double kQuarter = std::numbers::pi / 2;

// A call on the 8x4 probe picture and where some of its texels must land
// (nearest filtering: every target pixel shows exactly one texel).
struct Landing {
    int x, y;          // target pixel
    int texX, texY;    // texel of the probe; -1: the background stays
};
// The draw callback gets the probe handle and returns the call's result, which the test requires
// to be 0.
struct PlacementCase {
    const char* name;
    std::function<int(int probe)> draw;
    std::vector<Landing> landings;
};

// Worked numbers: rotating about (100, 100) centres the 8x4 probe, so its top-left sits at (96,
// 98) and texel (7, 3) at (103, 101). After a quarter turn it is 4 wide and 8 tall, spanning x
// 98..101 and y 96..103. Stretching to 16x8 gives 2 pixels per texel, so (12, 10) shows texel (1,
// 0). A part starting at (-2, -1) drops its first two columns and first row, and its destination
// moves by the same (2, 1).
const PlacementCase kCases[] = {
    {"DrawImage puts the top-left corner on the point", [](int p) { return DrawImage(10, 20, p, 1); },
     {{10, 20, 0, 0}, {17, 23, 7, 3}, {18, 20, -1, -1}, {10, 24, -1, -1}, {9, 20, -1, -1}}},
    {"DrawImageF likewise", [](int p) { return DrawImageF(10.0f, 20.0f, p, 1); }, {{10, 20, 0, 0}, {17, 23, 7, 3}}},
    {"DrawImageMirroredF flips left to right", [](int p) { return DrawImageMirroredF(10.0f, 20.0f, p, 1); },
     {{10, 20, 7, 0}, {17, 20, 0, 0}, {10, 23, 7, 3}}},
    {"DrawImageRotated centres the image", [](int p) { return DrawImageRotated(100, 100, 1.0, 0.0, p, 1); },
     {{96, 98, 0, 0}, {103, 101, 7, 3}, {95, 98, -1, -1}}},
    {"positive angles turn clockwise: a quarter turn", [](int p) { return DrawImageRotated(100, 100, 1.0, kQuarter, p, 1); },
     {{101, 96, 0, 0}, {101, 103, 7, 0}, {98, 96, 0, 3}, {98, 103, 7, 3}}},
    {"scale about the centre", [](int p) { return DrawImageRotated(100, 100, 2.0, 0.0, p, 1); },
     {{92, 96, 0, 0}, {93, 97, 0, 0}, {94, 96, 1, 0}, {107, 103, 7, 3}, {108, 96, -1, -1}}},
    {"mirrored and rotated", [](int p) { return DrawImageRotatedF(100.0f, 100.0f, 1.0, kQuarter, p, 1, 1); },
     {{101, 96, 7, 0}, {101, 103, 0, 0}}},
    {"pivot on the point", [](int p) { return DrawImageRotatedPivot(100, 100, 0, 0, 1.0, 0.0, p, 1); },
     {{100, 100, 0, 0}, {107, 103, 7, 3}, {99, 100, -1, -1}}},
    {"turning about the pivot", [](int p) { return DrawImageRotatedPivot(100, 100, 0, 0, 1.0, kQuarter, p, 1); },
     {{99, 100, 0, 0}, {99, 107, 7, 0}, {96, 100, 0, 3}, {100, 100, -1, -1}}},
    {"pivot measured in the mirrored image",
     [](int p) { return DrawImageRotatedPivotF(100.0f, 100.0f, 2.0f, 1.0f, 1.0, 0.0, p, 1, 1); },
     {{98, 99, 7, 0}, {100, 100, 5, 1}, {105, 102, 0, 3}}},
    {"stretched to a rectangle", [](int p) { return DrawImageStretched(10, 10, 26, 18, p, 1); },
     {{10, 10, 0, 0}, {11, 11, 0, 0}, {12, 10, 1, 0}, {25, 17, 7, 3}, {26, 10, -1, -1}}},
    {"stretched with the corners swapped turns over",
     [](int p) { return DrawImageStretched(10, 14, 18, 10, p, 1); }, {{10, 10, 0, 3}, {10, 13, 0, 0}}},
    {"quad corners go top-left, top-right, bottom-right, bottom-left",
     [](int p) { return DrawImageQuad(50, 54, 58, 54, 58, 50, 50, 50, p, 1); }, {{50, 53, 0, 0}, {57, 50, 7, 3}}},
    {"a part of the image", [](int p) { return DrawImagePart(50, 50, 2, 1, 3, 2, p, 1); },
     {{50, 50, 2, 1}, {52, 51, 4, 2}, {53, 50, -1, -1}, {50, 52, -1, -1}}},
    {"a part clipped at the right and bottom", [](int p) { return DrawImagePart(50, 50, 6, 2, 4, 4, p, 1); },
     {{50, 50, 6, 2}, {51, 51, 7, 3}, {52, 50, -1, -1}, {50, 52, -1, -1}}},
    {"a part clipped at the left and top: the destination follows",
     [](int p) { return DrawImagePart(50, 50, -2, -1, 4, 3, p, 1); },
     {{52, 51, 0, 0}, {53, 52, 1, 1}, {51, 51, -1, -1}, {52, 50, -1, -1}}},
    {"a mirrored part", [](int p) { return DrawImagePart(50, 50, 6, 0, 4, 1, p, 1, 1); },
     {{52, 50, 7, 0}, {53, 50, 6, 0}, {51, 50, -1, -1}, {54, 50, -1, -1}}},
    {"a sub-image shows its own rectangle", [](int p) { return DrawImage(60, 60, CreateSubImage(2, 1, 3, 2, p), 1); },
     {{60, 60, 2, 1}, {62, 61, 4, 2}, {63, 60, -1, -1}}},
    {"a sub-image of a sub-image",
     [](int p) { return DrawImage(60, 60, CreateSubImage(1, 1, 1, 1, CreateSubImage(2, 1, 3, 2, p)), 1); },
     {{60, 60, 3, 2}, {61, 60, -1, -1}}},
    {"a rotated sub-image", [](int p) { return DrawImageRotated(60, 60, 1.0, kQuarter, CreateSubImage(4, 0, 4, 2, p), 1); },
     {{60, 58, 4, 0}, {59, 58, 4, 1}, {60, 61, 7, 0}}},
};

// The fixture is GlVideo unchanged; each test gets a freshly opened library.
class Placement : public GlVideo {};

TEST_F(Placement, ConventionsTable) {
    const int probe = testpng::LoadFromBytes(testpng::ProbePng(8, 4));
    ASSERT_NE(probe, -1);
    // All cases run in one test against the same probe handle.
    for (const PlacementCase& c : kCases) {
        // Tags any failure with the case's name, since all cases share one test.
        SCOPED_TRACE(c.name);
        // Clears between cases so pixels left by an earlier case cannot pass for the background or
        // for a texel.
        ClearDrawTarget(0);
        ASSERT_EQ(c.draw(probe), 0);
        for (const Landing& l : c.landings) {
            // A negative texX marks a pixel that must stay at the cleared background, which Rgb
            // reports as opaque black.
            const Rgba want = l.texX < 0 ? Black() : ProbeColor(l.texX, l.texY);
            EXPECT_EQ(Rgb(l.x, l.y), want) << "at " << l.x << "," << l.y;
        }
    }
}

// Row 0 of an off-screen image must hold the probe's top row, both when read directly and when
// that image is drawn back to the screen upright or turned.
TEST_F(Placement, OffScreenImagesHoldTheirTopRowFirst) {
    const int probe = testpng::LoadFromBytes(testpng::ProbePng(8, 4));
    const int layer = MakeDrawableImage(8, 4, 1);
    ASSERT_EQ(SetDrawTarget(layer), 0);
    // Drawn at (0, 0) so each layer pixel maps one to one onto a probe texel.
    DrawImage(0, 0, probe, 1);
    EXPECT_EQ(Pixel(0, 0, layer), ProbeColor(0, 0));
    EXPECT_EQ(Pixel(7, 3, layer), ProbeColor(7, 3));
    ASSERT_EQ(SetDrawTarget(DRAW_TARGET_BACK), 0);
    DrawImage(200, 200, layer, 1);
    EXPECT_EQ(Rgb(200, 200), ProbeColor(0, 0));
    EXPECT_EQ(Rgb(207, 203), ProbeColor(7, 3));
    // The quarter-turn case from the table, moved by 200: the top-left texel lands at (301, 296).
    DrawImageRotated(300, 300, 1.0, kQuarter, layer, 1);
    EXPECT_EQ(Rgb(301, 296), ProbeColor(0, 0));
}

// Pixels in lit must read opaque white and pixels in dark opaque black after the draw.
struct ShapeCase {
    const char* name;
    std::function<void()> draw;
    std::vector<std::pair<int, int>> lit, dark;
};

// Boxes and lines are half open: DrawBox(10, 10, 14, 13) fills x 10..13 and y 10..12. A circle of
// radius 5 about x 50 covers 45..55, eleven pixels.
const ShapeCase kShapes[] = {
    {"filled box: right and bottom edges excluded", [] { DrawBox(10, 10, 14, 13, 0xFFFFFF, 1); },
     {{10, 10}, {13, 12}}, {{14, 10}, {10, 13}, {9, 10}, {10, 9}}},
    {"box corners in any order", [] { DrawBox(14, 13, 10, 10, 0xFFFFFF, 1); }, {{10, 10}, {13, 12}}, {{14, 12}}},
    {"box outline", [] { DrawBox(20, 20, 26, 25, 0xFFFFFF, 0); },
     {{20, 20}, {25, 20}, {20, 24}, {25, 24}, {22, 20}, {20, 22}}, {{21, 21}, {24, 23}, {26, 20}, {20, 25}}},
    {"line leaves out its last pixel", [] { DrawLine(10, 50, 20, 50, 0xFFFFFF); },
     {{10, 50}, {19, 50}}, {{20, 50}, {10, 49}, {10, 51}, {9, 50}}},
    {"thick line", [] { DrawLine(10, 50, 20, 50, 0xFFFFFF, 3); }, {{10, 49}, {10, 51}, {15, 50}}, {{15, 48}, {15, 52}}},
    {"vertical line", [] { DrawLine(30, 40, 30, 44, 0xFFFFFF); }, {{30, 40}, {30, 43}}, {{30, 44}, {29, 41}, {31, 41}}},
    {"filled circle spans 2r + 1", [] { DrawCircle(50, 50, 5, 0xFFFFFF, 1); },
     {{45, 50}, {55, 50}, {50, 45}, {50, 55}, {50, 50}}, {{44, 50}, {56, 50}, {50, 44}, {50, 56}, {46, 46}}},
    {"circle outline", [] { DrawCircle(50, 50, 5, 0xFFFFFF, 0); }, {{45, 50}, {55, 50}, {50, 45}}, {{50, 50}, {53, 50}}},
    {"ellipse", [] { DrawEllipse(50, 50, 8, 3, 0xFFFFFF, 1); }, {{42, 50}, {58, 50}, {50, 47}}, {{50, 45}, {41, 50}}},
    {"filled triangle", [] { DrawTriangle(10, 10, 30, 10, 10, 30, 0xFFFFFF, 1); }, {{11, 11}, {25, 12}}, {{25, 25}}},
    {"draw area clips", [] {
         // With the draw area at 10..20 the box covers 10..19, so (20, 15) and (15, 20) stay dark.
         SetDrawArea(10, 10, 20, 20);
         DrawBox(0, 0, 100, 100, 0xFFFFFF, 1);
         // Restored so the clip does not stay in force after this case.
         ResetDrawArea();
     },
     {{10, 10}, {19, 19}}, {{9, 10}, {10, 9}, {20, 15}, {15, 20}}},
};

TEST_F(Placement, ShapeEdgesTable) {
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(c.name);
        ClearDrawTarget(0);
        c.draw();
        for (auto [x, y] : c.lit) EXPECT_EQ(Rgb(x, y), (Rgba{255, 255, 255, 255})) << x << "," << y;
        for (auto [x, y] : c.dark) EXPECT_EQ(Rgb(x, y), Black()) << x << "," << y;
    }
}

TEST_F(Placement, SectorsSweepClockwiseFromTwelve) {
    // A solid white 20x20 image centred on (100, 100) covers 90..109, so (111, 100) lies outside
    // it.
    const int white = testpng::LoadFromBytes(testpng::SolidPng(20, 20, {255, 255, 255, 255}));
    struct Sector {
        // Percent of a full circle to sweep, and the starting offset, also in percent.
        double percent, start;
        bool topRight, bottomRight, bottomLeft, topLeft;
    };
    for (const Sector s : {Sector{25, 0, true, false, false, false}, Sector{50, 0, true, true, false, false},
                           Sector{50, 25, false, true, false, false}, Sector{100, 0, true, true, true, true},
                           Sector{80, 0, true, true, true, false}, Sector{0, 0, false, false, false, false},
                           Sector{-5, 0, false, false, false, false}, Sector{130, 75, true, false, false, true}}) {
        SCOPED_TRACE(::testing::Message() << s.percent << " from " << s.start);
        ClearDrawTarget(0);
        ASSERT_EQ(DrawImageSector(100, 100, s.percent, white, s.start), 0);
        // The image is white, so one channel is enough to tell lit from background.
        auto lit = [&](int x, int y) { return Rgb(x, y).r == 255; };
        // The four probes sit 6 to 7 pixels from the centre, one in each quadrant.
        EXPECT_EQ(lit(106, 94), s.topRight);
        EXPECT_EQ(lit(106, 106), s.bottomRight);
        EXPECT_EQ(lit(93, 106), s.bottomLeft);
        EXPECT_EQ(lit(93, 94), s.topLeft);
        EXPECT_FALSE(lit(111, 100));  // never past the image's edge
    }
}

// The key applies only to images without an alpha channel, and the colour in force when an image
// is loaded is the one that counts.
TEST_F(Placement, TransparentColourAppliesToPicturesWithoutAlpha) {
    // Two pixels: black (the default transparent colour) and red, no alpha.
    const uint8_t rgbRow[] = {0, 0, 0, 255, 0, 0, 255, 0, 255};
    platform::PngSpec spec;
    spec.width = 3;
    spec.height = 1;
    spec.colorType = 2;  // RGB
    spec.rows = rgbRow;
    // The picture is a single row, so the stride is the whole array.
    spec.stride = sizeof rgbRow;
    std::vector<uint8_t> rgbPng;
    ASSERT_TRUE(platform::EncodePng(spec, rgbPng));
    const int keyedBlack = testpng::LoadFromBytes(rgbPng);
    SetTransparentColor(255, 0, 255);
    // Loaded while magenta is the key; the key is set back to black right after so the next load
    // is unaffected.
    const int keyedMagenta = testpng::LoadFromBytes(rgbPng);
    SetTransparentColor(0, 0, 0);
    // With an alpha channel the picture's own alpha rules: black stays.
    const int withAlpha = testpng::LoadFromBytes(testpng::SolidPng(3, 1, {0, 0, 0, 255}));

    const Rgba grey{90, 90, 90, 255}, red{255, 0, 0, 255}, magenta{255, 0, 255, 255};
    // A grey background makes pixels dropped by the key visible as grey rather than the cleared
    // black.
    DrawBox(0, 0, 100, 100, GetColorValue(90, 90, 90), 1);
    DrawImage(0, 0, keyedBlack, 1);
    DrawImage(0, 1, keyedBlack, 0);  // not transparent: the key is ignored
    DrawImage(0, 2, keyedMagenta, 1);
    DrawImage(0, 3, withAlpha, 1);
    EXPECT_EQ(Rgb(0, 0), grey);
    EXPECT_EQ(Rgb(1, 0), red);
    EXPECT_EQ(Rgb(0, 1), Black());
    // Under the magenta key black stays, while the magenta pixel at x = 2 is dropped and shows
    // grey.
    EXPECT_EQ(Rgb(0, 2), Black());
    EXPECT_EQ(Rgb(2, 2), grey);
    // The black-keyed image drawn opaque keeps its magenta pixel.
    EXPECT_EQ(Rgb(2, 1), magenta);
    EXPECT_EQ(Rgb(0, 3), Black());
}

// Coordinates 0..1 span the sub-image, not the whole probe, so larger coordinates repeat the cell
// under the address mode.
TEST_F(Placement, VertexCoordinatesSpanTheImageAndAddressWithinIt) {
    // A sheet cell drawn with coordinates 0..2 repeats the cell, never its
    // neighbours, in every address mode.
    const int probe = testpng::LoadFromBytes(testpng::ProbePng(8, 4));
    // The cell is probe columns 2..3, rows 0..1.
    const int cell = CreateSubImage(2, 0, 2, 2, probe);
    // An 8x8 quad at x; the first two floats of each vertex are the position and the last two the
    // texture coordinates, which run from 0 to umax.
    auto quad = [](float x, float umax) {
        const ColorBytes white = MakeColorBytes(255, 255, 255, 255);
        return std::vector<Vertex2D>{{x, 0, 0, 1, white, 0, 0},
                                     {x + 8, 0, 0, 1, white, umax, 0},
                                     {x, 8, 0, 1, white, 0, umax},
                                     {x + 8, 8, 0, 1, white, umax, umax}};
    };
    struct Mode {
        int address;
        // With umax 2 the two-texel cell appears twice over 8 pixels: 4 pixels per repeat and 2
        // per texel.
        int texAt[4];  // the probe column shown at x = 0, 2, 4, 6 (2 pixels a texel)
    };
    // Each mode's quad sits 10 pixels to the right of the last, so the 8-wide quads never overlap.
    int x = 0;
    for (const Mode m : {Mode{TEXADDRESS_WRAP, {2, 3, 2, 3}}, Mode{TEXADDRESS_MIRROR, {2, 3, 3, 2}},
                         Mode{TEXADDRESS_CLAMP, {2, 3, 3, 3}}}) {
        SetTextureAddressMode(m.address, -1);
        const auto v = quad(float(x), 2.0f);
        ASSERT_EQ(DrawPrimitive2D(v.data(), 4, PRIM_TRIANGLE_STRIP, cell, 1), 0);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Rgb(x + 2 * i, 1), ProbeColor(m.texAt[i], 0)) << "mode " << m.address << " column " << i;
        x += 10;
    }
    // Wrap is restored before the last draw.
    SetTextureAddressMode(TEXADDRESS_WRAP, -1);
    // 0..1 spans exactly the cell.
    const auto v = quad(100.0f, 1.0f);
    // With coordinates 0..1 the cell's two texels fill 8 pixels, 4 each, so (107, 7) shows probe
    // texel (3, 1) and (108, 0) lies just past the quad.
    ASSERT_EQ(DrawPrimitive2DRhw(v.data(), 4, PRIM_TRIANGLE_STRIP, cell, 1), 0);
    EXPECT_EQ(Rgb(100, 0), ProbeColor(2, 0));
    EXPECT_EQ(Rgb(107, 7), ProbeColor(3, 1));
    EXPECT_EQ(Rgb(108, 0), Black());
}

// A handle of -1 or one never created makes the call return -1, and the box drawn first must stay
// untouched beneath where the image would have gone.
TEST_F(Placement, BadHandlesDrawNothing) {
    DrawBox(0, 0, 50, 50, GetColorValue(30, 40, 50), 1);
    EXPECT_EQ(DrawImage(0, 0, -1, 1), -1);
    EXPECT_EQ(DrawImageRotated(10, 10, 3.0, 1.0, -1, 1), -1);
    EXPECT_EQ(DrawImageQuadF(0, 0, 40, 0, 40, 40, 0, 40, 123456, 1), -1);
    EXPECT_EQ(Rgb(10, 10), (Rgba{30, 40, 50, 255}));
}

}  // namespace
