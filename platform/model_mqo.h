// The Metasequoia text format (.mqo): materials, objects, vertices and faces.
// The reader takes bytes (so models come from archives like every file) and
// never trusts a count in the file: it keeps only what it actually read, up
// to fixed limits, and leaves out faces that name missing vertices.
// Not for the game.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/graphics3d.h"

namespace platform {

struct MqoMaterial {
    std::string name;
    float r = 1, g = 1, b = 1, a = 1;  // col(r g b a)
    std::string texture;               // tex("..."), relative to the model's folder
};

struct MqoFace {
    int count = 0;        // 3 or 4 corners
    int v[4] = {};        // vertex indices into the object
    int material = -1;    // -1: no material (drawn white)
    float uv[4][2] = {};  // per corner
};

struct MqoObject {
    std::string name;
    bool visible = true;
    float facet = 59.5f;  // the file's own smoothing angle in degrees
    std::vector<Vector3> vertices;
    std::vector<MqoFace> faces;
};

struct MqoModel {
    std::vector<MqoMaterial> materials;
    std::vector<MqoObject> objects;
    int droppedFaces = 0;  // faces left out for bad indices or corner counts
};

// Limits of what one file may hold (a larger file is refused).
constexpr size_t kMqoMaxVertices = 1u << 20;
constexpr size_t kMqoMaxFaces = 1u << 21;
constexpr size_t kMqoMaxMaterials = 4096;
constexpr size_t kMqoMaxObjects = 4096;

// False, with a reason in `error`, for a file that is not a Metasequoia
// document, is cut off inside a block, or passes a limit.
bool ParseMqo(const char* data, size_t size, MqoModel& out, std::string& error);

}  // namespace platform
