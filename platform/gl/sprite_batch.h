// The one batched 2D renderer of the gl backend. Geometry collects in one
// vertex and index array and goes to the device in a single draw call until
// the texture, the blend state, the draw target, the clip or the sampler
// settings change (or the arrays fill up). A sheet's cells share the sheet's
// texture, so a run of sprites from one sheet in one blend mode is one call.
//
// Later passes (3D with a depth buffer, font atlases) add their own state to
// PipelineState and their own programs; the batch keys on whatever differs.
// Not for the game.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "platform/video_backend.h"

namespace platform::gl {

class SpriteBatch {
public:
    bool Init();
    void Shutdown();

    // The framebuffer drawing goes to (its texture's rows run top to bottom).
    void SetTarget(GLuint framebuffer, int width, int height);
    void SetPipeline(const PipelineState& state);
    void Clear(int x1, int y1, int x2, int y2, bool transparent);

    void Quad(GLuint texture, const GpuVertex* corners);
    void Geometry(GLuint texture, Topology topology, const GpuVertex* vertices, int count,
                  const UvRegion& region);
    // Sends what has collected; called before anything reads the target.
    void Flush();

    uint64_t drawCalls = 0;

private:
    struct Key {
        GLuint texture = 0;
        Topology topology = Topology::Triangles;
        UvRegion region;
    };

    void Rekey(GLuint texture, Topology topology, const UvRegion& region);
    void ApplyState();
    void ApplySampler(GLuint sampler, int address);

    static constexpr size_t kMaxVertices = 65536;
    static constexpr size_t kMaxIndices = kMaxVertices * 3 / 2;

    std::vector<GpuVertex> vertices_;
    std::vector<uint32_t> indices_;
    size_t vertexCount_ = 0;
    size_t indexCount_ = 0;
    Key key_;
    PipelineState pipeline_;
    bool pipelineDirty_ = true;
    int targetWidth_ = 1, targetHeight_ = 1;

    GLuint program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLuint white_ = 0;          // the built-in 8x8 white texture
    GLuint samplers_[2] = {};   // texture stages 0 and 1
    GLint uScale_ = -1, uMode_ = -1, uRegion_ = -1, uRegionMode_ = -1;
    float maxAnisotropy_ = 1.0f;
};

}  // namespace platform::gl
