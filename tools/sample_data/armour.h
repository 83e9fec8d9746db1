// Shapes and shading for armoured machines: tapering limbs bowed through a
// control point, bevelled armour plates lit from the upper left, grooves cut
// into them, and round joints with a trim ring.
#pragma once

#include <algorithm>
#include <cmath>

#include "tools/sample_data/shapes.h"

namespace sample_data {

inline V2 Lerp(V2 a, V2 b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
inline V2 Bezier(V2 a, V2 c, V2 b, double t) { return Lerp(Lerp(a, c, t), Lerp(c, b, t), t); }

// A capsule whose radius runs from ra at a to rb at b.
inline double SdTaper(V2 q, V2 a, V2 b, double ra, double rb) {
    const double bx = b.x - a.x, by = b.y - a.y, px = q.x - a.x, py = q.y - a.y;
    const double len2 = bx * bx + by * by;
    const double t = len2 > 0 ? Clamp01((px * bx + py * by) / len2) : 0.0;
    return std::hypot(px - bx * t, py - by * t) - (ra + (rb - ra) * t);
}

// A limb segment bowed through the control point c, tapering from ra to rb.
inline double SdLimb(V2 q, V2 a, V2 c, V2 b, double ra, double rb) {
    constexpr int kSteps = 10;
    double d = 1e9;
    V2 last = a;
    for (int i = 1; i <= kSteps; ++i) {
        const double t0 = double(i - 1) / kSteps, t1 = double(i) / kSteps;
        const V2 next = Bezier(a, c, b, t1);
        d = std::min(d, SdTaper(q, last, next, ra + (rb - ra) * t0, ra + (rb - ra) * t1));
        last = next;
    }
    return d;
}

// An armour plate: a dark outline, edges bevelled towards a light at the
// upper left, and the middle a little brighter than the rim so it bulges.
template <class F>
void Plate(CellPainter& p, F sd, Rgba metal, double bevel = 5.0, Rgba shine = {226, 230, 250, 255}) {
    p.Shade([&](V2 q) {
        const double d = sd(q);
        if (d > 0.5) return Ink{metal, 0};
        const double slope = (sd(V2{q.x - 1.2, q.y - 1.6}) - d) / 2.0;
        const double lit = std::clamp(slope, -1.0, 1.0) * Falloff(-d, bevel);
        Rgba col = Mix(Scale(metal, 0.72), metal, Clamp01(-d / (bevel * 3)));
        col = lit > 0 ? Mix(col, shine, lit * 0.65) : Scale(col, 1.0 + lit * 0.55);
        if (d > -1.2) col = Scale(metal, 0.32);
        return Ink{NotBlack(col), Cover(d)};
    });
}

// Dark grooves where line(q) is near 0, only well inside the shape sd.
template <class L, class F>
void Grooves(CellPainter& p, L line, F sd, Rgba metal, double width = 1.1) {
    p.Shade([&](V2 q) {
        if (sd(q) > -2.5) return Ink{metal, 0};
        return Ink{Scale(metal, 0.4), Cover(std::abs(line(q)) - width) * 0.9};
    });
}

// The colours of a joint: its socket, the ring round it and the boss inside.
struct JointColours {
    Rgba socket, trim, boss;
};

// A joint: a dark socket with a trim ring and a lit boss.
inline void Joint(CellPainter& p, V2 at, double r, const JointColours& c) {
    Plate(p, [&](V2 q) { return SdCircle(q, at, r); }, c.socket, 3.0);
    p.Shade([&](V2 q) {
        const double ring = std::abs(SdCircle(q, at, r * 0.72)) - std::max(1.0, r * 0.12);
        return Ink{c.trim, Cover(ring)};
    });
    Plate(p, [&](V2 q) { return SdCircle(q, at, r * 0.42); }, c.boss, 2.0);
}

}  // namespace sample_data
