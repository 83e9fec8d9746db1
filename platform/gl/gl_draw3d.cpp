#include "platform/gl/gl_draw3d.h"

#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/gl/gl_draw_state.h"
#include "platform/gl/gl_program.h"
#include "platform/graphics.h"

namespace platform::gl {
namespace {

// A mesh kept on the device is placed by uWorld (identity for triangles
// sent with the draw, which arrive in world space); its colour is the
// constant value of aColor, whose array is off in a mesh's vertex array.
// Row-vector matrices arrive row by row, which GL reads as the transpose:
// uView * v in the shader is v * view.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uWorld;
uniform mat4 uView;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
out float vDepth;
void main() {
    vec4 view = uView * (uWorld * vec4(aPos, 1.0));
    vDepth = view.z;
    gl_Position = uProj * view;
    vUv = aUv;
    vColor = aColor;
}
)";

// uMode as in the sprite batch: 0 plain, 1 inverted image colour, 2 times
// four through stage 1, 3 multiply. Fog mixes toward its colour linearly
// between start and end of the view depth.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vDepth;
uniform sampler2D uStage0;
uniform sampler2D uStage1;
uniform int uMode;
uniform int uUseAlpha;
uniform vec4 uRegion;
uniform int uRegionMode;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 outColor;
vec2 Fold(vec2 t) {
    if (uRegionMode == 1) return fract(t);
    if (uRegionMode == 2) return 1.0 - abs(mod(t, 2.0) - 1.0);
    return clamp(t, 0.0, 1.0);
}
void main() {
    vec2 uv = uRegionMode == 0 ? vUv : uRegion.xy + Fold(vUv) * uRegion.zw;
    vec4 texel = texture(uStage0, uv);
    if (uUseAlpha == 0) texel.a = 1.0;
    if (uMode == 1) texel.rgb = 1.0 - texel.rgb;
    vec4 c = texel * vColor;
    if (uMode == 2) c.rgb = min(c.rgb * texture(uStage1, vUv).rgb * 4.0, 1.0);
    if (uFog != 0) {
        float span = uFogRange.y - uFogRange.x;
        float keep = span > 0.0 ? clamp((uFogRange.y - vDepth) / span, 0.0, 1.0) : (vDepth < uFogRange.y ? 1.0 : 0.0);
        c.rgb = mix(uFogColor, c.rgb, keep);
    }
    if (uMode == 3) c.rgb = mix(vec3(1.0), c.rgb, c.a);
    outColor = c;
}
)";

constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

}  // namespace

bool Draw3D::Init() {
    program_ = BuildProgram(kVertexShader, kFragmentShader);
    if (!program_) return false;
    uWorld_ = glGetUniformLocation(program_, "uWorld");
    uView_ = glGetUniformLocation(program_, "uView");
    uProj_ = glGetUniformLocation(program_, "uProj");
    uMode_ = glGetUniformLocation(program_, "uMode");
    uUseAlpha_ = glGetUniformLocation(program_, "uUseAlpha");
    uRegion_ = glGetUniformLocation(program_, "uRegion");
    uRegionMode_ = glGetUniformLocation(program_, "uRegionMode");
    uFog_ = glGetUniformLocation(program_, "uFog");
    uFogColor_ = glGetUniformLocation(program_, "uFogColor");
    uFogRange_ = glGetUniformLocation(program_, "uFogRange");

    GLint previousProgram = 0, previousVao = 0, previousBuffer = 0, previousTexture = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previousProgram);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &previousVao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &previousBuffer);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);

    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uStage0"), 0);
    glUniform1i(glGetUniformLocation(program_, "uStage1"), 1);
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const GLsizei stride = sizeof(GpuVertex3D);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex3D, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex3D, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GpuVertex3D, r)));

    white_ = MakeWhiteTexture();
    snapshot_.Init();
    glGenSamplers(2, samplers_);
    maxAnisotropy_ = MaxAnisotropy();

    glUseProgram(GLuint(previousProgram));
    glBindVertexArray(GLuint(previousVao));
    glBindBuffer(GL_ARRAY_BUFFER, GLuint(previousBuffer));
    glBindTexture(GL_TEXTURE_2D, GLuint(previousTexture));
    state_ = Bound{};
    uniformsKnown_ = false;
    samplerSettings_[0] = samplerSettings_[1] = SamplerSetting{};
    return glGetError() == GL_NO_ERROR;
}

