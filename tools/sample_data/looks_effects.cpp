// Effects: soft radial glows, rings, sparks, explosions and smoke on a
// transparent ground. Their colour stays bright out to the edge and only the
// alpha fades, so they read the same added or alpha-blended, and every cell
// keeps a transparent border.
#include <cmath>
#include <numbers>
#include <vector>

#include "tools/sample_data/looks.h"

namespace sample_data {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr Rgba kWhite{255, 255, 255, 255};

// The picture's hue, shifted a little from cell to cell so that no two cells
// are alike.
Rgba EffectColour(const LookCell& c) { return HsvColor(c.hue + 0.013 * c.index, 0.55, 1.0, 255); }
// The largest radius that keeps two clear pixels to the cell's edge.
double Room(const CellPainter& p) { return std::min(p.HalfW(), p.HalfH()) - 2; }

void PaintGlow(CellPainter& p, const LookCell& c) {
    const double room = Room(p);
    const Rgba colour = EffectColour(c);
    const int kind = (c.index + c.look->param) % 3;
    const double turn = c.index * 0.7;
    p.Shade([&](V2 q) {
        const double d = std::hypot(q.x, q.y);
        double a = Falloff(d, room) * Falloff(d, room);
        if (kind == 1) {  // a star of rays
            const double ang = std::atan2(q.y, q.x) + turn;
            a = std::max(a * 0.6, Falloff(d, room) * std::pow(std::abs(std::cos(ang * 2)), 24));
        } else if (kind == 2) {  // a soft ring
            a = std::max(a * 0.4, Falloff(std::abs(d - room * 0.6), room * 0.25));
        }
        return Ink{Mix(colour, kWhite, Clamp01(1 - d / (room * 0.35))), a};
    });
}

void PaintRing(CellPainter& p, const LookCell& c) {
    const double room = Room(p);
    const Rgba colour = EffectColour(c);
    const double t = c.count > 1 ? double(c.index) / (c.count - 1) : 0.5;
    const double r = room * (0.55 + 0.3 * t), width = std::max(1.5, room * 0.07);
    const int ticks = 6 + c.look->param % 5 * 2;
    p.Shade([&](V2 q) {
        const double d = std::hypot(q.x, q.y);
        double a = Falloff(std::abs(d - r), width * 2);
        // Marks around the ring show its turn.
        const double ang = std::atan2(q.y, q.x) + t;
        const double tick = std::pow(std::abs(std::cos(ang * ticks / 2)), 30);
        if (std::abs(d - r * 0.85) < width) a = std::max(a, tick * 0.8);
        return Ink{Mix(colour, kWhite, 0.5 * a), a * (1 - 0.4 * t)};
    });
}

// The slow-mode rings turn over the ship: thin broken circles, open inside.
void PaintSlowRing(CellPainter& p, const LookCell& c) {
    const double r = Room(p) * (0.55 + 0.15 * c.look->param);
    const int gaps = 3 + c.look->param;
    p.Shade([&](V2 q) {
        const double d = std::hypot(q.x, q.y), ang = std::atan2(q.y, q.x);
        const double on = std::sin(ang * gaps) > -0.3 ? 1.0 : 0.0;
        return Ink{Rgba{170, 230, 255, 255}, 0.75 * on * Falloff(std::abs(d - r), 2.5)};
    });
}

// Shields around the ship: an open bubble with a bright rim.
void PaintShield(CellPainter& p, const LookCell& c) {
    const double rx = p.HalfW() - 10, ry = p.HalfH() - 10;
    const Rgba colour = c.look->param == 1 ? Rgba{255, 230, 140, 255} : Rgba{120, 220, 255, 255};
    const int phase = c.index % 5;
    const bool flash = c.look->param == 0 && c.index >= 10;
    const double glow = c.index >= 5 && !flash ? 1.0 : 0.8;  // the added layer burns brighter
    p.Shade([&](V2 q) {
        const double d = SdEllipse(q, {0, 0}, rx * (0.9 + 0.02 * phase), ry * (0.9 + 0.02 * phase));
        const double rim = Falloff(std::abs(d + 2), flash ? 6 : 3);
        const double ang = std::atan2(q.y, q.x) + phase * 0.4;
        const double shine = std::pow(std::abs(std::cos(ang)), 12) * Falloff(std::abs(d + 5), 4);
        const double inside = d < 0 ? 0.08 * Falloff(-d, 20) : 0.0;
        return Ink{flash ? Rgba{255, 255, 255, 255} : colour, glow * std::max({rim * 0.85, shine, inside})};
    });
}

void PaintExplosion(CellPainter& p, const LookCell& c) {
    // Mid-frame times: even the last cell keeps a thin ring of embers.
    const double t = (c.index + 0.5) / c.count;
    const double room = Room(p);
    const double r = room * (0.35 + 0.55 * t);
    p.Shade([&](V2 q) {
        const double d = std::hypot(q.x, q.y);
        const double n = TileNoise(q.x / room * 4 + 8, q.y / room * 4 + 8, 16, c.seed + uint32_t(c.index));
        const double edge = r * (0.75 + 0.4 * n);
        // A hot core early on; later a ring of fire that thins out.
        const double body = Clamp01(1.8 * Falloff(d, edge));
        const double hollow = t > 0.45 ? Clamp01(1.2 - (edge - d) / (edge * (1.1 - t))) : 1.0;
        const double a = body * hollow * (1 - 0.55 * t * t) * Falloff(d, room);
        const Rgba hot = Mix(Rgba{255, 255, 225, 255}, Rgba{255, 160, 50, 255}, Clamp01(d / edge + t * 0.4));
        return Ink{Mix(hot, Rgba{230, 70, 40, 255}, Clamp01(t * 0.8 * d / edge)), a};
    });
}

void PaintSpark(CellPainter& p, const LookCell& c) {
    const double room = Room(p);
    const Rgba colour = EffectColour(c);
    const int rays = 4 + int(Hash01(c.seed, uint32_t(c.index)) * 5);
    const double turn = c.index * 0.9;
    const double t = c.count > 1 ? double(c.index % 8) / 7 : 0.5;
    p.Shade([&](V2 q) {
        const double d = std::hypot(q.x, q.y), ang = std::atan2(q.y, q.x) + turn;
        const double ray = std::pow(std::abs(std::cos(ang * rays / 2)), 20) * Falloff(d, room * (0.6 + 0.4 * t));
        const double core = Falloff(d, room * 0.3);
        return Ink{Mix(colour, kWhite, core), std::max(ray, core)};
    });
}

void PaintSmoke(CellPainter& p, const LookCell& c) {
    const double room = Room(p);
    p.Shade([&](V2 q) {
        const double d = std::hypot(q.x, q.y);
        const double n = TileNoise(q.x / room * 3 + 5, q.y / room * 3 + 5, 12, c.seed);
        return Ink{Rgba{180, 180, 190, 255}, 0.6 * Falloff(d, room * (0.7 + 0.3 * n))};
    });
}

// A wire cube seen from an angle that turns with the cell.
void PaintCube(CellPainter& p, const LookCell& c) {
    const double s = Room(p) * 0.5;
    const double a = 2 * kPi * c.index / std::max(c.count, 1) / 4, b = 0.6;
    std::vector<V2> v;
    for (int i = 0; i < 8; ++i) {
        double x = (i & 1 ? s : -s), y = (i & 2 ? s : -s), z = (i & 4 ? s : -s);
        const double x1 = x * std::cos(a) + z * std::sin(a), z1 = -x * std::sin(a) + z * std::cos(a);
        const double y1 = y * std::cos(b) - z1 * std::sin(b);
        v.push_back({x1, y1});
    }
    const int edges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                              {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    const Rgba colour = EffectColour(c);
    p.Shade([&](V2 q) {
        double d = 1e9;
        for (auto& e : edges) d = std::min(d, SdSegment(q, v[size_t(e[0])], v[size_t(e[1])], 0.8));
        return Ink{Mix(colour, kWhite, Cover(d)), Falloff(d, 3)};
    });
}

// Cracks over the screen: jagged lines from the centre.
void PaintCrack(CellPainter& p, const LookCell& c) {
    std::vector<std::pair<V2, V2>> lines;
    for (int k = 0; k < 9; ++k) {
        V2 at{0, 0};
        double ang = 2 * kPi * (k + Hash01(c.seed, uint32_t(k))) / 9;
        for (int step = 0; step < 6; ++step) {
            ang += (Hash01(c.seed, uint32_t(k), uint32_t(step)) - 0.5) * 0.8;
            const V2 next{at.x + std::cos(ang) * 45, at.y + std::sin(ang) * 45};
            lines.push_back({at, next});
            at = next;
        }
    }
    p.Shade([&](V2 q) {
        double d = 1e9;
        for (auto& [a, b] : lines) d = std::min(d, SdSegment(q, a, b, 0.6));
        return Ink{Rgba{230, 240, 255, 255}, 0.85 * Cover(d)};
    });
}

void PaintCursor(CellPainter& p, const LookCell& c) {
    const double r = Room(p) * 0.85;
    const Rgba colour = c.look->param == 2 ? Rgba{255, 120, 255, 255} : Rgba{120, 255, 160, 255};
    const double turn = c.index * kPi / 8;
    p.Shade([&](V2 q) {
        if (c.look->param == 2) {  // an arrow head pointing up
            const double sd = SdPolygon(q, std::vector<V2>{{0, -r}, {r * 0.6, r * 0.3}, {0, 0}, {-r * 0.6, r * 0.3}});
            return Ink{colour, Cover(sd)};
        }
        const V2 s = Rotate(q, turn);
        const double ring = std::abs(std::hypot(s.x, s.y) - r * 0.8);
        const double corners = std::min(std::abs(std::abs(s.x) - r * 0.8), std::abs(std::abs(s.y) - r * 0.8));
        const bool nearCorner = std::abs(s.x) > r * 0.45 && std::abs(s.y) > r * 0.45 &&
                                std::max(std::abs(s.x), std::abs(s.y)) < r;
        const double a = std::max(Cover(ring - 0.8) * 0.5, nearCorner ? Cover(corners - 1.2) : 0.0);
        const double cross = std::min(std::abs(s.x), std::abs(s.y)) < 0.8 && std::hypot(s.x, s.y) < r * 0.2 ? 1.0 : 0.0;
        return Ink{colour, std::max(a, cross)};
    });
}

// The command arrows: eight directions clockwise from up, then a dot.
void PaintArrow(CellPainter& p, const LookCell& c) {
    const double r = Room(p);
    p.Shade([&](V2 q) {
        if (c.index >= 8) return Ink{kWhite, Cover(std::hypot(q.x, q.y) - r * 0.4)};
        const V2 s = Rotate(q, -c.index * kPi / 4);
        const double sd = std::min(SdPolygon(s, std::vector<V2>{{0, -r}, {r * 0.75, 0}, {-r * 0.75, 0}}),
                                   SdBox(s, {0, r * 0.45}, r * 0.28, r * 0.5));
        return Ink{Rgba{255, 250, 180, 255}, Cover(sd)};
    });
}

void PaintFlower(CellPainter& p, const LookCell& c) {
    const double room = Room(p);
    const int petals = 5 + c.look->param;
    const Rgba petal = HsvColor(0.9 + 0.05 * c.look->param, 0.45, 0.95, 255);
    p.Shade([&](V2 q) {
        const double d = std::hypot(q.x, q.y), ang = std::atan2(q.y, q.x);
        const double reach = room * (0.55 + 0.4 * std::abs(std::cos(ang * petals / 2)));
        const double centre = SdCircle(q, {0, 0}, room * 0.18);
        if (centre < 0) return Ink{Rgba{255, 220, 90, 255}, 1.0};
        return Ink{Mix(petal, kWhite, Clamp01(1 - d / reach)), Cover(d - reach)};
    });
}

// One falling petal, pointing up, its notched tip at the top. The stream
// draws petals subtractively: a soft, dim petal darkens the stage as
// a tinted shadow (green taken out more than red), never a black hole.
void PaintPetal(CellPainter& p, const LookCell& c) {
    const double room = Room(p);
    const double width = room * (0.34 + 0.05 * (c.look->param % 3));
    const Rgba petal{64, 100, 60, 255};
    p.Shade([&](V2 q) {
        const double t = Clamp01((q.y + room * 0.9) / (room * 1.8));  // 0 at the tip, 1 at the base
        const double half = width * std::sin(kPi * std::pow(t, 0.8)) + 0.5;
        const double notch = t < 0.12 ? room * 0.12 * (1 - std::abs(q.x) / (width * 0.6 + 1)) : 0.0;
        const double sd = std::max(std::abs(q.x) - half, std::abs(q.y) - room * 0.9) + std::max(notch, 0.0);
        const double vein = Falloff(std::abs(q.x), 1.2) * (1 - t) * 0.3;
        return Ink{Scale(petal, 1.0 - vein), Cover(sd) * (0.55 + 0.45 * Clamp01(-sd / 6))};
    });
}

}  // namespace

void PaintEffect(CellPainter& p, const LookCell& c) {
    switch (c.look->look) {
        case Look::Ring: PaintRing(p, c); break;
        case Look::SlowRing: PaintSlowRing(p, c); break;
        case Look::Shield: PaintShield(p, c); break;
        case Look::Explosion: PaintExplosion(p, c); break;
        case Look::Spark: PaintSpark(p, c); break;
        case Look::Smoke: PaintSmoke(p, c); break;
        case Look::Cube: PaintCube(p, c); break;
        case Look::Crack: PaintCrack(p, c); break;
        case Look::Cursor: PaintCursor(p, c); break;
        case Look::Arrow: PaintArrow(p, c); break;
        case Look::Flower: PaintFlower(p, c); break;
        case Look::Petal: PaintPetal(p, c); break;
        case Look::White: p.Shade([](V2) { return Ink{kWhite, 1.0}; }); break;
        default: PaintGlow(p, c); break;
    }
}

}  // namespace sample_data
