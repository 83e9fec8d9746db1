// Untextured shapes in a GetColorValue colour under the current blend mode.
// Pixel conventions: a box covers x1..x2-1 and y1..y2-1 (right and bottom
// edges exclusive); lines, circles and ellipses are centred on pixel centres,
// a line leaves out its last pixel, a circle of radius r spans 2r + 1 pixels,
// and outlines are one pixel wide.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/draw_emit.h"

using CallKind = platform::null::CallKind;
using platform::EmitColorGeometry;
using platform::EmitColorQuad;
using platform::NoteCall;
using platform::Point;
using platform::Topology;

namespace {

void EmitRect(float x1, float y1, float x2, float y2, unsigned int color) {
    const Point c[4] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    EmitColorQuad(c, color);
}

// A band `thickness` wide from pixel centre a towards pixel centre b, leaving
// b's pixel out. The band is pulled back half a pixel along the line, and an
// even-width band half a pixel across it, so the band's edges of a level or
// upright line fall between pixel centres and never on them.
void EmitThickSegment(Point a, Point b, int thickness, unsigned int color) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0.0f) return;
    const float ux = dx / length, uy = dy / length;
    const float shift = thickness % 2 == 0 ? 0.5f : 0.0f;
    const float cx = -0.5f * ux - shift * uy, cy = -0.5f * uy + shift * ux;
    a = {a.x + cx, a.y + cy};
    b = {b.x + cx, b.y + cy};
    const float nx = -uy * float(thickness) * 0.5f, ny = ux * float(thickness) * 0.5f;
    const Point c[4] = {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny},
                        {a.x - nx, a.y - ny}};
    EmitColorQuad(c, color);
}

Point PixelCentre(int x, int y) { return {float(x) + 0.5f, float(y) + 0.5f}; }

// Enough segments that the polygon strays from the curve by well under a pixel.
int SegmentsFor(double radius) {
    return int(std::clamp(std::ceil(2.0 * std::numbers::pi * radius / 3.0), 16.0, 720.0));
}

// A filled ellipse or a one-pixel ring, centred on the pixel (x, y).
void EmitEllipse(int x, int y, int rx, int ry, unsigned int color, bool filled) {
    if (rx < 0 || ry < 0) return;
    const Point c = PixelCentre(x, y);
    const int n = SegmentsFor(std::max(rx, ry));
    std::vector<Point> tris;
    tris.reserve(size_t(n) * 6);
    auto at = [&](int i, double grow) {
        const double a = 2.0 * std::numbers::pi * i / n;
        return Point{float(c.x + (rx + grow) * std::cos(a)), float(c.y + (ry + grow) * std::sin(a))};
    };
    for (int i = 0; i < n; ++i) {
        if (filled) {
            tris.insert(tris.end(), {c, at(i, 0.5), at(i + 1, 0.5)});
        } else {
            const Point o0 = at(i, 0.5), o1 = at(i + 1, 0.5);
            const Point i0 = at(i, -0.5), i1 = at(i + 1, -0.5);
            tris.insert(tris.end(), {o0, o1, i1, o0, i1, i0});
        }
    }
    EmitColorGeometry(Topology::Triangles, tris.data(), int(tris.size()), color);
}

}  // namespace

int DrawBox(int x1, int y1, int x2, int y2, unsigned int color, int filled) {
    NoteCall(CallKind::DrawBox,
             {double(x1), double(y1), double(x2), double(y2), double(color), double(filled)}, -1);
    if (!platform::Video()) return -1;
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    if (x1 == x2 || y1 == y2) return 0;
    const float l = float(x1), t = float(y1), r = float(x2), b = float(y2);
    if (filled || x2 - x1 <= 2 || y2 - y1 <= 2) {
        EmitRect(l, t, r, b, color);
        return 0;
    }
    // Four edges that never overlap, so a translucent frame blends evenly.
    EmitRect(l, t, r, t + 1, color);
    EmitRect(l, b - 1, r, b, color);
    EmitRect(l, t + 1, l + 1, b - 1, color);
    EmitRect(r - 1, t + 1, r, b - 1, color);
    return 0;
}

int DrawLine(int x1, int y1, int x2, int y2, unsigned int color, int thickness) {
    NoteCall(CallKind::DrawLine,
             {double(x1), double(y1), double(x2), double(y2), double(color), double(thickness)}, -1);
    if (!platform::Video()) return -1;
    EmitThickSegment(PixelCentre(x1, y1), PixelCentre(x2, y2), std::max(thickness, 1), color);
    return 0;
}

int DrawCircle(int x, int y, int r, unsigned int color, int filled) {
    NoteCall(CallKind::DrawCircle, {double(x), double(y), double(r), double(color), double(filled)},
             -1);
    if (!platform::Video()) return -1;
    EmitEllipse(x, y, r, r, color, filled != 0);
    return 0;
}

int DrawEllipse(int x, int y, int rx, int ry, unsigned int color, int filled) {
    NoteCall(CallKind::DrawEllipse,
             {double(x), double(y), double(rx), double(ry), double(color), double(filled)}, -1);
    if (!platform::Video()) return -1;
    EmitEllipse(x, y, rx, ry, color, filled != 0);
    return 0;
}

int DrawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, unsigned int color, int filled) {
    NoteCall(CallKind::DrawTriangle,
             {double(x1), double(y1), double(x2), double(y2), double(x3), double(y3),
              double(color), double(filled)},
             -1);
    if (!platform::Video()) return -1;
    if (filled) {
        const Point p[3] = {{float(x1), float(y1)}, {float(x2), float(y2)}, {float(x3), float(y3)}};
        EmitColorGeometry(Topology::Triangles, p, 3, color);
        return 0;
    }
    const Point a = PixelCentre(x1, y1), b = PixelCentre(x2, y2), c = PixelCentre(x3, y3);
    EmitThickSegment(a, b, 1, color);
    EmitThickSegment(b, c, 1, color);
    EmitThickSegment(c, a, 1, color);
    return 0;
}