void Draw3D::Shutdown() {
    for (auto& [id, mesh] : meshes_) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ibo);
    }
    meshes_.clear();
    for (auto& [framebuffer, depth] : depth_) glDeleteRenderbuffers(1, &depth.renderbuffer);
    depth_.clear();
    if (program_) glDeleteProgram(program_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (white_) glDeleteTextures(1, &white_);
    snapshot_.Shutdown();
    if (samplers_[0]) glDeleteSamplers(2, samplers_);
    program_ = vao_ = vbo_ = ibo_ = white_ = 0;
    samplers_[0] = samplers_[1] = 0;
    state_ = Bound{};
    uniformsKnown_ = false;
}

void Draw3D::SetTarget(GLuint framebuffer, GLuint colorTexture, int width, int height) {
    framebuffer_ = framebuffer;
    colorTexture_ = colorTexture;
    width_ = width;
    height_ = height;
}

void Draw3D::ForgetTarget(GLuint framebuffer) {
    auto it = depth_.find(framebuffer);
    if (it == depth_.end()) return;
    glDeleteRenderbuffers(1, &it->second.renderbuffer);
    depth_.erase(it);
}

void Draw3D::EnsureDepth() {
    if (depth_.count(framebuffer_)) return;
    Depth d{0, width_, height_};
    glGenRenderbuffers(1, &d.renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, d.renderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, d.renderbuffer);
    depth_[framebuffer_] = d;
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    state_.depthMask = 1;
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
}

