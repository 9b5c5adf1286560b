#pragma once

namespace engine {

// The GLSL of the renderer's programs (GL 3.3 core), one vertex and one fragment source per
// program: lit instanced meshes, the shadow map's depth, the gradient sky, camera-facing
// particles, the debug lines and the scene's picture scaled to the frame.
struct ShaderSources {
    static const char* const kMeshVs;
    static const char* const kMeshFs;
    // The low levels' lighting, see the .cpp; these two lack the version line, so that a
    // definition can come before them.
    static const char* const kMeshSimpleVs;
    static const char* const kMeshSimpleFs;
    static const char* const kShadowVs;
    static const char* const kShadowFs;
    static const char* const kSkyVs;
    static const char* const kSkyFs;
    static const char* const kParticleVs;
    static const char* const kParticleFs;
    static const char* const kLineVs;
    static const char* const kLineFs;
    static const char* const kCompositeVs;  // the scene's picture stretched over the frame
    static const char* const kCompositeFs;
};

}  // namespace engine
