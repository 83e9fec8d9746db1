#include "platform/gl/sprite_batch.h"

#include <cstddef>
#include <cstring>

#include "platform/graphics.h"
#include "platform/gl/gl_program.h"

namespace platform::gl {
namespace {

// Target pixels (y down) to clip space so that pixel row 0 lands in the
// framebuffer's row 0: the texture of an off-screen image then holds its top
// row first, exactly like a loaded picture.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aUseAlpha;
layout(location = 4) in vec4 aKeep;
uniform vec2 uScale;
out vec2 vUv;
out vec4 vColor;
flat out float vUseAlpha;
flat out vec4 vKeep;
void main() {
    gl_Position = vec4(aPos * uScale - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
    vUseAlpha = aUseAlpha;
    vKeep = aKeep;
}
)";

// uMode: 0 plain, 1 inverted image colour, 2 times four through stage 1,
// 3 multiply (the colour fades to white where it is transparent).
// uRegionMode: texture addressing of a sheet cell done here (0 off).
constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
flat in float vUseAlpha;
flat in vec4 vKeep;
uniform sampler2D uStage0;
uniform sampler2D uStage1;
uniform int uMode;
uniform vec4 uRegion;
uniform int uRegionMode;
out vec4 outColor;
vec2 Fold(vec2 t) {
    if (uRegionMode == 1) return fract(t);
    if (uRegionMode == 2) return 1.0 - abs(mod(t, 2.0) - 1.0);
    return clamp(t, 0.0, 1.0);
}
void main() {
    vec2 uv = uRegionMode == 0 ? vUv : uRegion.xy + Fold(vUv) * uRegion.zw;
    if (vKeep.z > vKeep.x) {
        // Sample no nearer than half a texel to the image's edge.
        vec2 size = vec2(textureSize(uStage0, 0));
        uv = clamp(uv, (vKeep.xy + 0.5) / size, (vKeep.zw - 0.5) / size);
    }
    vec4 texel = texture(uStage0, uv);
    if (vUseAlpha < 0.5) texel.a = 1.0;
    if (uMode == 1) texel.rgb = 1.0 - texel.rgb;
    vec4 c = texel * vColor;
    if (uMode == 2) c.rgb = min(c.rgb * texture(uStage1, vUv).rgb * 4.0, 1.0);
    if (uMode == 3) c.rgb = mix(vec3(1.0), c.rgb, c.a);
    outColor = c;
}
)";

// How each blend mode reaches the framebuffer. The alpha channel (kept only
// by off-screen images with alpha) gathers coverage for the normal and
// additive modes and is left alone by the others.
struct BlendSetup {
    int mode;
    GLenum equationRgb, srcRgb, dstRgb;
    GLenum equationAlpha, srcAlpha, dstAlpha;
    int shaderMode;
};
constexpr BlendSetup kBlendSetups[] = {
    {BLEND_NONE, GL_FUNC_ADD, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_FUNC_ADD, GL_ONE, GL_ONE_MINUS_SRC_ALPHA, 0},
    {BLEND_ALPHA, GL_FUNC_ADD, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_FUNC_ADD, GL_ONE, GL_ONE_MINUS_SRC_ALPHA, 0},
    {BLEND_ADD, GL_FUNC_ADD, GL_SRC_ALPHA, GL_ONE, GL_FUNC_ADD, GL_ONE, GL_ONE, 0},
    {BLEND_SUB, GL_FUNC_REVERSE_SUBTRACT, GL_SRC_ALPHA, GL_ONE, GL_FUNC_ADD, GL_ZERO, GL_ONE, 0},
    {BLEND_ADD_ALT, GL_FUNC_ADD, GL_SRC_ALPHA, GL_ONE, GL_FUNC_ADD, GL_ONE, GL_ONE, 0},
    {BLEND_INVERT_ALPHA, GL_FUNC_ADD, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_FUNC_ADD, GL_ONE, GL_ONE_MINUS_SRC_ALPHA, 1},
    {BLEND_MULTIPLY, GL_FUNC_ADD, GL_DST_COLOR, GL_ZERO, GL_FUNC_ADD, GL_ZERO, GL_ONE, 3},
    {BLEND_ALPHA_X4, GL_FUNC_ADD, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_FUNC_ADD, GL_ONE, GL_ONE_MINUS_SRC_ALPHA, 2},
    {BLEND_ADD_X4, GL_FUNC_ADD, GL_SRC_ALPHA, GL_ONE, GL_FUNC_ADD, GL_ONE, GL_ONE, 2},
};

const BlendSetup& SetupFor(int mode) {
    for (const BlendSetup& b : kBlendSetups)
        if (b.mode == mode) return b;
    return kBlendSetups[0];
}

GLenum WrapFor(int address) {
    switch (address) {
    case TEXADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
    case TEXADDRESS_CLAMP: return GL_CLAMP_TO_EDGE;
    default: return GL_REPEAT;
    }
}

GLenum GlTopology(Topology t) {
    switch (t) {
    case Topology::Lines: return GL_LINES;
    case Topology::Points: return GL_POINTS;
    default: return GL_TRIANGLES;
    }
}

constexpr int kWhiteSide = 8;

}  // namespace