void Draw3D::ClearDepth(int x1, int y1, int x2, int y2) {
    if (!depth_.count(framebuffer_)) return;
    // Set outright: the sprite batch may have moved the clip since the last
    // 3D draw without this record knowing.
    glScissor(x1, y1, x2 - x1, y2 - y1);
    state_.scissor[0] = x1, state_.scissor[1] = y1, state_.scissor[2] = x2 - x1, state_.scissor[3] = y2 - y1;
    glDepthMask(GL_TRUE);
    state_.depthMask = 1;
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void Draw3D::BindTexture0(GLuint texture) {
    if (state_.texture0 == texture) return;
    glBindTexture(GL_TEXTURE_2D, texture);  // unit 0 is the active one between draws
    state_.texture0 = texture;
}

void Draw3D::SetScissor(GLint x, GLint y, GLint w, GLint h) {
    const GLint box[4] = {x, y, w, h};
    if (std::memcmp(box, state_.scissor, sizeof box) == 0) return;
    glScissor(x, y, w, h);
    std::memcpy(state_.scissor, box, sizeof box);
}

void Draw3D::SetSamplers() {
    for (int stage = 0; stage < 2; ++stage) {
        const SamplerSetting want{WrapFor(pipeline_.address[stage]), pipeline_.filter};
        SamplerSetting& had = samplerSettings_[stage];
        if (had.wrap == want.wrap && had.filter == want.filter) continue;
        SetSampler(samplers_[stage], want.wrap, want.filter, maxAnisotropy_);
        had = want;
    }
}

void Draw3D::SetDepth(const Pipeline3D& p) {
    const int depth = p.depthTest ? 1 : p.depthWrite ? 2 : 0;
    if (depth != state_.depth) {
        if (depth == 0) {
            glDisable(GL_DEPTH_TEST);
        } else {
            glEnable(GL_DEPTH_TEST);  // writes need the test on; without one it always passes
            glDepthFunc(depth == 1 ? GL_LEQUAL : GL_ALWAYS);
        }
        state_.depth = depth;
    }
    const int mask = p.depthWrite ? 1 : 0;
    if (mask != state_.depthMask) {
        glDepthMask(mask ? GL_TRUE : GL_FALSE);
        state_.depthMask = mask;
    }
    const int wireframe = p.wireframe ? 1 : 0;
    if (wireframe != state_.wireframe) {
        glPolygonMode(GL_FRONT_AND_BACK, wireframe ? GL_LINE : GL_FILL);
        state_.wireframe = wireframe;
    }
}

void Draw3D::SetUniforms(const Pipeline3D& p, const float* world, int shaderMode) {
    Uniforms u{};
    std::memcpy(u.world, world, sizeof u.world);
    std::memcpy(u.view, p.view, sizeof u.view);
    std::memcpy(u.projection, p.projection, sizeof u.projection);
    u.mode = shaderMode;
    u.useAlpha = p.useAlpha ? 1 : 0;
    u.regionMode = p.region.mode;
    u.region[0] = p.region.u0, u.region[1] = p.region.v0, u.region[2] = p.region.du, u.region[3] = p.region.dv;
    u.fog = p.fog ? 1 : 0;
    std::memcpy(u.fogColor, p.fogColor, sizeof u.fogColor);
    u.fogRange[0] = p.fogStart, u.fogRange[1] = p.fogEnd;
    Uniforms& had = uniforms_;
    const bool all = !uniformsKnown_;
    const auto differs = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) != 0; };
    if (all || differs(u.world, had.world)) glUniformMatrix4fv(uWorld_, 1, GL_FALSE, u.world);
    if (all || differs(u.view, had.view)) glUniformMatrix4fv(uView_, 1, GL_FALSE, u.view);
    if (all || differs(u.projection, had.projection)) glUniformMatrix4fv(uProj_, 1, GL_FALSE, u.projection);
    if (all || u.mode != had.mode) glUniform1i(uMode_, u.mode);
    if (all || u.useAlpha != had.useAlpha) glUniform1i(uUseAlpha_, u.useAlpha);
    if (all || u.regionMode != had.regionMode) glUniform1i(uRegionMode_, u.regionMode);
    if (all || differs(u.region, had.region)) glUniform4fv(uRegion_, 1, u.region);
    if (all || u.fog != had.fog) glUniform1i(uFog_, u.fog);
    if (all || differs(u.fogColor, had.fogColor)) glUniform3fv(uFogColor_, 1, u.fogColor);
    if (all || differs(u.fogRange, had.fogRange)) glUniform2fv(uFogRange_, 1, u.fogRange);
    had = u;
    uniformsKnown_ = true;
}

GLuint Draw3D::Prepare(GLuint texture, const Pipeline3D& p, const float* world, GLuint vao) {
    if (!state_.bindings) {
        glUseProgram(program_);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, white_);
        glActiveTexture(GL_TEXTURE0);
        glBindSampler(0, samplers_[0]);
        glBindSampler(1, samplers_[1]);
        state_.bindings = true;
    }
    if (state_.vao != vao) {
        glBindVertexArray(vao);
        state_.vao = vao;
    }
    if (p.depthTest || p.depthWrite) EnsureDepth();
    GLuint source = texture == 0 ? white_ : texture;
    if (texture != 0 && texture == colorTexture_) {
        // Drawing the target into itself reads a copy; taking it binds the
        // copy on unit 0.
        source = snapshot_.Take(framebuffer_, width_, height_);
        state_.texture0 = source;
    }
    BindTexture0(source);
    SetSamplers();
    const BlendSetup& b = BlendSetupFor(pipeline_.blendMode);
    if (state_.blendMode != b.mode) {
        ApplyBlend(b);
        state_.blendMode = b.mode;
    }
    SetScissor(pipeline_.clipX1, pipeline_.clipY1, pipeline_.clipX2 - pipeline_.clipX1,
               pipeline_.clipY2 - pipeline_.clipY1);
    SetDepth(p);
    SetUniforms(p, world, b.shaderMode);
    return source;
}

