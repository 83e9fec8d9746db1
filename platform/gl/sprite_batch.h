// The one batched 2D renderer of the gl backend. Vertices collect in one
// array and go to the device in a single draw call until the
// texture, the blend state, the draw target, the clip or the sampler
// settings change. A sheet's cells share the sheet's texture, so a run of
// sprites from one sheet in one blend mode is one call.
//
// Each batch draws with the cheapest program that does what it needs (see
// the program table): the blend mode picks the colour maths, a sheet cell
// asks for the clamp that keeps bilinear filtering inside it, a sub-image
// addressed past its edges asks for the region fold. Triangles, quads
// included, share one static index buffer.
// Not for the game.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/gl/gl_program_table.h"
#include "platform/video_backend.h"

namespace platform::gl {

class SpriteBatch {
public:
    // The programs come from (and stay in) `programs`.
    bool Init(ProgramTable& programs);
    void Shutdown();

    // Textures the batch may draw, with their sizes (a cell that spans its
    // whole texture needs no clamp in the shader).
    void NoteTexture(GLuint texture, int width, int height);
    void ForgetTexture(GLuint texture);

    // The framebuffer drawing goes to: an off-screen image's rows run top to
    // bottom; `bottomUp` is the window's, whose row 0 is the bottom one.
    void SetTarget(GLuint framebuffer, int width, int height, bool bottomUp = false);
    void SetPipeline(const PipelineState& state);
    void Clear(int x1, int y1, int x2, int y2, bool transparent);

    void Quad(GLuint texture, const GpuVertex* corners);
    void Geometry(GLuint texture, Topology topology, const GpuVertex* vertices, int count,
                  const UvRegion& region);
    // Sends what has collected; called before anything reads the target or
    // another part of the backend draws.
    void Flush();
    // The 3D path drew since the last batch: the next one binds stage 1 and
    // sets the blend, clip, depth and fill state again.
    void Disturbed() {
        disturbed_ = true;
        pipelineDirty_ = true;
    }

    uint64_t drawCalls = 0;
    // Moves on whenever the batch changes bound GL state (programs, textures,
    // samplers, blend, clip), so the 3D path knows its record is stale.
    uint64_t stateStamp = 0;

private:
    // How a batch keeps its texture lookups inside the image: by the game's
    // addressing (nothing to keep, or a whole picture wrapping past its
    // edges), by clamping the sampler to the texture's edge (whole pictures),
    // or in the shader (sheet cells, or a mix of the others).
    enum class Keep : uint8_t { None, Edge, Shader };

    struct Key {
        GLuint texture = 0;
        Topology topology = Topology::Triangles;
        UvRegion region;
        Keep keep = Keep::None;
        // Every quad of the batch puts its texels 1:1 on pixel centres: it
        // samples nearest, the same picture as bilinear for less work.
        bool exact = false;
        int textureW = 0, textureH = 0;
    };

    void Rekey(GLuint texture, Topology topology, const UvRegion& region);
    Keep KeepOf(const GpuVertex& v) const;
    // Room for `count` more vertices in the current batch (sending it first
    // when full).
    GpuVertex* Reserve(size_t count);
    void ApplyState();
    // The scissor box of a rectangle in target pixels (y down).
    void Scissor(int x1, int y1, int x2, int y2) const;

    // A batch is at most what 16-bit indices reach.
    static constexpr size_t kMaxBatchVertices = 65536;

    ProgramTable* programs_ = nullptr;
    int family_ = -1;
    std::unordered_map<GLuint, std::pair<int, int>> sizes_;
    std::vector<GpuVertex> vertices_;
    size_t vertexCount_ = 0;
    Key key_;
    PipelineState pipeline_;
    bool pipelineDirty_ = true;
    bool disturbed_ = false;
    uint64_t targetStamp_ = 1;
    float place_[4] = {1, 1, -1, -1};  // target pixels to clip space: scale, offset
    int targetH_ = 1;
    bool bottomUp_ = false;

    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLuint white_ = 0;  // the built-in 8x8 white texture
    // Stage 0 with the game's addressing, stage 0 clamped to the edge, stage
    // 1; then the first two sampling nearest, for exact batches.
    GLuint samplers_[5] = {};
    float maxAnisotropy_ = 1.0f;
};

}  // namespace platform::gl
