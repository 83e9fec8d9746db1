#include "platform/gl/sprite_batch.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gl/gl_draw_state.h"
#include "platform/gl/gl_texel_map.h"
#include "platform/graphics.h"

namespace platform::gl {
namespace {

// Target pixels (y down) to clip space. On an off-screen target pixel row 0
// lands in the framebuffer's row 0, so the texture of an off-screen image
// holds its top row first, exactly like a loaded picture; the window, whose
// row 0 is at the bottom, gets the picture turned over (uPlace: scale, offset).
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aUseAlpha;
layout(location = 4) in vec4 aKeep;
uniform vec4 uPlace;
uniform sampler2D uStage0;
out vec2 vUv;
out vec4 vColor;
flat out float vOpaque;
#if KEEP
flat out vec4 vKeep;
#endif
void main() {
    gl_Position = vec4(aPos * uPlace.xy + uPlace.zw, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
    vOpaque = 1.0 - aUseAlpha;
#if KEEP
    // Sample no nearer than half a texel to the image's edge; a vertex with
    // no rectangle to keep to is left alone.
    vec2 size = vec2(textureSize(uStage0, 0));
    vKeep = aKeep.z > aKeep.x ? vec4((aKeep.xy + 0.5) / size, (aKeep.zw - 0.5) / size)
                              : vec4(-1e30, -1e30, 1e30, 1e30);
#endif
}
)";

// MODE: 0 plain, 1 inverted image colour, 2 times four through stage 1,
// 3 multiply (the colour fades to white where it is transparent).
// REGION: the texture addressing of a sub-image done here (0 none, then
// wrap, mirror, clamp). KEEP: the clamp to a sheet cell.
constexpr const char* kFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
flat in float vOpaque;
#if KEEP
flat in vec4 vKeep;
#endif
uniform sampler2D uStage0;
#if MODE == 2
uniform sampler2D uStage1;
#endif
out vec4 outColor;
void main() {
    vec2 uv = RegionUv(vUv);
#if KEEP
    uv = clamp(uv, vKeep.xy, vKeep.zw);
#endif
    vec4 texel = texture(uStage0, uv);
    texel.a = max(texel.a, vOpaque);
#if MODE == 1
    texel.rgb = 1.0 - texel.rgb;
#endif
    vec4 c = texel * vColor;
#if MODE == 2
    c.rgb = min(c.rgb * texture(uStage1, vUv).rgb * 4.0, 1.0);
#elif MODE == 3
    c.rgb = mix(vec3(1.0), c.rgb, c.a);
#endif
    outColor = c;
}
)";

// A sprite program's variant: bits 0-1 the shader mode, bit 2 the clamp,
// bits 3-4 the region's addressing.
constexpr uint32_t kKeepBit = 4;
constexpr uint32_t Variant(int shaderMode, bool keep, int region) {
    return uint32_t(shaderMode & 3) | (keep ? kKeepBit : 0) | (uint32_t(region & 3) << 3);
}

std::string SpriteDefines(uint32_t variant) {
    return "#define MODE " + std::to_string(variant & 3) + "\n#define KEEP " +
           std::to_string((variant & kKeepBit) ? 1 : 0) + "\n#define REGION " + std::to_string((variant >> 3) & 3) +
           "\n";
}

enum SpriteUniform { kUPlace, kURegion };

GLenum GlTopology(Topology t) {
    switch (t) {
    case Topology::Lines: return GL_LINES;
    case Topology::Points: return GL_POINTS;
    default: return GL_TRIANGLES;
    }
}

constexpr size_t kVertexBytes = sizeof(GpuVertex);

}  // namespace

