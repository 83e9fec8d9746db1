#include "platform/gl/gl_texel_map.h"

#include <algorithm>
#include <cmath>

namespace platform::gl {
namespace {

// A corner in pixels and in texels.
struct Corner {
    double x, y, s, t;
};

Corner CornerOf(const GpuVertex& v, int texW, int texH) {
    return {double(v.x), double(v.y), double(v.u) * texW, double(v.v) * texH};
}

Corner Minus(const Corner& a, const Corner& b) { return {a.x - b.x, a.y - b.y, a.s - b.s, a.t - b.t}; }

bool Whole(double v) { return std::isfinite(v) && std::floor(v) == v; }

// The fourth corner where a parallelogram on the other three puts it (within
// `tolerance` in pixels and texels).
bool IsParallelogram(const Corner* c, double tolerance) {
    const Corner d = Minus(Minus(c[2], c[1]), Minus(c[3], c[0]));
    return std::abs(d.x) <= tolerance && std::abs(d.y) <= tolerance && std::abs(d.s) <= tolerance &&
           std::abs(d.t) <= tolerance;
}

// One whole axis, both ways: exactly one of `a`, `b` is not zero.
bool OnOneAxis(double a, double b) { return (a == 0) != (b == 0); }

// The rectangle of whole units that holds [lo, hi] on both axes.
PixelRect Enclosing(double x0, double y0, double x1, double y1) {
    return {int(std::floor(x0)), int(std::floor(y0)), int(std::ceil(x1)), int(std::ceil(y1))};
}

PixelRect Grown(const PixelRect& r, int by) { return {r.x0 - by, r.y0 - by, r.x1 + by, r.y1 + by}; }

}  // namespace

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

bool Overlap(const PixelRect& a, const PixelRect& b) { return !Intersect(a, b).Empty(); }

bool TexelExact(const GpuVertex* corners, int texW, int texH) {
    if (texW <= 0 || texH <= 0) return false;
    Corner c[4];
    for (int i = 0; i < 4; ++i) {
        c[i] = CornerOf(corners[i], texW, texH);
        if (!Whole(c[i].x) || !Whole(c[i].y) || !Whole(c[i].s) || !Whole(c[i].t)) return false;
    }
    if (!IsParallelogram(c, 0)) return false;
    const Corner e1 = Minus(c[1], c[0]), e2 = Minus(c[3], c[0]);
    for (const Corner& e : {e1, e2}) {
        if (!OnOneAxis(e.x, e.y) || !OnOneAxis(e.s, e.t)) return false;
        if (std::abs(e.x) + std::abs(e.y) != std::abs(e.s) + std::abs(e.t)) return false;
    }
    // The edges run along different axes on the screen and in the texture.
    return (e1.x != 0) != (e2.x != 0) && (e1.s != 0) != (e2.s != 0);
}

SelfDrawReach ReachOfSelfDraw(const GpuVertex* vertices, int count, bool quad, bool folded, int texW, int texH,
                              const PixelRect& clip) {
    SelfDrawReach reach;
    if (count <= 0 || texW <= 0 || texH <= 0) return reach;
    const PixelRect texture{0, 0, texW, texH};
    double x0 = vertices[0].x, y0 = vertices[0].y, x1 = x0, y1 = y0;
    double s0 = double(vertices[0].u) * texW, t0 = double(vertices[0].v) * texH, s1 = s0, t1 = t0;
    for (int i = 1; i < count; ++i) {
        const Corner c = CornerOf(vertices[i], texW, texH);
        x0 = std::min(x0, c.x), y0 = std::min(y0, c.y), x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
        s0 = std::min(s0, c.s), t0 = std::min(t0, c.t), s1 = std::max(s1, c.s), t1 = std::max(t1, c.t);
    }
    if (!std::isfinite(x0 + y0 + x1 + y1)) {
        reach.write = Intersect(texture, clip);
        reach.read = texture;
        return reach;
    }
    // Lines and points reach half a pixel past their vertices.
    reach.write = Intersect(Intersect(Grown(Enclosing(x0, y0, x1, y1), quad ? 0 : 1), texture), clip);
    if (reach.write.Empty()) return reach;
    // Coordinates past the texture's edges wrap or fold: any texel may be read.
    if (folded || !std::isfinite(s0 + t0 + s1 + t1) || s0 < 0 || t0 < 0 || s1 > texW || t1 > texH) {
        reach.read = texture;
        return reach;
    }
    // Filtering reaches a texel past the coordinates.
    PixelRect read = Intersect(Grown(Enclosing(s0, t0, s1, t1), 1), texture);
    if (!quad) {
        reach.read = read;
        return reach;
    }
    Corner c[4];
    for (int i = 0; i < 4; ++i) c[i] = CornerOf(vertices[i], texW, texH);
    const Corner e1 = Minus(c[1], c[0]), e2 = Minus(c[3], c[0]);
    const double det = e1.x * e2.y - e2.x * e1.y;
    const bool exact = TexelExact(vertices, texW, texH);
    if (IsParallelogram(c, 1e-3) && std::abs(det) > 1e-9) {
        // Only the texels under the written pixels, through the quad's
        // pixel-to-texel map. A 1:1 quad samples nearest (see the sprite
        // batch): exactly the texels its written rectangle maps onto. Any
        // other is filtered: the two texels around each coordinate its pixel
        // centres map to (with a hair to spare for rounding).
        const PixelRect& w = reach.write;
        const double in = exact ? 0.0 : 0.5;
        double rs0 = INFINITY, rt0 = INFINITY, rs1 = -INFINITY, rt1 = -INFINITY;
        for (const double px : {w.x0 + in, w.x1 - in})
            for (const double py : {w.y0 + in, w.y1 - in}) {
                const double dx = px - c[0].x, dy = py - c[0].y;
                const double a = (dx * e2.y - dy * e2.x) / det, b = (dy * e1.x - dx * e1.y) / det;
                const double s = c[0].s + a * e1.s + b * e2.s, t = c[0].t + a * e1.t + b * e2.t;
                rs0 = std::min(rs0, s), rt0 = std::min(rt0, t), rs1 = std::max(rs1, s), rt1 = std::max(rt1, t);
            }
        constexpr double kHair = 1.0 / 64;
        const PixelRect under = exact ? Enclosing(rs0, rt0, rs1, rt1)
                                      : PixelRect{int(std::floor(rs0 - 0.5 - kHair)), int(std::floor(rt0 - 0.5 - kHair)),
                                                  int(std::floor(rs1 - 0.5 + kHair)) + 2,
                                                  int(std::floor(rt1 - 0.5 + kHair)) + 2};
        read = Intersect(read, under);
    }
    if (exact) reach.ownTexel = std::all_of(c, c + 4, [](const Corner& k) { return k.s == k.x && k.t == k.y; });
    reach.read = read;
    return reach;
}

SelfDrawPlan PlanSelfDraw(const GpuVertex* vertices, int count, bool quad, bool folded, int texW, int texH,
                          const PixelRect& clip, bool barrier) {
    SelfDrawPlan plan;
    const SelfDrawReach whole = ReachOfSelfDraw(vertices, count, quad, folded, texW, texH, clip);
    plan.pieces[0].clip = whole.write;
    if (whole.write.Empty()) return plan;
    if (barrier && (whole.ownTexel || !Overlap(whole.read, whole.write))) {
        plan.pieces[0].live = true;
        return plan;
    }
    plan.snapshot = whole.read;
    if (!barrier || !quad) return plan;
    const auto area = [](const PixelRect& r) { return r.Empty() ? 0ll : 1ll * (r.x1 - r.x0) * (r.y1 - r.y0); };
    const PixelRect& w = whole.write;
    const int midX = w.x0 + (w.x1 - w.x0) / 2, midY = w.y0 + (w.y1 - w.y0) / 2;
    const PixelRect halves[2][2] = {{{w.x0, w.y0, midX, w.y1}, {midX, w.y0, w.x1, w.y1}},
                                    {{w.x0, w.y0, w.x1, midY}, {w.x0, midY, w.x1, w.y1}}};
    for (const auto& pair : halves) {
        for (int first = 0; first < 2; ++first) {
            const PixelRect& a = pair[first];
            const PixelRect& b = pair[1 - first];
            if (a.Empty() || b.Empty()) continue;
            const SelfDrawReach ra = ReachOfSelfDraw(vertices, count, quad, folded, texW, texH, a);
            if (ra.write.Empty() || (Overlap(ra.read, ra.write) && !ra.ownTexel)) continue;
            const SelfDrawReach rb = ReachOfSelfDraw(vertices, count, quad, folded, texW, texH, b);
            if (area(rb.read) >= area(plan.snapshot)) continue;
            plan.count = 2;
            plan.pieces[0] = {a, true};
            plan.pieces[1] = {b, false};
            plan.snapshot = rb.read;
        }
    }
    return plan;
}

}  // namespace platform::gl
