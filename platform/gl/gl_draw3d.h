// The 3D path of the gl backend: triangles in world space under a camera,
// with a depth buffer per draw target (made on the first 3D draw that needs
// one; the window brings its own), linear fog on view depth, wireframe, and
// the same blend modes, clip, addressing and filter as the sprite batch.
//
// Triangles sent with their vertices collect like sprites: a run of draws
// with one texture and one state (camera, depth, fog, blend, clip) is one
// call, sent when the state changes or the backend asks (Flush) before
// anything else draws, reads or changes the target. Meshes kept on the device
// draw at once. Each draw uses the program of its kind from the backend's
// program table (fog or not, textured or not, the blend's colour maths, the
// sub-image addressing), so no program branches on what it does not need.
//
// The path keeps a record of the GL state it set and changes only what
// differs; uniforms are kept per program. The backend tells it when other
// drawing has touched the shared bindings (Forget), and tells the sprite
// batch that 3D drew, so the batch sets its own state again. Not for the game.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/gl/gl_program_table.h"
#include "platform/gl/gl_target_snapshot.h"
#include "platform/video_backend.h"

namespace platform::gl {

class Draw3D {
public:
    // The programs come from (and stay in) `programs`.
    bool Init(ProgramTable& programs);
    void Shutdown();

    // The window's own depth buffer (part of its pixel format), when it has
    // one: 3D then draws straight into the window.
    void SetWindowDepth(bool has) { windowDepth_ = has; }
    // The current target: its framebuffer and colour texture; `bottomUp` for
    // the window, whose row 0 is the bottom one.
    void SetTarget(GLuint framebuffer, GLuint colorTexture, int width, int height, bool bottomUp);
    void SetPipeline(const PipelineState& state);
    // Clears the depth of the current target inside the rectangle (when it
    // has a depth buffer). A clear of the whole target is done when the next
    // draw needs the depth, so frames without 3D cost nothing.
    void ClearDepth(int x1, int y1, int x2, int y2);
    // A target is going away: its depth buffer goes with it.
    void ForgetTarget(GLuint framebuffer);
    // Something else bound programs, textures or samplers, or set the blend,
    // clip or depth state: the next draw sets all of it again.
    void Forget() { state_ = Bound{}; }

    void Draw(GLuint texture, const GpuVertex3D* vertices, int vertexCount, const Indices3D& indices,
              const Pipeline3D& pipeline);
    // Sends the triangles that have collected.
    void Flush();
    bool Pending() const { return pending_; }
    // Meshes kept on the device: each has its own vertex array, so a draw
    // sends only its matrix and colour.
    MeshId CreateMesh(const MeshVertex* vertices, int vertexCount, const uint32_t* indices, int indexCount);
    void DeleteMesh(MeshId mesh);
    void DrawMesh(GLuint texture, MeshId mesh, const float* world, const uint8_t* color, const Pipeline3D& pipeline);

    uint64_t drawCalls = 0;

private:
    struct Depth {
        GLuint renderbuffer = 0;  // 0 for the window's own
        bool clearPending = true;
    };

    // The shared GL state as this path last set it; ~0 / -1 for unknown.
    struct Bound {
        GLuint program = ~0u;
        bool bindings = false;  // stage 0's sampler
        GLuint vao = ~0u, arrayBuffer = ~0u;
        float color[4] = {-1, -1, -1, -1};  // the vertex colour of a mesh draw
        GLuint texture0 = ~0u;
        int blendMode = -1;
        GLint scissor[4] = {-1, -1, -1, -1};
        int depth = -1;  // 0 off, 1 tested, 2 written without a test
        int depthMask = -1;
        int wireframe = -1;
    };
    // A program's uniforms as last set (the 3D programs are this path's alone).
    struct Uniforms {
        bool known = false;
        float world[16], view[16], projection[16];
        float region[4];
        float fogColor[3], fogRange[2];
    };
    // A sampler's wrap and filter as last set.
    struct SamplerSetting {
        GLenum wrap = 0;
        int filter = -1;
    };

    struct Mesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        GLenum indexType = GL_UNSIGNED_SHORT;
    };

    // Everything a draw sets but its geometry; the texture it samples.
    GLuint Prepare(GLuint texture, const Pipeline3D& p, const float* world, GLuint vao);
    void Drawn(GLuint source);
    // Draws triangles at once from the streaming buffers.
    void DrawNow(GLuint texture, const GpuVertex3D* vertices, int vertexCount, const Indices3D& indices,
                 const Pipeline3D& pipeline);
    void EnsureDepth();
    void BindTexture0(GLuint texture);
    void SetScissor(GLint x, GLint y, GLint w, GLint h);
    void SetDepth(const Pipeline3D& p);
    void SetUniforms(uint32_t variant, const Program& program, const Pipeline3D& p, const float* world);
    void SetSamplers();

    // A batch is at most what 16-bit indices reach.
    static constexpr size_t kMaxBatchVertices = 65536;

    ProgramTable* programs_ = nullptr;
    int family_ = -1;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
    TargetSnapshot snapshot_;
    GLuint sampler_ = 0;
    float maxAnisotropy_ = 1.0f;
    PipelineState pipeline_;
    GLuint framebuffer_ = 0, colorTexture_ = 0;
    int width_ = 1, height_ = 1;
    bool bottomUp_ = false;
    bool windowDepth_ = false;
    std::unordered_map<GLuint, Depth> depth_;  // by framebuffer
    Bound state_;
    std::unordered_map<MeshId, Mesh> meshes_;
    MeshId nextMesh_ = 1;
    std::vector<Uniforms> uniforms_;  // by program variant
    SamplerSetting samplerSetting_;

    // The triangles collected so far, with the texture and state they share.
    bool pending_ = false;
    GLuint pendingTexture_ = 0;
    Pipeline3D pendingPipeline_{};
    std::vector<GpuVertex3D> pendingVertices_;
    std::vector<uint16_t> pendingIndices_;
};

}  // namespace platform::gl
