// Where a 2D draw's texels land: which quads put texels 1:1 on pixel centres
// (the gl backend samples those nearest), and what a draw of the current
// target into itself writes, reads and therefore has to copy first.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "platform/gl/gl_texel_map.h"

namespace platform::gl {

std::ostream& operator<<(std::ostream& out, const PixelRect& r) {
    return out << "[" << r.x0 << ", " << r.y0 << " - " << r.x1 << ", " << r.y1 << ")";
}

namespace {

constexpr int kSide = 1024;  // the texture, which is also the target
const PixelRect kWholeTarget{0, 0, kSide, kSide};

struct Corners {
    GpuVertex v[4] = {};
};

// Corners in drawing order at pixel positions `p` with texel positions `t`
// (divided by the texture's size into texture space).
Corners At(const float (&p)[4][2], const float (&t)[4][2]) {
    Corners c;
    for (int i = 0; i < 4; ++i) {
        c.v[i].x = p[i][0], c.v[i].y = p[i][1];
        c.v[i].u = t[i][0] / float(kSide), c.v[i].v = t[i][1] / float(kSide);
        c.v[i].useAlpha = 1;
    }
    return c;
}

// The whole texture drawn about its centre at (cx, cy), as the game's
// rotated draw puts it: scaled, turned by `angle`, mirrored left to right.
Corners Rotated(double cx, double cy, double scale, double angle, bool mirror) {
    const double c = std::cos(angle) * scale, s = std::sin(angle) * scale, h = kSide / 2.0;
    const double lx[4] = {-h, h, h, -h}, ly[4] = {-h, -h, h, h};
    float p[4][2], t[4][2];
    for (int i = 0; i < 4; ++i) {
        p[i][0] = float(cx + lx[i] * c - ly[i] * s);
        p[i][1] = float(cy + lx[i] * s + ly[i] * c);
        t[i][0] = float((lx[i] + h) == 0 ? (mirror ? kSide : 0) : (mirror ? 0 : kSide));
        t[i][1] = float(ly[i] + h);
    }
    return At(p, t);
}

// An upright part of the texture (sx, sy, w, h) put at (dx, dy), 1:1.
Corners Part(float dx, float dy, float sx, float sy, float w, float h) {
    return At({{dx, dy}, {dx + w, dy}, {dx + w, dy + h}, {dx, dy + h}},
              {{sx, sy}, {sx + w, sy}, {sx + w, sy + h}, {sx, sy + h}});
}

TEST(TexelExact, OnlyQuadsThatPutTexelsOnPixelCentres) {
    struct Case {
        const char* what;
        Corners quad;
        bool exact;
    };
    const Case cases[] = {
        {"upright, whole pixels", Part(10, 20, 0, 0, 64, 32), true},
        {"mirrored", Rotated(512, 512, 1.0, 0, true), true},
        {"partly off the target", Rotated(0, 512, 1.0, 0, true), true},
        {"a quarter turn", At({{64, 0}, {64, 64}, {0, 64}, {0, 0}}, {{0, 0}, {64, 0}, {64, 64}, {0, 64}}), true},
        {"a half turn", At({{64, 64}, {0, 64}, {0, 0}, {64, 0}}, {{0, 0}, {64, 0}, {64, 64}, {0, 64}}), true},
        // A quarter turn through sine and cosine leaves corners a hair off
        // whole pixels: bilinear, as before.
        {"a quarter turn, computed", Rotated(512, 512, 1.0, std::acos(-1.0) / 2, false), false},
        {"half a pixel off", Part(10.5f, 20, 0, 0, 64, 32), false},
        {"half a texel off", Part(10, 20, 0.5f, 0, 64, 32), false},
        {"scaled", Rotated(512, 512, 0.8, 0, false), false},
        {"turned a little", Rotated(512, 512, 1.0, 0.1, false), false},
        {"stretched one way", At({{0, 0}, {64, 0}, {64, 32}, {0, 32}}, {{0, 0}, {32, 0}, {32, 32}, {0, 32}}), false},
        {"not a parallelogram", At({{0, 0}, {64, 0}, {64, 64}, {0, 60}}, {{0, 0}, {64, 0}, {64, 64}, {0, 64}}), false},
        {"texels along the other axis", At({{0, 0}, {64, 0}, {64, 64}, {0, 64}}, {{0, 0}, {0, 64}, {64, 64}, {64, 0}}),
         true},
    };
    for (const Case& c : cases) EXPECT_EQ(TexelExact(c.quad.v, kSide, kSide), c.exact) << c.what;
    // No texture size known: nothing to measure texels by.
    const Corners upright = Part(0, 0, 0, 0, 8, 8);
    EXPECT_FALSE(TexelExact(upright.v, 0, 0));
}

TEST(ReachOfSelfDraw, WhatADrawOfTheTargetIntoItselfWritesAndReads) {
    struct Case {
        const char* what;
        Corners quad;
        PixelRect clip;
        PixelRect write, read;
        bool ownTexel;
    };
    const double kQuarter = std::acos(-1.0) / 2;
    const Case cases[] = {
        // The stage-5 style mirrored copies of a 1024-wide picture: 1:1, so
        // exactly the mirrored pixels under the written ones are read.
        {"mirrored at the left edge", Rotated(0, 512, 1.0, 0, true), kWholeTarget, {0, 0, 512, 1024},
         {0, 0, 512, 1024}, false},
        {"mirrored over itself", Rotated(512, 512, 1.0, 0, true), kWholeTarget, kWholeTarget, kWholeTarget, false},
        {"mirrored a quarter in", Rotated(256, 512, 1.0, 0, true), kWholeTarget, {0, 0, 768, 1024},
         {0, 0, 768, 1024}, false},
        {"upright beside the source", Part(512, 0, 0, 0, 512, 1024), kWholeTarget, {512, 0, 1024, 1024},
         {0, 0, 512, 1024}, false},
        {"upright on itself", Part(0, 0, 0, 0, 1024, 1024), kWholeTarget, kWholeTarget, kWholeTarget, true},
        {"upright, shifted", Part(100, 0, 0, 0, 1024, 1024), kWholeTarget, {100, 0, 1024, 1024}, {0, 0, 924, 1024},
         false},
        // Clipped by the draw area: only what lands inside is read.
        {"mirrored, clipped", Rotated(512, 512, 1.0, 0, true), {100, 200, 300, 400}, {100, 200, 300, 400},
         {724, 200, 924, 400}, false},
        // Filtered: the two texels around where each pixel centre lands,
        // within the texture.
        {"turned and shrunk", Rotated(512, 512, 0.8, kQuarter, true), kWholeTarget, {102, 102, 922, 922},
         kWholeTarget, false},
        {"shrunk, clipped", Rotated(512, 512, 0.5, 0, false), {256, 256, 512, 512}, {256, 256, 512, 512},
         {0, 0, 512, 512}, false},
        {"shrunk, clipped off the centres", Rotated(512, 512, 0.5, 0, false), {300, 300, 400, 400},
         {300, 300, 400, 400}, {88, 88, 288, 288}, false},
        {"outside the clip", Part(0, 0, 0, 0, 64, 64), {512, 512, 1024, 1024}, {}, {}, false},
    };
    for (const Case& c : cases) {
        const SelfDrawReach r = ReachOfSelfDraw(c.quad.v, 4, true, false, kSide, kSide, c.clip);
        if (c.write.Empty()) {
            EXPECT_TRUE(r.write.Empty()) << c.what;
        } else {
            EXPECT_EQ(r.write, c.write) << c.what;
            EXPECT_EQ(r.read, c.read) << c.what;
        }
        EXPECT_EQ(r.ownTexel, c.ownTexel) << c.what;
    }
    // Coordinates that wrap past the texture's edges, or fold through a
    // sub-image's addressing, may read any texel.
    Corners wrapping = Part(0, 0, 0, 0, 64, 64);
    wrapping.v[1].u = wrapping.v[2].u = 2.0f;
    EXPECT_EQ(ReachOfSelfDraw(wrapping.v, 4, true, false, kSide, kSide, kWholeTarget).read, kWholeTarget);
    const Corners small = Part(0, 0, 0, 0, 64, 64);
    EXPECT_EQ(ReachOfSelfDraw(small.v, 4, false, true, kSide, kSide, kWholeTarget).read, kWholeTarget);
    // Triangles, lines and points: the box around their vertices, and a
    // pixel and a texel more.
    const SelfDrawReach strip = ReachOfSelfDraw(small.v, 3, false, false, kSide, kSide, kWholeTarget);
    EXPECT_EQ(strip.write, (PixelRect{0, 0, 65, 65}));
    EXPECT_EQ(strip.read, (PixelRect{0, 0, 65, 65}));
}

TEST(PlanSelfDraw, CopiesOnlyWhatCannotBeReadInPlace) {
    struct Case {
        const char* what;
        Corners quad;
        PixelRect clip;
        bool barrier;
        int pieces;
        PixelRect firstClip;  // the first piece's; with two, it reads in place
        PixelRect snapshot;
    };
    const Case cases[] = {
        {"disjoint: read in place", Part(512, 0, 0, 0, 512, 1024), kWholeTarget, true, 1, {512, 0, 1024, 1024}, {}},
        {"each pixel its own texel", Part(0, 0, 0, 0, 1024, 1024), kWholeTarget, true, 1, kWholeTarget, {}},
        // A mirrored copy over itself: the half drawn first reads the other,
        // untouched half in place; only that other half is copied, for the
        // second half to read.
        {"mirrored over itself", Rotated(512, 512, 1.0, 0, true), kWholeTarget, true, 2, {0, 0, 512, 1024},
         {0, 0, 512, 1024}},
        {"mirrored at the left edge", Rotated(0, 512, 1.0, 0, true), kWholeTarget, true, 2, {0, 0, 256, 1024},
         {0, 0, 256, 1024}},
        {"mirrored, clipped to the other side", Rotated(512, 512, 1.0, 0, true), {100, 200, 300, 400}, true, 1,
         {100, 200, 300, 400}, {}},
        {"mirrored, clipped across the middle", Rotated(512, 512, 1.0, 0, true), {400, 0, 700, 100}, true, 2,
         {550, 0, 700, 100}, {474, 0, 624, 100}},
        {"shifted onto itself", Part(100, 0, 0, 0, 1024, 1024), kWholeTarget, true, 1, {100, 0, 1024, 1024},
         {0, 0, 924, 1024}},
        // Turned half and mirrored, it is a vertical flip: the top half
        // reads the bottom one in place (filtered, but no nearer than half a
        // texel to the middle), the bottom half a copy of the top.
        {"turned half, mirrored, shrunk", Rotated(512, 512, 0.9, std::acos(-1.0), true), kWholeTarget, true, 2,
         {51, 51, 973, 512}, {0, 0, 1024, 512}},
        {"turned a quarter, mirrored, shrunk", Rotated(512, 512, 0.8, std::acos(-1.0) / 2, true), kWholeTarget, true,
         1, {102, 102, 922, 922}, kWholeTarget},
        {"no barrier: always a copy", Part(512, 0, 0, 0, 512, 1024), kWholeTarget, false, 1, {512, 0, 1024, 1024},
         {0, 0, 512, 1024}},
        {"nothing drawn, nothing copied", Part(0, 0, 0, 0, 64, 64), {512, 512, 1024, 1024}, true, 1, {}, {}},
    };
    for (const Case& c : cases) {
        const SelfDrawPlan plan = PlanSelfDraw(c.quad.v, 4, true, false, kSide, kSide, c.clip, c.barrier);
        ASSERT_EQ(plan.count, c.pieces) << c.what;
        if (c.firstClip.Empty())
            EXPECT_TRUE(plan.pieces[0].clip.Empty()) << c.what;
        else
            EXPECT_EQ(plan.pieces[0].clip, c.firstClip) << c.what;
        EXPECT_EQ(plan.snapshot, c.snapshot) << c.what;
        const bool firstLive = c.barrier && !c.firstClip.Empty() && (c.pieces == 2 || c.snapshot.Empty());
        EXPECT_EQ(plan.pieces[0].live, firstLive) << c.what;
        if (c.pieces == 2) {
            EXPECT_FALSE(plan.pieces[1].live) << c.what;
            // The two halves cover what the whole draw would write.
            const auto area = [](const PixelRect& r) { return 1ll * (r.x1 - r.x0) * (r.y1 - r.y0); };
            const PixelRect whole = ReachOfSelfDraw(c.quad.v, 4, true, false, kSide, kSide, c.clip).write;
            EXPECT_FALSE(Overlap(plan.pieces[0].clip, plan.pieces[1].clip)) << c.what;
            EXPECT_EQ(area(plan.pieces[0].clip) + area(plan.pieces[1].clip), area(whole)) << c.what;
        }
    }
}

}  // namespace
}  // namespace platform::gl
