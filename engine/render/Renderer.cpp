#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include "engine/core/DebugDraw.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OverlayPass.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/StatsOverlay.h"
#include "engine/render/Window.h"

namespace engine {

namespace {

// --- shaders ------------------------------------------------------------------------------
// Colours are authored in sRGB; lighting runs in linear light and the result is encoded back
// to sRGB once, at the end of each shader (the targets are plain RGBA8).

const char* kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iM0;
layout(location = 3) in vec4 iM1;
layout(location = 4) in vec4 iM2;
layout(location = 5) in vec4 iM3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iEmission;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vEmission;
out vec4 vLight;
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec4 world = m * vec4(aPos, 1.0);
    // M = R*S, so R*S^-1*n (the inverse transpose) is M*(n/s^2).
    vec3 s = vec3(dot(iM0.xyz, iM0.xyz), dot(iM1.xyz, iM1.xyz), dot(iM2.xyz, iM2.xyz));
    vec3 n = normalize(mat3(m) * (aNormal / max(s, vec3(1e-8))));
    vWorld = world.xyz;
    vNormal = n;
    vColor = iColor;
    vEmission = iEmission;
    vLight = uLightViewProj * vec4(world.xyz + n * uNormalOffset, 1.0);
    gl_Position = uViewProj * world;
}
)";

const char* kMeshFs = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vEmission;
in vec4 vLight;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, end, on
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform int uShadowRadius;
uniform int uShadowsOn;
out vec4 fragColor;
vec3 toLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
float shadowAt(float ndl) {
    if (uShadowsOn == 0) return 1.0;
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = mix(0.0025, 0.0006, ndl);
    float sum = 0.0;
    float taps = 0.0;
    for (int y = -uShadowRadius; y <= uShadowRadius; ++y)
        for (int x = -uShadowRadius; x <= uShadowRadius; ++x) {
            sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel * 1.25, p.z - bias));
            taps += 1.0;
        }
    // Fade out toward the edge of the shadow box instead of cutting off.
    vec2 edge = smoothstep(0.0, 0.06, p.xy) * smoothstep(1.0, 0.94, p.xy);
    return mix(1.0, sum / taps, edge.x * edge.y);
}
void main() {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPos - vWorld);
    vec3 base = toLinear(vColor.rgb);
    float ndl = dot(n, uLightDir);
    // Slightly wrapped diffuse keeps the shaded side of low-poly facets from going flat black.
    float diffuse = clamp((ndl + 0.15) / 1.15, 0.0, 1.0);
    float shadow = shadowAt(clamp(ndl, 0.0, 1.0));
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    float shine = vEmission.w;
    vec3 h = normalize(uLightDir + v);
    float specular = pow(max(dot(n, h), 0.0), mix(8.0, 96.0, shine)) * shine * 0.6;
    float rim = pow(1.0 - max(dot(n, v), 0.0), 4.0) * 0.25;
    vec3 c = base * (ambient + uLightColor * diffuse * shadow) + uLightColor * specular * shadow +
             uAmbientSky * rim * base + toLinear(vEmission.rgb);
    if (uFog.z > 0.5) {
        float f = smoothstep(uFog.x, uFog.y, length(vWorld - uCameraPos));
        c = mix(c, toLinear(uFogColor), f * 0.85);
    }
    // A gentle shoulder so bright sunlit tops roll off instead of clipping.
    c = c / (1.0 + 0.12 * c);
    fragColor = vec4(pow(c, vec3(1.0 / 2.2)), vColor.a);
}
)";

const char* kShadowVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 iM0;
layout(location = 3) in vec4 iM1;
layout(location = 4) in vec4 iM2;
layout(location = 5) in vec4 iM3;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * mat4(iM0, iM1, iM2, iM3) * vec4(aPos, 1.0);
}
)";

const char* kShadowFs = R"(#version 330 core
void main() {}
)";

const char* kSkyVs = R"(#version 330 core
uniform mat4 uInvViewProj;
out vec3 vDir;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vec4 farPoint = uInvViewProj * vec4(p, 1.0, 1.0);
    vec4 nearPoint = uInvViewProj * vec4(p, -1.0, 1.0);
    vDir = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFs = R"(#version 330 core
