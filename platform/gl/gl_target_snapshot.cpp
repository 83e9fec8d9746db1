#include "platform/gl/gl_target_snapshot.h"

namespace platform::gl {

void TargetSnapshot::Shutdown() {
    if (texture_) glDeleteTextures(1, &texture_);
    texture_ = 0;
    w_ = h_ = 0;
}

GLuint TargetSnapshot::Take(GLuint framebuffer, int w, int h) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    if (w_ != w || h_ != h) {
        glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 0, 0, w, h, 0);
        w_ = w;
        h_ = h;
    } else {
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, w, h);
    }
    return texture_;
}

}  // namespace platform::gl
