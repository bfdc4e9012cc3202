/*
 * Compiles a vertex and a fragment source behind a dialect prelude, links them, and swaps the new
 * program in for the one held before. A failure at any step frees the GL objects made so far,
 * fills the error text and leaves the held program as it was. Building needs a current GL context.
 */
#include "platform/backend/gl/GlProgram.h"

#include <epoxy/gl.h>

namespace Engine {

namespace {

constexpr const char* DESKTOP_PRELUDE = "#version 330 core\n";
constexpr const char* ES_PRELUDE = "#version 300 es\nprecision highp float;\nprecision highp int;\n";

// The reported length counts the closing null and is 0 without a log, so the buffer holds at least
// one character; going through c_str() drops the trailing nulls.
std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    return text.c_str();
}

// GL joins the three strings in order. The prelude goes first because #version must precede the
// other shader text.
GLuint Compile(GLenum stage, const char* source, bool es, const std::string& defines, std::string& log) {
    const GLuint shader = glCreateShader(stage);
    const char* parts[3] = {es ? ES_PRELUDE : DESKTOP_PRELUDE, defines.c_str(), source};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        log = ShaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::~GlProgram() {
    if (_id != 0) glDeleteProgram(_id);
}

bool GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource, bool es,
                      std::string& error, const std::string& defines) {
    std::string log;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, es, defines, log);
    if (vertex == 0) {
        error = std::string("The ") + name + " vertex shader does not compile: " + log;
        return false;
    }
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, es, defines, log);
    if (fragment == 0) {
        glDeleteShader(vertex);
        error = std::string("The ") + name + " fragment shader does not compile: " + log;
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only flagged here; GL frees them along with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string text(static_cast<size_t>(length > 1 ? length : 1), '\0');
        glGetProgramInfoLog(program, length, nullptr, text.data());
        glDeleteProgram(program);
        error = std::string("The ") + name + " shader program does not link: " + text.c_str();
        return false;
    }
    if (_id != 0) glDeleteProgram(_id);
    _id = program;
    return true;
}

// Gives -1 for a name the linked program does not use, which glUniform calls ignore, so variants
// can share one set of uniform calls.
int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(_id, name); }

} // namespace Engine
