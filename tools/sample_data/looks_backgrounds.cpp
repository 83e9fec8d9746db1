// The background pictures: an opaque base, scroll layers whose chevrons point
// the way the layer scrolls (each in its own hue, tiling seamlessly on their
// 1024-pixel tile), terrain pieces on a transparent field, stage 2's canopy
// of light through ivy, and stage 3's ornament, mosaic and model skins.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "tools/sample_data/looks.h"

namespace sample_data {
namespace {

// Eight chevron rows and 32 noise cells per tile, so the picture tiles on its
// own width and height.
constexpr int kChevronRows = 8;
constexpr int kNoiseCells = 32;
constexpr double kPi = std::numbers::pi;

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

// Stage 3's ornament: two squares turned against each other inside two
// rings, in fine lines of the hue, fading out before the picture's edge so
// it can turn without showing corners.
void PaintOrnament(CellPainter& p, const LookCell& c) {
    const double hue = Hue(c);
    const double r = std::min(p.HalfW(), p.HalfH()) - 4;
    p.Shade([&](V2 q) {
        const double d = std::hypot(q.x, q.y);
        double line = 1e9;
        for (double k : {0.92, 0.62, 0.3}) line = std::min(line, std::abs(d - r * k));
        for (double turn : {0.0, 0.7853982}) {
            const V2 t = Rotate(q, turn);
            for (double k : {0.65, 0.44})
                line = std::min(line, std::abs(std::max(std::abs(t.x), std::abs(t.y)) - r * k));
        }
        // Spokes every 30 degrees between the inner rings.
        const double spoke = std::abs(std::sin(6 * std::atan2(q.y, q.x))) * d;
        if (d > r * 0.3 && d < r * 0.62) line = std::min(line, spoke);
        const double a = Falloff(line, 3.0) * Falloff(d, r);
        return Ink{HsvColor(hue, 0.75, 1.0, 255), a};
    });
}

// A sparse mosaic: square tiles with a gap between them, about one in four
// lit, each at its own strength; the rest transparent (it is added).
void PaintMosaic(CellPainter& p, const LookCell& c) {
    constexpr int kTile = 25, kGap = 3;
    const double hue = Hue(c);
    p.Shade([&](V2 q) {
        const int x = int(q.x + p.HalfW()), y = int(q.y + p.HalfH());
        const int tx = x / kTile, ty = y / kTile;
        if (x % kTile < kGap || y % kTile < kGap) return Ink{Rgba{0, 0, 0, 0}, 0.0};
        const double lit = Hash01(uint32_t(tx), uint32_t(ty), c.seed);
        if (lit < 0.75) return Ink{Rgba{0, 0, 0, 0}, 0.0};
        const double strength = (lit - 0.75) * 4;
        return Ink{HsvColor(hue + 0.05 * strength, 0.5, 1.0, 255), 0.25 + 0.6 * strength};
    });
}

// A wall slab's skin: brushed metal in the hue with two grooves down it, a
// lit band at the top and bottom (where sections meet) and a column of
// windows, so a scrolling shaft shows its speed.
void PaintWallSkin(CellPainter& p, const LookCell& c) {
    const double hue = Hue(c);
    p.Shade([&](V2 q) {
        const double x = q.x + p.HalfW(), y = q.y + p.HalfH();
        const double u = x / p.W(), v = y / p.H();
        const double grain = TileNoise(x / 4, y / 64, 64, c.seed);
        Rgba ink = HsvColor(hue, 0.45, 0.28 + 0.12 * grain, 255);
        if (std::abs(u - 0.22) < 0.012 || std::abs(u - 0.78) < 0.012) ink = HsvColor(hue, 0.5, 0.12, 255);
        if (u < 0.03 || u > 0.97) ink = HsvColor(hue, 0.3, 0.6, 255);
        if (v < 0.04 || v > 0.96) ink = HsvColor(hue, 0.25, 0.95, 255);
        const double wy = Wrap(y, 64.0);
        if (std::abs(u - 0.5) < 0.12 && wy > 18 && wy < 46) ink = HsvColor(hue + 0.05, 0.35, 0.9, 255);
        return Ink{NotBlack(ink), 1.0};
    });
}

// The cube's skin: a bright frame glowing inwards over a faint fill, with a
// diamond in the middle.
void PaintCubeSkin(CellPainter& p, const LookCell& c) {
    const double hue = Hue(c);
    const double half = std::min(p.HalfW(), p.HalfH());
    p.Shade([&](V2 q) {
        const double edge = half - std::max(std::abs(q.x), std::abs(q.y));
        const double diamond = std::abs(std::abs(q.x) + std::abs(q.y) - half * 0.35);
        const double a = std::max({0.25, Falloff(edge, half * 0.35), Falloff(diamond, 3.0)});
        return Ink{Mix(HsvColor(hue, 0.6, 1.0, 255), Rgba{255, 255, 255, 255}, Falloff(edge, 6.0)), a};
    });
}

// Light added up in floating point, each channel 0 to 1.
struct Light {
    double r = 0, g = 0, b = 0;
    void Add(Rgba c, double k) {
        r += c.r / 255.0 * k;
        g += c.g / 255.0 * k;
        b += c.b / 255.0 * k;
    }
    Rgba Scaled(double k) const {
        auto ch = [k](double v) { return uint8_t(std::lround(Clamp01(v * k) * 255.0)); };
        return {ch(r), ch(g), ch(b), 255};
    }
};

// One ivy stem of the canopy: it winds down the picture as a sine of whole
// waves over the picture's height, so it meets itself from tile to tile.
struct IvyStem {
    double x, swing, waves, phase;
    double At(double y, double height) const { return x + swing * std::sin(2 * kPi * waves * y / height + phase); }
    double Slope(double y, double height) const {
        const double k = 2 * kPi * waves / height;
        return swing * k * std::cos(k * y + phase);
    }
};

// An ivy leaf from its stalk's end along `dir`: three lobes, the middle one
// longest. Signed distance, negative inside.
double SdIvyLeaf(V2 q, V2 base, V2 dir, double length) {
    const double u = (q.x - base.x) * dir.x + (q.y - base.y) * dir.y;
    const double v = -(q.x - base.x) * dir.y + (q.y - base.y) * dir.x;
    const double t = u / length;
    const double lobe = 0.28 * std::exp(-(t - 0.3) * (t - 0.3) / 0.012);
    const double half = length * (0.42 * std::sin(kPi * std::pow(Clamp01(t), 0.75)) + lobe);
    return std::max({std::abs(v) - half, -u, u - length});
}

// Stage 2's canopy layer, added over the garden: soft slanting rays, ivy
// stems winding down with their leaves lit along the edges, and motes of
// pollen. It is drawn opaque and added, so its black field adds nothing.
// Everything repeats over the picture's height (copies are stacked as it
// scrolls), and it fades out towards the left and right edges, where the
// game's turned, enlarged copies would otherwise end in a straight cut.
void PaintLeafLight(CellPainter& p, const LookCell& c) {
    constexpr int kStems = 5, kLeaves = 6;
    constexpr double kMote = 64.0, kEdgeFade = 160.0;
    const double hue = Hue(c), width = p.W(), height = p.H();
    const Rgba sun = HsvColor(hue, 0.5, 1.0, 255), leaf = HsvColor(hue + 0.12, 0.65, 1.0, 255);
    const Rgba vine = HsvColor(hue + 0.06, 0.6, 0.9, 255), pollen = HsvColor(hue - 0.02, 0.25, 1.0, 255);
    IvyStem stems[kStems];
    for (int k = 0; k < kStems; ++k)
        stems[k] = {width * (0.14 + 0.18 * k) + 30 * (Hash01(c.seed, k) - 0.5), 30 + 45 * Hash01(c.seed, k, 1),
                    double(1 + k % 2), 2 * kPi * Hash01(c.seed, k, 2)};
    p.Shade([&](V2 q) {
        const double x = q.x + p.HalfW(), y = q.y + p.HalfH();
        Light light;
        // Rays slanting down to the left: x + y / 2 repeats over the height.
        const double s = x + 0.5 * y;
        const double ray = 0.6 * std::pow(0.5 + 0.5 * std::cos(2 * kPi * s / 256 + 1.0), 8) +
                           0.4 * std::pow(0.5 + 0.5 * std::cos(2 * kPi * s / 128 + 2.3), 12);
        light.Add(sun, 0.2 * ray * (0.4 + 0.6 * TileNoise(x / 64, y / 32, 16, c.seed)));
        for (int k = 0; k < kStems; ++k) {
            const IvyStem& stem = stems[k];
            const double d = std::abs(x - stem.At(y, height)) / std::hypot(1.0, stem.Slope(y, height));
            light.Add(vine, 0.55 * Cover(d - 1.8) + 0.12 * Falloff(d, 8));
            if (d > 70) continue;
            for (int j = 0; j < kLeaves; ++j)
                for (double wrap : {-height, 0.0, height}) {
                    const double ly = (j + 0.5) * height / kLeaves + 11.0 * k + wrap;
                    if (std::abs(y - ly) > 60) continue;
                    const double side = (j + k) % 2 ? 1.0 : -1.0;
                    const double turn = (35 + 30 * Hash01(c.seed, k * 16 + j, 3)) * kPi / 180;
                    const V2 dir{side * std::sin(turn), std::cos(turn)};
                    const V2 base{stem.At(ly, height) + side * 4, ly};
                    const double length = 30 + 16 * Hash01(c.seed, k * 16 + j, 4);
                    const double sd = SdIvyLeaf({x, y}, base, dir, length);
                    if (sd > 4) continue;
                    const double vein = std::abs(-(x - base.x) * dir.y + (y - base.y) * dir.x);
                    light.Add(leaf, 0.16 * Cover(sd) + 0.6 * Falloff(std::abs(sd + 1), 1.6) +
                                        0.3 * Falloff(vein, 0.9) * Cover(sd + 2));
                }
        }
        // Pollen: about every other square of a grid has a soft mote.
        const int mx = int(x / kMote), my = int(y / kMote);
        if (Hash01(uint32_t(mx), uint32_t(my), c.seed + 7) < 0.5) {
            const V2 at{(mx + 0.15 + 0.7 * Hash01(mx, my, c.seed + 8)) * kMote,
                        (my + 0.15 + 0.7 * Hash01(mx, my, c.seed + 9)) * kMote};
            const double d = SdCircle({x, y}, at, 1 + 2.5 * Hash01(mx, my, c.seed + 10));
            light.Add(pollen, std::max(Cover(d) * 0.9, 0.35 * Falloff(std::max(d, 0.0), 7)));
        }
        const double fade = Falloff(std::max(kEdgeFade - std::min(x, width - x), 0.0), kEdgeFade);
        return Ink{light.Scaled(fade), 1.0};
    });
}

}  // namespace

void PaintBackground(CellPainter& p, const LookCell& c) {
    switch (c.look->look) {
        case Look::BackdropBase: PaintBase(p, c); break;
        case Look::BackdropScroll: PaintScrolling(p, c); break;
        case Look::Ornament: PaintOrnament(p, c); break;
        case Look::Mosaic: PaintMosaic(p, c); break;
        case Look::WallSkin: PaintWallSkin(p, c); break;
        case Look::CubeSkin: PaintCubeSkin(p, c); break;
        case Look::LeafLight: PaintLeafLight(p, c); break;
        default: PaintTerrain(p, c); break;
    }
}

}  // namespace sample_data
