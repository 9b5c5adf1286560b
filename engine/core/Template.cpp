/*
 * Runs a template's builder between BeginBuild and EndBuild, so that parenting and placement are
 * done before the build is closed. One overload then sets a world pose; the other keeps the local
 * values the builder left.
 */
#include "engine/core/Template.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

GameObject& Instantiate(const Template& tmpl, Vec3 position, Quat rotation, Transform* parent) {
    Runtime& rt = Runtime::Get();
    rt.BeginBuild();
    GameObject* root = nullptr;
    if (tmpl.build) {
        root = &tmpl.build();
    } else {
        Log::Error("template '" + tmpl.name + "' has no builder");
        root = &GameObject::Create(tmpl.name);
    }
    if (parent) root->transform().SetParent(parent, false);
    // Comes after SetParent because the world pose is turned into local values through the current
    // parent.
    root->transform().SetPositionAndRotation(position, rotation);
    rt.EndBuild();
    return *root;
}

GameObject& Instantiate(const Template& tmpl, Transform* parent) {
    Runtime& rt = Runtime::Get();
    rt.BeginBuild();
    GameObject* root = tmpl.build ? &tmpl.build() : &GameObject::Create(tmpl.name);
    if (parent) root->transform().SetParent(parent, false);
    rt.EndBuild();
    return *root;
}

}  // namespace engine
