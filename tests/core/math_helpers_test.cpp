/*
 * Checks the free math and geometry helpers against hand-worked values: angle wrapping and
 * shortest angular distance, the crossing parameter of two segments, HSV to RGB conversion, vector
 * rotation, cubic Bézier and linear interpolation, the coin flip's use of the shared random
 * stream, and the corner layout and transforms of plain and coloured quads. Normalized wraps the
 * in-place NormalizeAngle so that table rows can read as plain input and output. Out-of-range
 * inputs such as huge values, infinities, NaN and null pointers are checked for defined results
 * alongside the ordinary cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "core/math_helpers.h"
#include "core/quad.h"
#include "platform/graphics.h"
#include "platform/system.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Takes the angle by value so NormalizeAngle can work on the local copy and the result can be
// compared directly.
float Normalized(float a) {
    NormalizeAngle(&a);
    return a;
}

}  // namespace

TEST(MathHelpers, NormalizeAngleWrapsIntoOneTurn) {
    const struct {
        float in, out;
    } exact[] = {
        {-0.5f, 5.7831855f}, {7.0f, 0.7168145f}, {0.0f, 0.0f}, {kTwoPi, kTwoPi}, {-kTwoPi, 0.0f},
        {3.0f * kTwoPi + 1.0f, 3.0f * kTwoPi + 1.0f - kTwoPi - kTwoPi - kTwoPi},
    };
    // Wrapping adds or takes whole turns: -0.5 + 2π gives 5.7831855 and 7 - 2π gives 0.7168145. 2π
    // itself stays 2π while -2π lands on 0, so the range is closed at the top. The last row
    // expects the float result of subtracting 2π three times, so the wrap must match that
    // rounding.
    for (const auto& c : exact) EXPECT_FLOAT_EQ(Normalized(c.in), c.out) << c.in;

    // Values the old loop never finished (or crawled through) still end in range.
    for (float huge : {1.0e4f, -3.0e6f, 1.0e9f, -1.0e20f, 3.0e38f}) {
        float a = Normalized(huge);
        EXPECT_GE(a, 0.0f) << huge;
        EXPECT_LE(a, kTwoPi) << huge;
    }
    // Infinities have no remainder to keep and are expected to become 0, while NaN passes through
    // as NaN; a null pointer must be ignored without a crash.
    EXPECT_EQ(Normalized(kInf), 0.0f);
    EXPECT_EQ(Normalized(-kInf), 0.0f);
    EXPECT_TRUE(std::isnan(Normalized(std::nanf(""))));
    NormalizeAngle(nullptr);
}

TEST(MathHelpers, AngleDistanceTakesTheShortWayRound) {
    // The raw gap 6.2 - 0.1 = 6.1 is more than half a turn, so the short way is 2π - 6.1 ≈
    // 0.1831855. Swapping the arguments gives the same distance, and inputs whole turns apart
    // count as the same angle.
    EXPECT_NEAR(AngleDistance(0.1f, 6.2f), 0.1831855f, 1e-5f);
    EXPECT_NEAR(AngleDistance(6.2f, 0.1f), 0.1831855f, 1e-5f);
    EXPECT_NEAR(AngleDistance(0.0f, kPi), kPi, 1e-6f);
    EXPECT_NEAR(AngleDistance(-0.5f, 0.5f), 1.0f, 1e-6f);
    EXPECT_NEAR(AngleDistance(1.0f, 1.0f + 4.0f * kTwoPi), 0.0f, 1e-5f);
}

TEST(MathHelpers, SegmentIntersectGivesTheParameterOnTheFirstSegment) {
    const struct {
        const char* name;
        float s[8];
        float t;
    } cases[] = {
        {"cross at a quarter", {0, 0, 4, 0, 1, -1, 1, 1}, 0.25f},
        {"cross in the middle", {0, 0, 2, 2, 0, 2, 2, 0}, 0.5f},
        {"parallel", {0, 0, 4, 0, 0, 1, 4, 1}, 0.0f},
        {"collinear overlap", {0, 0, 4, 0, 1, 0, 3, 0}, 0.0f},
        {"second segment too short", {0, 0, 4, 0, 1, 1, 1, 3}, 0.0f},
        {"beyond the first segment", {0, 0, 4, 0, 5, -1, 5, 1}, 0.0f},
        {"before the first segment", {0, 0, 4, 0, -1, -1, -1, 1}, 0.0f},
        {"the second segment ends short of the first", {0, 0, 4, 0, 1, 3, 1, 1}, 0.0f},
        {"meet at the first segment's end", {0, 0, 4, 0, 4, -1, 4, 1}, 1.0f},
        {"meet at the first segment's start", {0, 0, 4, 0, 0, 0, 0, 3}, 0.0f},
    };
    // Each row gives x1, y1, x2, y2 of the first segment and then of the second. In the first row
    // the vertical segment at x = 1 cuts the 4-long first segment a quarter of the way along. A
    // miss, parallel or collinear segments and a meeting at the very start all expect 0, and
    // touching at the far end gives 1.
    for (const auto& c : cases) {
        const float* s = c.s;
        EXPECT_FLOAT_EQ(SegmentIntersect(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]), c.t) << c.name;
    }
}

TEST(MathHelpers, HsvToColorGivesTheStandardColours) {
    const struct {
        float h, s, v;
        int r, g, b;
    } cases[] = {
        {0, 1, 1, 255, 0, 0},     {60, 1, 1, 255, 255, 0},  {120, 1, 1, 0, 255, 0},
        {240, 1, 1, 0, 0, 255},   {300, 1, 1, 255, 0, 255}, {30, 1, 1, 255, 127, 0},
        {0, 0, 0.5f, 127, 127, 127}, {360, 1, 1, 255, 0, 0},   {-120, 1, 1, 0, 0, 255},
        {480, 1, 1, 0, 255, 0},   {180, 1, 1, 0, 255, 255},
    };
    // Channels are scaled to 0..255 and truncated, so hue 30 gives green 0.5 × 255 = 127.5 → 127
    // and value 0.5 gives grey 127. Hue wraps every 360 degrees: 360 is red again, -120 is blue as
    // 240, and 480 is green as 120.
    for (const auto& c : cases) {
        int r, g, b;
        HsvToRgb(c.h, c.s, c.v, &r, &g, &b);
        EXPECT_EQ(r, c.r) << c.h;
        EXPECT_EQ(g, c.g) << c.h;
        EXPECT_EQ(b, c.b) << c.h;
    }
    // HsvToColor must pack the same channels that GetColorValue packs for the equivalent RGB.
    EXPECT_EQ(HsvToColor(120, 1, 1), GetColorValue(0, 255, 0));
}

TEST(MathHelpers, HsvChannelsStayInRangeForAnyHue) {
    // Sweeps about 274 hues plus fixed edge values, including infinities and NaN, and stops at the
    // first channel outside 0..255.
    for (float h = -1000.0f; h <= 1000.0f; h += 7.3f) {
        for (float hue : {h, 360.0f, 359.99f, -0.001f, 1.0e30f, -kInf, kInf, std::nanf("")}) {
            int rgb[3];
            HsvToRgb(hue, 1.0f, 1.0f, &rgb[0], &rgb[1], &rgb[2]);
            for (int c : rgb) {
                ASSERT_GE(c, 0) << hue;
                ASSERT_LE(c, 255) << hue;
            }
        }
    }
}

TEST(MathHelpers, VectorsAndCurves) {
    CVector2 v = MakeVector2(1.0f, 0.0f);
    // RotateVector works in place and returns 0, or -1 for a null vector; (1, 0) turned by π/2
    // ends at (0, 1).
    EXPECT_EQ(RotateVector(&v, kPi / 2), 0);
    EXPECT_NEAR(v.x, 0.0f, 1e-6f);
    EXPECT_NEAR(v.y, 1.0f, 1e-6f);  // a quarter turn clockwise on screen
    EXPECT_EQ(RotateVector(nullptr, 1.0f), -1);

    CVector2 p0{0, 0}, p1{0, 10}, p2{10, 10}, p3{10, 0};
    CVector2 start = BezierPoint(p0, p1, p2, p3, 0.0f);
    CVector2 mid = BezierPoint(p0, p1, p2, p3, 0.5f);
    CVector2 end = BezierPoint(p0, p1, p2, p3, 1.0f);
    CVector2 quarter = BezierPoint(p0, p1, p2, p3, 0.25f);  // not symmetric: the weights show
    // At t = 0.25 the cubic weights are 0.421875, 0.421875, 0.140625 and 0.015625. That gives x =
    // 10 × (0.140625 + 0.015625) = 1.5625 and y = 10 × (0.421875 + 0.140625) = 5.625. At t = 0.5
    // the two inner weights are 0.375 each, giving (5, 7.5).
    EXPECT_FLOAT_EQ(quarter.x, 1.5625f);
    EXPECT_FLOAT_EQ(quarter.y, 5.625f);
    EXPECT_FLOAT_EQ(start.x, 0.0f);
    EXPECT_FLOAT_EQ(mid.x, 5.0f);
    EXPECT_FLOAT_EQ(mid.y, 7.5f);
    EXPECT_FLOAT_EQ(end.x, 10.0f);
    EXPECT_FLOAT_EQ(end.y, 0.0f);
    // The arguments are t, then the start x and y, then the end x and y: 0 + 0.25 × 8 = 2 and 100
    // + 0.25 × 100 = 125.
    CVector2 l = LerpPoint(0.25f, 0, 100, 8, 200);
    EXPECT_FLOAT_EQ(l.x, 2.0f);
    EXPECT_FLOAT_EQ(l.y, 125.0f);
}

TEST(MathHelpers, CoinFlipIsAnEvenDrawOfElevenChances) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SeedRandom(seed);
        // Reseeding before each draw puts GetRandom and CoinFlip on the same value, so the flip
        // must be true exactly when GetRandom(10) would be even.
        bool expected = GetRandom(10) % 2 == 0;
        SeedRandom(seed);
        EXPECT_EQ(CoinFlip(), expected) << seed;
    }
}

TEST(Quads, CornersAreStoredInTheirOrders) {
    CQuad q;
    ASSERT_EQ(SetQuadRect(&q, 1, 2, 3, 4), 0);
    float raw[8];
    // Copying the quad's first eight floats checks its memory layout as well as the named fields.
    std::memcpy(raw, &q, sizeof raw);
    const float expected[8] = {1, 2, 1, 4, 3, 2, 3, 4};  // TL, BL, TR, BR
    for (int i = 0; i < 8; ++i) EXPECT_EQ(raw[i], expected[i]) << i;

    EXPECT_EQ(TranslateQuad(&q, 10, 20), 0);
    EXPECT_EQ(q.bottomRight.x, 13);
    EXPECT_EQ(q.bottomRight.y, 24);
    // Rotation is about the origin, not the quad's centre: after the move, top-left sits at (11,
    // 22), and a half turn sends it to (-11, -22).
    EXPECT_EQ(RotateQuad(&q, kPi), 0);
    EXPECT_NEAR(q.topLeft.x, -11, 1e-5);
    EXPECT_NEAR(q.topLeft.y, -22, 1e-5);
    EXPECT_EQ(SetQuadRect(nullptr, 0, 0, 1, 1), -1);
    EXPECT_EQ(TranslateQuad(nullptr, 0, 0), -1);
    EXPECT_EQ(RotateQuad(nullptr, 0), -1);

    CColorQuad c;
    // Takes the same rectangle arguments as SetQuadRect but stores corners in strip order:
    // top-left, top-right, bottom-left, bottom-right.
    InitColorQuad(&c, 1, 2, 3, 4);
    EXPECT_EQ(c.corners[1].x, 3);  // top-right second: strip order
    EXPECT_EQ(c.corners[2].y, 4);  // bottom-left third
    EXPECT_EQ(c.colors[3].r, 255);
    EXPECT_EQ(c.colors[3].a, 255);
    // Alphas are clamped into 0..255, so -5 becomes 0 and 300 becomes 255.
    SetColorQuadAlpha(&c, -5, 300, 128, 0);
    EXPECT_EQ(c.colors[0].a, 0);
    EXPECT_EQ(c.colors[1].a, 255);
    EXPECT_EQ(c.colors[2].a, 128);
    EXPECT_EQ(c.colors[3].a, 0);
}

TEST(Quads, ImageTurnedInThreeDimensions) {
    CVector2 c[4];
    RotatedImageCorners3D(33, 20, 1.5f, 0, 0, 0, c);  // 49.5 × 30 truncated to 49 × 30
    // Corners are centred on the origin, with c[0] at the top-left and c[2] at the bottom-right,
    // each at half the truncated size.
    EXPECT_FLOAT_EQ(c[0].x, -24.5f);
    EXPECT_FLOAT_EQ(c[0].y, -15.0f);
    EXPECT_FLOAT_EQ(c[2].x, 24.5f);
    EXPECT_FLOAT_EQ(c[2].y, 15.0f);

    RotatedImageCorners3D(20, 10, 1.0f, 0, kPi / 3, 0, c);  // tipped back: half as tall
    // Depth is dropped after the turn, so tipping by π/3 about x scales the height by cos(π/3) =
    // 0.5: the half-height 5 becomes 2.5 while the width is untouched.
    EXPECT_NEAR(c[0].x, -10.0f, 1e-5f);
    EXPECT_NEAR(c[0].y, -2.5f, 1e-5f);

    RotatedImageCorners3D(20, 10, 1.0f, 0, 0, kPi / 3, c);  // turned sideways: half as wide
    // c[1] is the top-right corner; turning by π/3 about y halves the half-width 10 to 5.
    EXPECT_NEAR(c[1].x, 5.0f, 1e-5f);
    EXPECT_NEAR(c[1].y, -5.0f, 1e-5f);

    RotatedImageCorners3D(20, 10, 1.0f, kPi / 2, 0, 0, c);  // a quarter turn in its own plane
    // The in-plane angle turns the same way as RotateVector: top-left (-10, -5) goes to (5, -10).
    EXPECT_NEAR(c[0].x, 5.0f, 1e-5f);
    EXPECT_NEAR(c[0].y, -10.0f, 1e-5f);

    // Tipped about x, a turned picture's depth shows in x once turned about y.
    RotatedImageCorners3D(20, 10, 1.0f, 0, kPi / 2, kPi / 2, c);
    EXPECT_NEAR(c[0].x, -5.0f, 1e-5f);
    EXPECT_NEAR(c[0].y, 0.0f, 1e-5f);
}
