#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

class Mesh;

// The renderer's programs, each with its uniform locations looked up once, when it is linked.
struct MeshProgram {
    unsigned id = 0;
    int viewProj = -1, lightViewProj = -1, normalOffset = -1;
    int lightDir = -1, lightColor = -1, ambientSky = -1, ambientGround = -1, cameraPos = -1;
    int fogColor = -1, fogLinear = -1, fog = -1, shadowMap = -1, shadowTexel = -1,
        shadowRadius = -1;
    int shadowsOn = -1;
    // The full lighting, or with simple the low levels' cheap one, with or without the shadow
    // map (same uniforms; those a program does not use stay -1, which GL ignores).
    bool Link(bool simple, bool shadows = true);
};
struct ShadowProgram {
    unsigned id = 0;
    int lightViewProj = -1;
    bool Link();
};
struct SkyProgram {
    unsigned id = 0;
    int invViewProj = -1, zenith = -1, horizon = -1, ground = -1, sharpness = -1;
    int sunDir = -1, sunColor = -1, sunCos = -1, sunGlow = -1;
    bool Link();
};
struct ParticleProgram {
    unsigned id = 0;
    int viewProj = -1, camRight = -1, camUp = -1, additive = -1;
    bool Link();
};
struct LineProgram {
    unsigned id = 0;
    int viewProj = -1;
    bool Link();
};
struct CompositeProgram {
    unsigned id = 0;
    int cover = -1;
    bool Link();
};

// An off-screen colour (and optional depth) target.
struct RenderTarget {
    int w = 0, h = 0, samples = 0;
    unsigned fbo = 0, color = 0, depth = 0;
    bool colorIsTexture = false;
};

// Everything the renderer keeps on the GPU: programs, streaming buffers, one vertex buffer per
// mesh in use, the render targets and the shadow map. Needs the window's GL context current
// for its whole life.
class GpuResources {
public:
    GpuResources() = default;
    ~GpuResources();
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;

    // Links the programs and makes the buffers; false (with the error logged) if any fails.
    bool Init();

    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int vertexCount = 0;
        int indexCount = 0;  // the triangles' corners, indexing the shared vertices
        std::weak_ptr<const Mesh> owner;
    };
    // The mesh's buffers, uploaded on first use.
    GpuMesh& Upload(const std::shared_ptr<const Mesh>& owner);
    // Points the per-instance attributes of the bound VAO at instance `first` of the instance
    // buffer (GL 3.3 has no base-instance draw).
    void PointInstances(int first);
    // Frees buffers of meshes nobody holds any more.
    void PruneMeshes();

    // (Re)makes a target only when its size or sample count changed.
    static bool MakeTarget(RenderTarget& t, int w, int h, int samples, bool depth, bool texture);
    static void DeleteTarget(RenderTarget& t);
    bool MakeShadowMap(int size);

    MeshProgram mesh, meshSimple, meshUnshadowed;
    // The program for the opaque and see-through passes at this level.
    const MeshProgram& MeshFor(int level, bool shadows) const;
    ShadowProgram shadow;
    SkyProgram sky;
    ParticleProgram particle;
    LineProgram line;
    CompositeProgram composite;
    // Shows the scene's pixels as whole blocks: unfiltered, it costs a software rasteriser
    // half as much as a filtered stretch, and blocks of equal size never shimmer.
    unsigned blockSampler = 0;
    unsigned instanceBuffer = 0;
    unsigned particleVao = 0, particleBuffer = 0;
    unsigned lineVao = 0, lineBuffer = 0;
    unsigned emptyVao = 0;

    // The 3D scene at the quality's scale (multisampled, then resolved, at the levels that
    // smooth edges), scaled into the window's buffer or, off-screen, into `final`.
    RenderTarget scene, resolve, final;
    // A finished frame kept to be shown again while the overlays hold it still.
    RenderTarget held;
    unsigned shadowFbo = 0, shadowMap = 0;
    int shadowSize = 0;

private:
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
};

}  // namespace engine
