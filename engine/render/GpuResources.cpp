/*
 * Creates and owns the GL objects that frames are drawn with: linked programs and their uniform
 * locations, vertex and instance buffers, render targets and the shadow map. Init comes first and
 * needs a current GL context, as does everything else here, the destructor included. Meshes are
 * uploaded on first use and cached by id; before an instanced draw, PointInstances aims the bound
 * mesh's attributes at its part of the shared instance buffer, and PruneMeshes later frees entries
 * whose mesh has died. Targets and the shadow map are made on request and kept until a different
 * size is asked for.
 */
#include "engine/render/GpuResources.h"

#include "engine/render/Gl.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/FrameCollector.h"
#include "engine/render/Mesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShaderSources.h"

namespace engine {

// --- programs ---------------------------------------------------------------------------------

bool MeshProgram::Link(bool simple, bool shadows) {
    // The simple variants share one pair of sources and differ only in the SHADOWS define. It has
    // to follow the version directive, which GLSL wants ahead of other code, so both are put in
    // front of the source. The joined strings are temporaries that live until the Link call ends,
    // long enough for their c_str pointers.
    if (simple) {
        const std::string head =
            std::string("#version 330 core\n") + (shadows ? "#define SHADOWS\n" : "");
        id = ShaderProgram::Link((head + ShaderSources::kMeshSimpleVs).c_str(),
                                 (head + ShaderSources::kMeshSimpleFs).c_str(),
                                 shadows ? "simple mesh" : "unshadowed simple mesh");
    } else {
        id = ShaderProgram::Link(ShaderSources::kMeshVs, ShaderSources::kMeshFs, "mesh");
    }
    if (!id) return false;
    // A uniform that the linked variant does not use gets location -1, and GL ignores writes to
    // -1. That lets one struct and one set of uniform writes serve all the mesh variants.
    viewProj = glGetUniformLocation(id, "uViewProj");
    lightViewProj = glGetUniformLocation(id, "uLightViewProj");
    normalOffset = glGetUniformLocation(id, "uNormalOffset");
    lightDir = glGetUniformLocation(id, "uLightDir");
    lightColor = glGetUniformLocation(id, "uLightColor");
    ambientSky = glGetUniformLocation(id, "uAmbientSky");
    ambientGround = glGetUniformLocation(id, "uAmbientGround");
    cameraPos = glGetUniformLocation(id, "uCameraPos");
    fogColor = glGetUniformLocation(id, "uFogColor");
    fogLinear = glGetUniformLocation(id, "uFogLinear");
    fog = glGetUniformLocation(id, "uFog");
    shadowMap = glGetUniformLocation(id, "uShadowMap");
    shadowTexel = glGetUniformLocation(id, "uShadowTexel");
    shadowRadius = glGetUniformLocation(id, "uShadowRadius");
    shadowsOn = glGetUniformLocation(id, "uShadowsOn");
    // glUniform writes to the program in use, so it must be bound first. The value then stays with
    // the program.
    glUseProgram(id);
    glUniform1i(shadowMap, 0);  // texture unit 0, for good
    return true;
}

bool ShadowProgram::Link() {
    id = ShaderProgram::Link(ShaderSources::kShadowVs, ShaderSources::kShadowFs, "shadow");
    if (!id) return false;
    lightViewProj = glGetUniformLocation(id, "uLightViewProj");
    return true;
}

bool SkyProgram::Link() {
    id = ShaderProgram::Link(ShaderSources::kSkyVs, ShaderSources::kSkyFs, "sky");
    if (!id) return false;
    invViewProj = glGetUniformLocation(id, "uInvViewProj");
    zenith = glGetUniformLocation(id, "uZenith");
    horizon = glGetUniformLocation(id, "uHorizon");
    ground = glGetUniformLocation(id, "uGround");
    sharpness = glGetUniformLocation(id, "uSharpness");
    sunDir = glGetUniformLocation(id, "uSunDir");
    sunColor = glGetUniformLocation(id, "uSunColor");
    sunCos = glGetUniformLocation(id, "uSunCos");
    sunGlow = glGetUniformLocation(id, "uSunGlow");
    return true;
}

bool ParticleProgram::Link() {
    id = ShaderProgram::Link(ShaderSources::kParticleVs, ShaderSources::kParticleFs, "particle");
    if (!id) return false;
    viewProj = glGetUniformLocation(id, "uViewProj");
    camRight = glGetUniformLocation(id, "uCamRight");
    camUp = glGetUniformLocation(id, "uCamUp");
    additive = glGetUniformLocation(id, "uAdditive");
    return true;
}

bool LineProgram::Link() {
    id = ShaderProgram::Link(ShaderSources::kLineVs, ShaderSources::kLineFs, "line");
    if (!id) return false;
    viewProj = glGetUniformLocation(id, "uViewProj");
    return true;
}

bool CompositeProgram::Link() {
    id = ShaderProgram::Link(ShaderSources::kCompositeVs, ShaderSources::kCompositeFs, "composite");
    if (!id) return false;
    cover = glGetUniformLocation(id, "uCover");
    // The scene texture is read from unit 0. Its location is not kept because this is the one time
    // it is written.
    glUseProgram(id);
    glUniform1i(glGetUniformLocation(id, "uScene"), 0);
    return true;
}

// --- buffers and targets ----------------------------------------------------------------------

bool GpuResources::Init() {
    // Linking stops at the first failure and no buffers are made. Programs linked before it keep
    // their ids, which the destructor deletes.
    if (!mesh.Link(false) || !meshSimple.Link(true) || !meshUnshadowed.Link(true, false) ||
        !shadow.Link() || !sky.Link() || !particle.Link() || !line.Link() || !composite.Link())
        return false;
    // A sampler bound to a texture unit overrides the texture's own filtering. The colour textures
    // made by MakeTarget are set to linear, so this one allows reading them with hard-edged texels
    // without changing their parameters.
    glGenSamplers(1, &blockSampler);
    glSamplerParameteri(blockSampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(blockSampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(blockSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(blockSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenBuffers(1, &instanceBuffer);
    // A core profile refuses to draw without a vertex array bound, even when the vertex shader
    // reads no attributes; this one has none set.
    glGenVertexArrays(1, &emptyVao);

    glGenVertexArrays(1, &particleVao);
    glGenBuffers(1, &particleBuffer);
    glBindVertexArray(particleVao);
    // glVertexAttribPointer records the buffer bound at that moment, so the buffer must be bound
    // first. It needs no storage yet.
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
    // Attribute 0 is posSize and attribute 1 is color, 16 bytes further on. The divisor of 1 moves
    // them on once per particle, not once per vertex.
    for (int i = 0; i < 2; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                              reinterpret_cast<void*>(sizeof(Vec4) * i));
        glVertexAttribDivisor(i, 1);
    }

    glGenVertexArrays(1, &lineVao);
    glGenBuffers(1, &lineBuffer);
    glBindVertexArray(lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer);
    // Lines have no divisor: position and colour advance with each vertex.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                          reinterpret_cast<void*>(sizeof(Vec3)));
    glBindVertexArray(0);
    return true;
}

GpuResources::~GpuResources() {
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    DeleteTarget(scene);
    DeleteTarget(resolve);
    DeleteTarget(final);
    DeleteTarget(held);
    if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
    if (shadowMap) glDeleteTextures(1, &shadowMap);
    // GL skips zero names in these delete calls, so objects that Init never got to make need no
    // check.
    GLuint buffers[] = {instanceBuffer, particleBuffer, lineBuffer};
    glDeleteBuffers(3, buffers);
    if (blockSampler) glDeleteSamplers(1, &blockSampler);
    GLuint vaos[] = {particleVao, lineVao, emptyVao};
    glDeleteVertexArrays(3, vaos);
    for (GLuint p : {mesh.id, meshSimple.id, meshUnshadowed.id, shadow.id, sky.id, particle.id,
                     line.id, composite.id})
        if (p) glDeleteProgram(p);
}

const MeshProgram& GpuResources::MeshFor(int level, bool shadows) const {
    // The full program serves both shadow settings, while simple lighting picks between two
    // compiled variants. With simple lighting and no shadows the result is meshUnshadowed.
    if (!QualitySettings::simpleLighting(level)) return mesh;
    return shadows ? meshSimple : meshUnshadowed;
}

GpuResources::GpuMesh& GpuResources::Upload(const std::shared_ptr<const Mesh>& owner) {
    const Mesh& mesh = *owner;
    // The id alone decides a hit, so vertices changed under the same id are not uploaded again.
    auto it = meshes_.find(mesh.id());
    if (it != meshes_.end()) return it->second;
    // Corners that share position and normal are one vertex: a software GL's vertex cache
    // then shades each once instead of once per triangle that uses it.
    std::vector<Mesh::Vertex> shared;
    std::vector<std::uint32_t> indices;
    indices.reserve(mesh.vertices().size());
    std::map<std::array<float, 6>, std::uint32_t> seen;
    for (const Mesh::Vertex& v : mesh.vertices()) {
        const std::array<float, 6> key{v.position.x, v.position.y, v.position.z,
                                       v.normal.x,   v.normal.y,   v.normal.z};
        // A new corner gets the next free index; a known one keeps its first, as try_emplace
        // leaves an existing entry alone. Two triangles A B C and A C D store four vertices and
        // the indices 0 1 2 0 2 3. Values must match exactly, and corners with different normals
        // stay apart: a flat-shaded cube's 36 corners become 24 vertices, not 8.
        auto [it, added] = seen.try_emplace(key, std::uint32_t(shared.size()));
        if (added) shared.push_back(v);
        indices.push_back(it->second);
    }
    GpuMesh g;
    g.vertexCount = static_cast<int>(shared.size());
    g.indexCount = static_cast<int>(indices.size());
    // Held without keeping the mesh alive, so that PruneMeshes can notice when its last user lets
    // go.
    g.owner = owner;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    BufferData(GL_ARRAY_BUFFER, GLsizeiptr(shared.size() * sizeof(Mesh::Vertex)), shared.data(),
               GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array, so it must be made while g.vao is
    // bound, and the array unbound before another index buffer is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Mesh::Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Mesh::Vertex),
                          reinterpret_cast<void*>(sizeof(Vec3)));
    // Attributes 2 to 7 carry the per-instance data. They are only enabled here; PointInstances
    // must give them their pointers before the mesh is drawn.
    for (int i = 2; i <= 7; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
    glBindVertexArray(0);
    return meshes_.emplace(mesh.id(), g).first->second;
}

// The mesh's vertex array must be bound, since the pointers are stored in it. Neither GL 3.3 nor
// ES 3.0 has a draw call that takes a first instance, so the start of the range goes into the
// offsets.
void GpuResources::PointInstances(int first) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const size_t base = size_t(first) * sizeof(Instance);
    // Four matrix columns, then color and emission, each a Vec4. With 96-byte instances and first
    // = 10 the base is 960, so attribute 2 starts at 960 and attribute 7 at 1040.
    for (int i = 0; i < 6; ++i)
        glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + sizeof(Vec4) * i));
}

void GpuResources::PruneMeshes() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            // erase returns the next entry, so the iterator moves on by itself only when nothing
            // was removed.
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuResources::DeleteTarget(RenderTarget& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) {
        // Textures and renderbuffers have separate name spaces, so the flag must tell which kind
        // the colour name belongs to.
        if (t.colorIsTexture)
            glDeleteTextures(1, &t.color);
        else
            glDeleteRenderbuffers(1, &t.color);
    }
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    // Back to the empty state, so a repeated call finds nothing to delete and MakeTarget builds
    // afresh.
    t = RenderTarget{};
}

bool GpuResources::MakeTarget(RenderTarget& t, int w, int h, int samples, bool depth,
                              bool texture) {
    // Only size and sample count are compared, so a given target must be asked for with the same
    // depth and texture choices each time. On this early return the framebuffer is not bound,
    // whereas a newly made one is left bound.
    if (t.fbo && t.w == w && t.h == h && t.samples == samples) return true;
    DeleteTarget(t);
    t.w = w;
    t.h = h;
    t.samples = samples;
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    if (texture) {
        t.colorIsTexture = true;
        glGenTextures(1, &t.color);
        glBindTexture(GL_TEXTURE_2D, t.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // There is a single mip level, and GL's default minifying filter expects a full chain,
        // without which the texture would not be complete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Scaled up, the edge texels must not blend with the opposite edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    } else {
        glGenRenderbuffers(1, &t.color);
        glBindRenderbuffer(GL_RENDERBUFFER, t.color);
        if (samples > 0)
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        else
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
    }
    if (depth) {
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        // Colour and depth must have the same sample count or the framebuffer is incomplete. The
        // texture branch is single-sampled, so a textured target with depth needs samples to be 0.
        if (samples > 0)
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w, h);
        else
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  t.depth);
    }
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!ok) {
        Log::Error("renderer: cannot make a " + std::to_string(w) + "x" + std::to_string(h) +
                   " render target");
        // Leaves the target empty, so the next request tries again instead of reusing a broken
        // one.
        DeleteTarget(t);
    }
    return ok;
}

