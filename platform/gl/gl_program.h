// Compiling and linking GLSL programs. Not for the game.
#pragma once

#include <epoxy/gl.h>

namespace platform::gl {

// 0 on failure, with the driver's log on stderr.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource);

}  // namespace platform::gl
