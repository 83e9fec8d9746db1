// Vertex drawing: pre-transformed 2D vertices in target pixels with their own
// colours and texture coordinates (0..1 spans the image, whatever sheet it was
// cut from). The vertex colour is multiplied by the draw brightness, its alpha
// by the blend parameter.
#include <vector>

#include "platform/draw_emit.h"

namespace {

using platform::GpuVertex;
using platform::Topology;

// Lists the vertices of a strip or fan as a list the backend takes; false
// for an unknown primitive type.
bool ToList(int primitiveType, int count, std::vector<int>& order, Topology& topology) {
    order.clear();
    switch (primitiveType) {
    case PRIM_POINT_LIST:
        topology = Topology::Points;
        for (int i = 0; i < count; ++i) order.push_back(i);
        return true;
    case PRIM_LINE_LIST:
        topology = Topology::Lines;
        for (int i = 0; i + 1 < count; i += 2) order.insert(order.end(), {i, i + 1});
        return true;
    case PRIM_LINE_STRIP:
        topology = Topology::Lines;
        for (int i = 0; i + 1 < count; ++i) order.insert(order.end(), {i, i + 1});
        return true;
    case PRIM_TRIANGLE_LIST:
        topology = Topology::Triangles;
        for (int i = 0; i + 2 < count; i += 3) order.insert(order.end(), {i, i + 1, i + 2});
        return true;
    case PRIM_TRIANGLE_STRIP:
        topology = Topology::Triangles;
        for (int i = 0; i + 2 < count; ++i) order.insert(order.end(), {i, i + 1, i + 2});
        return true;
    case PRIM_TRIANGLE_FAN:
        topology = Topology::Triangles;
        for (int i = 1; i + 1 < count; ++i) order.insert(order.end(), {0, i, i + 1});
        return true;
    default:
        return false;
    }
}

int DrawVertices(platform::null::CallKind kind, const Vertex2D* vertices, int count, int primitiveType,
                 int image, int transparent) {
    platform::NoteCall(kind, {double(count), double(primitiveType), double(image), double(transparent)}, image,
                       vertices, count);
    platform::ImageView view;
    if (!vertices || count < 0 || !platform::ResolveImage(image, view)) return -1;
    // Kept between calls (drawing happens on the main thread only), so
    // steady frames allocate nothing.
    static std::vector<int> order;
    static std::vector<GpuVertex> out;
    Topology topology;
    if (!ToList(primitiveType, count, order, topology)) return -1;
    if (order.empty()) return 0;

    // A sheet cell whose coordinates leave 0..1 is addressed in the shader,
    // so wrap and mirror repeat the cell and not its neighbours.
    const bool wholePicture = view.x == 0 && view.y == 0 && view.w == view.pictureW && view.h == view.pictureH;
    bool outside = false;
    for (int i = 0; i < count; ++i)
        outside |= vertices[i].u < 0.0f || vertices[i].u > 1.0f || vertices[i].v < 0.0f || vertices[i].v > 1.0f;
    platform::UvRegion region;
    const float su = float(view.w) / float(view.pictureW), sv = float(view.h) / float(view.pictureH);
    const float ou = float(view.x) / float(view.pictureW), ov = float(view.y) / float(view.pictureH);
    if (!wholePicture && outside) region = {ou, ov, su, sv, platform::Gfx().address[0]};

    // A whole picture addressed past its edges wraps in hardware; anything
    // else keeps the filter inside the image.
    const platform::ImageView* keep = wholePicture && outside ? nullptr : &view;
    const platform::GraphicsState& g = platform::Gfx();
    const uint8_t useAlpha = transparent != 0 && view.alpha ? 1 : 0;
    out.clear();
    for (int i : order) {
        const Vertex2D& v = vertices[i];
        const bool local = region.mode != 0;
        out.push_back(platform::MakeVertex({v.x, v.y}, local ? v.u : ou + v.u * su, local ? v.v : ov + v.v * sv,
                                           uint8_t((v.color.r * g.brightR + 127) / 255),
                                           uint8_t((v.color.g * g.brightG + 127) / 255),
                                           uint8_t((v.color.b * g.brightB + 127) / 255),
                                           platform::BlendAlpha(v.color.a), useAlpha, keep));
    }
    platform::Video()->SubmitGeometry(view.texture, topology, out.data(), int(out.size()), region);
    return 0;
}

}  // namespace

int DrawPrimitive2D(const Vertex2D* vertices, int count, int primitiveType, int image,
                    int transparent) {
    return DrawVertices(platform::null::CallKind::DrawPrimitive2D, vertices, count, primitiveType, image,
                        transparent);
}

// Our vertices are always pre-transformed, so both calls draw alike.
int DrawPrimitive2DRhw(const Vertex2D* vertices, int count, int primitiveType, int image,
                       int transparent) {
    return DrawVertices(platform::null::CallKind::DrawPrimitive2DRhw, vertices, count, primitiveType, image,
                        transparent);
}
