// GL state both drawing modules of the gl backend (the sprite batch and the
// 3D path) set the same way: the blend equations of each blend mode, the
// sampler of a stage, and the built-in white texture. Not for the game.
#pragma once

#include <epoxy/gl.h>

namespace platform::gl {

// How a blend mode reaches the framebuffer, and the shader's colour maths for
// it (0 plain, 1 inverted image colour, 2 times four through stage 1,
// 3 multiply).
struct BlendSetup {
    int mode;
    GLenum equationRgb, srcRgb, dstRgb;
    GLenum equationAlpha, srcAlpha, dstAlpha;
    int shaderMode;
};

// An unknown mode blends like BLEND_ALPHA.
const BlendSetup& BlendSetupFor(int mode);
void ApplyBlend(const BlendSetup& blend);

// The GL wrap of the game's texture addressing (TEXADDRESS_*).
GLenum WrapFor(int address);

// The anisotropy the device allows (1 without the extension).
float MaxAnisotropy();
// Wrap and filter (0 nearest, 1 bilinear, 2 anisotropic) of a sampler.
void SetSampler(GLuint sampler, GLenum wrap, int filter, float maxAnisotropy);
// The filter a 2D draw samples with: anisotropic comes out bilinear. A 2D
// draw's texels reach the screen alike in both directions, so both give the
// same picture, and the software renderers pay several times the cost for
// the anisotropic one on every fragment.
int FilterFor2D(int filter);

// The 8x8 opaque white texture drawn for "no image"; left bound to
// GL_TEXTURE_2D on the active unit.
GLuint MakeWhiteTexture();

}  // namespace platform::gl
