/*
 * Compiles a vertex and a fragment shader, links them and keeps the program's id, which stays 0 if
 * any step fails. Construction and use need a current OpenGL context.
 */
#include "desktop/GlProgram.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <vector>

#include "platform/Log.h"

namespace desktop {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The reported length includes the closing zero. An empty log has length 0, so one zeroed
    // character is kept to make the buffer a valid empty string.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return text.data();
}

GLuint Compile(GLenum kind, const char* source, const std::string& name) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        platform::Log::Error("GlProgram: the " + name + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                             " shader does not compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource, const std::string& name) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
    // Compiled even if the vertex shader failed, so that one run logs the faults of both.
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    if (vs && fs) {
        GLuint program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok) {
            id_ = program;
        } else {
            platform::Log::Error("GlProgram: the " + name + " program does not link: " + InfoLog(program, true));
            glDeleteProgram(program);
        }
    }
    // A linked program keeps its code without the shader objects; while attached they are only
    // marked for deletion, and OpenGL frees them along with the program.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

int GlProgram::Uniform(const char* name) const { return id_ ? glGetUniformLocation(id_, name) : -1; }

// An invalid program passes 0, which leaves no program in use.
void GlProgram::Use() const { glUseProgram(id_); }

}  // namespace desktop
