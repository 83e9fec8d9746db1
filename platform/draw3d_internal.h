// Shared by the 3D drawing front end's files (primitives, billboards,
// models): turning 3D vertices into backend geometry. Not for the game.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/camera3d.h"
#include "platform/gfx_internal.h"

namespace platform {

// The last call the recorder kept, when it is of `kind` (null when nothing
// is being recorded); lets a call attach its vertices or text.
null::RecordedCall* LastRecordedCall(null::CallKind kind);

// What a 3D draw reads from an image handle.
struct Texture3D {
    TextureId texture = kNoTexture;
    bool useAlpha = false;
    UvRegion region;  // a cell of a sheet is addressed inside its picture
};

// kUntexturedImage gives the white texture; false for any other bad handle
// or before InitLibrary.
bool ResolveTexture3D(int image, int transparent, Texture3D& out);

// Per-draw colour: diffuse times the draw brightness (times an extra scale),
// alpha times the blend parameter.
struct ColorScale {
    float r = 1, g = 1, b = 1, a = 1;
};
GpuVertex3D ToGpuVertex(const Vertex3D& v, const ColorScale& scale = {});

// Hands indexed triangles to the backend under the current camera; `adjust`
// may change the pipeline (models switch depth and wireframe per model).
void SubmitTriangles(const Texture3D& texture, const GpuVertex3D* vertices, int vertexCount, Indices3D indices,
                     const Pipeline3D& pipeline);
// Draws a mesh the backend keeps (see VideoBackend::CreateMesh3D) placed by
// `world`, every vertex in `colour`'s colour.
void SubmitMesh(const Texture3D& texture, MeshId mesh, const Matrix4& world, const GpuVertex3D& colour,
                const Pipeline3D& pipeline);
inline void SubmitTriangles(const Texture3D& texture, const std::vector<GpuVertex3D>& vertices,
                            const std::vector<uint32_t>& indices, const Pipeline3D& pipeline) {
    SubmitTriangles(texture, vertices.data(), int(vertices.size()), Indices3D{indices.data(), int(indices.size()), true},
                    pipeline);
}

}  // namespace platform
