#pragma once

namespace engine {

// Builds the GLSL programs of the renderer and the overlays. Needs a current GL context.
class ShaderProgram {
public:
    // A linked program made of the two sources, or 0 once the compile or link error has been
    // logged under `name`. The shader objects are freed either way.
    static unsigned Link(const char* vertexSource, const char* fragmentSource, const char* name);
};

}  // namespace engine
