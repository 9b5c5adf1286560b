/*
 * Turns the scene into flat lists that a renderer can upload and draw. Collect first settles the
 * camera, light and shadow box, since culling and depth sorting depend on them. It then sorts each
 * mesh renderer into a per-mesh opaque list or the transparent list, and flattens both into one
 * instance array that batches and runs address by offset. Particles, debug lines and the counters
 * come last. The working lists persist as members and are emptied at the start of their step, so
 * results hold until the next Collect.
 */
#include "engine/render/FrameCollector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DebugDraw.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"

namespace engine {

namespace {

// The six planes of a clip matrix (GL's -w..w depth range); a sphere outside any is unseen.
struct Frustum {
    Vec4 planes[6];
    // A point is inside when -w <= x <= w, and likewise for y and z. With the matrix rows as
    // vectors that reads dot(row3 + row0, p) >= 0 and dot(row3 - row0, p) >= 0, hence two planes
    // per axis. The transpose is there because glm indexes columns, not rows.
    explicit Frustum(const Mat4& m) {
        const glm::mat4 t = glm::transpose(m);
        for (int i = 0; i < 3; ++i) {
            planes[i * 2] = t[3] + t[i];
            planes[i * 2 + 1] = t[3] - t[i];
        }
        // Unit normals make the plane distance a world length, which Sees compares with a radius.
        for (Vec4& p : planes)
            p /= glm::length(Vec3(p));
    }
    // Errs toward visible: a sphere just off a frustum corner can pass all six tests while lying
    // outside.
    bool Sees(Vec3 centre, float radius) const {
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
        return true;
    }
};

// Converts display colour to linear light with a plain 2.2 power. Negatives are cut to 0 first, as
// pow of a negative base is undefined.
Vec3 Srgb(Vec3 c) {
    return glm::pow(glm::max(c, Vec3(0.f)), Vec3(2.2f));
}

}  // namespace

void FrameCollector::Collect(int viewportWidth, int viewportHeight) {
    // Without GL the lists are still built, so statistics and benchmarks see the same work.
    FrameCollector& g = *this;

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
        // lightDir points toward the light, while the light's forward is the way its rays travel,
        // hence the minus.
        g.lightDir = -light->transform().forward();
        g.lightColor = Srgb(light->color) * light->intensity;
        g.lightShadows = light->shadows;
    } else {
        const SkyMaterial& sky = RenderSettings::sky();
        g.lightDir = sky.sunDirection;
        g.lightColor = Srgb(sky.sunColor) * 1.1f;
        g.lightShadows = true;
    }
    // Normalising a zero vector would give NaN and spoil the shadow matrix.
    if (glm::length(g.lightDir) < 1e-4f) g.lightDir = kUp;
    g.lightDir = glm::normalize(g.lightDir);

    // The shadow box: a square around the part of the arena in front of the camera, its centre
    // snapped to whole shadow-map texels so edges do not crawl as the camera moves.
    const int level = QualitySettings::GetQualityLevel();
    const int shadowSize = QualitySettings::shadowMapSize(level);
    const float extent = g.shadowExtent;
    // With extent 30 and a level camera the box centres 15 units ahead. The flattened forward is
    // not renormalised, so a camera looking straight down keeps the box beneath itself.
    Vec3 focus = g.cameraPos + Vec3(camForward.x, 0.f, camForward.z) * (extent * 0.5f);
    focus.y = 0.f;
    // lookAt needs an up vector that is not parallel to the view direction, so a nearly vertical
    // light uses forward instead.
    const Vec3 up = std::abs(g.lightDir.y) > 0.99f ? kForward : kUp;
    const Mat4 lightRot = glm::lookAtLH(Vec3(0.f), -g.lightDir, up);
    Vec3 ls = Vec3(lightRot * Vec4(focus, 1.f));
    // One texel in world units: an extent of 30 on a 2048 map gives 60 / 2048, about 0.029.
    const float texel = 2.f * extent / float(std::max(shadowSize, 1));
    ls.x = std::floor(ls.x / texel) * texel;
    ls.y = std::floor(ls.y / texel) * texel;
    // Puts the focus at depth 80 of the 0.5 to 200 range, so casters up to 79.5 units nearer the
    // light still land in the map.
    const Mat4 lightView = glm::translate(Mat4(1.f), Vec3(-ls.x, -ls.y, -ls.z + 80.f)) * lightRot;
    g.lightViewProj = glm::orthoLH_NO(-extent, extent, -extent, extent, 0.5f, 200.f) * lightView;

    const Frustum view(g.viewProj), shadowBox(g.lightViewProj);