in vec3 vDir;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform float uSharpness;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uSunSize;
uniform float uSunGlow;
out vec4 fragColor;
vec3 toLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
void main() {
    vec3 d = normalize(vDir);
    vec3 c;
    if (d.y >= 0.0)
        c = mix(toLinear(uHorizon), toLinear(uZenith), 1.0 - pow(1.0 - d.y, uSharpness));
    else
        c = mix(toLinear(uHorizon), toLinear(uGround), 1.0 - pow(1.0 + d.y, uSharpness * 4.0));
    float cosA = dot(d, uSunDir);
    float a = acos(clamp(cosA, -1.0, 1.0));
    float disc = 1.0 - smoothstep(uSunSize * 0.8, uSunSize, a);
    float glow = pow(max(cosA, 0.0), 48.0) * uSunGlow + pow(max(cosA, 0.0), 6.0) * uSunGlow * 0.25;
    c += toLinear(uSunColor) * (disc * 3.0 + glow);
    c = c / (1.0 + 0.12 * c);
    fragColor = vec4(pow(c, vec3(1.0 / 2.2)), 1.0);
}
)";

const char* kParticleVs = R"(#version 330 core
layout(location = 0) in vec4 iPosSize;
layout(location = 1) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec2 corner = vec2(gl_VertexID & 1, (gl_VertexID >> 1) & 1) * 2.0 - 1.0;
    vec3 world = iPosSize.xyz + (uCamRight * corner.x + uCamUp * corner.y) * iPosSize.w;
    vUv = corner;
    vColor = iColor;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

const char* kParticleFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform int uAdditive;
out vec4 fragColor;
void main() {
    float a = smoothstep(1.0, 0.2, length(vUv)) * vColor.a;
    if (a <= 0.002) discard;
    fragColor = uAdditive == 1 ? vec4(vColor.rgb * a, 1.0) : vec4(vColor.rgb, a);
}
)";

const char* kLineVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aColor;
uniform mat4 uViewProj;
out vec3 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* kLineFs = R"(#version 330 core
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// 96 bytes per drawn object: its matrix and material, streamed once per frame.
struct Instance {
    Mat4 model;
    Vec4 color;
    Vec4 emission;  // rgb glow, w shininess
};

struct ParticleInstance {
    Vec4 posSize;
    Vec4 color;
};

struct LineVertex {
    Vec3 pos;
    Vec3 color;
};

// A batch's instances are laid out [casters out of view | casters in view | others in view], so
// the shadow pass and the main pass each draw one contiguous range.
struct Batch {
    std::shared_ptr<const Mesh> mesh;
    int shadowFirst = 0, shadowCount = 0;
    int mainFirst = 0, mainCount = 0;
};

// The six planes of a clip matrix (GL's -w..w depth range); a sphere outside any is unseen.
struct Frustum {
    Vec4 planes[6];
    explicit Frustum(const Mat4& m) {
        const glm::mat4 t = glm::transpose(m);
        for (int i = 0; i < 3; ++i) {
            planes[i * 2] = t[3] + t[i];
            planes[i * 2 + 1] = t[3] - t[i];
        }
        for (Vec4& p : planes)
            p /= glm::length(Vec3(p));
    }
    bool Sees(Vec3 centre, float radius) const {
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
        return true;
    }
};

struct Transparent {
    float distance;
    std::shared_ptr<const Mesh> mesh;
    Instance instance;
};

}  // namespace

// --- CPU side: what one frame draws ---------------------------------------------------------

struct Renderer::Frame {
    // Frame lists, kept between frames so a steady scene allocates nothing.
    std::vector<Batch> batches;
    std::vector<Instance> instances;
    std::vector<std::vector<Instance>> hiddenCasters, casters, others;
    std::vector<std::shared_ptr<const Mesh>> batchMesh;
    std::unordered_map<std::uint64_t, int> batchOf;
    std::vector<Transparent> transparent;
    std::vector<Batch> transparentRuns;
    std::vector<ParticleInstance> additive, blended;
    std::vector<LineVertex> lines;
    Mat4 view{1.f}, proj{1.f}, viewProj{1.f}, lightViewProj{1.f};
    Vec3 cameraPos{0.f}, cameraRight{1.f, 0.f, 0.f}, cameraUp{0.f, 1.f, 0.f};
    Vec3 lightDir{0.f, 1.f, 0.f};
    Vec3 lightColor{1.f};
    bool lightShadows = true;
    float shadowExtent = 30.f;
};

// --- GPU side ---------------------------------------------------------------------------------

struct Renderer::Gpu {
    GLuint meshProgram = 0, shadowProgram = 0, skyProgram = 0, particleProgram = 0, lineProgram = 0;
    GLuint instanceBuffer = 0;
    GLuint particleVao = 0, particleBuffer = 0;
    GLuint lineVao = 0, lineBuffer = 0;
    GLuint emptyVao = 0;

