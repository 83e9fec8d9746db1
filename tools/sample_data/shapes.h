// Drawing helpers for the sample pictures: a painter for one cell whose
// coordinates run from the cell's centre (y down), signed distances of simple
// shapes (negative inside) turned into smooth coverage, colour mixing and a
// tileable value noise.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

#include "tools/sample_data/canvas.h"

namespace sample_data {

struct V2 {
    double x, y;
};

// Colour with a fractional alpha (0 to 1) for the painters below.
struct Ink {
    Rgba color;
    double alpha;
};

inline double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
// Coverage of a pixel by a shape from its signed distance: a one-pixel
// anti-aliased edge.
inline double Cover(double sd) { return Clamp01(0.5 - sd); }
// 1 at distance 0 falling smoothly to 0 at `reach` (a soft edge or a glow).
inline double Falloff(double d, double reach) {
    if (reach <= 0) return d <= 0 ? 1.0 : 0.0;
    const double t = Clamp01(1.0 - d / reach);
    return t * t * (3 - 2 * t);
}

double SdCircle(V2 p, V2 c, double r);
double SdEllipse(V2 p, V2 c, double rx, double ry);
double SdBox(V2 p, V2 c, double hx, double hy, double round = 0);
double SdSegment(V2 p, V2 a, V2 b, double r);  // a capsule of radius r
double SdPolygon(V2 p, std::span<const V2> points);

V2 Rotate(V2 p, double turn);  // by `turn` radians, clockwise on screen

Rgba Mix(Rgba a, Rgba b, double t);
Rgba Scale(Rgba c, double k);  // brightness, never pure black
// The game keys (0, 0, 0) as transparent: a dark colour keeps one channel above 0.
Rgba NotBlack(Rgba c);

// Value noise in [0, 1] on a lattice of `period` cells that repeats (tiles).
double TileNoise(double x, double y, int period, uint32_t seed);
// Deterministic 0..1 from integers.
double Hash01(uint32_t a, uint32_t b = 0, uint32_t c = 0);

// One cell of a canvas. Shade calls f(point) for every pixel centre and lays
// the returned ink over the pixel.
class CellPainter {
public:
    CellPainter(Canvas& canvas, int x, int y, int w, int h)
        : canvas_(canvas), x_(x), y_(y), w_(w), h_(h) {}
    double HalfW() const { return w_ / 2.0; }
    double HalfH() const { return h_ / 2.0; }
    int W() const { return w_; }
    int H() const { return h_; }

    template <class F>
    void Shade(F f) {
        for (int row = 0; row < h_; ++row)
            for (int col = 0; col < w_; ++col) {
                const V2 p{col + 0.5 - w_ / 2.0, row + 0.5 - h_ / 2.0};
                const Ink ink = f(p);
                if (ink.alpha > 0) canvas_.Blend(x_ + col, y_ + row, ink.color, ink.alpha);
            }
    }
    // A shape in one colour: sd(point) is its signed distance.
    template <class F>
    void Fill(F sd, Rgba color) {
        Shade([&](V2 p) { return Ink{color, Cover(sd(p))}; });
    }

private:
    Canvas& canvas_;
    int x_, y_, w_, h_;
};

}  // namespace sample_data
