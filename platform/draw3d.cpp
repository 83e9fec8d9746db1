// 3D primitives and billboards: the vertex record into backend geometry under
// the current camera, depth and fog settings.
#include <algorithm>
#include <cmath>

#include "platform/draw3d_internal.h"
#include "platform/draw_emit.h"

namespace platform {

bool ResolveTexture3D(int image, int transparent, Texture3D& out) {
    out = Texture3D{};
    if (!Video()) return false;
    if (image == kUntexturedImage) return true;
    ImageView view;
    if (!LookupImage(image, view)) return false;
    out.texture = view.texture;
    out.useAlpha = transparent != 0 && view.alpha;
    if (view.x != 0 || view.y != 0 || view.w != view.pictureW || view.h != view.pictureH) {
        // A cell of a sheet: its own 0..1 maps inside the picture, and the
        // shader does the address mode there.
        const float pw = float(view.pictureW), ph = float(view.pictureH);
        out.region = UvRegion{float(view.x) / pw, float(view.y) / ph, float(view.w) / pw, float(view.h) / ph,
                              Gfx().address[0]};
    }
    return true;
}

GpuVertex3D ToGpuVertex(const Vertex3D& v, const ColorScale& scale) {
    const GraphicsState& g = Gfx();
    auto channel = [](uint8_t c, int bright, float s) {
        return uint8_t(std::clamp(float(c) * float(bright) / 255.0f * s + 0.5f, 0.0f, 255.0f));
    };
    const int alpha = int(std::clamp(float(v.dif.a) * scale.a + 0.5f, 0.0f, 255.0f));
    return GpuVertex3D{v.pos.x,
                       v.pos.y,
                       v.pos.z,
                       v.u,
                       v.v,
                       channel(v.dif.r, g.brightR, scale.r),
                       channel(v.dif.g, g.brightG, scale.g),
                       channel(v.dif.b, g.brightB, scale.b),
                       BlendAlpha(alpha)};
}

namespace {

Pipeline3D WithTexture(const Pipeline3D& pipeline, const Texture3D& texture) {
    Pipeline3D p = pipeline;
    p.useAlpha = texture.useAlpha;
    p.region = texture.region;
    return p;
}

}  // namespace

void SubmitTriangles(const Texture3D& texture, const GpuVertex3D* vertices, int vertexCount, Indices3D indices,
                     const Pipeline3D& pipeline) {
    if (!Video() || vertexCount <= 0 || indices.count < 3) return;
    indices.count -= indices.count % 3;
    Video()->SubmitTriangles3D(texture.texture, vertices, vertexCount, indices, WithTexture(pipeline, texture));
}

void SubmitMesh(const Texture3D& texture, MeshId mesh, const Matrix4& world, const GpuVertex3D& colour,
                const Pipeline3D& pipeline) {
    if (!Video() || !mesh) return;
    const uint8_t rgba[4] = {colour.r, colour.g, colour.b, colour.a};
    Video()->DrawMesh3D(texture.texture, mesh, &world.m[0][0], rgba, WithTexture(pipeline, texture));
}

}  // namespace platform

namespace {

using platform::GpuVertex3D;
using platform::Indices3D;
using platform::null::CallKind;

void AttachVertices(CallKind kind, const Vertex3D* vertices, int count, const uint16_t* indices, int indexCount) {
    platform::null::RecordedCall* call = platform::LastRecordedCall(kind);
    if (!call) return;
    if (vertices && count > 0) call->vertices3D.assign(vertices, vertices + count);
    if (indices && indexCount > 0) call->indices.assign(indices, indices + indexCount);
}

// The converted vertices of the draw in hand, in storage kept between draws
// (3D is drawn from the main thread only).
const std::vector<GpuVertex3D>& Convert(const Vertex3D* vertices, int count) {
    static std::vector<GpuVertex3D> out;
    if (out.capacity() == 0) out.reserve(4096);  // room for the usual draw from the start
    out.resize(size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i) out[size_t(i)] = platform::ToGpuVertex(vertices[i]);
    return out;
}

// The triangles of a list, strip or fan of `count` vertices as index
// triples, in storage kept between draws like the vertices; 16-bit wherever
// they reach every vertex. False for a type that is not triangles.
template <typename Index>
bool BuildOrder(std::vector<Index>& order, int count, int primitiveType) {
    order.clear();
    const auto add = [&order](int a, int b, int c) { order.insert(order.end(), {Index(a), Index(b), Index(c)}); };
    switch (primitiveType) {
    case PRIM_TRIANGLE_LIST:
        for (int i = 0; i + 2 < count; i += 3) add(i, i + 1, i + 2);
        return true;
    case PRIM_TRIANGLE_STRIP:
        // Every other triangle swaps two corners so all keep one winding.
        for (int i = 0; i + 2 < count; ++i)
            if (i % 2 == 0)
                add(i, i + 1, i + 2);
            else
                add(i + 1, i, i + 2);
        return true;
    case PRIM_TRIANGLE_FAN:
        for (int i = 1; i + 1 < count; ++i) add(0, i, i + 1);
        return true;
    default: return false;  // points and lines are 2D only
    }
}

template <typename Index>
std::vector<Index>& KeptOrder() {
    static std::vector<Index> order;
    return order;
}

}  // namespace