    struct GpuMesh {
        GLuint vao = 0, vbo = 0;
        int vertexCount = 0;
        std::weak_ptr<const Mesh> owner;
    };
    std::unordered_map<std::uint64_t, GpuMesh> meshes;

    // The 3D scene: multisampled at the quality's scale, resolved, then scaled into `final`.
    struct Target {
        int w = 0, h = 0, samples = 0;
        GLuint fbo = 0, color = 0, depth = 0;
        bool colorIsTexture = false;
    };
    Target scene, resolve, final;
    GLuint shadowFbo = 0, shadowMap = 0;
    int shadowSize = 0;

    bool haveFrame = false;

    StatsOverlay stats;

    bool Init() {
        meshProgram = ShaderProgram::Link(kMeshVs, kMeshFs, "mesh");
        shadowProgram = ShaderProgram::Link(kShadowVs, kShadowFs, "shadow");
        skyProgram = ShaderProgram::Link(kSkyVs, kSkyFs, "sky");
        particleProgram = ShaderProgram::Link(kParticleVs, kParticleFs, "particle");
        lineProgram = ShaderProgram::Link(kLineVs, kLineFs, "line");
        if (!meshProgram || !shadowProgram || !skyProgram || !particleProgram || !lineProgram)
            return false;
        glGenBuffers(1, &instanceBuffer);
        glGenVertexArrays(1, &emptyVao);

        glGenVertexArrays(1, &particleVao);
        glGenBuffers(1, &particleBuffer);
        glBindVertexArray(particleVao);
        glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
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
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                              reinterpret_cast<void*>(sizeof(Vec3)));
        glBindVertexArray(0);

        glUseProgram(meshProgram);
        glUniform1i(glGetUniformLocation(meshProgram, "uShadowMap"), 0);
        return stats.Init();
    }

    ~Gpu() {
        for (auto& [id, m] : meshes) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
        }
        DeleteTarget(scene);
        DeleteTarget(resolve);
        DeleteTarget(final);
        if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
        if (shadowMap) glDeleteTextures(1, &shadowMap);
        GLuint buffers[] = {instanceBuffer, particleBuffer, lineBuffer};
        glDeleteBuffers(3, buffers);
        GLuint vaos[] = {particleVao, lineVao, emptyVao};
        glDeleteVertexArrays(3, vaos);
        for (GLuint p : {meshProgram, shadowProgram, skyProgram, particleProgram, lineProgram})
            if (p) glDeleteProgram(p);
    }

    GpuMesh& Upload(const std::shared_ptr<const Mesh>& owner) {
        const Mesh& mesh = *owner;
        auto it = meshes.find(mesh.id());
        if (it != meshes.end()) return it->second;
        GpuMesh g;
        g.vertexCount = static_cast<int>(mesh.vertices().size());
        g.owner = owner;
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices().size() * sizeof(Mesh::Vertex)),
                     mesh.vertices().data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Mesh::Vertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Mesh::Vertex),
                              reinterpret_cast<void*>(sizeof(Vec3)));
        for (int i = 2; i <= 7; ++i) {
            glEnableVertexAttribArray(i);
            glVertexAttribDivisor(i, 1);
        }
        glBindVertexArray(0);
        return meshes.emplace(mesh.id(), g).first->second;
    }

    // Points the per-instance attributes of the bound VAO at instance `first` of the buffer
    // (GL 3.3 has no base-instance draw).
    void PointInstances(int first) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        const size_t base = size_t(first) * sizeof(Instance);
        for (int i = 0; i < 6; ++i)
            glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(base + sizeof(Vec4) * i));
    }

    // Frees buffers of meshes nobody holds any more.
    void PruneMeshes() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (it->second.owner.expired()) {
                glDeleteVertexArrays(1, &it->second.vao);
                glDeleteBuffers(1, &it->second.vbo);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
    }

    static void DeleteTarget(Target& t) {
        if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
        if (t.color) {
            if (t.colorIsTexture)
                glDeleteTextures(1, &t.color);
            else
                glDeleteRenderbuffers(1, &t.color);
        }
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
        t = Target{};
    }

    static bool MakeTarget(Target& t, int w, int h, int samples, bool depth, bool texture) {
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
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
        } else {
            glGenRenderbuffers(1, &t.color);
            glBindRenderbuffer(GL_RENDERBUFFER, t.color);
            if (samples > 0)
                glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
            else
                glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                      t.color);
        }
        if (depth) {
            glGenRenderbuffers(1, &t.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
            if (samples > 0)
                glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w,
                                                 h);
            else
                glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      t.depth);
        }
        const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (!ok) {
            Log::Error("renderer: cannot make a " + std::to_string(w) + "x" + std::to_string(h) +
                       " render target");
            DeleteTarget(t);
        }
        return ok;
    }

    bool MakeShadowMap(int size) {
        if (shadowMap && shadowSize == size) return true;
        if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
        if (shadowMap) glDeleteTextures(1, &shadowMap);
        shadowSize = size;
        glGenTextures(1, &shadowMap);
        glBindTexture(GL_TEXTURE_2D, shadowMap);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_FLOAT, nullptr);
        // Linear filtering with compare mode gives a free 2x2 blend on every tap.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
        const float border[4] = {1.f, 1.f, 1.f, 1.f};
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadowFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
};