bool SpriteBatch::Init() {
    program_ = BuildProgram(kVertexShader, kFragmentShader);
    if (!program_) return false;
    uScale_ = glGetUniformLocation(program_, "uScale");
    uMode_ = glGetUniformLocation(program_, "uMode");
    uRegion_ = glGetUniformLocation(program_, "uRegion");
    uRegionMode_ = glGetUniformLocation(program_, "uRegionMode");
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uStage0"), 0);
    glUniform1i(glGetUniformLocation(program_, "uStage1"), 1);

    vertices_.resize(kMaxVertices);
    indices_.resize(kMaxIndices);
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const GLsizei stride = sizeof(GpuVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_UNSIGNED_BYTE, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GpuVertex, useAlpha)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_UNSIGNED_SHORT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, keep)));

    const std::vector<uint8_t> white(kWhiteSide * kWhiteSide * 4, 255);
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWhiteSide, kWhiteSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, white_);
    glActiveTexture(GL_TEXTURE0);
    glGenSamplers(2, samplers_);
    glBindSampler(0, samplers_[0]);
    glBindSampler(1, samplers_[1]);
    if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") || epoxy_gl_version() >= 46)
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy_);

    glEnable(GL_BLEND);
    glEnable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    pipelineDirty_ = true;
    return glGetError() == GL_NO_ERROR;
}