bool SpriteBatch::Init(ProgramTable& programs) {
    programs_ = &programs;
    family_ = programs.AddFamily(ProgramFamily{"sprite", kVertexShader, kFragmentShader, {"uPlace", "uRegion"},
                                               {{"uStage0", 0}, {"uStage1", 1}}, SpriteDefines});
    // The two programs nearly every frame uses, built now rather than on the
    // first frame; the others follow when a blend mode or region first asks.
    if (!programs.Get(family_, Variant(0, false, 0)) || !programs.Get(family_, Variant(0, true, 0))) return false;

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Every batch of triangles is a run of quads: two triangles over four
    // vertices, counted from the batch's first vertex.
    std::vector<uint16_t> indices(kMaxBatchVertices / 4 * 6);
    for (size_t q = 0; q < kMaxBatchVertices / 4; ++q) {
        const uint16_t b = uint16_t(q * 4);
        const uint16_t quad[6] = {b, uint16_t(b + 1), uint16_t(b + 2), b, uint16_t(b + 2), uint16_t(b + 3)};
        std::copy(quad, quad + 6, indices.begin() + std::ptrdiff_t(q * 6));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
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
    vertices_.resize(kMaxBatchVertices);
    vertexCount_ = 0;

    white_ = MakeWhiteTexture();
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, white_);
    glActiveTexture(GL_TEXTURE0);
    glGenSamplers(5, samplers_);
    glBindSampler(0, samplers_[0]);
    glBindSampler(1, samplers_[2]);
    maxAnisotropy_ = MaxAnisotropy();

    glEnable(GL_BLEND);
    glEnable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    pipelineDirty_ = true;
    return glGetError() == GL_NO_ERROR;
}

void SpriteBatch::Shutdown() {
    vertexCount_ = 0;
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (white_) glDeleteTextures(1, &white_);
    if (samplers_[0]) glDeleteSamplers(5, samplers_);
    vao_ = vbo_ = ibo_ = white_ = 0;
    std::fill(std::begin(samplers_), std::end(samplers_), 0u);
    sizes_.clear();
    key_ = Key{};
    programs_ = nullptr;
}

void SpriteBatch::NoteTexture(GLuint texture, int width, int height) {
    sizes_[texture] = {width, height};
    if (texture == key_.texture) key_.textureW = width, key_.textureH = height;
}

void SpriteBatch::ForgetTexture(GLuint texture) {
    if (texture == key_.texture) {
        Flush();
        key_.textureW = key_.textureH = 0;
    }
    sizes_.erase(texture);
}

void SpriteBatch::SetTarget(GLuint framebuffer, int width, int height, bool bottomUp) {
    Flush();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    targetH_ = height;
    bottomUp_ = bottomUp;
    place_[0] = 2.0f / float(width);
    place_[1] = bottomUp ? -2.0f / float(height) : 2.0f / float(height);
    place_[2] = -1.0f;
    place_[3] = bottomUp ? 1.0f : -1.0f;
    ++targetStamp_;
    pipelineDirty_ = true;
}

void SpriteBatch::Scissor(int x1, int y1, int x2, int y2) const {
    glScissor(x1, bottomUp_ ? targetH_ - y2 : y1, x2 - x1, y2 - y1);
}

void SpriteBatch::SetPipeline(const PipelineState& state) {
    if (state == pipeline_) return;
    Flush();
    pipeline_ = state;
    pipelineDirty_ = true;
}

