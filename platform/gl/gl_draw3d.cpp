#include "platform/gl/gl_draw3d.h"

#include <cstddef>
#include <vector>

#include "platform/gl/gl_draw_state.h"
#include "platform/gl/gl_program.h"
#include "platform/graphics.h"

namespace platform::gl {
namespace {

// Row-vector matrices arrive row by row, which GL reads as the transpose:
// uView * v in the shader is v * view.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
out float vDepth;
void main() {
    vec4 view = uView * vec4(aPos, 1.0);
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

// The GL state the sprite batch keeps bound between its draws, saved at a 3D
// draw and put back after it.
class SavedState {
public:
    SavedState() {
        glGetIntegerv(GL_CURRENT_PROGRAM, &program_);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao_);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer_);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture_);
        for (int unit = 0; unit < 2; ++unit) {
            glActiveTexture(GLenum(GL_TEXTURE0 + unit));
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture_[unit]);
            glGetIntegerv(GL_SAMPLER_BINDING, &sampler_[unit]);
        }
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &blend_[0]);
        glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &blend_[1]);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blend_[2]);
        glGetIntegerv(GL_BLEND_DST_RGB, &blend_[3]);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blend_[4]);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blend_[5]);
        glGetIntegerv(GL_SCISSOR_BOX, scissor_);
    }
    ~SavedState() {
        glUseProgram(GLuint(program_));
        glBindVertexArray(GLuint(vao_));
        glBindBuffer(GL_ARRAY_BUFFER, GLuint(arrayBuffer_));
        for (int unit = 0; unit < 2; ++unit) {
            glActiveTexture(GLenum(GL_TEXTURE0 + unit));
            glBindTexture(GL_TEXTURE_2D, GLuint(texture_[unit]));
            glBindSampler(GLuint(unit), GLuint(sampler_[unit]));
        }
        glActiveTexture(GLenum(activeTexture_));
        glBlendEquationSeparate(GLenum(blend_[0]), GLenum(blend_[1]));
        glBlendFuncSeparate(GLenum(blend_[2]), GLenum(blend_[3]), GLenum(blend_[4]), GLenum(blend_[5]));
        glScissor(scissor_[0], scissor_[1], scissor_[2], scissor_[3]);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    }

private:
    GLint program_ = 0, vao_ = 0, arrayBuffer_ = 0, activeTexture_ = GL_TEXTURE0;
    GLint texture_[2] = {}, sampler_[2] = {};
    GLint blend_[6] = {};
    GLint scissor_[4] = {};
};

}  // namespace

bool Draw3D::Init() {
    program_ = BuildProgram(kVertexShader, kFragmentShader);
    if (!program_) return false;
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
    return glGetError() == GL_NO_ERROR;
}

void Draw3D::Shutdown() {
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
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
}

void Draw3D::ClearDepth(int x1, int y1, int x2, int y2) {
    if (!depth_.count(framebuffer_)) return;
    GLint scissor[4];
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    glScissor(x1, y1, x2 - x1, y2 - y1);
    glDepthMask(GL_TRUE);
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
}

void Draw3D::Draw(GLuint texture, const GpuVertex3D* vertices, int vertexCount, const uint32_t* indices, int indexCount,
                  const Pipeline3D& p) {
    if (!program_ || vertexCount <= 0 || indexCount < 3) return;
    SavedState saved;
    if (p.depthTest || p.depthWrite) EnsureDepth();
    const GLuint source = texture == 0 ? white_ : texture == colorTexture_ ? snapshot_.Take(framebuffer_, width_, height_) : texture;

    glUseProgram(program_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(size_t(vertexCount) * sizeof(GpuVertex3D)), vertices, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(size_t(indexCount) * sizeof(uint32_t)), indices, GL_STREAM_DRAW);

    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, white_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    SetSampler(samplers_[0], WrapFor(pipeline_.address[0]), pipeline_.filter, maxAnisotropy_);
    SetSampler(samplers_[1], WrapFor(pipeline_.address[1]), pipeline_.filter, maxAnisotropy_);
    glBindSampler(0, samplers_[0]);
    glBindSampler(1, samplers_[1]);

    const BlendSetup& b = BlendSetupFor(pipeline_.blendMode);
    ApplyBlend(b);
    glScissor(pipeline_.clipX1, pipeline_.clipY1, pipeline_.clipX2 - pipeline_.clipX1, pipeline_.clipY2 - pipeline_.clipY1);
    if (p.depthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else if (p.depthWrite) {
        glEnable(GL_DEPTH_TEST);  // writes need the test on; this one always passes
        glDepthFunc(GL_ALWAYS);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(p.depthWrite ? GL_TRUE : GL_FALSE);
    glPolygonMode(GL_FRONT_AND_BACK, p.wireframe ? GL_LINE : GL_FILL);

    glUniformMatrix4fv(uView_, 1, GL_FALSE, p.view);
    glUniformMatrix4fv(uProj_, 1, GL_FALSE, p.projection);
    glUniform1i(uMode_, b.shaderMode);
    glUniform1i(uUseAlpha_, p.useAlpha ? 1 : 0);
    glUniform1i(uRegionMode_, p.region.mode);
    glUniform4f(uRegion_, p.region.u0, p.region.v0, p.region.du, p.region.dv);
    glUniform1i(uFog_, p.fog ? 1 : 0);
    glUniform3f(uFogColor_, p.fogColor[0], p.fogColor[1], p.fogColor[2]);
    glUniform2f(uFogRange_, p.fogStart, p.fogEnd);
    glDrawElements(GL_TRIANGLES, GLsizei(indexCount), GL_UNSIGNED_INT, nullptr);
    ++drawCalls;
    if (source == snapshot_.Texture()) glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

}  // namespace platform::gl
