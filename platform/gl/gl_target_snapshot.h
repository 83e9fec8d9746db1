// A copy of the current draw target, taken just before an image is drawn into
// itself: a texture cannot be read while it is being drawn into, so such a
// draw reads the copy instead. Shared by the 2D batch and the 3D path.
// Not for the game.
#pragma once

#include <epoxy/gl.h>

#include "platform/gl/gl_texel_map.h"

namespace platform::gl {

class TargetSnapshot {
public:
    void Init();
    void Shutdown();
    // Copies the framebuffer's w x h pixels into the snapshot texture (grown
    // or shrunk to that size) and returns it, bound on texture unit 0;
    // `framebuffer` is bound again for drawing and reading. With `part`,
    // only those pixels are copied: the rest of the snapshot is stale.
    GLuint Take(GLuint framebuffer, int w, int h);
    GLuint Take(GLuint framebuffer, int w, int h, const PixelRect& part);
    GLuint Texture() const { return texture_; }

private:
    GLuint texture_ = 0;
    GLuint framebuffer_ = 0;  // the snapshot texture as a blit destination
    int w_ = 0, h_ = 0;
};

}  // namespace platform::gl
