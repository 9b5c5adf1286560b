#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;

// An authored object that is cloned to make scene objects. `build` makes a fresh object tree
// each time (with GameObject::Create) and returns its root; lifetime hooks of the new objects
// are held back until the tree is complete and placed.
struct Template {
    std::string name;
    std::function<GameObject&()> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

// Clones `tmpl` at a world position and rotation, under `parent` (nullptr: a scene root).
GameObject& Instantiate(const Template& tmpl, Vec3 position, Quat rotation,
                        Transform* parent = nullptr);
GameObject& Instantiate(const Template& tmpl, Transform* parent = nullptr);

}  // namespace engine
