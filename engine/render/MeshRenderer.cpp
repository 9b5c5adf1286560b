/*
 * Keeps the enabled renderers in one list where each knows its own index, so removal needs no
 * search.
 */
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {
std::vector<MeshRenderer*>& Registry() {
    static std::vector<MeshRenderer*> list;
    return list;
}
}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::active() {
    return Registry();
}

void MeshRenderer::OnEnable() {
    auto& list = Registry();
    activeIndex_ = static_cast<int>(list.size());
    list.push_back(this);
}

void MeshRenderer::OnDisable() {
    auto& list = Registry();
    if (activeIndex_ < 0 || activeIndex_ >= static_cast<int>(list.size())) return;
    // Swap-remove keeps the list dense for the renderer's walk.
    MeshRenderer* last = list.back();
    list[activeIndex_] = last;
    last->activeIndex_ = activeIndex_;
    list.pop_back();
    // Must come last: when this renderer is itself the list's last, the assignment through `last`
    // has just rewritten its index.
    activeIndex_ = -1;
}

}  // namespace engine