void SpriteBatch::Shutdown() {
    vertexCount_ = indexCount_ = 0;
    if (program_) glDeleteProgram(program_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (white_) glDeleteTextures(1, &white_);
    if (samplers_[0]) glDeleteSamplers(2, samplers_);
    program_ = vao_ = vbo_ = ibo_ = white_ = 0;
    samplers_[0] = samplers_[1] = 0;
}

void SpriteBatch::SetTarget(GLuint framebuffer, int width, int height) {
    Flush();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    targetWidth_ = width;
    targetHeight_ = height;
    glUniform2f(uScale_, 2.0f / float(width), 2.0f / float(height));
    pipelineDirty_ = true;
}

void SpriteBatch::SetPipeline(const PipelineState& state) {
    if (state == pipeline_) return;
    Flush();
    pipeline_ = state;
    pipelineDirty_ = true;
}

void SpriteBatch::Clear(int x1, int y1, int x2, int y2, bool transparent) {
    Flush();
    glScissor(x1, y1, x2 - x1, y2 - y1);
    glClearColor(0.0f, 0.0f, 0.0f, transparent ? 0.0f : 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    pipelineDirty_ = true;  // the scissor now holds the cleared rectangle
}

void SpriteBatch::Rekey(GLuint texture, Topology topology, const UvRegion& region) {
    Flush();
    key_.texture = texture;
    key_.topology = topology;
    key_.region = region;
}

void SpriteBatch::Quad(GLuint texture, const GpuVertex* corners) {
    if (texture != key_.texture || key_.topology != Topology::Triangles || key_.region.mode != 0 ||
        vertexCount_ + 4 > kMaxVertices)
        Rekey(texture, Topology::Triangles, UvRegion{});
    std::memcpy(&vertices_[vertexCount_], corners, 4 * sizeof(GpuVertex));
    const uint32_t b = uint32_t(vertexCount_);
    uint32_t* idx = &indices_[indexCount_];
    idx[0] = b;
    idx[1] = b + 1;
    idx[2] = b + 2;
    idx[3] = b;
    idx[4] = b + 2;
    idx[5] = b + 3;
    vertexCount_ += 4;
    indexCount_ += 6;
}

void SpriteBatch::Geometry(GLuint texture, Topology topology, const GpuVertex* vertices, int count,
                           const UvRegion& region) {
    const size_t per = topology == Topology::Triangles ? 3 : topology == Topology::Lines ? 2 : 1;
    size_t n = size_t(count) - size_t(count) % per;
    for (size_t done = 0; done < n;) {
        if (texture != key_.texture || topology != key_.topology || !(region == key_.region) ||
            vertexCount_ + per > kMaxVertices)
            Rekey(texture, topology, region);
        // As much as fits, in whole primitives.
        size_t take = std::min(n - done, kMaxVertices - vertexCount_);
        take -= take % per;
        std::memcpy(&vertices_[vertexCount_], vertices + done, take * sizeof(GpuVertex));
        for (size_t i = 0; i < take; ++i) indices_[indexCount_ + i] = uint32_t(vertexCount_ + i);
        vertexCount_ += take;
        indexCount_ += take;
        done += take;
    }
}

void SpriteBatch::ApplySampler(GLuint sampler, int address) {
    const GLenum wrap = WrapFor(address);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GLint(wrap));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GLint(wrap));
    const GLint filter = pipeline_.filter == 0 ? GL_NEAREST : GL_LINEAR;
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, filter);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filter);
    if (maxAnisotropy_ > 1.0f)
        glSamplerParameterf(sampler, GL_TEXTURE_MAX_ANISOTROPY_EXT, pipeline_.filter == 2 ? maxAnisotropy_ : 1.0f);
}

void SpriteBatch::ApplyState() {
    if (!pipelineDirty_) return;
    const BlendSetup& b = SetupFor(pipeline_.blendMode);
    glBlendEquationSeparate(b.equationRgb, b.equationAlpha);
    glBlendFuncSeparate(b.srcRgb, b.dstRgb, b.srcAlpha, b.dstAlpha);
    glUniform1i(uMode_, b.shaderMode);
    glScissor(pipeline_.clipX1, pipeline_.clipY1, pipeline_.clipX2 - pipeline_.clipX1,
              pipeline_.clipY2 - pipeline_.clipY1);
    ApplySampler(samplers_[0], pipeline_.address[0]);
    ApplySampler(samplers_[1], pipeline_.address[1]);
    pipelineDirty_ = false;
}

void SpriteBatch::Flush() {
    if (indexCount_ == 0) return;
    ApplyState();
    glBindTexture(GL_TEXTURE_2D, key_.texture ? key_.texture : white_);
    glUniform1i(uRegionMode_, key_.region.mode);
    if (key_.region.mode != 0)
        glUniform4f(uRegion_, key_.region.u0, key_.region.v0, key_.region.du, key_.region.dv);
    // Orphan the buffers so the driver never waits on the previous batch.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexCount_ * sizeof(GpuVertex)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertexCount_ * sizeof(GpuVertex)), vertices_.data());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexCount_ * sizeof(uint32_t)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(indexCount_ * sizeof(uint32_t)), indices_.data());
    glDrawElements(GlTopology(key_.topology), GLsizei(indexCount_), GL_UNSIGNED_INT, nullptr);
    ++drawCalls;
    vertexCount_ = 0;
    indexCount_ = 0;
}

}  // namespace platform::gl
