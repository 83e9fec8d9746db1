/*
 * Signed distances for circles, ellipses, rounded boxes, capsules and polygons, plus rotation,
 * colour blending and brightness, an integer hash and tileable value noise built on that hash; all
 * are pure functions.
 */
#include "tools/sample_data/shapes.h"

namespace sample_data {

double SdCircle(V2 p, V2 c, double r) { return std::hypot(p.x - c.x, p.y - c.y) - r; }

double SdEllipse(V2 p, V2 c, double rx, double ry) {
    const double k = std::hypot((p.x - c.x) / rx, (p.y - c.y) / ry);
    // Approximate distance: the normalised radius k minus one, scaled by the smaller radius; exact
    // when rx equals ry.
    return (k - 1.0) * std::min(rx, ry);
}

double SdBox(V2 p, V2 c, double hx, double hy, double round) {
    // The box is shrunk by `round` and grown back as a corner radius; dx or dy is positive where p
    // lies outside that axis.
    const double dx = std::abs(p.x - c.x) - hx + round, dy = std::abs(p.y - c.y) - hy + round;
    const double outside = std::hypot(std::max(dx, 0.0), std::max(dy, 0.0));
    // Inside, both are negative and max(dx, dy) gives minus the depth to the nearest edge.
    return outside + std::min(std::max(dx, dy), 0.0) - round;
}

double SdSegment(V2 p, V2 a, V2 b, double r) {
    const double bx = b.x - a.x, by = b.y - a.y, px = p.x - a.x, py = p.y - a.y;
    const double len2 = bx * bx + by * by;
    // t projects p onto the segment, clamped to its ends; a zero-length segment measures from a.
    const double t = len2 > 0 ? Clamp01((px * bx + py * by) / len2) : 0.0;
    return std::hypot(px - bx * t, py - by * t) - r;
}

double SdPolygon(V2 p, std::span<const V2> v) {
    double d = (p.x - v[0].x) * (p.x - v[0].x) + (p.y - v[0].y) * (p.y - v[0].y);
    double s = 1.0;
    // j trails i, so the first edge closes the polygon from the last vertex back to v[0].
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const double ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
        const double wx = p.x - v[i].x, wy = p.y - v[i].y;
        const double t = Clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey));
        const double bx = wx - ex * t, by = wy - ey * t;
        d = std::min(d, bx * bx + by * by);
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = ex * wy > ey * wx;
        // The sign flips at each edge crossing p's row with p on the matching side, so an odd
        // count of crossings leaves p inside.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

V2 Rotate(V2 p, double turn) {
    const double c = std::cos(turn), s = std::sin(turn);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

Rgba Mix(Rgba a, Rgba b, double t) {
    t = Clamp01(t);
    auto lerp = [t](uint8_t u, uint8_t v) { return uint8_t(std::lround(u + (v - u) * t)); };
    return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
}

Rgba NotBlack(Rgba c) {
    if (c.r == 0 && c.g == 0 && c.b == 0) c.b = 1;
    return c;
}

Rgba Scale(Rgba c, double k) {
    auto ch = [k](uint8_t v) { return uint8_t(std::lround(std::clamp(v * k, 0.0, 255.0))); };
    return NotBlack({ch(c.r), ch(c.g), ch(c.b), c.a});
}

double Hash01(uint32_t a, uint32_t b, uint32_t c) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // Only the low 24 bits are kept, so the result spans 0 to 1 inclusive.
    return (h & 0xFFFFFF) / double(0xFFFFFF);
}

double TileNoise(double x, double y, int period, uint32_t seed) {
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    auto at = [&](int cx, int cy) {
        // Double modulo wraps negative cells too, e.g. -1 with period 8 gives 7, so the noise
        // tiles.
        cx = ((cx % period) + period) % period;
        cy = ((cy % period) + period) % period;
        return Hash01(uint32_t(cx), uint32_t(cy), seed);
    };
    double tx = x - fx, ty = y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const double top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * tx;
    const double bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

}  // namespace sample_data