void Draw3D::Drawn(GLuint source) {
    ++drawCalls;
    if (source == snapshot_.Texture()) glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void Draw3D::Draw(GLuint texture, const GpuVertex3D* vertices, int vertexCount, const Indices3D& indices,
                  const Pipeline3D& p) {
    if (!program_ || vertexCount <= 0 || indices.count < 3) return;
    const GLuint source = Prepare(texture, p, kIdentity, vao_);
    if (state_.arrayBuffer != vbo_) {
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        state_.arrayBuffer = vbo_;
    }
    const size_t indexBytes = indices.wide ? sizeof(uint32_t) : sizeof(uint16_t);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(size_t(vertexCount) * sizeof(GpuVertex3D)), vertices, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(size_t(indices.count) * indexBytes), indices.data, GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, GLsizei(indices.count), indices.wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, nullptr);
    Drawn(source);
}

MeshId Draw3D::CreateMesh(const MeshVertex* vertices, int vertexCount, const uint32_t* indices, int indexCount) {
    if (!program_ || vertexCount <= 0 || indexCount < 3) return 0;
    Mesh mesh;
    mesh.indexCount = GLsizei(indexCount - indexCount % 3);
    glGenVertexArrays(1, &mesh.vao);
    glBindVertexArray(mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glGenBuffers(1, &mesh.ibo);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(size_t(vertexCount) * sizeof(MeshVertex)), vertices, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    // 16-bit indices wherever they reach every vertex.
    if (vertexCount <= 65536) {
        std::vector<uint16_t> narrow(indices, indices + mesh.indexCount);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(narrow.size() * sizeof(uint16_t)), narrow.data(), GL_STATIC_DRAW);
        mesh.indexType = GL_UNSIGNED_SHORT;
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(size_t(mesh.indexCount) * sizeof(uint32_t)), indices,
                     GL_STATIC_DRAW);
        mesh.indexType = GL_UNSIGNED_INT;
    }
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, u)));
    state_.vao = mesh.vao;
    state_.arrayBuffer = mesh.vbo;
    if (glGetError() != GL_NO_ERROR) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ibo);
        state_.vao = state_.arrayBuffer = ~0u;
        return 0;
    }
    const MeshId id = nextMesh_++;
    meshes_[id] = mesh;
    return id;
}

void Draw3D::DeleteMesh(MeshId id) {
    const auto it = meshes_.find(id);
    if (it == meshes_.end()) return;
    Mesh& mesh = it->second;
    if (state_.vao == mesh.vao) state_.vao = ~0u;
    if (state_.arrayBuffer == mesh.vbo) state_.arrayBuffer = ~0u;
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(1, &mesh.vbo);
    glDeleteBuffers(1, &mesh.ibo);
    meshes_.erase(it);
}

void Draw3D::DrawMesh(GLuint texture, MeshId id, const float* world, const uint8_t* color, const Pipeline3D& p) {
    const auto it = meshes_.find(id);
    if (!program_ || it == meshes_.end()) return;
    const Mesh& mesh = it->second;
    const GLuint source = Prepare(texture, p, world, mesh.vao);
    const float c[4] = {float(color[0]) / 255.0f, float(color[1]) / 255.0f, float(color[2]) / 255.0f,
                        float(color[3]) / 255.0f};
    if (std::memcmp(c, state_.color, sizeof c) != 0) {
        glVertexAttrib4fv(2, c);
        std::memcpy(state_.color, c, sizeof c);
    }
    glDrawElements(GL_TRIANGLES, mesh.indexCount, mesh.indexType, nullptr);
    Drawn(source);
}

}  // namespace platform::gl
