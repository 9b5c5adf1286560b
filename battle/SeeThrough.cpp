/*
 * Set puts a private material copy on the renderer and changes that copy's alpha, leaving the
 * original untouched for its other users; Restore swaps the original back and drops the copy.
 */
#include "battle/SeeThrough.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

SeeThrough::SeeThrough(engine::MeshRenderer& renderer) : renderer_(renderer) {}

void SeeThrough::Set(float alpha) {
    engine::MeshRenderer* r = renderer_.get();
    if (!r || !r->material) return;
    if (r->material != copy_) {
        own_ = r->material;
        copy_ = std::make_shared<engine::Material>(*own_);
        copy_->castShadows = false;
        r->SetMaterial(copy_);
    }
    copy_->color.a = std::min(own_->color.a, alpha);
}

void SeeThrough::Restore() {
    if (engine::MeshRenderer* r = renderer_.get(); r && copy_ && r->material == copy_)
        r->SetMaterial(own_);
    copy_.reset();
}