bool GpuResources::MakeShadowMap(int size) {
    // Asking for the same size again costs nothing; going from 2048 to 1024 deletes the old pair
    // and builds a new one.
    if (shadowMap && shadowSize == size) return true;
    if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
    if (shadowMap) glDeleteTextures(1, &shadowMap);
    shadowSize = size;
    glGenTextures(1, &shadowMap);
    glBindTexture(GL_TEXTURE_2D, shadowMap);
    // 24-bit depth read as unsigned ints: the one depth texture both GL 3.3 and WebGL2 accept.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Linear filtering with compare mode gives a free 2x2 blend on every tap.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
#ifdef GL_CLAMP_TO_BORDER
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    // A border depth of 1 is the farthest there is, so the less-or-equal test passes out there and
    // ground beyond the map counts as lit.
    const float border[4] = {1.f, 1.f, 1.f, 1.f};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
#else
    // WebGL2 has no border colour: past the map's square reads its edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
#endif
    // Sampling now returns the result of a comparison instead of a depth. Where the map holds 0.4,
    // a fragment at 0.6 fails the test and is in shadow, while one at 0.3 passes and is lit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap, 0);
    const GLenum noColour = GL_NONE;  // glDrawBuffers: GLES has no glDrawBuffer
    // With only a depth attachment there is no colour to write or read. Both settings belong to
    // the framebuffer object, so doing this once at creation is enough; desktop GL 3.3 would
    // otherwise report it as incomplete.
    glDrawBuffers(1, &noColour);
    glReadBuffer(GL_NONE);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

}  // namespace engine
