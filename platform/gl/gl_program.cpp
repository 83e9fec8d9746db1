#include "platform/gl/gl_program.h"

#include <cstdio>
#include <string>

namespace platform::gl {
namespace {

// The object when its status is good; otherwise its info log goes to
// stderr, the object is deleted and the result is 0. The getters are the
// shader or the program family's.
template <typename GetIv, typename GetLog, typename Delete>
GLuint Checked(GLuint object, GLenum status, GetIv getIv, GetLog getLog, Delete del, const char* what) {
    GLint ok = GL_FALSE;
    getIv(object, status, &ok);
    if (ok) return object;
    GLint length = 0;
    getIv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(size_t(length > 0 ? length : 1), '\0');
    getLog(object, GLsizei(log.size()), nullptr, log.data());
    std::fprintf(stderr, "video: %s: %s\n", what, log.c_str());
    del(object);
    return 0;
}

GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return Checked(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, glDeleteShader,
                   "shader does not compile");
}

}  // namespace

GLuint BuildProgram(const char* vertexSource, const char* fragmentSource) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (!fs) {
        if (vs) glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    return Checked(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, glDeleteProgram,
                   "shader program does not link");
}

}  // namespace platform::gl
