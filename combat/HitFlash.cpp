/*
 * Swaps the model's materials for a shared white one and puts the originals back when the time is
 * up or the object is disabled, whichever comes first. Restore empties swapped_, so a second call
 * does nothing.
 */
#include "combat/HitFlash.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace {
std::shared_ptr<engine::Material> FlashMaterial() {
    static const auto flash = engine::Material::Create(engine::Vec4(1.f), engine::Vec3(0.9f));
    return flash;
}
}  // namespace

void HitFlash::OnEnable() {
    // Must come before the swap: with a flash still pending, the white material would be recorded
    // as the original.
    Restore();
    engine::Transform& root = transform().root();
    for (engine::MeshRenderer* r :
         root.gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
        if (r->transform().IsChildOf(transform())) continue;  // not the effect itself
        swapped_.push_back({r, r->material});
        r->SetMaterial(FlashMaterial());
    }
    StartRoutine(Flash());
}

void HitFlash::OnDisable() {
    Restore();
}

engine::Routine HitFlash::Flash() {
    co_await engine::Wait(seconds);
    Restore();
}

void HitFlash::Restore() {
    for (auto& s : swapped_)
        if (s.renderer) s.renderer->SetMaterial(s.material);
    swapped_.clear();
}
