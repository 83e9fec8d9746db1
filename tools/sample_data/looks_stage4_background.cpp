// Stage 4's pictures: the plants' fire ring, blossom, leaf, bark and ribbon
// line; the lattice floor, the water it turns into, the glass walls, the
// closing pattern and the terrain band, each tiling seamlessly on its own
// size (they are laid side by side and scroll); the sun and the gate; and
// the boss's tube skins, light band and sky faces.
#include <algorithm>
#include <cmath>

#include "tools/sample_data/looks.h"

namespace sample_data {
namespace {

constexpr double kTau = 6.283185307179586;

double Hue(const LookCell& c) { return (c.look->param % 1000) / 1000.0; }
double Wrap(double v, double period) { return std::fmod(std::fmod(v, period) + period, period); }
// Distance to the nearest line of a grid of the given spacing.
double GridLine(double v, double spacing) {
    const double w = Wrap(v, spacing);
    return std::min(w, spacing - w);
}

// Flames licking along v (the ring's radius) in orange to yellow, tiling in
// both directions: the ring scrolls its v and wraps u once around.
void PaintFireRing(CellPainter& p, const LookCell& c) {
    p.Shade([&](V2 q) {
        const double x = q.x + p.HalfW(), y = q.y + p.HalfH();
        const double n = TileNoise(x / 16, y / 32, 16, c.seed) * 0.6 + TileNoise(x / 8, y / 8, 32, c.seed + 1) * 0.4;
        const double tongue = 0.5 + 0.5 * std::sin(kTau * (x / p.W() * 8 + n * 1.5));
        const double heat = std::clamp(tongue * 0.7 + n * 0.6 - 0.15, 0.0, 1.0);
        return Ink{HsvColor(0.0 + 0.13 * heat, 1.0 - 0.6 * heat * heat, 0.5 + 0.5 * heat, 255), 0.35 + 0.65 * heat};
    });
}

// A five-petalled flower, pink with a golden heart.
void PaintBlossom(CellPainter& p, const LookCell& c) {
    const double r = std::min(p.HalfW(), p.HalfH()) - 1;
    p.Shade([&](V2 q) {
        const double d = std::hypot(q.x, q.y), a = std::atan2(q.y, q.x);
        const double petal = r * (0.55 + 0.45 * std::abs(std::cos(2.5 * a)));
        if (d < r * 0.22) return Ink{HsvColor(0.13, 0.8, 1.0, 255), Cover(d - r * 0.22)};
        const double shade = 1.0 - 0.5 * d / r;
        return Ink{HsvColor(Hue(c), 0.55 - 0.3 * shade, 0.7 + 0.3 * shade, 255), Cover(d - petal)};
    });
}

// A leaf pointing up with a pale middle vein.
void PaintLeaf(CellPainter& p, const LookCell& c) {
    const double h = p.HalfH() - 2, w = p.HalfW() * 0.55;
    p.Shade([&](V2 q) {
        const double t = std::clamp((q.y + h) / (2 * h), 0.0, 1.0);
        const double width = w * std::sin(t * 3.14159265);
        const double edge = std::abs(q.x) - width;
        if (std::abs(q.y) > h) return Ink{Rgba{0, 0, 0, 0}, 0.0};
        const bool vein = std::abs(q.x) < 1.0 || std::abs(std::abs(q.x) - (q.y + h) * 0.25 + 4) < 0.8;
        const Rgba green = HsvColor(Hue(c), 0.75, 0.45 + 0.4 * t, 255);
        return Ink{vein ? HsvColor(Hue(c), 0.3, 0.95, 255) : green, Cover(edge)};
    });
}

// Branch bark: bright along the middle of u, fading to the sides.
void PaintBark(CellPainter& p, const LookCell& c) {
    p.Shade([&](V2 q) {
        const double across = std::abs(q.x) / p.HalfW();
        return Ink{HsvColor(Hue(c), 0.5 * across, 1.0, 255), std::max(0.0, 1.0 - across * across)};
    });
}

// A ribbon's cross-section: a bright core in the middle of u, glowing out.
void PaintRibbonLine(CellPainter& p, const LookCell& c) {
    p.Shade([&](V2 q) {
        const double across = std::abs(q.x) / p.HalfW();
        const double core = Falloff(across, 0.25), glow = std::max(0.0, 1.0 - across);
        return Ink{Mix(HsvColor(Hue(c), 0.8, 1.0, 255), Rgba{255, 255, 255, 255}, core), std::max(core, glow * 0.5)};
    });
}

// Glass panes in a frame: four panes to the tile, a diagonal sheen, the
// frames brighter; the gaps between panes clear (seen black as silhouettes).
void PaintGlass(CellPainter& p, const LookCell& c) {
    const double pane = p.W() / 4.0;
    p.Shade([&](V2 q) {
        const double x = q.x + p.HalfW(), y = q.y + p.HalfH();
        const double frame = std::min(GridLine(x, pane), GridLine(y, pane * 2));
        if (frame < 3) return Ink{HsvColor(Hue(c), 0.3, 1.0, 255), 0.95};
        if (frame < 7) return Ink{Rgba{0, 0, 0, 0}, 0.0};
        const double sheen = std::pow(0.5 + 0.5 * std::sin(kTau * (x + y) / (pane * 2)), 6);
        return Ink{HsvColor(Hue(c), 0.5 - 0.4 * sheen, 0.55 + 0.45 * sheen, 255), 0.35 + 0.5 * sheen};
    });
}

// A sun: a hot disc with a corona and twelve rays on clear ground.
void PaintSun(CellPainter& p, const LookCell& c) {
    const double r = std::min(p.HalfW(), p.HalfH());
    p.Shade([&](V2 q) {
        const double d = std::hypot(q.x, q.y), a = std::atan2(q.y, q.x);
        const double ray = std::pow(std::abs(std::cos(6 * a)), 12) * Falloff(d, r);
        const double disc = Cover(d - r * 0.3);
        const double corona = Falloff(std::max(0.0, d - r * 0.3), r * 0.25);
        return Ink{Mix(HsvColor(Hue(c), 0.9, 1.0, 255), Rgba{255, 250, 220, 255}, disc),
                   std::max({disc, corona * 0.8, ray * 0.7})};
    });
}

// Water: rings of ripples over a deep blue, tiling on the picture's edge.
void PaintWater(CellPainter& p, const LookCell& c) {
    p.Shade([&](V2 q) {
        const double x = q.x + p.HalfW(), y = q.y + p.HalfH();
        const double n = TileNoise(x / 32, y / 32, 16, c.seed);
        const double wave = 0.5 + 0.5 * std::sin(kTau * (y / p.H() * 6 + n * 2.0));
        const double glint = std::pow(wave, 12);
        return Ink{NotBlack(Mix(HsvColor(Hue(c), 0.8, 0.35 + 0.3 * wave, 255), Rgba{230, 250, 255, 255}, glint)), 1.0};
    });
}

// The closing pattern: nested diamonds on a 256 grid with a dot in each
// corner, tiling on its edge.
void PaintPattern(CellPainter& p, const LookCell& c) {
    p.Shade([&](V2 q) {
        const double d = std::abs(q.x) + std::abs(q.y);
        const double ring = GridLine(d, p.W() / 6.0);
        const double corner = std::hypot(p.HalfW() - std::abs(q.x), p.HalfH() - std::abs(q.y));
        const double a = std::max(Falloff(ring, 3.0), Cover(corner - p.W() * 0.08));
        return Ink{HsvColor(Hue(c) + d / p.W() * 0.1, 0.6, 1.0, 255), a * 0.9};
    });
}

// The lattice: glowing grid lines with a node at every crossing, clear
// between; eight cells to the tile so it tiles on its edge.
void PaintLattice(CellPainter& p, const LookCell& c) {
    const double cell = p.W() / 8.0;
    p.Shade([&](V2 q) {
        const double x = q.x + p.HalfW(), y = q.y + p.HalfH();
        const double lx = GridLine(x, cell), ly = GridLine(y, cell);
        const double line = std::min(lx, ly), node = std::hypot(lx, ly);
        const double a = std::max(Falloff(line, 3.0), Falloff(node, 9.0));
        return Ink{Mix(HsvColor(Hue(c), 0.7, 1.0, 255), Rgba{255, 255, 255, 255}, Falloff(node, 4.0)), a};
    });
}

// A gate: two tall doors parted in the middle with light pouring through,
// under an arch.
void PaintGate(CellPainter& p, const LookCell& c) {
    const double w = p.HalfW() * 0.8, h = p.HalfH() * 0.85;
    p.Shade([&](V2 q) {
        const double arch = std::hypot(q.x, (q.y + h * 0.4) * 1.2) - w;
        const bool inside = std::abs(q.x) < w && q.y < h && (q.y > -h * 0.4 || arch < 0);
        if (!inside) return Ink{Rgba{0, 0, 0, 0}, 0.0};
        const double gap = std::abs(q.x);
        if (gap < w * 0.12) return Ink{Rgba{255, 255, 240, 255}, 1.0 - gap / (w * 0.12) * 0.3};
        const double panel = std::min(GridLine(q.x, w / 3.0), GridLine(q.y, h / 3.0));
        const Rgba door = HsvColor(Hue(c), 0.6, panel < 3 ? 0.95 : 0.5, 255);
        const double rim = std::min({w - std::abs(q.x), h - q.y, arch < 0 ? -arch : 1e9});
        return Ink{rim < 6 ? Rgba{255, 240, 200, 255} : door, 0.9};
    });
}

// Terrain seen from above: contour lines over hills, tiling sideways (the
// band lays five side by side and scrolls them) and fading at top and bottom.
void PaintTerrainBand(CellPainter& p, const LookCell& c) {
    p.Shade([&](V2 q) {
        const double x = q.x + p.HalfW(), y = q.y + p.HalfH();
        const double height = TileNoise(x / 64, y / 64, 8, c.seed) * 0.7 + TileNoise(x / 16, y / 16, 32, c.seed) * 0.3;
        const double contour = GridLine(height * 10, 1.0);
        const double edge = std::min(y, p.H() - y) / (p.H() * 0.2);
        const Rgba ground = HsvColor(Hue(c) + 0.1 * height, 0.6, 0.3 + 0.4 * height, 255);
        const Rgba ink = contour < 0.08 ? HsvColor(Hue(c), 0.3, 1.0, 255) : ground;
        return Ink{ink, std::min(1.0, edge) * 0.9};
    });
}

// A tube's skin: bright rings around the tube (across v) and seams along it,
// circuits between them; the tube wraps u and scrolls v.
void PaintTubeSkin(CellPainter& p, const LookCell& c) {
    const bool veil = c.look->param >= 1000;  // the inner tube, seen through
    p.Shade([&](V2 q) {
        const double x = q.x + p.HalfW(), y = q.y + p.HalfH();
        const double ring = GridLine(y, p.H() / 4.0), seam = GridLine(x, p.W() / 8.0);
        const double n = TileNoise(x / 16, y / 16, 16, c.seed);
        double a = std::max(Falloff(ring, 4.0), Falloff(seam, 2.0) * 0.7);
        // Lit patches with soft rims: the skin is seen many times magnified.
        a = std::max(a, 0.5 * std::clamp((n - 0.55) / 0.12, 0.0, 1.0));
        const Rgba base = HsvColor(Hue(c), 0.7, 0.25 + 0.2 * n, 255);
        if (veil) return Ink{HsvColor(Hue(c), 0.5, 1.0, 255), a};
        return Ink{NotBlack(Mix(base, HsvColor(Hue(c), 0.4, 1.0, 255), a)), 1.0};
    });
}

// A band of light: a soft glow in wisps, tiling sideways.
void PaintSkyBand(CellPainter& p, const LookCell& c) {
    p.Shade([&](V2 q) {
        const double x = q.x + p.HalfW(), y = q.y + p.HalfH();
        const double n = TileNoise(x / 32, y / 32, 8, c.seed);
        return Ink{HsvColor(Hue(c), 0.35, 1.0, 255), 0.35 + 0.65 * n};
    });
}

// The skybox: blue sky with clouds on the sides (lighter toward the horizon
// at the bottom edge), a deep zenith on top and pale haze below.
void PaintSkyFace(CellPainter& p, const LookCell& c) {
    const int face = c.look->param;
    p.Shade([&](V2 q) {
        const double x = q.x + p.HalfW(), y = q.y + p.HalfH();
        const double n = TileNoise(x / 32, y / 32, 8, c.seed) * 0.7 + TileNoise(x / 8, y / 8, 32, c.seed) * 0.3;
        const double cloud = std::clamp((n - 0.5) * 3.0, 0.0, 1.0);
        double height = 1.0 - y / p.H();  // a side: 1 at the top edge
        if (face == 0) height = 1.0;
        if (face == 5) height = 0.0;
        const Rgba sky = HsvColor(0.6, 0.25 + 0.5 * height, 0.8 + 0.15 * (1 - height), 255);
        return Ink{Mix(sky, Rgba{255, 255, 255, 255}, cloud * 0.8), 1.0};
    });
}

}  // namespace

void PaintStage4(CellPainter& p, const LookCell& c) {
    switch (c.look->look) {
        case Look::FireRing: PaintFireRing(p, c); break;
        case Look::Blossom: PaintBlossom(p, c); break;
        case Look::Leaf: PaintLeaf(p, c); break;
        case Look::Bark: PaintBark(p, c); break;
        case Look::RibbonLine: PaintRibbonLine(p, c); break;
        case Look::Glass: PaintGlass(p, c); break;
        case Look::Sun: PaintSun(p, c); break;
        case Look::Water: PaintWater(p, c); break;
        case Look::Pattern: PaintPattern(p, c); break;
        case Look::Lattice: PaintLattice(p, c); break;
        case Look::Gate: PaintGate(p, c); break;
        case Look::TerrainBand: PaintTerrainBand(p, c); break;
        case Look::TubeSkin: PaintTubeSkin(p, c); break;
        case Look::SkyBand: PaintSkyBand(p, c); break;
        default: PaintSkyFace(p, c); break;
    }
}

}  // namespace sample_data
