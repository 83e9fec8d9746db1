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
    // draw needs the depth, so frames without 3D cost nothing, and it clears
    // only where depth was written since the last one (see Depth::written).
    void ClearDepth(int x1, int y1, int x2, int y2);
    // The depth of a target has been lost or spoilt behind this path's back
    // (the window's after a swap that keeps no depth, or a resize): its next
    // clear covers all of it.
    void DepthContentsLost(GLuint framebuffer);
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
    // A rectangle of a target in GL's own pixel rows (row 0 at the bottom of
    // the window, at the top of an off-screen picture), x1 and y1 excluded.
    struct Box {
        GLint x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool Empty() const { return x0 >= x1 || y0 >= y1; }
    };
    static constexpr GLint kWhole = 1 << 24;  // beyond any target's side

    // A target's depth buffer. A software renderer fills every pixel of a
    // whole clear by hand, which costs a frame with one small model as much
    // as its colour clear; so the depth keeps the box outside which it still
    // holds the cleared value, and a clear covers only that box.
    struct Depth {
        GLuint renderbuffer = 0;  // 0 for the window's own
        bool clearPending = true;
        // Where depth may differ from the cleared value: the screen boxes of
        // the depth-writing draws since the last clear, within their clips.
        // New storage holds anything.
        Box written{0, 0, kWhole, kWhole};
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
        float lo[3] = {}, hi[3] = {};  // the box round its vertices
    };

    // Everything a draw sets but its geometry; the texture it samples. `lo`
    // and `hi` are the corners of a box round the geometry (before `world`),
    // for the depth's written box.
    GLuint Prepare(GLuint texture, const Pipeline3D& p, const float* world, GLuint vao, const float* lo,
                   const float* hi);
    void Drawn(GLuint source);
    // Draws triangles at once from the streaming buffers.
    void DrawNow(GLuint texture, const GpuVertex3D* vertices, int vertexCount, const Indices3D& indices,
                 const Pipeline3D& pipeline);
    // The current target's depth, made and cleared as the next draw needs
    // it; null when it has none (a window without a depth buffer).
    Depth* EnsureDepth();
    void ClearDepthBox(Box box);
    // Grows the depth's written box by `box` (the whole target past a third).
    void AddWritten(Depth& depth, const Box& box);
    // Where on the target the box lo..hi can reach under the matrices, within
    // the clip; the whole clip when the camera is inside or behind it.
    Box ScreenBox(const float* lo, const float* hi, const float* world, const float* view, const float* projection,
                  const Box& clip) const;
    void BindTexture0(GLuint texture);
    void SetScissor(const Box& box);
    void SetScissorOutright(const Box& box);
    void SetDepth(const Pipeline3D& p);
    void SetUniforms(uint32_t variant, const Program& program, const Pipeline3D& p, const float* world,
                     const float* projection);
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
