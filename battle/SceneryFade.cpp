/*
 * Tests sight lines against renderer boxes and eases the opacity of what blocks them. Update
 * gathers the renderers once, adds newly blocking ones to faded_, then steps the entries there; an
 * entry holds the material swap until it is restored and erased. AlphaOf reads the same list, so a
 * renderer absent from it counts as opaque.
 */
#include "battle/SceneryFade.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

using engine::Vec3;

namespace {

// Whether the segment from a to b, in the box's own space, passes through the box.
bool SegmentCrossesBox(Vec3 a, Vec3 b, Vec3 lo, Vec3 hi) {
    // Fractions of the way from a to b between which the segment is inside the axes checked so
    // far. Going from -2 to 2 through a box from -1 to 1 gives 0.25 and 0.75. An end point inside
    // the box counts as crossing.
    float enter = 0.f, leave = 1.f;
    const Vec3 d = b - a;
    for (int i = 0; i < 3; ++i) {
        // Nearly parallel to these two faces: dividing by d[i] would be meaningless, so the
        // position alone decides.
        if (std::abs(d[i]) < 1e-6f) {
            if (a[i] < lo[i] || a[i] > hi[i]) return false;
            continue;
        }
        float t0 = (lo[i] - a[i]) / d[i], t1 = (hi[i] - a[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

bool Blocks(const engine::MeshRenderer& r, Vec3 eye, Vec3 chest, Vec3 head) {
    if (!r.mesh) return false;
    const engine::Mat4 toLocal = r.transform().worldToLocalMatrix();
    auto local = [&](Vec3 p) { return Vec3(toLocal * engine::Vec4(p, 1.f)); };
    const Vec3 e = local(eye), lo = r.mesh->boundsMin(), hi = r.mesh->boundsMax();
    return SegmentCrossesBox(e, local(chest), lo, hi) || SegmentCrossesBox(e, local(head), lo, hi);
}

}  // namespace

void SceneryFade::Update(Vec3 eye, Vec3 feet, float dt) {
    engine::Transform* root = Scenery.get();
    if (!root) return;
    const Vec3 chest = feet + Vec3(0.f, kChest, 0.f), head = feet + Vec3(0.f, kHead, 0.f);
    // A full fade covers 0.72 of alpha: at dt 0.015 the step is 0.072, ten frames in all.
    const float step = dt / kFadeTime * (1.f - kAlpha);
    if (!gathered_) {
        gathered_ = true;
        for (engine::MeshRenderer* r :
             root->gameObject().GetComponentsInChildren<engine::MeshRenderer>())
            renderers_.emplace_back(*r);
    }
    // Newly in the way: start fading from opaque.
    for (const auto& ref : renderers_) {
        engine::MeshRenderer* r = ref.get();
        if (!r || !r->enabled() || !r->gameObject().activeInHierarchy() || !r->material ||
            r->material->transparent())
            continue;
        const bool listed = std::any_of(faded_.begin(), faded_.end(),
                                        [r](const Faded& f) { return f.look.renderer() == r; });
        if (!listed && Blocks(*r, eye, chest, head)) faded_.push_back({SeeThrough(*r), 1.f});
    }
    for (auto it = faded_.begin(); it != faded_.end();) {
        engine::MeshRenderer* r = it->look.renderer();
        // A renderer that is gone or inactive counts as not blocking, so its entry climbs to 1 and
        // is erased below.
        const bool blocking =
            r && r->gameObject().activeInHierarchy() && Blocks(*r, eye, chest, head);
        it->alpha = blocking ? std::max(kAlpha, it->alpha - step) : it->alpha + step;
        if (it->alpha >= 1.f) {
            it->look.Restore();
            it = faded_.erase(it);
            continue;
        }
        it->look.Set(it->alpha);
        ++it;
    }
}

void SceneryFade::Clear() {
    for (Faded& f : faded_)
        f.look.Restore();
    faded_.clear();
}

float SceneryFade::AlphaOf(const engine::MeshRenderer& renderer) const {
    for (const Faded& f : faded_)
        if (f.look.renderer() == &renderer) return f.alpha;
    return 1.f;
}
