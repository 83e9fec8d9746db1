// The 3D path of the gl backend: triangles in world space under a camera,
// with a depth buffer per draw target (made on the first 3D draw that needs
// one), linear fog on view depth, wireframe, and the same blend modes, clip,
// addressing and filter as the sprite batch. Each call draws at once; the
// backend flushes the sprite batch first. The 3D path keeps a record of the
// GL state it set and changes only what differs, so a run of 3D draws costs
// only what changes between them; the backend tells it when other drawing
// has touched the shared bindings (Forget), and tells the sprite batch that
// 3D drew, so the batch sets its own state again. Not for the game.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

#include "platform/gl/gl_target_snapshot.h"
#include "platform/video_backend.h"

namespace platform::gl {

class Draw3D {
public:
    bool Init();
    void Shutdown();

    // The current target: its framebuffer and colour texture.
    void SetTarget(GLuint framebuffer, GLuint colorTexture, int width, int height);
    void SetPipeline(const PipelineState& state) { pipeline_ = state; }
    // Clears the depth of the current target inside the rectangle (when it
    // has a depth buffer).
    void ClearDepth(int x1, int y1, int x2, int y2);
    // A target is going away: its depth buffer goes with it.
    void ForgetTarget(GLuint framebuffer);
    // Something else bound programs, textures or samplers, or set the blend,
    // clip or depth state: the next draw sets all of it again.
    void Forget() { state_ = Bound{}; }

    void Draw(GLuint texture, const GpuVertex3D* vertices, int vertexCount, const Indices3D& indices,
              const Pipeline3D& pipeline);
    // Meshes kept on the device: each has its own vertex array, so a draw
    // sends only its matrix and colour.
    MeshId CreateMesh(const MeshVertex* vertices, int vertexCount, const uint32_t* indices, int indexCount);
    void DeleteMesh(MeshId mesh);
    void DrawMesh(GLuint texture, MeshId mesh, const float* world, const uint8_t* color, const Pipeline3D& pipeline);

    uint64_t drawCalls = 0;

private:
    struct Depth {
        GLuint renderbuffer = 0;
        int w = 0, h = 0;
    };

    // The shared GL state as this path last set it; -1 / ~0 for unknown.
    struct Bound {
        bool bindings = false;  // program, stage 1 and the samplers
        GLuint vao = ~0u, arrayBuffer = ~0u;
        float color[4] = {-1, -1, -1, -1};  // the vertex colour of a mesh draw
        GLuint texture0 = ~0u;
        int blendMode = -1;
        GLint scissor[4] = {-1, -1, -1, -1};
        int depth = -1;  // 0 off, 1 tested, 2 written without a test
        int depthMask = -1;
        int wireframe = -1;
    };
    // The program's uniforms as last set (the program is this path's alone).
    struct Uniforms {
        float world[16], view[16], projection[16];
        int mode, useAlpha, regionMode;
        float region[4];
        int fog;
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
    void EnsureDepth();
    void BindTexture0(GLuint texture);
    void SetScissor(GLint x, GLint y, GLint w, GLint h);
    void SetDepth(const Pipeline3D& p);
    void SetUniforms(const Pipeline3D& p, const float* world, int shaderMode);
    void SetSamplers();

    GLuint program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
    TargetSnapshot snapshot_;
    GLuint samplers_[2] = {};
    GLint uWorld_ = -1, uView_ = -1, uProj_ = -1, uMode_ = -1, uUseAlpha_ = -1, uRegion_ = -1, uRegionMode_ = -1, uFog_ = -1,
          uFogColor_ = -1, uFogRange_ = -1;
    float maxAnisotropy_ = 1.0f;
    PipelineState pipeline_;
    GLuint framebuffer_ = 0, colorTexture_ = 0;
    int width_ = 1, height_ = 1;
    std::unordered_map<GLuint, Depth> depth_;  // by framebuffer
    Bound state_;
    std::unordered_map<MeshId, Mesh> meshes_;
    MeshId nextMesh_ = 1;
    Uniforms uniforms_{};
    bool uniformsKnown_ = false;
    SamplerSetting samplerSettings_[2];
};

}  // namespace platform::gl
