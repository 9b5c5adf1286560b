/*
 * Builds GL programs from shader text: Link compiles the vertex and fragment sources, each given
 * the platform's preamble, and joins them. On failure the driver's message is logged with the
 * shader's name, what was made is deleted and 0 is returned; on success the caller owns the
 * program.
 */
#include "engine/render/ShaderProgram.h"

#include "engine/render/Gl.h"

#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Every shader is written as GLSL 3.30 and starts with its #version line; that line is swapped
// for the platform's preamble here, the one place that knows the shading language.
#ifdef __EMSCRIPTEN__
constexpr const char* kPreamble =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n"
    "precision highp sampler2DShadow;\n";
#else
constexpr const char* kPreamble = "#version 330 core\n";
#endif

std::string WithPreamble(const char* source) {
    std::string_view body(source);
    if (body.starts_with("#version")) {
        const size_t end = body.find('\n');
        // A source that is only a version line, without a newline, leaves an empty body.
        body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
    }
    return kPreamble + std::string(body);
}

GLuint Compile(GLenum type, const char* source, const char* name) {
    GLuint s = glCreateShader(type);
    const std::string text = WithPreamble(source);
    const char* texts[1] = {text.c_str()};
    glShaderSource(s, 1, texts, nullptr);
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
    // Both stages are compiled before either is checked, so one run logs the errors of both.
    GLuint v = Compile(GL_VERTEX_SHADER, vertexSource, name);
    GLuint f = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // The program keeps attached shaders alive; deleting them now only marks them, and they go
    // when the program does.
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
