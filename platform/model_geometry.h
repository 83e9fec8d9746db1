// The drawable geometry of one .mqo object: one vertex and index list per
// material, positions turned into the left-handed world, and smoothed corner
// normals. Kept apart from the model handles so the reader's fuzzer can build
// what it parsed without a window.
// Not for the game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/graphics3d.h"
#include "platform/model_mqo.h"

namespace platform {

struct MaterialGroup {
    int material = -1;  // -1: none (white)
    std::vector<Vertex3D> vertices;
    std::vector<uint32_t> indices;
    uint32_t mesh = 0;  // the group kept on the device (a MeshId), when the backend keeps meshes
};

struct ModelObject {
    bool visible = true;
    std::vector<MaterialGroup> groups;
};

// A corner's normal is the mean of the normals of the faces around its vertex
// that lie within `smoothing` radians (narrowed by the object's own facet
// angle) of its face. The work is linear in the corners however many faces
// share a vertex: faces of one direction are counted together, and a vertex
// whose faces point more than kSmoothingExactDirections ways smooths by
// direction bins (each bin's faces taken together by their mean direction).
constexpr size_t kSmoothingExactDirections = 64;
ModelObject BuildModelObject(const MqoObject& object, size_t materialCount, float smoothing);

// The unit vector along v; zero for a zero or non-finite vector.
Vector3 NormalisedOrZero(Vector3 v);

}  // namespace platform
