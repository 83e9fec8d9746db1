#include "platform/draw_emit.h"

#include <vector>

namespace platform {
namespace {

GpuVertex ColorVertex(Point p, unsigned int color, uint8_t alpha) {
    return MakeVertex(p, 0.0f, 0.0f, uint8_t(color >> 16), uint8_t(color >> 8), uint8_t(color), alpha, 1);
}

}  // namespace

// An image vertex: the draw brightness as colour, the blend parameter as
// alpha; (sx, sy) in the handle's own pixels.
GpuVertex ImageVertex(const ImageView& view, int transparent, Point p, float sx, float sy) {
    const GraphicsState& g = Gfx();
    return MakeVertex(p, (float(view.x) + sx) / float(view.pictureW), (float(view.y) + sy) / float(view.pictureH),
                      uint8_t(g.brightR), uint8_t(g.brightG), uint8_t(g.brightB), BlendAlpha(),
                      uint8_t(transparent != 0 && view.alpha ? 1 : 0), &view);
}

void EmitImageQuad(const ImageView& view, int transparent, const Point corners[4], float sx0,
                   float sy0, float sx1, float sy1) {
    const float sx[4] = {sx0, sx1, sx1, sx0};
    const float sy[4] = {sy0, sy0, sy1, sy1};
    GpuVertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = ImageVertex(view, transparent, corners[i], sx[i], sy[i]);
    Video()->SubmitQuad(view.texture, v);
}

void EmitImageTriangles(const ImageView& view, int transparent, const Point* points,
                        const Point* source, int count) {
    if (count <= 0) return;
    std::vector<GpuVertex> v(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        v[size_t(i)] = ImageVertex(view, transparent, points[i], source[i].x, source[i].y);
    Video()->SubmitGeometry(view.texture, Topology::Triangles, v.data(), count, UvRegion{});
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
    std::vector<GpuVertex> v(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) v[size_t(i)] = ColorVertex(points[i], color, alpha);
    Video()->SubmitGeometry(kNoTexture, topology, v.data(), count, UvRegion{});
}

}  // namespace platform