// --- the renderer -----------------------------------------------------------------------------

Renderer::Renderer(Window& window) : window_(window), frame_(std::make_unique<Frame>()) {
    current_ = this;
    if (!window_.hasGl()) return;
    gpu_ = std::make_unique<Gpu>();
    if (!gpu_->Init()) {
        Log::Error("renderer: GL set-up failed; drawing nothing");
        gpu_.reset();
    }
}

Renderer::~Renderer() {
    gpu_.reset();
    if (current_ == this) current_ = nullptr;
}

bool Renderer::hasGl() const {
    return gpu_ != nullptr;
}

void Renderer::AddOverlayPass(OverlayPass* pass) {
    if (pass && std::find(overlays_.begin(), overlays_.end(), pass) == overlays_.end())
        overlays_.push_back(pass);
}

void Renderer::RemoveOverlayPass(OverlayPass* pass) {
    std::erase(overlays_, pass);
}

namespace {

Vec3 Srgb(Vec3 c) {
    return glm::pow(glm::max(c, Vec3(0.f)), Vec3(2.2f));
}

}  // namespace

void Renderer::Collect(int viewportWidth, int viewportHeight) {
    // Without GL the lists are still built, so statistics and benchmarks see the same work.
    Frame& g = *frame_;

    Camera* cam = Camera::main();
    const float aspect = viewportHeight > 0 ? float(viewportWidth) / float(viewportHeight) : 1.f;
    if (cam) {
        g.view = cam->viewMatrix();
        g.proj = cam->projectionMatrix(aspect);
        g.cameraPos = cam->transform().position();
        const Quat r = cam->transform().rotation();
        g.cameraRight = r * kRight;
        g.cameraUp = r * kUp;
    } else {
        g.view = glm::lookAtLH(Vec3(0.f, 2.f, -10.f), Vec3(0.f), kUp);
        g.proj = glm::perspectiveLH_NO(glm::radians(60.f), aspect, 0.1f, 400.f);
        g.cameraPos = Vec3(0.f, 2.f, -10.f);
    }
    g.viewProj = g.proj * g.view;
    const Vec3 camForward = cam ? cam->transform().forward() : kForward;

    if (Light* light = Light::main()) {
        g.lightDir = -light->transform().forward();
        g.lightColor = Srgb(light->color) * light->intensity;
        g.lightShadows = light->shadows;
    } else {
        const SkyMaterial& sky = RenderSettings::sky();
        g.lightDir = sky.sunDirection;
        g.lightColor = Srgb(sky.sunColor) * 1.1f;
        g.lightShadows = true;
    }
    if (glm::length(g.lightDir) < 1e-4f) g.lightDir = kUp;
    g.lightDir = glm::normalize(g.lightDir);

    // The shadow box: a square around the part of the arena in front of the camera, its centre
    // snapped to whole shadow-map texels so edges do not crawl as the camera moves.
    const int level = QualitySettings::GetQualityLevel();
    const int shadowSize = QualitySettings::shadowMapSize(level);
    const float extent = g.shadowExtent;
    Vec3 focus = g.cameraPos + Vec3(camForward.x, 0.f, camForward.z) * (extent * 0.5f);
    focus.y = 0.f;
    const Vec3 up = std::abs(g.lightDir.y) > 0.99f ? kForward : kUp;
    const Mat4 lightRot = glm::lookAtLH(Vec3(0.f), -g.lightDir, up);
    Vec3 ls = Vec3(lightRot * Vec4(focus, 1.f));
    const float texel = 2.f * extent / float(std::max(shadowSize, 1));
    ls.x = std::floor(ls.x / texel) * texel;
    ls.y = std::floor(ls.y / texel) * texel;
    const Mat4 lightView = glm::translate(Mat4(1.f), Vec3(-ls.x, -ls.y, -ls.z + 80.f)) * lightRot;
    g.lightViewProj = glm::orthoLH_NO(-extent, extent, -extent, extent, 0.5f, 200.f) * lightView;

    const Frustum view(g.viewProj), shadowBox(g.lightViewProj);

    // Opaque objects grouped by mesh; see-through ones sorted far to near. Objects out of view
    // are dropped, except that shadow casters inside the shadow box still cast.
    g.batchOf.clear();
    g.batchMesh.clear();
    for (auto& v : g.hiddenCasters)
        v.clear();
    for (auto& v : g.casters)
        v.clear();
    for (auto& v : g.others)
        v.clear();
    g.transparent.clear();
    int objects = 0, triangles = 0;
    for (MeshRenderer* r : MeshRenderer::active()) {
        const Mesh* mesh = r->mesh.get();
        const Material* mat = r->material.get();
        if (!mesh || !mat || mesh->vertices().empty()) continue;
        Instance inst;
        inst.model = r->transform().localToWorldMatrix();
        const Vec3 centre =
            Vec3(inst.model * Vec4((mesh->boundsMin() + mesh->boundsMax()) * 0.5f, 1.f));
        const float scale =
            std::max({glm::length(Vec3(inst.model[0])), glm::length(Vec3(inst.model[1])),
                      glm::length(Vec3(inst.model[2]))});
        const float radius = glm::length(mesh->boundsMax() - mesh->boundsMin()) * 0.5f * scale;
        const bool seen = view.Sees(centre, radius);
        const bool casts =
            mat->castShadows && !mat->transparent() && shadowBox.Sees(centre, radius);
        if (!seen && !casts) continue;
        inst.color = mat->color;
        inst.emission = Vec4(mat->emission, std::clamp(mat->shininess, 0.f, 1.f));
        if (seen) {
            ++objects;
            triangles += mesh->triangleCount();
        }
        if (mat->transparent()) {
            g.transparent.push_back({glm::dot(centre - g.cameraPos, camForward), r->mesh, inst});
            continue;
        }
        auto [it, added] = g.batchOf.try_emplace(mesh->id(), int(g.batchMesh.size()));
        if (added) {
            g.batchMesh.push_back(r->mesh);
            if (g.casters.size() < g.batchMesh.size()) {
                g.hiddenCasters.emplace_back();
                g.casters.emplace_back();
                g.others.emplace_back();
            }
        }
        auto& list = !seen ? g.hiddenCasters : (casts ? g.casters : g.others);
        list[it->second].push_back(inst);
    }
    g.batches.clear();
    g.instances.clear();
    int mainBatches = 0;
    for (size_t b = 0; b < g.batchMesh.size(); ++b) {
        Batch batch;
        batch.mesh = g.batchMesh[b];
        batch.shadowFirst = int(g.instances.size());
        batch.shadowCount = int(g.hiddenCasters[b].size() + g.casters[b].size());
        batch.mainFirst = batch.shadowFirst + int(g.hiddenCasters[b].size());
        batch.mainCount = int(g.casters[b].size() + g.others[b].size());
        for (const auto* list : {&g.hiddenCasters[b], &g.casters[b], &g.others[b]})
            g.instances.insert(g.instances.end(), list->begin(), list->end());
        if (batch.mainCount > 0) ++mainBatches;
        g.batches.push_back(std::move(batch));
    }
    std::sort(g.transparent.begin(), g.transparent.end(),
              [](const Transparent& a, const Transparent& b) { return a.distance > b.distance; });
    g.transparentRuns.clear();
    for (const Transparent& t : g.transparent) {
        if (g.transparentRuns.empty() || g.transparentRuns.back().mesh != t.mesh) {
            Batch run;
            run.mesh = t.mesh;
            run.mainFirst = int(g.instances.size());
            g.transparentRuns.push_back(std::move(run));
        }
        g.instances.push_back(t.instance);
        ++g.transparentRuns.back().mainCount;
    }

    // Particles: colour and size interpolated over each particle's life.
    g.additive.clear();
    g.blended.clear();
    for (ParticleEffect* fx : ParticleEffect::active()) {
        const auto& s = fx->settings;
        auto& out = s.additive ? g.additive : g.blended;
        for (const ParticleEffect::Particle& p : fx->particles()) {
            const float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
            const float size = glm::mix(s.startSize, s.endSize, t);
            out.push_back({Vec4(p.position, size * 0.5f), glm::mix(s.startColor, s.endColor, t)});
        }
    }

    g.lines.clear();
    if (DebugDraw::visible())
        for (const DebugLine& l : DebugDraw::lines()) {
            g.lines.push_back({l.from, l.color});
            g.lines.push_back({l.to, l.color});
        }

    stats_.objects = objects;
    stats_.triangles = triangles;
    stats_.batches = mainBatches + int(g.transparentRuns.size());
    stats_.particles = int(g.additive.size() + g.blended.size());
}

