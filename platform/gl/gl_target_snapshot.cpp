#include "platform/gl/gl_target_snapshot.h"

namespace platform::gl {

void TargetSnapshot::Init() {
    glGenTextures(1, &texture_);
    glGenFramebuffers(1, &framebuffer_);
}

void TargetSnapshot::Shutdown() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
    texture_ = framebuffer_ = 0;
    w_ = h_ = 0;
}

GLuint TargetSnapshot::Take(GLuint framebuffer, int w, int h) { return Take(framebuffer, w, h, {0, 0, w, h}); }

// A framebuffer blit rather than a texture copy from the framebuffer: the
// software renderers copy the latter a pixel at a time, which for the
// 1024 x 1024 targets cost tens of milliseconds a copy. (A drawn copy, which
// a software renderer would share out over its threads, cost it far more
// processor time than the blit's one thread: it fetches texels the slow way.)
GLuint TargetSnapshot::Take(GLuint framebuffer, int w, int h, const PixelRect& part) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    if (w_ != w || h_ != h) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
        w_ = w;
        h_ = h;
    }
    if (!part.Empty()) {
        const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
        glBlitFramebuffer(part.x0, part.y0, part.x1, part.y1, part.x0, part.y0, part.x1, part.y1, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        if (scissor) glEnable(GL_SCISSOR_TEST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    return texture_;
}

}  // namespace platform::gl