void SpriteBatch::Clear(int x1, int y1, int x2, int y2, bool transparent) {
    Flush();
    Scissor(x1, y1, x2, y2);
    glClearColor(0.0f, 0.0f, 0.0f, transparent ? 0.0f : 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    pipelineDirty_ = true;  // the scissor now holds the cleared rectangle
    ++stateStamp;
}

void SpriteBatch::Rekey(GLuint texture, Topology topology, const UvRegion& region) {
    Flush();
    if (texture != key_.texture) {
        const auto it = sizes_.find(texture);
        key_.textureW = it == sizes_.end() ? 0 : it->second.first;
        key_.textureH = it == sizes_.end() ? 0 : it->second.second;
    }
    key_.texture = texture;
    key_.topology = topology;
    key_.region = region;
}

SpriteBatch::Keep SpriteBatch::KeepOf(const GpuVertex& v) const {
    if (v.keep[2] <= v.keep[0]) return Keep::None;
    if (v.keep[0] == 0 && v.keep[1] == 0 && v.keep[2] == key_.textureW && v.keep[3] == key_.textureH)
        return Keep::Edge;
    return Keep::Shader;
}

GpuVertex* SpriteBatch::Reserve(size_t count) {
    if (vertexCount_ + count > kMaxBatchVertices) Flush();
    return &vertices_[vertexCount_];
}

void SpriteBatch::Quad(GLuint texture, const GpuVertex* corners) {
    if (texture != key_.texture || key_.topology != Topology::Triangles || key_.region.mode != 0)
        Rekey(texture, Topology::Triangles, UvRegion{});
    GpuVertex* out = Reserve(4);
    const Keep keep = KeepOf(corners[0]);
    key_.keep = vertexCount_ == 0 || keep == key_.keep ? keep : Keep::Shader;
    // A batch that mixes exact and other quads samples bilinear, which the
    // exact ones do not mind (and once it does, nothing more is measured).
    key_.exact = (vertexCount_ == 0 || key_.exact) && TexelExact(corners, key_.textureW, key_.textureH);
    std::memcpy(out, corners, 4 * kVertexBytes);
    vertexCount_ += 4;
}

void SpriteBatch::Geometry(GLuint texture, Topology topology, const GpuVertex* vertices, int count,
                           const UvRegion& region) {
    const size_t per = topology == Topology::Triangles ? 3 : topology == Topology::Lines ? 2 : 1;
    const size_t n = size_t(std::max(count, 0)) / per * per;
    if (n == 0) return;
    if (texture != key_.texture || topology != key_.topology || !(region == key_.region))
        Rekey(texture, topology, region);
    // One call's vertices all come from one image.
    const Keep keep = KeepOf(vertices[0]);
    // Triangles join the quads as quads whose second half is empty, so they
    // share the index buffer and the batch.
    const size_t written = topology == Topology::Triangles ? 4 : per;
    for (size_t done = 0; done < n; done += per) {
        GpuVertex* out = Reserve(written);
        key_.keep = vertexCount_ == 0 || keep == key_.keep ? keep : Keep::Shader;
        key_.exact = false;
        std::memcpy(out, vertices + done, per * kVertexBytes);
        if (topology == Topology::Triangles) out[3] = out[2];
        vertexCount_ += written;
    }
}

void SpriteBatch::ApplyState() {
    if (!pipelineDirty_) return;
    if (disturbed_) {
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, white_);
        glActiveTexture(GL_TEXTURE0);
        glBindSampler(1, samplers_[2]);
        disturbed_ = false;
    }
    ApplyBlend(BlendSetupFor(pipeline_.blendMode));
    Scissor(pipeline_.clipX1, pipeline_.clipY1, pipeline_.clipX2, pipeline_.clipY2);
    const int filter = FilterFor2D(pipeline_.filter);
    SetSampler(samplers_[0], WrapFor(pipeline_.address[0]), filter, maxAnisotropy_);
    SetSampler(samplers_[1], GL_CLAMP_TO_EDGE, filter, maxAnisotropy_);
    SetSampler(samplers_[2], WrapFor(pipeline_.address[1]), filter, maxAnisotropy_);
    SetSampler(samplers_[3], WrapFor(pipeline_.address[0]), 0, maxAnisotropy_);
    SetSampler(samplers_[4], GL_CLAMP_TO_EDGE, 0, maxAnisotropy_);
    pipelineDirty_ = false;
}

void SpriteBatch::Flush() {
    if (vertexCount_ == 0) return;
    // Fresh storage for every batch (the driver orphans the old), so nothing
    // waits on the draw still reading the previous one.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexCount_ * kVertexBytes), vertices_.data(), GL_STREAM_DRAW);
    const int shaderMode = BlendSetupFor(pipeline_.blendMode).shaderMode;
    Program* program =
        programs_->Get(family_, Variant(shaderMode, key_.keep == Keep::Shader, key_.region.mode));
    if (program) {
        ApplyState();
        ++stateStamp;
        glUseProgram(program->id);
        glBindVertexArray(vao_);
        if (program->userStamp != targetStamp_) {
            glUniform4fv(program->uniforms[kUPlace], 1, place_);
            program->userStamp = targetStamp_;
        }
        if (key_.region.mode != 0)
            glUniform4f(program->uniforms[kURegion], key_.region.u0, key_.region.v0, key_.region.du, key_.region.dv);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, key_.texture ? key_.texture : white_);
        const int nearest = key_.exact ? 3 : 0;
        glBindSampler(0, samplers_[nearest + (key_.keep == Keep::Edge ? 1 : 0)]);
        if (key_.topology == Topology::Triangles)
            glDrawElements(GL_TRIANGLES, GLsizei(vertexCount_ / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
        else
            glDrawArrays(GlTopology(key_.topology), 0, GLsizei(vertexCount_));
        ++drawCalls;
    }
    vertexCount_ = 0;
}

}  // namespace platform::gl
