// The background pictures: an opaque base, scroll layers whose chevrons point
// the way the layer scrolls (each in its own hue, tiling seamlessly on their
// 1024-pixel tile) and terrain pieces on a transparent field.
#include <cmath>

#include "tools/sample_data/looks.h"

namespace sample_data {
namespace {

// Eight chevron rows and 32 noise cells per tile, so the picture tiles on its
// own width and height.
constexpr int kChevronRows = 8;
constexpr int kNoiseCells = 32;

double Hue(const LookCell& c) { return (c.look->param % 1000) / 1000.0; }
// The way the chevrons point: 0 down, 1 right, 2 up.
int Direction(const LookCell& c) { return c.look->param / 1000 % 10; }
// Dimmed layers (a leading 1 in the ten-thousands) sit behind menu text: they
// are added over one another, so at full strength they wash the screen out.
bool Dimmed(const LookCell& c) { return c.look->param / 10000 == 1; }

double Wrap(double v, double period) { return std::fmod(std::fmod(v, period) + period, period); }

// The still base: dark tileable clouds with a faint lattice.
void PaintBase(CellPainter& p, const LookCell& c) {
    const double hue = Hue(c);
    p.Shade([&](V2 q) {
        const double x = q.x + p.HalfW(), y = q.y + p.HalfH();
        const double n = TileNoise(x / 64, y / 64, 16, c.seed) * 0.7 + TileNoise(x / 16, y / 16, 64, c.seed) * 0.3;
        const bool lattice = Wrap(x, 128) < 2 || Wrap(y, 128) < 2;
        const Rgba ground = HsvColor(hue, 0.7, 0.12 + 0.22 * n, 255);
        return Ink{NotBlack(lattice ? Mix(ground, HsvColor(hue, 0.4, 0.5, 255), 0.5) : ground), 1.0};
    });
}

// A scroll layer: rows of chevrons whose tips point down (or right for a
// sideways layer, up for a rising one) over a thin veil of the layer's hue.
void PaintScrolling(CellPainter& p, const LookCell& c) {
    const double hue = Hue(c);
    const int direction = Direction(c);
    const bool across = direction == 1;
    const bool dim = Dimmed(c);
    const Rgba ink = HsvColor(hue, 0.8, dim ? 0.45 : 1.0, 255);
    const double period = p.W() / double(kChevronRows), cell = p.W() / double(kNoiseCells);
    p.Shade([&](V2 q) {
        const double x = q.x + p.HalfW(), y = q.y + p.HalfH();
        const double along = across ? x : direction == 2 ? -y : y, side = across ? y : x;
        const double dx = Wrap(side, period) - period / 2.0;
        const double band = Wrap(along + std::abs(dx), period);
        const double stripe = band < 14 ? 1.0 : band < 20 ? (20 - band) / 6.0 : 0.0;
        const double veil = (dim ? 0.06 : 0.18) * TileNoise(x / cell, y / cell, kNoiseCells, c.seed);
        return Ink{ink, std::max(stripe * (dim ? 0.6 : 0.9), veil)};
    });
}

// A terrain piece: a rocky island with a lit rim.
void PaintTerrain(CellPainter& p, const LookCell& c) {
    const double hue = Hue(c);
    const double r = std::min(p.HalfW(), p.HalfH()) * 0.8;
    p.Shade([&](V2 q) {
        const double a = std::atan2(q.y, q.x);
        const double wobble = 0.18 * std::sin(3 * a + c.seed % 7) + 0.1 * std::sin(7 * a + 1.3);
        const double d = std::hypot(q.x, q.y) - r * (1.0 + wobble);
        if (d > 1) return Ink{Rgba{0, 0, 0, 0}, 0.0};
        const double n = TileNoise(q.x / 24 + 50, q.y / 24 + 50, 64, c.seed);
        const Rgba body = HsvColor(hue, 0.6, 0.35 + 0.35 * n, 255);
        const Rgba rim = HsvColor(hue, 0.3, 1.0, 255);
        return Ink{d > -6 ? rim : body, Cover(d)};
    });
}

}  // namespace

void PaintBackground(CellPainter& p, const LookCell& c) {
    switch (c.look->look) {
        case Look::BackdropBase: PaintBase(p, c); break;
        case Look::BackdropScroll: PaintScrolling(p, c); break;
        default: PaintTerrain(p, c); break;
    }
}

}  // namespace sample_data