void Renderer::Render() {
    if (!drawing) return;
    using Clock = std::chrono::steady_clock;
    const double now = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
    if (lastFrameTime_ >= 0.0) {
        const float ms = float((now - lastFrameTime_) * 1000.0);
        stats_.frameMs = stats_.frameMs <= 0.f ? ms : glm::mix(stats_.frameMs, ms, 0.1f);
        stats_.fps = stats_.frameMs > 0.f ? 1000.f / stats_.frameMs : 0.f;
    }
    lastFrameTime_ = now;

    const int fullW = std::max(window_.width(), 1), fullH = std::max(window_.height(), 1);
    const int level = QualitySettings::GetQualityLevel();
    const float scale = QualitySettings::renderScale(level);
    const int sceneW = std::max(1, int(std::lround(fullW * scale)));
    const int sceneH = std::max(1, int(std::lround(fullH * scale)));
    Collect(sceneW, sceneH);
    if (!gpu_) {
        stats_.drawCalls = 0;
        return;
    }
    Gpu& gl = *gpu_;
    Frame& g = *frame_;
    int drawCalls = 0;

    const int samples = QualitySettings::msaaSamples(level);
    if (!Gpu::MakeTarget(gl.final, fullW, fullH, 0, true, true)) return;
    if (!Gpu::MakeTarget(gl.scene, sceneW, sceneH, samples, true, false)) return;
    if (samples > 0 && !Gpu::MakeTarget(gl.resolve, sceneW, sceneH, 0, false, false)) return;
    if (samples == 0 && gl.resolve.fbo) Gpu::DeleteTarget(gl.resolve);
    const int shadowSize = QualitySettings::shadowMapSize(level);
    const bool shadows = g.lightShadows && shadowSize > 0 && gl.MakeShadowMap(shadowSize);

    // Every instance of the frame in one upload.
    glBindBuffer(GL_ARRAY_BUFFER, gl.instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(g.instances.size() * sizeof(Instance)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(g.instances.size() * sizeof(Instance)),
                    g.instances.data());
    auto gpuMesh = [&](const std::shared_ptr<const Mesh>& mesh) -> Gpu::GpuMesh& {
        return gl.Upload(mesh);
    };

    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    // 1. Shadow map.
    if (shadows) {
        glBindFramebuffer(GL_FRAMEBUFFER, gl.shadowFbo);
        glViewport(0, 0, shadowSize, shadowSize);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LESS);
        glClear(GL_DEPTH_BUFFER_BIT);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 2.f);
        glUseProgram(gl.shadowProgram);
        glUniformMatrix4fv(glGetUniformLocation(gl.shadowProgram, "uLightViewProj"), 1, GL_FALSE,
                           &g.lightViewProj[0][0]);
        for (const Batch& b : g.batches) {
            if (b.shadowCount == 0) continue;
            Gpu::GpuMesh& m = gpuMesh(b.mesh);
            glBindVertexArray(m.vao);
            gl.PointInstances(b.shadowFirst);
            glDrawArraysInstanced(GL_TRIANGLES, 0, m.vertexCount, b.shadowCount);
            ++drawCalls;
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    // 2. The scene: sky, opaque batches, debug lines, see-through objects, particles.
    glBindFramebuffer(GL_FRAMEBUFFER, gl.scene.fbo);
    glViewport(0, 0, sceneW, sceneH);
    glDepthMask(GL_TRUE);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const SkyMaterial& sky = RenderSettings::sky();
    {
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glUseProgram(gl.skyProgram);
        const Mat4 inv = glm::inverse(g.viewProj);
        const GLuint p = gl.skyProgram;
        glUniformMatrix4fv(glGetUniformLocation(p, "uInvViewProj"), 1, GL_FALSE, &inv[0][0]);
        glUniform3fv(glGetUniformLocation(p, "uZenith"), 1, &sky.zenithColor[0]);
        glUniform3fv(glGetUniformLocation(p, "uHorizon"), 1, &sky.horizonColor[0]);
        glUniform3fv(glGetUniformLocation(p, "uGround"), 1, &sky.groundColor[0]);
        glUniform1f(glGetUniformLocation(p, "uSharpness"), std::max(sky.horizonSharpness, 0.1f));
        const Vec3 sun =
            glm::length(sky.sunDirection) > 1e-4f ? glm::normalize(sky.sunDirection) : kUp;
        glUniform3fv(glGetUniformLocation(p, "uSunDir"), 1, &sun[0]);
        glUniform3fv(glGetUniformLocation(p, "uSunColor"), 1, &sky.sunColor[0]);
        glUniform1f(glGetUniformLocation(p, "uSunSize"), std::max(sky.sunSize, 1e-4f));
        glUniform1f(glGetUniformLocation(p, "uSunGlow"), sky.sunGlow);
        glBindVertexArray(gl.emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++drawCalls;
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Y up, +Z forward, +X right is a left-handed frame: outward faces wind clockwise on screen.
    glFrontFace(GL_CW);
    {
        const GLuint p = gl.meshProgram;
        glUseProgram(p);
        glUniformMatrix4fv(glGetUniformLocation(p, "uViewProj"), 1, GL_FALSE, &g.viewProj[0][0]);
        glUniformMatrix4fv(glGetUniformLocation(p, "uLightViewProj"), 1, GL_FALSE,
                           &g.lightViewProj[0][0]);
        const float texelWorld = 2.f * g.shadowExtent / float(std::max(shadowSize, 1));
        glUniform1f(glGetUniformLocation(p, "uNormalOffset"), texelWorld * 1.5f);
        glUniform3fv(glGetUniformLocation(p, "uLightDir"), 1, &g.lightDir[0]);
        glUniform3fv(glGetUniformLocation(p, "uLightColor"), 1, &g.lightColor[0]);
        const float amb = RenderSettings::ambientIntensity;
        const Vec3 ambSky = Srgb(glm::mix(sky.horizonColor, sky.zenithColor, 0.5f)) * amb;
        const Vec3 ambGround = Srgb(sky.groundColor) * amb * 0.6f;
        glUniform3fv(glGetUniformLocation(p, "uAmbientSky"), 1, &ambSky[0]);
        glUniform3fv(glGetUniformLocation(p, "uAmbientGround"), 1, &ambGround[0]);
        glUniform3fv(glGetUniformLocation(p, "uCameraPos"), 1, &g.cameraPos[0]);
        const Vec3 fogColor = RenderSettings::fogColor();
        glUniform3fv(glGetUniformLocation(p, "uFogColor"), 1, &fogColor[0]);
        glUniform3f(glGetUniformLocation(p, "uFog"), RenderSettings::fogStart,
                    std::max(RenderSettings::fogEnd, RenderSettings::fogStart + 0.01f),
                    RenderSettings::fog ? 1.f : 0.f);
        glUniform1i(glGetUniformLocation(p, "uShadowsOn"), shadows ? 1 : 0);
        glUniform1i(glGetUniformLocation(p, "uShadowRadius"),
                    QualitySettings::shadowFilterRadius(level));
        glUniform1f(glGetUniformLocation(p, "uShadowTexel"), 1.f / float(std::max(shadowSize, 1)));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, shadows ? gl.shadowMap : 0);
        glDisable(GL_BLEND);
        for (const Batch& b : g.batches) {
            if (b.mainCount == 0) continue;
            Gpu::GpuMesh& m = gpuMesh(b.mesh);
            glBindVertexArray(m.vao);
            gl.PointInstances(b.mainFirst);
            glDrawArraysInstanced(GL_TRIANGLES, 0, m.vertexCount, b.mainCount);
            ++drawCalls;
        }

        if (!g.lines.empty()) {
            glUseProgram(gl.lineProgram);
            glUniformMatrix4fv(glGetUniformLocation(gl.lineProgram, "uViewProj"), 1, GL_FALSE,
                               &g.viewProj[0][0]);
            glBindVertexArray(gl.lineVao);
            glBindBuffer(GL_ARRAY_BUFFER, gl.lineBuffer);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(g.lines.size() * sizeof(LineVertex)),
                         g.lines.data(), GL_STREAM_DRAW);
            glDrawArrays(GL_LINES, 0, GLsizei(g.lines.size()));
            ++drawCalls;
            glUseProgram(p);
        }

        if (!g.transparentRuns.empty()) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            for (const Batch& b : g.transparentRuns) {
                Gpu::GpuMesh& m = gpuMesh(b.mesh);
                glBindVertexArray(m.vao);
                gl.PointInstances(b.mainFirst);
                glDrawArraysInstanced(GL_TRIANGLES, 0, m.vertexCount, b.mainCount);
                ++drawCalls;
            }
        }
    }

    if (!g.additive.empty() || !g.blended.empty()) {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        const GLuint p = gl.particleProgram;
        glUseProgram(p);
        glUniformMatrix4fv(glGetUniformLocation(p, "uViewProj"), 1, GL_FALSE, &g.viewProj[0][0]);
        glUniform3fv(glGetUniformLocation(p, "uCamRight"), 1, &g.cameraRight[0]);
        glUniform3fv(glGetUniformLocation(p, "uCamUp"), 1, &g.cameraUp[0]);
        glBindVertexArray(gl.particleVao);
        glBindBuffer(GL_ARRAY_BUFFER, gl.particleBuffer);
        for (int pass = 0; pass < 2; ++pass) {
            const auto& list = pass == 0 ? g.blended : g.additive;
            if (list.empty()) continue;
            if (pass == 0)
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            else
                glBlendFunc(GL_ONE, GL_ONE);
            glUniform1i(glGetUniformLocation(p, "uAdditive"), pass);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.size() * sizeof(ParticleInstance)),
                         list.data(), GL_STREAM_DRAW);
            glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(list.size()));
            ++drawCalls;
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);

    // 3. Resolve the multisampled scene and scale it to the window's size.
    GLuint source = gl.scene.fbo;
    if (samples > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, gl.scene.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, gl.resolve.fbo);
        glBlitFramebuffer(0, 0, sceneW, sceneH, 0, 0, sceneW, sceneH, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        source = gl.resolve.fbo;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, gl.final.fbo);
    glBlitFramebuffer(0, 0, sceneW, sceneH, 0, 0, fullW, fullH, GL_COLOR_BUFFER_BIT,
                      sceneW == fullW && sceneH == fullH ? GL_NEAREST : GL_LINEAR);

    // 4. Overlays at full size.
    glBindFramebuffer(GL_FRAMEBUFFER, gl.final.fbo);
    glViewport(0, 0, fullW, fullH);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    auto overlayState = [&] {
        glBindFramebuffer(GL_FRAMEBUFFER, gl.final.fbo);
        glViewport(0, 0, fullW, fullH);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    };
    const std::vector<OverlayPass*> passes = overlays_;  // a pass may remove itself
    for (OverlayPass* pass : passes) {
        overlayState();
        pass->Draw(fullW, fullH);
    }
    stats_.drawCalls = drawCalls;
    if (statsVisible_) {
        overlayState();
        gl.stats.SetStats(stats_, QualitySettings::Name(level));
        gl.stats.Draw(fullW, fullH);
        ++drawCalls;
    }

    // 5. Hand it to the window's buffer; the main loop shows it with Window::Present.
    if (window_.mode() == Window::Mode::Windowed) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, gl.final.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, fullW, fullH, 0, 0, fullW, fullH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glUseProgram(0);
    gl.haveFrame = true;
    stats_.drawCalls = drawCalls;
    if (++framesSincePrune_ >= 600) {
        framesSincePrune_ = 0;
        gl.PruneMeshes();
    }
}

