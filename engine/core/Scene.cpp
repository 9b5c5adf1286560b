/*
 * Keeps a scene's object list, with each object storing its own position in it so that removal
 * needs no search.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::~Scene() {
    // The runtime unloads scenes with their hooks; this only frees what is left.
    for (GameObject* go : objects_)
        delete go;
}

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> roots;
    for (GameObject* go : objects_)
        if (!go->transform().parent()) roots.push_back(go);
    return roots;
}

void Scene::Add(GameObject* object) {
    object->sceneIndex_ = static_cast<int>(objects_.size());
    object->scene_ = this;
    objects_.push_back(object);
}

void Scene::Remove(GameObject* object) {
    const int i = object->sceneIndex_;
    if (i < 0 || i >= static_cast<int>(objects_.size()) || objects_[i] != object) return;
    // The last object fills the gap: removing A from [A, B, C] leaves [C, B]. Order is therefore
    // not kept, and a walk must not remove as it goes.
    objects_[i] = objects_.back();
    objects_[i]->sceneIndex_ = i;
    objects_.pop_back();
    object->sceneIndex_ = -1;
}

}  // namespace engine
