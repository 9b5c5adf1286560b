#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/System.h"

namespace engine {

class GameObject;

// One loaded scene: the objects it owns and its own services (physics world, navigation mesh).
// The runtime holds the active scene and the persistent scene of objects that survive loads.
class Scene {
public:
    explicit Scene(int buildIndex) : buildIndex_(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int buildIndex() const { return buildIndex_; }
    const std::vector<GameObject*>& objects() const { return objects_; }
    std::vector<GameObject*> rootObjects() const;

    // The scene's service of type T, made on first use with T(Scene&).
    template <class T>
    T& GetSystem() {
        auto it = systems_.find(typeid(T));
        if (it != systems_.end()) return static_cast<T&>(*it->second);
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        systemOrder_.push_back(owned.get());
        systems_.emplace(typeid(T), std::move(owned));
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        auto it = systems_.find(typeid(T));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    const std::vector<System*>& systems() const { return systemOrder_; }

private:
    friend class GameObject;
    friend class Runtime;
    void Add(GameObject* object);
    void Remove(GameObject* object);

    int buildIndex_;
    // Objects are owned here (deleted by the runtime); the raw list keeps iteration cheap.
    std::vector<GameObject*> objects_;
    std::unordered_map<std::type_index, std::unique_ptr<System>> systems_;
    std::vector<System*> systemOrder_;
};

}  // namespace engine