void Renderer::EndFrame() {
    DebugDraw::Clear();
}

std::vector<unsigned char> Renderer::ReadPixels(int& width, int& height) {
    width = height = 0;
    if (!gpu_ || !gpu_->haveFrame || !gpu_->final.fbo) return {};
    Gpu& g = *gpu_;
    width = g.final.w;
    height = g.final.h;
    std::vector<unsigned char> px(size_t(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g.final.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL's rows run bottom up; images run top down.
    const size_t row = size_t(width) * 4;
    std::vector<unsigned char> tmp(row);
    for (int y = 0; y < height / 2; ++y) {
        unsigned char* a = &px[size_t(y) * row];
        unsigned char* b = &px[size_t(height - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    // The frame is opaque whatever the overlays wrote into alpha.
    for (size_t i = 3; i < px.size(); i += 4)
        px[i] = 255;
    return px;
}

bool Renderer::Screenshot(const std::string& path) {
    int w = 0, h = 0;
    const std::vector<unsigned char> px = ReadPixels(w, h);
    if (px.empty()) {
        Log::Warning("screenshot: no rendered frame to save (" + path + ")");
        return false;
    }
    if (!stbi_write_png(path.c_str(), w, h, 4, px.data(), w * 4)) {
        Log::Error("screenshot: cannot write " + path);
        return false;
    }
    Log::Info("screenshot: " + path + " (" + std::to_string(w) + "x" + std::to_string(h) + ")");
    return true;
}

}  // namespace engine