    // Opaque objects grouped by mesh; see-through ones sorted far to near. Objects out of view
    // are dropped, except that shadow casters inside the shadow box still cast.
    g.batchOf.clear();
    g.batchMesh.clear();
    // Only the inner lists are emptied. The outer vectors keep their slots and capacity, and a
    // slot may serve a different mesh next frame.
    for (auto& v : g.hiddenCasters)
        v.clear();
    for (auto& v : g.casters)
        v.clear();
    for (auto& v : g.others)
        v.clear();
    g.transparent.clear();
    int objects = 0, triangles = 0;
    const bool detail = QualitySettings::drawsDetail(level);
    const bool simpler = QualitySettings::simplerShapes(level);
    for (MeshRenderer* r : MeshRenderer::active()) {
        if (!r->mesh) continue;
        const std::shared_ptr<const Mesh>& shape =
            simpler && r->mesh->simpler() ? r->mesh->simpler() : r->mesh;
        const Mesh* mesh = shape.get();
        const Material* mat = r->material.get();
        if (!mat || mesh->vertices().empty() || (r->detail && !detail)) continue;
        Instance inst;
        inst.model = r->transform().localToWorldMatrix();
        const Vec3 centre =
            Vec3(inst.model * Vec4((mesh->boundsMin() + mesh->boundsMax()) * 0.5f, 1.f));
        // The bounding sphere must hold under uneven scale, so the longest axis wins: a unit cube
        // has radius 0.87, and at scale (1, 3, 1) that becomes 2.6.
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
            // Measured along the view direction rather than as a straight line, to match how depth
            // is ordered on screen.
            g.transparent.push_back({glm::dot(centre - g.cameraPos, camForward), shape, inst});
            continue;
        }
        // A new mesh takes the next free index, which is the size of batchMesh before the push
        // below. That index also selects its slot in the three instance lists.
        auto [it, added] = g.batchOf.try_emplace(mesh->id(), int(g.batchMesh.size()));
        if (added) {
            g.batchMesh.push_back(shape);
            // The three lists grow together, so testing one is enough; slots left from earlier
            // frames are reused.
            if (g.casters.size() < g.batchMesh.size()) {
                g.hiddenCasters.emplace_back();
                g.casters.emplace_back();
                g.others.emplace_back();
            }
        }
        // Unseen objects that reach this point do cast, because the others were dropped above.
        auto& list = !seen ? g.hiddenCasters : (casts ? g.casters : g.others);
        list[it->second].push_back(inst);
    }
    g.batches.clear();
    g.instances.clear();
    int mainBatches = 0;
    // Nearest first within each list and across batches: a software rasteriser then rejects
    // most hidden fragments at the depth test instead of shading them.
    const auto depth = [&](const Instance& i) {
        return glm::dot(Vec3(i.model[3]) - g.cameraPos, camForward);
    };
    const auto nearer = [&](const Instance& a, const Instance& b) { return depth(a) < depth(b); };
    // Hidden casters stay unsorted: the main range leaves them out, so their view depth is of no
    // use.
    for (size_t b = 0; b < g.batchMesh.size(); ++b) {
        std::sort(g.casters[b].begin(), g.casters[b].end(), nearer);
        std::sort(g.others[b].begin(), g.others[b].end(), nearer);
    }
    for (size_t b = 0; b < g.batchMesh.size(); ++b) {
        Batch batch;
        batch.mesh = g.batchMesh[b];
        // The two ranges overlap on the casters in view. With 2 hidden casters, 3 casters and 4
        // others starting at 10, the shadow range is 10 with count 5 and the main range is 12 with
        // count 7.
        batch.shadowFirst = int(g.instances.size());
        batch.shadowCount = int(g.hiddenCasters[b].size() + g.casters[b].size());
        batch.mainFirst = batch.shadowFirst + int(g.hiddenCasters[b].size());
        batch.mainCount = int(g.casters[b].size() + g.others[b].size());
        for (const auto* list : {&g.hiddenCasters[b], &g.casters[b], &g.others[b]})
            g.instances.insert(g.instances.end(), list->begin(), list->end());
        if (batch.mainCount > 0) ++mainBatches;
        // Each list is already sorted, so its front is its nearest. The 1e30 default sends batches
        // with nothing in view to the end.
        batch.nearest = batch.mainCount > 0
                            ? std::min(g.casters[b].empty() ? 1e30f : depth(g.casters[b].front()),
                                       g.others[b].empty() ? 1e30f : depth(g.others[b].front()))
                            : 1e30f;
        g.batches.push_back(std::move(batch));
    }
    // Reordering batches leaves the instances where they are, since each batch carries its own
    // offsets.
    std::sort(g.batches.begin(), g.batches.end(),
              [](const Batch& a, const Batch& b) { return a.nearest < b.nearest; });
    std::sort(g.transparent.begin(), g.transparent.end(),
              [](const Transparent& a, const Transparent& b) { return a.distance > b.distance; });
    g.transparentRuns.clear();
    // Only neighbours in the far-to-near order share a run: meshes A, A, B, A give three runs,
    // because merging the last A would draw it too early.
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
            // The w component holds half the size, so a particle of size 2 stores 1.
            out.push_back({Vec4(p.position, size * 0.5f), glm::mix(s.startColor, s.endColor, t)});
        }
    }

    g.lines.clear();
    if (DebugDraw::visible())
        for (const DebugLine& l : DebugDraw::lines()) {
            g.lines.push_back({l.from, l.color});
            g.lines.push_back({l.to, l.color});
        }

    // Totals are gathered in locals and published here; objects that only cast shadows are not
    // counted.
    objectCount = objects;
    triangleCount = triangles;
    batchCount = mainBatches + int(g.transparentRuns.size());
}

}  // namespace engine
