#pragma once

namespace engine {

// The GLSL of the renderer's programs (GL 3.3 core), one vertex and one fragment source per
// program: lit instanced meshes, the shadow map's depth, the gradient sky, camera-facing
// particles and the debug lines.
struct ShaderSources {
    static const char* const kMeshVs;
    static const char* const kMeshFs;
    static const char* const kMeshSimpleVs;  // the low levels' lighting, see the .cpp
    static const char* const kMeshSimpleFs;
    static const char* const kShadowVs;
    static const char* const kShadowFs;
    static const char* const kSkyVs;
    static const char* const kSkyFs;
    static const char* const kParticleVs;
    static const char* const kParticleFs;
    static const char* const kLineVs;
    static const char* const kLineFs;
};

}  // namespace engine