int DrawPrimitive3D(const Vertex3D* vertices, int count, int primitiveType, int image, int transparent) {
    platform::NoteCall(CallKind::DrawPrimitive3D, {double(count), double(primitiveType), double(image), double(transparent)},
                       image);
    AttachVertices(CallKind::DrawPrimitive3D, vertices, count, nullptr, 0);
    if (!vertices || count < 0) return -1;
    const bool narrow = count <= 65536;
    std::vector<uint16_t>& narrowOrder = KeptOrder<uint16_t>();
    std::vector<uint32_t>& wideOrder = KeptOrder<uint32_t>();
    if (!(narrow ? BuildOrder(narrowOrder, count, primitiveType) : BuildOrder(wideOrder, count, primitiveType)))
        return -1;
    platform::Texture3D texture;
    if (!platform::ResolveTexture3D(image, transparent, texture)) return -1;
    const std::vector<GpuVertex3D>& converted = Convert(vertices, count);
    const Indices3D order = narrow ? Indices3D{narrowOrder.data(), int(narrowOrder.size()), false}
                                   : Indices3D{wideOrder.data(), int(wideOrder.size()), true};
    platform::SubmitTriangles(texture, converted.data(), count, order, platform::MakePipeline3D());
    return 0;
}

int DrawIndexedTriangles3D(const Vertex3D* vertices, int vertexCount, const uint16_t* indices, int triangleCount,
                           int image, int transparent) {
    platform::NoteCall(CallKind::DrawIndexedTriangles3D,
                       {double(vertexCount), double(triangleCount), double(image), double(transparent)}, image);
    AttachVertices(CallKind::DrawIndexedTriangles3D, vertices, vertexCount, indices, triangleCount * 3);
    if (!vertices || !indices || vertexCount <= 0 || triangleCount < 0) return -1;
    // A triangle with an index past the vertices is left out; degenerate
    // ones (two equal indices) are kept and simply cover nothing. The
    // indices go to the device as they are, 16-bit, unless some are left out.
    const uint16_t* const end = indices + size_t(triangleCount) * 3;
    const bool allValid = std::all_of(indices, end, [vertexCount](uint16_t i) { return i < vertexCount; });
    std::vector<uint16_t>& kept = KeptOrder<uint16_t>();
    kept.clear();
    if (!allValid) {
        for (const uint16_t* tri = indices; tri < end; tri += 3)
            if (tri[0] < vertexCount && tri[1] < vertexCount && tri[2] < vertexCount) kept.insert(kept.end(), tri, tri + 3);
    }
    platform::Texture3D texture;
    if (!platform::ResolveTexture3D(image, transparent, texture)) return -1;
    const std::vector<GpuVertex3D>& converted = Convert(vertices, vertexCount);
    const Indices3D order = allValid ? Indices3D{indices, triangleCount * 3, false}
                                     : Indices3D{kept.data(), int(kept.size()), false};
    platform::SubmitTriangles(texture, converted.data(), vertexCount, order, platform::MakePipeline3D());
    return 0;
}

int DrawBillboard(Vector3 position, float cx, float cy, float size, float angle, int image, int transparent,
                  int mirror) {
    platform::NoteCall(CallKind::DrawBillboard,
                       {position.x, position.y, position.z, cx, cy, size, angle, double(image), double(transparent),
                        double(mirror)},
                       image);
    int w = 0, h = 0;
    platform::Texture3D texture;
    if (GetImageSize(image, &w, &h) != 0 || w <= 0 || !platform::ResolveTexture3D(image, transparent, texture))
        return -1;
    // The camera's right and up axes in the world are the first two columns
    // of the view matrix's rotation.
    const Matrix4 view = platform::ViewMatrix(platform::Camera());
    const Vector3 right{view.m[0][0], view.m[1][0], view.m[2][0]};
    const Vector3 up{view.m[0][1], view.m[1][1], view.m[2][1]};
    const float width = size, height = size * float(h) / float(w);
    const float c = std::cos(angle), s = std::sin(angle);
    // Corners in strip order: top-left, top-right, bottom-left, bottom-right.
    const float fx[4] = {0, 1, 0, 1}, fy[4] = {0, 0, 1, 1};
    Vertex3D corners[4]{};
    for (int i = 0; i < 4; ++i) {
        const float lx = (fx[i] - cx) * width, ly = (cy - fy[i]) * height;
        // Clockwise on screen, where up is +y.
        const float rx = lx * c + ly * s, ry = -lx * s + ly * c;
        corners[i].pos = {position.x + right.x * rx + up.x * ry, position.y + right.y * rx + up.y * ry,
                          position.z + right.z * rx + up.z * ry};
        corners[i].dif = {255, 255, 255, 255};
        corners[i].u = mirror ? 1.0f - fx[i] : fx[i];
        corners[i].v = fy[i];
    }
    static constexpr uint16_t kCorners[6] = {0, 1, 2, 1, 3, 2};
    const std::vector<GpuVertex3D>& converted = Convert(corners, 4);
    platform::SubmitTriangles(texture, converted.data(), 4, Indices3D{kCorners, 6, false}, platform::MakePipeline3D());
    return 0;
}
