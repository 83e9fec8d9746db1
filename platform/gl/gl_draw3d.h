// The 3D path of the gl backend: triangles in world space under a camera,
// with a depth buffer per draw target (made on the first 3D draw that needs
// one), linear fog on view depth, wireframe, and the same blend modes, clip,
// addressing and filter as the sprite batch. Each call draws at once; the
// backend flushes the sprite batch first, and the GL state the batch relies
// on is put back afterwards. Not for the game.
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

    void Draw(GLuint texture, const GpuVertex3D* vertices, int vertexCount, const uint32_t* indices, int indexCount,
              const Pipeline3D& pipeline);

    uint64_t drawCalls = 0;

private:
    struct Depth {
        GLuint renderbuffer = 0;
        int w = 0, h = 0;
    };

    void EnsureDepth();

    GLuint program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
    TargetSnapshot snapshot_;
    GLuint samplers_[2] = {};
    GLint uView_ = -1, uProj_ = -1, uMode_ = -1, uUseAlpha_ = -1, uRegion_ = -1, uRegionMode_ = -1, uFog_ = -1,
          uFogColor_ = -1, uFogRange_ = -1;
    float maxAnisotropy_ = 1.0f;
    PipelineState pipeline_;
    GLuint framebuffer_ = 0, colorTexture_ = 0;
    int width_ = 1, height_ = 1;
    std::unordered_map<GLuint, Depth> depth_;  // by framebuffer
};

}  // namespace platform::gl
