#include "platform/draw_emit.h"

#include <vector>

namespace platform {
namespace {

GpuVertex ColorVertex(Point p, unsigned int color, uint8_t alpha) {
    return MakeVertex(p, 0.0f, 0.0f, uint8_t(color >> 16), uint8_t(color >> 8), uint8_t(color), alpha, 1);
}

// An image vertex at the origin: the draw brightness as colour, the blend
// parameter as alpha, the image's rectangle to keep inside. Made once per
// draw; each corner then only sets its position and texture coordinates.
GpuVertex ImageVertex(const ImageView& view, int transparent) {
    const GraphicsState& g = Gfx();
    return MakeVertex({0, 0}, 0, 0, uint8_t(g.brightR), uint8_t(g.brightG), uint8_t(g.brightB), BlendAlpha(),
                      uint8_t(transparent != 0 && view.alpha ? 1 : 0), &view);
}

}  // namespace

void EmitImageQuadUv(const ImageView& view, int transparent, const Point corners[4], float u0, float v0,
                     float u1, float v1) {
    const float u[4] = {u0, u1, u1, u0};
    const float v[4] = {v0, v0, v1, v1};
    GpuVertex out[4];
    out[0] = ImageVertex(view, transparent);
    for (int i = 0; i < 4; ++i) {
        if (i > 0) out[i] = out[0];
        out[i].x = corners[i].x, out[i].y = corners[i].y;
        out[i].u = u[i], out[i].v = v[i];
    }
    Video()->SubmitQuad(view.texture, out);
}

// (sx, sy) in the handle's own pixels.
void EmitImageQuad(const ImageView& view, int transparent, const Point corners[4], float sx0,
                   float sy0, float sx1, float sy1) {
    const float pw = float(view.pictureW), ph = float(view.pictureH);
    EmitImageQuadUv(view, transparent, corners, (float(view.x) + sx0) / pw, (float(view.y) + sy0) / ph,
                    (float(view.x) + sx1) / pw, (float(view.y) + sy1) / ph);
}

namespace {

// Vertices of the geometry in hand, in storage kept between calls (drawing
// happens on the main thread only), so steady frames allocate nothing.
GpuVertex* Scratch(size_t count) {
    static std::vector<GpuVertex> kept;
    if (kept.size() < count) kept.resize(count);
    return kept.data();
}

}  // namespace

void EmitImageTriangles(const ImageView& view, int transparent, const Point* points,
                        const Point* source, int count) {
    if (count <= 0) return;
    const GpuVertex base = ImageVertex(view, transparent);
    const float pw = float(view.pictureW), ph = float(view.pictureH);
    GpuVertex* v = Scratch(size_t(count));
    for (size_t i = 0; i < size_t(count); ++i) {
        v[i] = base;
        v[i].x = points[i].x, v[i].y = points[i].y;
        v[i].u = (float(view.x) + source[i].x) / pw;
        v[i].v = (float(view.y) + source[i].y) / ph;
    }
    Video()->SubmitGeometry(view.texture, Topology::Triangles, v, count, UvRegion{});
}

void EmitColorQuad(const Point corners[4], unsigned int color) {
    const uint8_t alpha = BlendAlpha();
    GpuVertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = ColorVertex(corners[i], color, alpha);
    Video()->SubmitQuad(kNoTexture, v);
}

void EmitColorGeometry(Topology topology, const Point* points, int count, unsigned int color) {
    if (count <= 0) return;
    const uint8_t alpha = BlendAlpha();
    GpuVertex* v = Scratch(size_t(count));
    for (int i = 0; i < count; ++i) v[i] = ColorVertex(points[i], color, alpha);
    Video()->SubmitGeometry(kNoTexture, topology, v, count, UvRegion{});
}

}  // namespace platform
