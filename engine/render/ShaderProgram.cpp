/*
 * Turns a pair of GLSL sources into a linked program: both stages are compiled, then attached and
 * linked. A failed step logs the driver's message, frees what was made and yields 0, which GL
 * never uses for a real object.
 */
#include "engine/render/ShaderProgram.h"

#include <epoxy/gl.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

GLuint Compile(GLenum type, const char* source, const char* name) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error(std::string("renderer: shader ") + name + " does not compile: " + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

unsigned ShaderProgram::Link(const char* vertexSource, const char* fragmentSource,
                             const char* name) {
    GLuint v = Compile(GL_VERTEX_SHADER, vertexSource, name);
    GLuint f = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    // Both stages are compiled before this test, so errors in both are logged in one run; the one
    // that did compile is freed here.
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // GL only marks an attached shader for deletion, so the program keeps working and the shaders
    // go when it is deleted.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error(std::string("renderer: shader ") + name + " does not link: " + log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace engine
