/*
 * Holds the blend, sampler and texture helpers the drawing paths share: a table that maps each
 * blend mode to GL blend equations and factors, a lookup that applies them, maps from address and
 * filter settings to sampler parameters, and a small all-white texture. The helpers keep no state
 * of their own; each works on what the caller passes or on the GL objects and bindings that are
 * current.
 */
#include "platform/gl/gl_draw_state.h"

#include <vector>

#include "platform/graphics.h"

namespace platform::gl {
namespace {

// The alpha channel (kept only by off-screen images with alpha) gathers
// coverage for the normal and additive modes and is left alone by the others.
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

constexpr int kWhiteSide = 8;

}  // namespace

// A linear search of the table; a mode not in it gets the BLEND_ALPHA entry (index 1).
const BlendSetup& BlendSetupFor(int mode) {
    for (const BlendSetup& b : kBlendSetups)
        if (b.mode == mode) return b;
    return kBlendSetups[1];
}

void ApplyBlend(const BlendSetup& b) {
    glBlendEquationSeparate(b.equationRgb, b.equationAlpha);
    glBlendFuncSeparate(b.srcRgb, b.dstRgb, b.srcAlpha, b.dstAlpha);
}

// Any address other than mirror or clamp repeats.
GLenum WrapFor(int address) {
    switch (address) {
    case TEXADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
    case TEXADDRESS_CLAMP: return GL_CLAMP_TO_EDGE;
    default: return GL_REPEAT;
    }
}

// Stays 1 unless the extension or GL 4.6 is present; epoxy reports the version times ten, so 46
// means 4.6.
float MaxAnisotropy() {
    float max = 1.0f;
    if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") || epoxy_gl_version() >= 46)
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &max);
    return max;
}

void SetSampler(GLuint sampler, GLenum wrap, int filter, float maxAnisotropy) {
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GLint(wrap));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GLint(wrap));
    // Filter 0 is nearest and any other value linear; only filter 2 also gets full anisotropy. The
    // anisotropy parameter is set only when the device offers more than 1.
    const GLint f = filter == 0 ? GL_NEAREST : GL_LINEAR;
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, f);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, f);
    if (maxAnisotropy > 1.0f)
        glSamplerParameterf(sampler, GL_TEXTURE_MAX_ANISOTROPY_EXT, filter == 2 ? maxAnisotropy : 1.0f);
}

// Turns filter 2 into 1, so a 2D draw gets linear filtering without anisotropy.
int FilterFor2D(int filter) { return filter == 2 ? 1 : filter; }

// Fills 8×8 RGBA texels with 255 and leaves the texture bound to GL_TEXTURE_2D on the active unit.
GLuint MakeWhiteTexture() {
    const std::vector<unsigned char> white(kWhiteSide * kWhiteSide * 4, 255);
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWhiteSide, kWhiteSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    return t;
}

}  // namespace platform::gl
