// Corner normals and material groups of one .mqo object. Every corner is
// visited a fixed number of times: the corners are sorted by vertex once, the
// faces around a vertex are merged by direction, and each direction's smoothed
// normal is worked out once for all the corners that share it.
#include "platform/model_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace platform {
namespace {

Vector3 Add(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vector3 Sub(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vector3 Cross(Vector3 a, Vector3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// One direction of the faces around a vertex: the face normal and the sum of
// it over every corner of the vertex that has it.
struct Direction {
    Vector3 normal;
    Vector3 weighted;
};

struct NormalKey {
    uint32_t bits[3];
    bool operator==(const NormalKey&) const = default;
};
struct NormalKeyHash {
    size_t operator()(const NormalKey& k) const {
        return size_t(k.bits[0]) * 0x9E3779B1u ^ size_t(k.bits[1]) * 0x85EBCA77u ^ size_t(k.bits[2]) * 0xC2B2AE3Du;
    }
};
NormalKey KeyOf(Vector3 n) {
    NormalKey k;
    std::memcpy(k.bits, &n, sizeof k.bits);
    return k;
}

// Merges the corners' face normals into directions; slot[i] is corner i's.
class DirectionMerger {
public:
    void Merge(const std::vector<Vector3>& normals, std::vector<Direction>& dirs, std::vector<uint32_t>& slot) {
        dirs.clear();
        slot.clear();
        index_.clear();
        const bool hashed = normals.size() > kLinearScan;
        for (const Vector3& n : normals) {
            const NormalKey key = KeyOf(n);
            size_t at = dirs.size();
            if (hashed) {
                at = index_.try_emplace(key, dirs.size()).first->second;
            } else {
                for (size_t d = 0; d < dirs.size(); ++d)
                    if (KeyOf(dirs[d].normal) == key) {
                        at = d;
                        break;
                    }
            }
            if (at == dirs.size()) dirs.push_back({n, {0, 0, 0}});
            dirs[at].weighted = Add(dirs[at].weighted, n);
            slot.push_back(uint32_t(at));
        }
    }

private:
    static constexpr size_t kLinearScan = 16;
    std::unordered_map<NormalKey, size_t, NormalKeyHash> index_;
};

// The smoothed normal of every direction: the sum of the directions within
// the limit of it (its own always counts).
void SmoothExactly(const std::vector<Direction>& dirs, float cosLimit, std::vector<Vector3>& out) {
    for (size_t i = 0; i < dirs.size(); ++i) {
        Vector3 sum{0, 0, 0};
        for (size_t j = 0; j < dirs.size(); ++j)
            if (j == i || Dot(dirs[i].normal, dirs[j].normal) >= cosLimit) sum = Add(sum, dirs[j].weighted);
        out[i] = NormalisedOrZero(sum);
    }
}

// For a vertex with very many directions: the directions fall into cells of
// an 8x8x8 grid over the unit cube, and a direction sums its own cell and
// every cell whose mean direction lies within the limit.
void SmoothByBins(const std::vector<Direction>& dirs, float cosLimit, std::vector<Vector3>& out) {
    constexpr int kSide = 8;
    const auto cell = [](float c) { return std::clamp(int((c + 1.0f) * (kSide / 2.0f)), 0, kSide - 1); };
    std::array<Vector3, kSide * kSide * kSide> sums{};
    std::array<Vector3, kSide * kSide * kSide> means{};
    std::vector<int> binOf(dirs.size()), used;
    for (size_t i = 0; i < dirs.size(); ++i) {
        const Vector3 n = dirs[i].normal;
        const int bin = (cell(n.x) * kSide + cell(n.y)) * kSide + cell(n.z);
        if (std::find(used.begin(), used.end(), bin) == used.end()) used.push_back(bin);
        sums[size_t(bin)] = Add(sums[size_t(bin)], dirs[i].weighted);
        binOf[i] = bin;
    }
    for (int bin : used) means[size_t(bin)] = NormalisedOrZero(sums[size_t(bin)]);
    for (size_t i = 0; i < dirs.size(); ++i) {
        Vector3 sum{0, 0, 0};
        for (int bin : used)
            if (bin == binOf[i] || Dot(dirs[i].normal, means[size_t(bin)]) >= cosLimit) sum = Add(sum, sums[size_t(bin)]);
        out[i] = NormalisedOrZero(sum);
    }
}

// The normal of every face corner (face * 4 + corner).
std::vector<Vector3> CornerNormals(const MqoObject& o, const std::vector<Vector3>& faceNormals, float cosLimit) {
    // The corners sorted by vertex (a counting sort).
    std::vector<uint32_t> start(o.vertices.size() + 1, 0);
    for (const MqoFace& face : o.faces)
        for (int c = 0; c < face.count; ++c) ++start[size_t(face.v[c]) + 1];
    for (size_t v = 1; v < start.size(); ++v) start[v] += start[v - 1];
    std::vector<uint32_t> cornersByVertex(start.back());
    std::vector<uint32_t> fill(start.begin(), start.end() - 1);
    for (size_t f = 0; f < o.faces.size(); ++f)
        for (int c = 0; c < o.faces[f].count; ++c)
            cornersByVertex[fill[size_t(o.faces[f].v[c])]++] = uint32_t(f * 4 + size_t(c));

    std::vector<Vector3> result(o.faces.size() * 4, Vector3{0, 0, 0});
    DirectionMerger merger;
    std::vector<Vector3> normals, smoothed;
    std::vector<Direction> dirs;
    std::vector<uint32_t> slot;
    for (size_t v = 0; v + 1 < start.size(); ++v) {
        normals.clear();
        for (uint32_t k = start[v]; k < start[v + 1]; ++k) normals.push_back(faceNormals[cornersByVertex[k] / 4]);
        merger.Merge(normals, dirs, slot);
        smoothed.resize(dirs.size());
        if (dirs.size() <= kSmoothingExactDirections) SmoothExactly(dirs, cosLimit, smoothed);
        else SmoothByBins(dirs, cosLimit, smoothed);
        for (uint32_t k = start[v]; k < start[v + 1]; ++k) result[cornersByVertex[k]] = smoothed[slot[k - start[v]]];
    }
    return result;
}

}  // namespace

Vector3 NormalisedOrZero(Vector3 v) {
    const float len = std::sqrt(Dot(v, v));
    if (std::isfinite(len)) return len > 1e-12f ? Vector3{v.x / len, v.y / len, v.z / len} : Vector3{0, 0, 0};
    // A component that is not a number (or infinite) has no direction; a
    // NaN also hides from the largest component below, which then never
    // brings the square back into range.
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return {0, 0, 0};
    // The square overflowed: scale down by the largest component first.
    const float big = std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
    return NormalisedOrZero({v.x / big, v.y / big, v.z / big});
}

ModelObject BuildModelObject(const MqoObject& o, size_t materialCount, float smoothing) {
    ModelObject out;
    out.visible = o.visible;
    // Metasequoia is right-handed; the world here is left-handed.
    std::vector<Vector3> points(o.vertices.size());
    for (size_t i = 0; i < points.size(); ++i) points[i] = {o.vertices[i].x, o.vertices[i].y, -o.vertices[i].z};
    std::vector<Vector3> faceNormals(o.faces.size());
    for (size_t f = 0; f < o.faces.size(); ++f) {
        const MqoFace& face = o.faces[f];
        faceNormals[f] = NormalisedOrZero(Cross(Sub(points[size_t(face.v[1])], points[size_t(face.v[0])]),
                                                Sub(points[size_t(face.v[2])], points[size_t(face.v[0])])));
    }
    const float angle = std::min(smoothing, o.facet * 3.14159265f / 180.0f);
    const float cosLimit = std::cos(std::clamp(angle, 0.0f, 3.14159265f));
    const std::vector<Vector3> cornerNormals = CornerNormals(o, faceNormals, cosLimit);

    std::vector<int> groupOf(materialCount + 1, -1);
    for (size_t f = 0; f < o.faces.size(); ++f) {
        const MqoFace& face = o.faces[f];
        const size_t key = face.material < 0 ? materialCount : size_t(face.material);
        if (groupOf[key] < 0) {
            groupOf[key] = int(out.groups.size());
            out.groups.push_back(MaterialGroup{face.material, {}, {}});
        }
        MaterialGroup& g = out.groups[size_t(groupOf[key])];
        const uint32_t base = uint32_t(g.vertices.size());
        for (int c = 0; c < face.count; ++c) {
            Vertex3D v{};
            v.pos = points[size_t(face.v[c])];
            v.norm = cornerNormals[f * 4 + size_t(c)];
            v.dif = {255, 255, 255, 255};
            v.u = face.uv[c][0];
            v.v = face.uv[c][1];
            g.vertices.push_back(v);
        }
        g.indices.insert(g.indices.end(), {base, base + 1, base + 2});
        if (face.count == 4) g.indices.insert(g.indices.end(), {base, base + 2, base + 3});
    }
    return out;
}

}  // namespace platform
