#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A scene object: a name, a tag, an active flag, a Transform and its components. Objects are
// owned by their scene; create them with GameObject::Create and remove them with Destroy
// (deferred to the end of the frame).
class GameObject : public Object {
public:
    // Creates an active object under `parent` (in the parent's scene), or as a root of the
    // active scene.
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Self first, then each parent up to the root.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().template GetComponent<T>()) return c;
        return nullptr;
    }
    // Self first, then the descendants depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* c = GetComponent<T>()) return c;
        for (Transform* child : transform_.children())
            if (T* c = child->gameObject().template GetComponentInChildren<T>(includeInactive))
                return c;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // Calls f(T&) on each component of type T, without building a list (hot paths).
    template <class T, class F>
    void ForEachComponent(F&& f) const {
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) f(*t);
    }
    // The same over this object and its descendants, depth first, inactive ones included.
    template <class T, class F>
    void ForEachComponentInChildren(F&& f) const {
        ForEachComponent<T>(f);
        for (Transform* child : transform_.children())
            child->gameObject().template ForEachComponentInChildren<T>(f);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool isDestroying() const { return destroyPending_; }

    // Every hook call that needs to walk components goes through these.
    void SendTriggerEnter(Collider& other);
    void SendTriggerExit(Collider& other);

private:
    friend class Component;
    friend class Runtime;
    friend class Scene;
    friend class Transform;

    GameObject(std::string name, Scene& scene);
    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged();
    void RefreshActiveInHierarchy();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* c : GetComponents<T>())
            out.push_back(c);
        for (Transform* child : transform_.children())
            child->gameObject().CollectInChildren(out, includeInactive);
    }

    Transform transform_;
    Scene* scene_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool building_ = false;  // lifetime hooks held back until its template/scene is built
    bool destroyPending_ = false;
    int sceneIndex_ = -1;  // position in its scene's object list
};

// Schedules `object` (with its children) or `component` for destruction at the end of the frame.
void Destroy(GameObject& object);
void Destroy(Component& component);
// Keeps a root object (and its children) alive across scene loads.
void DontDestroyOnLoad(GameObject& object);

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
