/*
 * Builds scene objects and keeps the effective active state of each in step with its ancestors.
 * Creation links an object into its scene, the runtime and its parent. After that, SetActive and
 * re-parenting both end in RefreshActiveInHierarchy, which reports a change to the runtime and
 * carries it down to the children.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string n, Scene& scene)
    : name(std::move(n)), transform_(*this), scene_(&scene) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    Runtime& rt = Runtime::Get();
    Scene& scene = parent ? parent->gameObject().scene() : rt.activeScene();
    auto* go = new GameObject(std::move(name), scene);
    scene.Add(go);
    rt.RegisterCreated(*go);
    if (parent) {
        go->transform_.parent_ = parent;
        parent->children_.push_back(&go->transform_);
        // Copied directly, not refreshed: there are no components yet, so an object made under an
        // inactive parent simply starts inactive, with no deactivation reported.
        go->activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    }
    return *go;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    Component* c = component.get();
    components_.push_back(std::move(component));
    // On an object that is being built, inactive or being destroyed, the component is only stored.
    if (!building_ && activeInHierarchy_ && !destroyPending_) Runtime::Get().ActivateComponent(c);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() {
    Transform* parent = transform_.parent();
    if (parent && &parent->gameObject().scene() != scene_)
        Runtime::Get().MoveToScene(*this, parent->gameObject().scene());
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.parent();
    const bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    // Children depend on this object only through this value, so if it is unchanged the whole
    // subtree can be skipped. Switching on a child under an inactive parent stops here: true &&
    // false is still false.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (!building_ && !destroyPending_) {
        Runtime& rt = Runtime::Get();
        if (now)
            rt.ObjectActivated(*this);
        else
            rt.ObjectDeactivated(*this);
    }
    // Hooks may re-parent children, so walk a copy; a small one lives on the stack, because
    // pooled objects are switched on and off all the time.
    const auto& live = transform_.children();
    constexpr size_t kOnStack = 16;
    Transform* onStack[kOnStack];
    std::vector<Transform*> onHeap;
    Transform** children = onStack;
    if (live.size() > kOnStack) {
        onHeap.assign(live.begin(), live.end());
        children = onHeap.data();
    } else {
        std::copy(live.begin(), live.end(), onStack);
    }
    // Taken before any child is refreshed, so it matches the copy even if hooks change the live
    // list.
    const size_t count = live.size();
    for (size_t i = 0; i < count; ++i)
        children[i]->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SendTriggerEnter(Collider& other) {
    // Indexed, with the size read again each pass, because a handler may add components and
    // reallocate the vector.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->isActiveAndEnabled()) c->OnTriggerEnter(other);
    }
}

void GameObject::SendTriggerExit(Collider& other) {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->isActiveAndEnabled()) c->OnTriggerExit(other);
    }
}

}  // namespace engine
